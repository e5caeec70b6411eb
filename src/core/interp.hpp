// The interpreter's public face: Interp, commands, frames, variables, result codes
// and the core operations every command module uses.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/value.hpp"

class hash_table;
class Stack;

// Result codes of commands and evaluations; the numbers are script-visible.
enum ReturnCode : int {
  ORVEL_OK = 0,
  ORVEL_ERROR = 1,
  ORVEL_RETURN = 2,
  ORVEL_BREAK = 3,
  ORVEL_CONTINUE = 4,
  ORVEL_EXIT = 5,
  ORVEL_STOP = 6,
  ORVEL_GOTO = 7,
  ORVEL_DEFINED = 8,
};

struct Interp;

// The handler ABI shared by built-ins and plug-ins.
using CommandHandler = ReturnCode (*)(Interp* i, int argc, char** argv, void* privdata);

// Reports a C++ exception that escaped a command's handler (`what` may be null). The
// dispatcher calls it, then the command fails with code 1. Without one, the command
// reports "NAME: Exception near line N".
using ExceptionReporter = void (*)(Interp* i, int argc, char** argv, const char* what);

// Traits of a command, kept in its record so that they follow it through rename.
enum CommandTraits : uint16_t {
  // The command reads the result-kind hint of the command before it (set and its
  // other names), so the dispatcher does not reset the hint for it.
  CMD_TAKES_RESULT_KIND = 1,
  // The word after "-p" is a password: the stack trace and the breakpoint trace show
  // it as "********".
  CMD_HIDES_PASSWORD = 2,
};

// One row of a module's command table. A command line with fewer than min_words
// words, or more than max_words (when that is not 0), gets the wrong-count report
// (orvelArityError) from the dispatcher instead of reaching the handler.
struct CommandSpec {
  const char* name;
  CommandHandler handler;
  int16_t min_words = 0;
  int16_t max_words = 0;
  uint16_t traits = 0;
  ExceptionReporter on_exception = nullptr;
};

// A registered command. `keep` holds a shared definition (a procedure body shared
// by aliases); `privdata` points into it or is whatever a plug-in passed.
struct Command {
  std::string name;
  CommandHandler handler = nullptr;
  void* privdata = nullptr;
  uint16_t flags = 0;  // 0 built-in, 1 procedure
  uint16_t traits = 0;
  int16_t min_words = 0;
  int16_t max_words = 0;
  ExceptionReporter on_exception = nullptr;
  std::shared_ptr<void> keep;
};

// What the dispatcher does around a handler call besides the call itself, which is
// always guarded (an exception becomes the command's error report and code 1) and
// counted in the handler nesting depth.
enum InvokeHow : unsigned {
  INVOKE_CALL = 0,         // a command run by another command on its behalf
  INVOKE_COUNTED = 1,      // counts as a dispatched command (cmdcount)
  INVOKE_FRAME_WORDS = 2,  // the current frame records the words while the call runs
  INVOKE_RESULT_KIND = 4,  // the result-kind hint is reset first (unless the command takes it)
  INVOKE_DEBUG = 8,        // breakpoint trace, stack-trace line and single-step prompt
  INVOKE_LINE = 15,        // a command line of a script
};

enum VarType : int {
  VT_AUTO = 0,
  VT_CONST = 1,
  VT_ARRAY = 2,
  VT_STRUCT = 3,
  VT_FIELD = 4,
  VT_POINTER = 5,
  VT_VARIANT = 6,
  VT_DICTIONARY = 7,
  VT_STACK = 8,
  VT_UNKNOWN = 9,
  VT_LIST = 10,
};

// A variable. Frames own their variables through shared pointers; links (upvar,
// global, static) hold a weak pointer to their target so that a removed target
// can never be reached through a stale link. A link also knows the level of the
// target's frame and the target's name, so that once the target is removed the
// link reads as missing, and a later assignment through it (or a new variable of
// that name) makes it live again. Every lookup refreshes a link from its target.
struct Var {
  std::string name;
  // The value is written only through orvel_var_assign, orvel_var_take and
  // orvel_var_edit (which keep size and changed in step); it may be shared with the
  // result and with links that read it.
  const std::string& value() const { return value_.str(); }
  const Value& shared_value() const { return value_; }
  bool value_null = false;  // the program distinguished a missing value from an empty one
  VarType type = VT_AUTO;
  int size = 0;
  uint8_t is_pointer = 0;
  uint8_t is_constant = 0;
  uint8_t is_protected = 0;
  uint8_t ignore_case = 0;
  uint8_t changed = 0;
  int level = 0;
  std::weak_ptr<Var> parent;        // link target
  bool is_link = false;
  int target_level = 0;             // level of the frame holding the target
  std::string target_name;          // target's name there (the array of an element link)
  std::string subscript;            // element key of a link to an array element
  bool has_subscript = false;
  std::shared_ptr<hash_table> table;  // array or dictionary contents
  std::shared_ptr<Stack> stack;       // stack variable contents
  std::shared_ptr<void> list;         // struct member list (owned by the struct layer)
  unsigned char variant[16] = {};
  uint32_t address = 0;             // script-visible address once one was handed out
  uint32_t text_address = 0;        // script-visible address of the value text, likewise

  Var();
  ~Var();
  Var(const Var&) = delete;
  Var& operator=(const Var&) = delete;

 private:
  Value value_;
  friend void orvel_var_assign(Var* v, std::string_view value);
  friend void orvel_var_assign_int(Var* v, int64_t value);
  friend void orvel_var_take(Var* v, std::string&& value);
  friend std::string& orvel_var_edit_begin(Var* v);
  friend void orvel_var_share(Var* to, const Var* from);
  friend void orvel_var_write(Interp* i, Var* v, std::string_view value);
  friend void orvel_set_result_var(Interp* i, const Var* v);
  friend int set_var_shared(Interp* i, const char* name, const Value& value);
};

struct CallFrame {
  int level = 0;
  int argc = 0;
  char** argv = nullptr;
  // Newest variable last; lookups scan from the back, so the order matches a list
  // with new variables put at its head.
  std::vector<std::shared_ptr<Var>> vars;
  CallFrame* parent = nullptr;
  std::string procname;
  bool has_procname = false;
  // Changes (to a value never used before by any frame) whenever `vars` gains,
  // loses or reorders a variable, so a remembered position can be trusted while
  // the frame and its version are the same.
  uint64_t version = 0;

  std::shared_ptr<Var> find(std::string_view name) const;
  void remove(const Var* v);
  void changed();
};

// Where a name was last found: the frame, its version then, and the position. One
// cache may serve several names; it only saves the search for the name it holds.
struct VarLookupCache {
  const CallFrame* frame = nullptr;
  uint64_t version = 0;
  size_t index = 0;
};
// orvelGetVar(i, name, -1), remembering where the variable was found so that the
// next lookup through the same cache skips the search while nothing changed.
Var* orvel_get_var_cached(Interp* i, std::string_view name, VarLookupCache& cache);

struct ScriptCache;
void orvel_free_script_cache(ScriptCache* cache);

struct Interp {
  int debug_level = 0;
  CallFrame* frame = nullptr;          // current frame
  std::unique_ptr<CallFrame> global;   // level 0, lives as long as the interpreter
  std::vector<Command> commands;       // sorted by orvel_command_compare
  bool sorted = false;
  // The result; it may share its text with a variable (orvel_set_result_var).
  Value result;
  uint32_t cmd_count = 0;
  std::string trace_line;
  // The channels scripts opened (kept by the channel commands); released, and so
  // closed, with the interpreter.
  std::shared_ptr<void> channels;
  bool breakpoints_on = false;
  std::vector<std::string> breakpoint_names;
  bool watch_on = false;
  std::vector<std::string> watch_names;
  int last_bracket_code = 0;
  int result_kind = 0;                 // 7 = the last command produced a dictionary
  int eval_depth = 0;                  // nesting of orvelEval, bounded
  // Word buffers of the evaluations in progress, one per nesting depth, kept for
  // reuse (owned by the evaluator).
  std::vector<std::shared_ptr<void>> eval_scratch;
  // Procedure frames that ended, kept with their buffers for the next calls.
  std::vector<std::unique_ptr<CallFrame>> spare_frames;
  // Where the array operations found the last array they named.
  VarLookupCache array_lookup;
  // The words of the command being called, as the evaluator made them.
  char** call_argv = nullptr;
  const Value* call_words = nullptr;
  // Texts evaluated by their characters alone, with their compiled forms (owned by
  // the evaluator).
  std::unique_ptr<ScriptCache, void (*)(ScriptCache*)> scripts{nullptr, orvel_free_script_cache};

  Interp() = default;
  ~Interp();
  Interp(const Interp&) = delete;
  Interp& operator=(const Interp&) = delete;
  Interp& operator=(Interp&&) = default;  // resets a freed interpreter
};

// The process-wide interpreter (the one the entry program created).
extern Interp* _pglobal_interp;

// Handler calls in progress in the whole process, in every interpreter (kept by
// orvel_invoke): a `return` ends a script successfully only when none is.
extern int orvel_handler_depth;

// Bumped on every change of any command table (process-wide, so it never repeats
// for a reused Interp record); cached lookups compare it to know when to look again.
extern uint64_t orvel_command_generation;


// ---- Interpreter, results, command table (evaluator) ----
void orvelCreateInterp(Interp* i);
int orvelSetResult(Interp* i, const char* text, int n = 0);
void orvel_set_result_int(Interp* i, int64_t v);
// The result text.
inline const std::string& orvel_result(Interp* i) { return i->result.str(); }
inline void orvel_set_result(Interp* i, std::string_view text) { i->result.assign(text); }
// The result text for a change in place (made the result's own first).
inline std::string& orvel_result_edit(Interp* i) { return i->result.edit(); }
// Empties the result.
void orvel_result_clear(Interp* i);
// Makes the value of v the result, sharing its text: a command that grows a long
// value and returns it (lappend) costs no copy. A later change of v leaves the
// result as it was.
void orvel_set_result_var(Interp* i, const Var* v);
int orvelRegisterCommand(Interp* i, const char* name, CommandHandler handler, void* privdata,
                         int flags, std::shared_ptr<void> keep = nullptr);
void orvel_register_table(Interp* i, const CommandSpec* specs, size_t count);
// Registers `name` as another record of the command `from` (handler, private data,
// flags, traits and shared definition), as alias does; the codes of orvelRegisterCommand.
int orvel_register_copy(Interp* i, const char* name, const Command& from);
// Runs the registrars of a set of modules and sorts all their tables into the command
// table at once (the first registration of a name wins, as when registered one by
// one). A registrar only registers: lookups made while it runs do not see the
// tables registered so far.
using ModuleRegistrar = void (*)(Interp*);
void orvel_register_modules(Interp* i, const ModuleRegistrar* registrars, size_t count);
Command* orvelGetCommand(Interp* i, const char* name);
// Calls a command's handler with the words: the one place where handlers are called.
// What it needs from the record is copied first, so the handler may change the
// command table; `how` says what else a call does (see InvokeHow).
// `words`, when given, are the values argv points into (see orvel_word_value).
ReturnCode orvel_invoke(Interp* i, const Command* c, int argc, char** argv, unsigned how = INVOKE_CALL,
                        const Value* words = nullptr);
// orvel_invoke of the command of that name; false (rc untouched) when there is none.
bool orvel_invoke_named(Interp* i, const char* name, int argc, char** argv, ReturnCode& rc,
                        unsigned how = INVOKE_CALL);
// Removes a command (its definition goes with its last record): 1 removed, 0 not found.
int orvelUnregisterCommand(Interp* i, const char* name);
// Re-sorts the table after a record's name was changed in place (rename).
void orvel_resort_commands(Interp* i);
int orvel_command_compare(std::string_view a, std::string_view b);
ReturnCode orvelEval(Interp* i, const char* text, int substitute_only = 0, int no_variables = 0);
ReturnCode orvel_eval(Interp* i, std::string_view text);
// A script compiled once, to be run many times (loop and procedure bodies). It holds
// its text, so it stays valid whatever happens to the words it was made from.
struct PreparedScript {
  Value text;
  std::shared_ptr<const void> compiled;
};
PreparedScript orvel_prepare(const char* text);
// orvel_prepare(argv[k]) for a word of the running command, sharing its value.
PreparedScript orvel_prepare_word(Interp* i, char** argv, int k);
// Runs a prepared script exactly as orvelEval(i, text, 0, 0) would.
ReturnCode orvel_eval_prepared(Interp* i, const PreparedScript& script);
// orvelEval(i, argv[k], 0, 0) for a word of the running command: a word that is a
// procedure or loop body keeps its compiled form from one run to the next.
ReturnCode orvel_eval_word(Interp* i, char** argv, int k);
// The interpreter's value for a text met by its characters alone, shared by every use
// of the same text, so that a reading made once (a compiled script, an expression)
// serves them all.
Value orvel_text_value(Interp* i, std::string_view text);
// The value behind argv[k] of the running command, when the evaluator made the
// words (null when argv was made some other way). Readings kept with it (a list's
// elements, say) serve every later command given the same value.
const Value* orvel_word_value(Interp* i, char** argv, int k);
ReturnCode orvelArityError(Interp* i, int argc, char** argv);
// Unescapes \r \n \t in place, dropping a backslash before any other character.
void orvel_unescape_inplace(std::string& s);
size_t orvel_unescape_inplace(char* s);
// The evaluation depth at which nesting fails with "Stack overflow". A procedure
// level takes one evaluation for its body plus one per enclosing bracket or
// control-flow body, so 5000 procedure levels need room for several times 5000;
// each level takes about 1 KB of the 1 GiB interpreter thread's stack (a few KB
// under the sanitizers).
constexpr int kMaxEvalDepth = 50000;

// ---- Variables and frames ----
Var* orvelGetVar(Interp* i, const char* name, int where);
std::shared_ptr<Var> orvel_get_var_shared(Interp* i, std::string_view name, int where);
Var* orvelGetVarGlob(Interp* i, const char* pattern, int nocase, int where);
int set_var(Interp* i, const char* name, const char* value);
// set_var of a value's text; a new variable shares the value instead of copying it.
int set_var_shared(Interp* i, const char* name, const Value& value);
int orvelSetConst(Interp* i, const char* name, const char* value, int protect, int replace);
ReturnCode orvelSet(Interp* i, const char* name, const char* value, int report);
// Resolves a $$name / ${name} reference text; false when it cannot be resolved.
bool orvelResolveRef(Interp* i, const char* text, std::string& out);
void orvelDropCallFrame(Interp* i);
const char* orvel_vartype_name(int type);
// Sets a global variable (creating it), bypassing constant checks; used for the
// interpreter's own variables such as ::errorMsg.
void orvel_set_global(Interp* i, const char* name, std::string_view value);
// The text of the struct member variable `name` (as written): its bytes up to a NUL
// or its size, read through the struct layer; false (out empty) when it has none.
bool orvel_field_text(Interp* i, std::string_view name, std::string& out);
// Reads a variable as text for substitution; false when missing.
bool orvel_var_text(Interp* i, Var* v, std::string& out);
// The write path of a variable's own value: every change of it goes through these,
// which keep size and the changed flag in step. orvel_var_assign replaces the value (the text may be a piece
// of the value itself), orvel_var_take moves a text in, and orvel_var_edit changes it
// in place (appending, say) so that a growing value costs linear time.
void orvel_var_assign(Var* v, std::string_view value);
// orvel_var_assign of an integer's decimal text, written only when first read.
void orvel_var_assign_int(Var* v, int64_t value);
void orvel_var_take(Var* v, std::string&& value);
std::string& orvel_var_edit_begin(Var* v);
// capacity_before: the text's capacity when the edit began (a grown long text has
// freed its old buffer, whose memory is then handed back to the system).
void orvel_var_edit_end(Var* v, size_t capacity_before);
// Makes `to` hold the same text as `from` without copying it (a link reading its
// target); neither size nor the changed flag of `to` is touched.
void orvel_var_share(Var* to, const Var* from);
template <class Change>
void orvel_var_edit(Var* v, Change&& change) {
  std::string& text = orvel_var_edit_begin(v);
  const size_t capacity = text.capacity();
  change(text);
  orvel_var_edit_end(v, capacity);
}
// Writes a value into v and, when v is a link, through it into everything it stands
// for (an element link writes its element; a removed target is made again in its
// frame). Every writer of a variable that may be a link goes through here.
void orvel_var_write(Interp* i, Var* v, std::string_view value);
// After an in-place change of a link's value (orvel_var_edit), writes the new value
// through the link as orvel_var_write does.
void orvel_var_write_through(Interp* i, Var* v);
// The frame of the given level on the current frame's parent chain, or null.
CallFrame* orvel_frame_at_level(Interp* i, int level);
// The variable a link finally stands for (following chained links); v itself
// when it is no link; null when the target no longer exists. Commands that
// change an array's or a dictionary's contents work on this record.
Var* orvel_link_target(Interp* i, Var* v);
// Makes `local` in the current frame a link to the variable `other` of frame
// `target` (created empty there when missing). Returns the link.
std::shared_ptr<Var> orvel_link_var(Interp* i, CallFrame* target, std::string_view other,
                                    std::string_view local);
// Makes `local` in the current frame a link to element `key` of `array`, which
// lives in frame `target`.
std::shared_ptr<Var> orvel_link_element(Interp* i, CallFrame* target, const std::shared_ptr<Var>& array,
                                        std::string_view key, std::string_view local);
// The parts of an element name "base(key)": base is the text before the first "(", key
// the text after it up to the matching ")" (nested pairs counted, so a(f(x)) has the
// key f(x)). Every reader and writer of elements finds the key this way. closed is
// false when no ")" matches; the key then runs to the end of the name.
struct ElementName {
  std::string_view base;
  std::string_view key;
  bool closed = false;
};
// False when the name has no "(".
bool orvel_element_name(std::string_view name, ElementName& out);
// Splits "base(key)" for set and unset: false when the name has no "(". syntax_ok is
// false when no ")" closes the key or the key is empty; the key loses one leading and
// one trailing double quote and each "\ " becomes a space.
bool orvel_split_element(std::string_view name, std::string& base, std::string& key, bool& syntax_ok);

// ---- Procedures ----
// One parameter: count 1 plain, 2 with a default, 0 unusable (skipped at calls).
struct ProcParam {
  int count = 0;
  std::string name;
  std::string def;
};
// A procedure's definition; Command::keep holds it, shared by aliases, and
// Command::privdata points to it. A running call holds it too.
struct ProcDef : std::enable_shared_from_this<ProcDef> {
  std::string args;  // the parameter list as written
  std::string body;
  std::vector<ProcParam> params;
  PreparedScript prepared;  // the body, once it has run
};
// The handler of every procedure (privdata: its ProcDef).
ReturnCode orvelCallProc(Interp* i, int argc, char** argv, void* privdata);
// The definition behind a command, or null when it is no procedure.
const ProcDef* orvel_proc_def(const Command* c);
// Defines a procedure as `proc` does; cmd names the defining command in messages.
ReturnCode orvel_define_proc(Interp* i, const char* cmd, const char* name, const char* args,
                             const char* body);
// 1 when the current frame belongs to a procedure called under that name, 2 when
// one of its ancestor frames does, else 0.
int orvelActiveProc(Interp* i, const char* name);
// A new GUID text "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" from a random source.
std::string orvel_new_guid();
// Procedure frames above the global one that may be active at once.
constexpr int kMaxProcDepth = 5000;

// ---- Reporting ----
void orvelReport(Interp* i, const char* format, ...) __attribute__((format(printf, 2, 3)));
void orvel_vreport(Interp* i, const char* format, va_list ap);
void orvelRecordError(Interp* i, int kind, const char* message);
const char* orvelCodeName(Interp* i, int code);
const char* orvel_code_name(int code);  // without touching ::errorCode; null outside 0..8
void orvelReportException(const char* title, const char* detail);
// The last-line marker quoted by exception reports.
extern long orvel_last_line;
// One-shot flag set by catch -quiet / try -quiet.
extern bool orvel_suppress_next_report;

// ---- Argument helpers shared by all commands ----
// The first n characters of a and b are equal ignoring ASCII case.
inline bool orvel_iequal_prefix(const char* a, const char* b, size_t n) {
  for (size_t k = 0; k < n; k++) {
    char x = a[k], y = b[k];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}
bool orvel_iequals(std::string_view a, std::string_view b);
// True when one of argv[from..argc-1] is exactly `word` (options such as -var, -quiet).
bool orvel_has_word(int argc, char** argv, int from, const char* word);
