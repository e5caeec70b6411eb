// The dispatcher: the one place where a command's handler is called.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/interp.hpp"
#include "core/join_words.hpp"
#include "core/settings.hpp"
#include "core/single_step.hpp"
#include "core/stacktrace.hpp"

namespace {

// The current frame records a call's words while it runs and gets its own back after.
class FrameWords {
 public:
  FrameWords(Interp* i, int argc, char** argv, bool active) : frame_(active ? i->frame : nullptr) {
    if (!frame_) return;
    saved_argc_ = frame_->argc;
    saved_argv_ = frame_->argv;
    frame_->argc = argc;
    frame_->argv = argv;
  }
  ~FrameWords() {
    if (!frame_) return;
    frame_->argc = saved_argc_;
    frame_->argv = saved_argv_;
  }
  FrameWords(const FrameWords&) = delete;
  FrameWords& operator=(const FrameWords&) = delete;

 private:
  CallFrame* frame_;
  int saved_argc_ = 0;
  char** saved_argv_ = nullptr;
};

// Word k of a call as the traces show it: the word after "-p" of a command that
// takes a password is "********".
std::string_view shown_word(int argc, char** argv, int k, bool hides_password) {
  if (hides_password && k >= 2 && k < argc && std::strcmp(argv[k - 1], "-p") == 0 && argv[k][0]) return "********";
  return argv[k];
}

// The command's line on the stack trace while it runs (stacktrace setting on).
class StackTraceLine {
 public:
  StackTraceLine(const std::string& name, int argc, char** argv, bool active, bool hides_password) {
    if (!active) return;
    std::string line = name.substr(0, 80);
    for (int k = 1; k < argc; k++) {
      std::string_view a = shown_word(argc, argv, k, hides_password);
      line.append(" {").append(a.substr(0, 80)).append(a.size() >= 80 ? "...}" : "}");
    }
    pushed_ = orvel_stack_trace_push(std::move(line));
  }
  ~StackTraceLine() {
    if (pushed_) orvel_stack_trace_pop();
  }
  StackTraceLine(const StackTraceLine&) = delete;
  StackTraceLine& operator=(const StackTraceLine&) = delete;

 private:
  bool pushed_ = false;
};

#ifndef NDEBUG
// Debug builds check that a handler leaves its words as it got them: a word may
// share its text with a variable, so a handler that wrote into argv[k] where it
// lies would change that variable behind the write path's back.
class WordsUnchanged {
 public:
  WordsUnchanged(int argc, char** argv, const Value* words) : argc_(words ? argc : 0), argv_(argv), words_(words) {
    for (int k = 0; k < argc_; k++) sums_.push_back(sum(words_[k]));
  }
  ~WordsUnchanged() {
    for (int k = 0; k < argc_; k++) {
      if (sum(words_[k]) == sums_[static_cast<size_t>(k)]) continue;
      std::fprintf(stderr, "orvel: the handler of '%s' wrote into its word %d\n", argv_[0], k);
      std::abort();
    }
  }
  WordsUnchanged(const WordsUnchanged&) = delete;
  WordsUnchanged& operator=(const WordsUnchanged&) = delete;

 private:
  // FNV-1a of the text (its first 64 KB) and its length.
  static uint64_t sum(const Value& w) {
    const std::string& t = w.str();
    uint64_t h = 1469598103934665603ull ^ t.size();
    const size_t n = t.size() < 65536 ? t.size() : 65536;
    for (size_t k = 0; k < n; k++) h = (h ^ static_cast<unsigned char>(t[k])) * 1099511628211ull;
    return h;
  }
  int argc_;
  char** argv_;
  const Value* words_;
  std::vector<uint64_t> sums_;
};
#endif

// The words of the call, as values, while it runs; the caller's come back after.
class CallWords {
 public:
  CallWords(Interp* i, int argc, char** argv, const Value* words)
      : i_(words ? i : nullptr),
        saved_argv_(i->call_argv),
        saved_words_(i->call_words)
#ifndef NDEBUG
        ,
        unchanged_(argc, argv, words)
#endif
  {
    (void)argc;
    if (!i_) return;
    i->call_argv = argv;
    i->call_words = words;
  }
  ~CallWords() {
    if (!i_) return;
    i_->call_argv = saved_argv_;
    i_->call_words = saved_words_;
  }
  CallWords(const CallWords&) = delete;
  CallWords& operator=(const CallWords&) = delete;

 private:
  Interp* i_;
  char** saved_argv_;
  const Value* saved_words_;
#ifndef NDEBUG
  WordsUnchanged unchanged_;
#endif
};


class HandlerDepth {
 public:
  HandlerDepth() { orvel_handler_depth++; }
  ~HandlerDepth() { orvel_handler_depth--; }
  HandlerDepth(const HandlerDepth&) = delete;
  HandlerDepth& operator=(const HandlerDepth&) = delete;
};

}  // namespace

int orvel_handler_depth = 0;

static void report_exception(Interp* i, ExceptionReporter reporter, int argc, char** argv, const char* what) {
  if (reporter) {
    reporter(i, argc, argv, what);
    return;
  }
  orvelReport(i, "%s: Exception near line %" PRId32 "\n", argc > 0 && argv[0] ? argv[0] : "",
              static_cast<int32_t>(orvel_last_line));
}

// The words of a call as the breakpoint trace shows them; a password word is masked.
static std::string traced_words(int argc, char** argv, bool hides_password) {
  std::vector<std::string_view> words;
  for (int k = 0; k < argc; k++) words.push_back(shown_word(argc, argv, k, hides_password));
  std::string joined = orvel_join_words(words);
  return joined.empty() ? "{}" : joined;
}

// What a call needs of the command record, copied before the call: the handler may
// change the command table.
struct CallTarget {
  CommandHandler handler;
  void* privdata;
  ExceptionReporter on_exception;
  int16_t min_words;
  int16_t max_words;
  explicit CallTarget(const Command* c)
      : handler(c->handler),
        privdata(c->privdata),
        on_exception(c->on_exception),
        min_words(c->min_words),
        max_words(c->max_words) {}
};

// The handler call itself: the word count checked against the table, the nesting
// depth kept, an escaping exception reported through the command's reporter and
// turned into code 1.
[[gnu::always_inline]] inline static ReturnCode call_handler(Interp* i, const CallTarget& t, int argc, char** argv) {
  HandlerDepth depth;
  try {
    if (argc < t.min_words || (t.max_words > 0 && argc > t.max_words)) return orvelArityError(i, argc, argv);
    return t.handler(i, argc, argv, t.privdata);
  } catch (const std::exception& e) {
    report_exception(i, t.on_exception, argc, argv, e.what());
  } catch (...) {
    report_exception(i, t.on_exception, argc, argv, nullptr);
  }
  return ORVEL_ERROR;
}

// A command line while breakpoints, the stack trace or single-step mode are on.
static ReturnCode invoke_debugging(Interp* i, const Command* c, int argc, char** argv, unsigned how,
                                   const Value* words) {
  const CallTarget target(c);
  const std::shared_ptr<void> keep = c->keep;
  const uint16_t traits = c->traits;
  const std::string name = c->name;
  const bool traced = orvel_breakpoint_hit(i, name);
  const uint32_t count_at_entry = i->cmd_count;
  if (traced) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Exec %u (%d)> '", count_at_entry, i->debug_level);
    orvel_trace_line(11, buf + traced_words(argc, argv, traits & CMD_HIDES_PASSWORD) + "'");
  }
  if (how & INVOKE_COUNTED) i->cmd_count++;
  FrameWords frame_words(i, argc, argv, how & INVOKE_FRAME_WORDS);
  StackTraceLine trace(name, argc, argv, orvel_settings.stacktrace, traits & CMD_HIDES_PASSWORD);
  if (orvel_settings.single_step && !orvel_single_step_prompt(i, name)) return ORVEL_STOP;
  if ((how & INVOKE_RESULT_KIND) && !(traits & CMD_TAKES_RESULT_KIND)) i->result_kind = 0;
  CallWords call_words(i, argc, argv, words);
  const ReturnCode rc = call_handler(i, target, argc, argv);
  if (traced) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Retn %u (%d)> '", count_at_entry, i->debug_level);
    const std::string& result = orvel_result(i);
    orvel_trace_line(13, buf + name + "' -> '" + (result.empty() ? std::string("{}") : result) + "'");
  }
  return rc;
}

ReturnCode orvel_invoke(Interp* i, const Command* c, int argc, char** argv, unsigned how, const Value* words) {
  if ((how & INVOKE_DEBUG) && (i->breakpoints_on || orvel_settings.stacktrace || orvel_settings.single_step))
    return invoke_debugging(i, c, argc, argv, how, words);
  const CallTarget target(c);
  const std::shared_ptr<void> keep = c->keep;
  if (how & INVOKE_COUNTED) i->cmd_count++;
  if ((how & INVOKE_RESULT_KIND) && !(c->traits & CMD_TAKES_RESULT_KIND)) i->result_kind = 0;
  FrameWords frame_words(i, argc, argv, how & INVOKE_FRAME_WORDS);
  CallWords call_words(i, argc, argv, words);
  return call_handler(i, target, argc, argv);
}

const Value* orvel_word_value(Interp* i, char** argv, int k) {
  if (!i->call_words || i->call_argv != argv || k < 0) return nullptr;
  const Value& w = i->call_words[k];
  // A handler may have pointed a word elsewhere; then the text is all there is.
  return w.str().c_str() == argv[k] ? &w : nullptr;
}

bool orvel_invoke_named(Interp* i, const char* name, int argc, char** argv, ReturnCode& rc, unsigned how) {
  const Command* c = orvelGetCommand(i, name);
  if (!c) return false;
  rc = orvel_invoke(i, c, argc, argv, how);
  return true;
}
