// The fuzz targets' shared harness: quiet output, the deep stack, the per-input
// reset and budget, and the guards put around the built-in commands.
#include "fuzz_support.hpp"

#include <pthread.h>
#include <sanitizer/allocator_interface.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "lang/list_model.hpp"
#include "lang/number.hpp"
#include "numeric/expr.hpp"
#include "numeric/random.hpp"
#include "preproc/preprocessor.hpp"

namespace fuzz {

namespace {

// ---- The budget of one input ----

// Far more than any seed takes; a script that gets here is looping or recursing on
// purpose, and what it would do beyond is more of the same, at the cost of the
// other inputs.
constexpr uint64_t kMaxSteps = 50000;
constexpr auto kMaxTime = std::chrono::milliseconds(500);
// Live heap: well under libFuzzer's default RSS limit of 2 GB, which also holds the
// deep stack, the sanitizers' own memory and the quarantine of freed blocks.
constexpr size_t kMaxHeapBytes = size_t(256) << 20;

uint64_t g_steps = 0;
std::chrono::steady_clock::time_point g_started;
bool g_spent = false;

// One step of the budget; false once it is spent (and from then on).
bool take_step() {
  if (g_spent) return false;
  ++g_steps;
  if (g_steps > kMaxSteps) g_spent = true;
  if (__sanitizer_get_current_allocated_bytes() > kMaxHeapBytes) g_spent = true;
  if ((g_steps & 31) == 0 && std::chrono::steady_clock::now() - g_started > kMaxTime) g_spent = true;
  return !g_spent;
}

// ---- The guards ----

enum class Guard : uint8_t {
  Step,       // a budget step, then the command
  LoopBody,   // the loop's body begins with a budget step
  TimeCount,  // time runs its script at most 1000 times
  GotoBlock,  // blocks that could jump in a circle without running a body are refused
  NoWait,     // after: no delay
  Stderr,     // puts: stderr becomes stdout
  Definer,    // rename, alias, sub, undef: the step command cannot be replaced
  Proc,       // proc: as Definer, and the body begins with a budget step
  Nothing,    // the command does nothing
};

struct Wrapped {
  CommandHandler handler;
  void* privdata;
  Guard guard;
  std::string name;  // the name the guard was chosen by (loop bodies sit at different places)
};

constexpr const char* kStepCommand = "__fuzz_step";
constexpr const char* kStepPrefix = "__fuzz_step\n";

// The built-ins reviewed for the fuzzers. Each only computes, reads clocks or
// settings, writes standard output, or runs scripts; exit and die return a code
// (the programs end on it; nothing ends the process). The console commands write
// no escape sequence and ask the terminal nothing while standard output is no
// terminal, which quiet_output makes sure of.
constexpr const char* kReviewed[] = {
    "!", "!=", "%", "&", "&&", "&=", "*", "**", "*=", "+", "++", "+++", "+=", "-", "--", "-=", ".",
    "/", "/=", "<", "<<", "<=", "=", "==", ">", ">=", ">>", "?", "K", "^", "^=", "append",
    "apply", "args", "arity", "array", "array_foreach", "array_set", "array_to_list",
    "array_to_string", "atof", "autoexec", "box", "break", "calc", "call", "catch", "ceil",
    "charcount", "chartok", "checkheap", "chomp", "clearprocs", "clock", "clreol", "cls", "cmdcount",
    "commands", "concat", "console", "const", "continue", "ctime_to_double", "date", "date_to_ctime",
    "dateserial", "day_of_week", "decr", "defined", "dict", "die", "dim", "double_to_ctime", "echo",
    "eq", "eqi", "eqn", "error", "eval", "exit", "explain", "expr", "format", "ftoa", "funct", "ge",
    "gei", "global", "gosub", "goto", "gotoxy", "gt", "gti", "if", "in", "incr", "index", "info",
    "inspect", "instr", "interp", "is_command", "is_const", "is_date", "is_dst", "is_leapyear",
    "is_null", "is_numeric", "is_pointer", "is_proc", "is_set", "iso_to_double", "item", "join",
    "lappend", "lassign", "lastchar", "lcount", "le", "left", "lei", "len", "level", "lindex", "list",
    "list_to_array", "llength", "lmap", "lrand", "lrange", "lreplace", "lreverse", "lsearch", "lset",
    "lsort", "lt", "lti", "makestr", "map", "match", "max", "mean", "median", "mid", "mids", "min",
    "mode", "ne", "nei", "nen", "newline", "ni", "now", "on", "option", "pipe", "printf",
    "procs", "randomstr", "replacechar", "result", "resume", "return", "right", "rinstr",
    "rnd", "rndseq", "scan", "screen", "set", "setat", "setl", "setr", "setresult", "sizeof", "slice",
    "split", "srand", "stack", "static", "stop", "strchr", "string", "string_to_array", "stripto",
    "striptor", "strsplit", "strstr", "strstrr", "strto", "strtok", "strtor", "subst",
    "switch", "tab", "textcolor", "ticks", "timer", "tolower", "toupper", "trim", "trimprefix",
    "trimsuffix", "try", "unset", "uplevel", "upvar", "variable", "varname", "vars",
    "wchar_length", "wchar_to_string", "|", "|=", "||", "~",
};

struct SpecialGuard {
  const char* name;
  Guard guard;
};
constexpr SpecialGuard kSpecial[] = {
    {"while", Guard::LoopBody},     {"for", Guard::LoopBody},   {"do", Guard::LoopBody},
    {"loop", Guard::LoopBody},      {"floop", Guard::LoopBody}, {"foreach", Guard::LoopBody},
    {"time", Guard::TimeCount},     {"goto_block", Guard::GotoBlock},
    {"after", Guard::NoWait},       {"puts", Guard::Stderr},
    {"proc", Guard::Proc},         {"rename", Guard::Definer}, {"alias", Guard::Definer},
    {"sub", Guard::Definer},        {"undef", Guard::Definer},
    {"sleep", Guard::Nothing},      {"vwait", Guard::Nothing},
    // halt turns single-stepping on, whose prompt waits for a key.
    {"halt", Guard::Nothing},
};

// Where a loop command's body is among its words, or -1 when the call is not one
// that runs a body (the command then reports it).
int body_index(std::string_view cmd, int argc, char** argv) {
  if (cmd == "while") return argc == 3 ? 2 : -1;
  if (cmd == "for") return argc == 5 ? 4 : -1;
  if (cmd == "do") {
    if (argc < 3) return -1;
    if (argc >= 4 && (orvel_iequals(argv[1], "while") || orvel_iequals(argv[1], "until"))) return 3;
    return 1;
  }
  if (cmd == "loop") return argc >= 3 && argc <= 6 ? argc - 1 : -1;
  if (cmd == "floop") return argc >= 5 ? argc - 1 : -1;
  if (cmd == "foreach") {
    if (argc < 4 || (argc - 2) % 2 != 0 || std::strcmp(argv[argc - 1], "-tail") == 0) return -1;
    return argc - 1;
  }
  return -1;
}

// The count word of `time script count`: the second word that is no option.
int time_count_index(int argc, char** argv) {
  int seen = 0;
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "-hyphen") == 0 || std::strcmp(argv[k], "-noseconds") == 0 ||
        std::strcmp(argv[k], "-ctime") == 0)
      continue;
    if (std::strcmp(argv[k], "-separator") == 0 && k + 1 < argc) {
      k++;
      continue;
    }
    if (++seen == 2) return k;
  }
  return -1;
}

// goto_block runs its items in a loop of its own, where an item labelled goto jumps
// at once and an item with an empty body runs nothing: a circle of such items never
// calls a command. (A gosub item keeps a return each time, and the block fails after
// 1000, so circles through one end.) The labels are read as the command reads them,
// a label with "$" substituted without commands; a block is refused when, from some
// item, following goto jumps and empty bodies comes back round.
bool goto_block_may_spin(Interp* i, const char* block) {
  std::vector<std::string> items = list_split(block);
  if (items.size() < 2 || items.size() % 2 != 0) return false;
  const size_t n = items.size() / 2;
  std::vector<std::string> labels(n);
  for (size_t k = 0; k < n; k++) {
    labels[k] = items[2 * k];
    if (labels[k].find('$') == std::string::npos) continue;
    std::string words[] = {"subst", "-nocommands", "-nobackslashes", labels[k]};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    ReturnCode rc = ORVEL_ERROR;
    if (orvel_invoke_named(i, "subst", 4, argv, rc) && rc == ORVEL_OK) labels[k] = orvel_result(i);
  }
  // The item after item k when nothing runs in between; n when something runs or
  // the block ends.
  auto next_silent = [&](size_t k) -> size_t {
    const std::string& body = items[2 * k + 1];
    if (labels[k] == "goto") {
      for (size_t t = 0; t < n; t++)
        if (labels[t] == body) return t;
      return n;
    }
    if (labels[k] == "gosub" || !body.empty()) return n;
    return k + 1;
  };
  for (size_t start = 0; start < n; start++) {
    size_t k = start;
    for (size_t steps = 0; k < n; steps++) {
      if (steps > n) return true;
      k = next_silent(k);
    }
  }
  return false;
}

ReturnCode guarded_command(Interp* i, int argc, char** argv, void* privdata) {
  const Wrapped* w = static_cast<const Wrapped*>(privdata);
  if (!take_step()) return ORVEL_STOP;
  std::vector<char*> words(argv, argv + argc + 1);
  std::string replaced;
  switch (w->guard) {
    case Guard::Step:
      break;
    case Guard::LoopBody: {
      const int k = body_index(w->name, argc, argv);
      if (k < 0) break;
      replaced = std::string(kStepPrefix) + argv[k];
      words[k] = replaced.data();
      break;
    }
    case Guard::TimeCount: {
      const int k = time_count_index(argc, argv);
      if (k < 0 || read_int32_decimal(argv[k]) <= 1000) break;
      replaced = "1000";
      words[k] = replaced.data();
      break;
    }
    case Guard::GotoBlock:
      if (argc >= 2 && goto_block_may_spin(i, argv[1])) {
        orvel_set_result(i, "goto_block: refused by the fuzz harness (its jumps may cycle)");
        return ORVEL_ERROR;
      }
      break;
    case Guard::NoWait:
      if (argc < 2) break;
      replaced = "0";
      words[1] = replaced.data();
      break;
    case Guard::Stderr:
      replaced = "stdout";
      for (int k = 1; k < argc; k++)
        if (orvel_iequals(argv[k], "stderr")) words[k] = replaced.data();
      break;
    case Guard::Definer:
    case Guard::Proc:
      // A script that replaced the step command could loop for ever in a loop
      // whose body calls nothing else.
      for (int k = 1; k < argc; k++) {
        const char* name = argv[k][0] == ':' && argv[k][1] == ':' ? argv[k] + 2 : argv[k];
        if (std::strcmp(name, kStepCommand) != 0) continue;
        orvel_set_result(i, "the fuzz harness keeps its step command");
        return ORVEL_ERROR;
      }
      // Procedure calls run no built-in of their own: recursion through procedures
      // alone (an `unknown` procedure calling unknown commands) takes steps here.
      if (w->guard == Guard::Proc && argc >= 4) {
        replaced = std::string(kStepPrefix) + argv[3];
        words[3] = replaced.data();
      }
      break;
    case Guard::Nothing:
      orvel_set_result(i, "");
      return ORVEL_OK;
  }
  return w->handler(i, argc, words.data(), w->privdata);
}

// __fuzz_step: a budget step and nothing else.
ReturnCode step_command(Interp*, int, char**, void*) { return take_step() ? ORVEL_OK : ORVEL_STOP; }

// The guard of each built-in name this harness knows (built once).
const std::unordered_map<std::string_view, Guard>& known_guards() {
  static const std::unordered_map<std::string_view, Guard> guards = [] {
    std::unordered_map<std::string_view, Guard> g;
    for (const char* name : kReviewed) g.emplace(name, Guard::Step);
    for (const SpecialGuard& s : kSpecial) g[s.name] = s.guard;
    return g;
  }();
  return guards;
}

// The wrapper of a command record, made once per name, handler and privdata and kept
// for the life of the process (records copied by `interp` or `rename` point to it).
const Wrapped* wrapper_for(const Command& c, Guard guard) {
  static std::unordered_map<std::string, std::vector<std::unique_ptr<Wrapped>>> wrappers;
  std::vector<std::unique_ptr<Wrapped>>& same_name = wrappers[c.name];
  for (const auto& w : same_name)
    if (w->handler == c.handler && w->privdata == c.privdata && w->guard == guard) return w.get();
  same_name.push_back(std::make_unique<Wrapped>(Wrapped{c.handler, c.privdata, guard, c.name}));
  return same_name.back().get();
}

// The thread run_deep hands its work to: made once, with the programs' stack size,
// because mapping and unmapping a 1 GiB stack for every input costs more than most
// inputs do.
class DeepWorker {
 public:
  // False when no such thread can be made.
  bool start() {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, size_t(1) << 30);
    pthread_t thread;
    const bool made = pthread_create(&thread, &attr, &DeepWorker::main, this) == 0;
    pthread_attr_destroy(&attr);
    if (made) pthread_detach(thread);
    return made;
  }
  void run(const std::function<void()>& fn) {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &fn;
    changed_.notify_all();
    changed_.wait(lock, [this] { return job_ == nullptr; });
  }

 private:
  static void* main(void* self) {
    auto* w = static_cast<DeepWorker*>(self);
    std::unique_lock<std::mutex> lock(w->mutex_);
    for (;;) {
      w->changed_.wait(lock, [w] { return w->job_ != nullptr; });
      lock.unlock();
      (*w->job_)();
      lock.lock();
      w->job_ = nullptr;
      w->changed_.notify_all();
    }
    return nullptr;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* job_ = nullptr;
};

}  // namespace

void quiet_output() {
  setenv("TERM", "dumb", 1);
  if (!std::getenv("ORVEL_FUZZ_STDOUT")) std::freopen("/dev/null", "w", stdout);
}

void run_deep(const std::function<void()>& fn) {
  static DeepWorker* worker = [] {
    auto* w = new DeepWorker;
    if (w->start()) return w;
    delete w;
    return static_cast<DeepWorker*>(nullptr);
  }();
  if (worker)
    worker->run(fn);
  else
    fn();
}

void begin_input() {
  static const OrvelSettings initial = orvel_settings;
  orvel_settings = initial;
  orvel_suppress_next_report = false;
  orvel_last_line = 0;
  orvel_assertions_enabled = true;
  orvel_expand_operator_line = 0;
  mt_seed(5489);
  runtime_srand(1);
  g_steps = 0;
  g_spent = false;
  g_started = std::chrono::steady_clock::now();
}

bool budget_spent() { return g_spent; }

std::unique_ptr<Interp> make_program_interp() {
  auto i = std::make_unique<Interp>();
  orvelCreateInterp(i.get());
  orvel_register_builtins(i.get());
  orvelSetGlobals(i.get(), 0, nullptr);
  sandbox_commands(i.get());
  mpp_set_interp_factory(make_program_interp);
  return i;
}

void sandbox_commands(Interp* i) {
  static bool told = false;
  std::string unreviewed;
  for (Command& c : i->commands) {
    if (c.flags != 0 || c.handler == guarded_command || c.handler == step_command) continue;
    if (arith_direct_op(c.handler) != DirectOp::None || compare_direct_op(c.handler) != DirectOp::None)
      continue;
    Guard guard = Guard::Nothing;
    const auto known = known_guards().find(c.name);
    if (known != known_guards().end())
      guard = known->second;
    else
      unreviewed += " " + c.name;
    const Wrapped* w = wrapper_for(c, guard);
    c.handler = guarded_command;
    c.privdata = const_cast<Wrapped*>(w);
  }
  if (!orvelGetCommand(i, kStepCommand)) orvelRegisterCommand(i, kStepCommand, step_command, nullptr, 0);
  if (!unreviewed.empty() && !told) {
    told = true;
    std::fprintf(stderr, "fuzz harness: built-ins not reviewed for fuzzing, run as no-ops:%s\n",
                 unreviewed.c_str());
  }
}

}  // namespace fuzz
