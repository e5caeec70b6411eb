// Procedures: definitions shared by aliases, and the call with its frame and argument
// binding.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/interp.hpp"
#include "core/settings.hpp"
#include "lang/number.hpp"
#include "platform/platform.hpp"
#include "lang/list_model.hpp"
#include "lang/wildcard.hpp"

// Only one leading "::" is removed.
static std::string_view strip_global(std::string_view n) {
  if (n.size() >= 2 && n[0] == ':' && n[1] == ':') n.remove_prefix(2);
  return n;
}

// Null for anything but a procedure record, which is marked by flags 1 and the orvelCallProc
// handler.
const ProcDef* orvel_proc_def(const Command* c) {
  if (!c || c->flags != 1 || c->handler != orvelCallProc) return nullptr;
  return static_cast<const ProcDef*>(c->privdata);
}

// Walks outward from the current frame and stops at level 0. Returns 1 when the current frame runs
// the procedure, 2 when an enclosing frame does, otherwise 0. Names are compared without a leading
// "::".
int orvelActiveProc(Interp* i, const char* name) {
  if (!name || !i->frame) return 0;
  std::string_view n = strip_global(name);
  for (CallFrame* f = i->frame; f && f->level > 0; f = f->parent)
    if (f->has_procname && strip_global(f->procname) == n) return f == i->frame ? 1 : 2;
  return 0;
}

// The generator is seeded once, on first use. w[0] gives the first group, the two halves of w[1]
// the next two, and the bytes of w[2] and w[3], low byte first, the last two. The 36 characters
// fit in buf.
std::string orvel_new_guid() {
  static std::mt19937 gen = [] {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    return std::mt19937(seq);
  }();
  uint32_t w[4];
  for (uint32_t& x : w) x = static_cast<uint32_t>(gen());
  unsigned char b[8];
  for (int k = 0; k < 8; k++) b[k] = static_cast<unsigned char>(w[2 + k / 4] >> (8 * (k % 4)));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", w[0], w[1] & 0xffff,
                w[1] >> 16, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
  return buf;
}

// ---- Definition ----

static std::string strip_quotes(std::string s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

// A default is command-substituted once, at definition time (subst -novariables).
static std::string substitute_default(Interp* i, const std::string& text) {
  // Calls the subst handler directly and keeps its shared data alive during the call. Without a
  // subst command the default stays as written. The handler's return code is not checked, and the
  // caller's result is restored afterwards.
  Command* c = orvelGetCommand(i, "subst");
  if (!c) return text;
  CommandHandler h = c->handler;
  void* pd = c->privdata;
  std::shared_ptr<void> keep = c->keep;
  std::string w0 = "subst", w1 = "-novariables", w2 = text;
  char* words[] = {w0.data(), w1.data(), w2.data(), nullptr};
  std::string saved = std::move(orvel_result(i));
  h(i, 3, words, pd);
  std::string out = std::move(orvel_result(i));
  orvel_set_result(i, saved);
  return out;
}

// Each element of args becomes a parameter with a name and an optional default. An element of more
// than two parts is an error. An empty element keeps count 0, and the binding skips it.
ReturnCode orvel_define_proc(Interp* i, const char* cmd, const char* name, const char* args,
                             const char* body) {
  auto def = std::make_shared<ProcDef>();
  def->args = args;
  def->body = body;
  for (std::string element : list_split(args)) {
    while (!element.empty() && (element.back() == ' ' || element.back() == '\t')) element.pop_back();
    std::vector<std::string> parts = list_split(element);
    if (parts.size() > 2) {
      orvelReport(i, "%s: Invalid argument '%s'\n", cmd, name);
      return ORVEL_ERROR;
    }
    ProcParam p;
    p.count = static_cast<int>(parts.size());
    if (!parts.empty()) p.name = strip_quotes(parts[0]);
    if (parts.size() == 2) {
      std::string d = strip_quotes(parts[1]);
      if (!d.empty() && d != "{}") p.def = substitute_default(i, d);
    }
    def->params.push_back(std::move(p));
  }
  // Registered without a leading "::": the table is sorted by the names as stored
  // and searched without the prefix.
  std::string n(strip_global(name));
  int rc = orvelRegisterCommand(i, n.c_str(), orvelCallProc, def.get(), 1, def);
  // A name already taken is an error; any other non-zero code from the registration is passed back
  // as it is.
  if (rc == ORVEL_DEFINED) {
    orvelReport(i, "%s: '%s' is already defined\n", cmd, name);
    return ORVEL_ERROR;
  }
  if (rc != 0) return static_cast<ReturnCode>(rc);
  orvel_set_result(i, "");
  return ORVEL_OK;
}

// ---- The call ----

// Binds the arguments to the parameters in the new frame; false when a variable
// could not be set.
static bool bind_failed(Interp* i, const char* name, const std::string& param) {
  orvelReport(i, "proc '%s' Failed to set variable '%s'\n", name, param.c_str());
  orvelReport(i, "proc: Exception calling '%s'\n", name);
  orvel_set_result(i, "");
  return false;
}

// argv[0] is the procedure name, so the first named parameter gets argv[1]. Missing arguments take
// the default or "", and extra ones are ignored. A last parameter named args collects two or more
// remaining words as a list. With {a {b 5} args}, "p 1" gives b = 5 and args = "", and "p 1 2 3 4"
// gives args the list of 3 and 4.
static bool bind_arguments(Interp* i, const ProcDef& def, int argc, char** argv, const char* name) {
  int index = 0;
  size_t n = def.params.size();
  for (size_t k = 0; k < n; k++) {
    const ProcParam& p = def.params[k];
    if (p.count == 0 || p.name.empty()) continue;
    index++;
    bool last = k + 1 == n;
    std::string gathered;
    const char* value;
    if (index >= argc) {
      value = p.count == 2 ? p.def.c_str() : "";
    } else if (!last || argc - index == 1 || p.name != "args") {
      value = argv[index];
      // The argument's value is shared with the new variable (a long list is not
      // copied at every call); a text with a NUL is cut there, as its C text reads.
      const Value* word = orvel_word_value(i, argv, index);
      // Shared only when the C text is as long as the stored value, i.e. the value holds no NUL.
      if (word && std::strlen(value) == word->size()) {
        if (set_var_shared(i, p.name.c_str(), *word) != 0) return bind_failed(i, name, p.name);
        continue;
      }
    } else {
      gathered = brace_if_blank(std::vector<std::string>(argv + index, argv + argc));
      value = gathered.c_str();
    }
    if (set_var(i, p.name.c_str(), value) != 0) return bind_failed(i, name, p.name);
  }
  return true;
}

ReturnCode orvelCallProc(Interp* i, int argc, char** argv, void* privdata) {
  auto* pd = static_cast<ProcDef*>(privdata);
  const char* name = argc > 0 && argv[0] ? argv[0] : "";
  if (!pd) {
    orvelReport(i, "proc: NULL pointer in pd\n");
    return ORVEL_ERROR;
  }
  // The depth limit is checked before any frame is taken.
  if (i->frame->level >= kMaxProcDepth) {
    orvelReport(i, "Stack overflow in proc '%s' at level %li\n", name, static_cast<long>(i->frame->level));
    return ORVEL_ERROR;
  }
  // The definition stays alive while the call runs, whatever the body does to
  // the command table.
  std::shared_ptr<ProcDef> def = pd->weak_from_this().lock();
  // A definition that no shared_ptr owns is wrapped without ownership, so def never frees it.
  if (!def) def = std::shared_ptr<ProcDef>(std::shared_ptr<ProcDef>(), pd);  // not owned by a record
  std::unique_ptr<CallFrame> frame;
  // Frames are reused from a pool to avoid an allocation on each call.
  if (i->spare_frames.empty()) {
    frame = std::make_unique<CallFrame>();
  } else {
    frame = std::move(i->spare_frames.back());
    i->spare_frames.pop_back();
  }
  frame->level = i->frame->level + 1;
  frame->parent = i->frame;
  i->frame = frame.get();
  ReturnCode rc = ORVEL_ERROR;
  try {
    if (bind_arguments(i, *def, argc, argv, name)) {
      // The procedure name is attached only after binding succeeds.
      frame->procname = name;
      frame->has_procname = true;
      // The body is prepared on the first call and the prepared form is kept in the definition.
      if (!def->prepared.compiled && !def->body.empty()) def->prepared = orvel_prepare(def->body.c_str());
      rc = orvel_eval_prepared(i, def->prepared);
    }
  } catch (...) {
    orvelReportException("proc", "Unhandled exception");
    rc = ORVEL_ERROR;
  }
  // Makes this call's frame current again, whatever frame the body left current, before it is
  // dropped.
  i->frame = frame.get();
  orvelDropCallFrame(i);
  // At most 64 frames are kept; their links to the arguments and the parent are cleared first.
  if (i->spare_frames.size() < 64) {
    frame->argc = 0;
    frame->argv = nullptr;
    frame->parent = nullptr;
    i->spare_frames.push_back(std::move(frame));
  }
  return rc;
}
