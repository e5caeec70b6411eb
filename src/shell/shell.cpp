// The interactive command line and the commands that belong to it: cli, prompt,
// load, run, clear and logo.
#include "shell/shell.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/array.hpp"
#include "core/interp.hpp"
#include "core/output.hpp"
#include "core/settings.hpp"
#include "datetime/calendar_math.hpp"
#include "datetime/date_template.hpp"
#include "host/console.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "lang/radix_pass.hpp"
#include "platform/platform.hpp"
#include "preproc/preprocessor.hpp"

namespace {

// The template the shell starts with and `prompt -reset` restores; expand_prompt turns $u, $h, $s,
// $k and $g into the user, the host, a space, the command count and ">".
constexpr const char kDefaultPrompt[] = "$u@$h$s$k$g";
// Longest prompt template kept; `prompt`, run_command_line_with_prompt and the shell loop all cut
// longer templates to this many characters.
constexpr size_t kMaxPrompt = 255;
// `load` cuts its file argument to this many characters before it adds a default extension.
constexpr size_t kMaxFileName = 259;

// The shell's process-wide state, shared by every interpreter.
struct ShellState {
  // An empty template is allowed; the loop then falls back to "user@host> ", or "Orvel> " when
  // either part is empty.
  std::string prompt = kDefaultPrompt;
  std::string host;               // "$h" and the preprocessor's #__HOST__
  // Set before the lookup, so the host name is asked for at most once per process, even when the
  // lookup gives an empty name.
  bool host_filled = false;
  std::string program_file;       // the file last given to load
  // Holds text only after a `load` without a variable. `load -clear`, `run` with a file and every
  // load attempt reset it, but program_loaded stays true once set, so loaded_program_text and
  // `run` check both.
  std::optional<std::string> program;
  bool program_loaded = false;
  // True while `run` evaluates a script; `load` and `run` refuse to start then. Each entry to the
  // shell loop clears it.
  bool program_running = false;
};
ShellState g_shell;

void print(std::string_view s) { orvel_print(s); }

// Replaces every occurrence of `code`, ignoring letter case.
void replace_all_icase(std::string& text, std::string_view code, std::string_view with) {
  // Scanning resumes after the inserted text, so a replacement that contains `code` is not
  // replaced again. Replacing "$s" by " " in "a$S$sb" gives "a  b".
  for (size_t at = 0; at + code.size() <= text.size();) {
    if (orvel_iequal_prefix(text.data() + at, code.data(), code.size())) {
      text.replace(at, code.size(), with);
      at += with.size();
    } else {
      at++;
    }
  }
}

std::string user_name() {
  // Login names longer than 24 characters are cut to 24.
  std::string user = plat::user_login_name();
  if (user.size() > 24) user.resize(24);
  return user;
}

// A count written with a comma between groups of three digits.
std::string grouped(size_t n) {
  // A comma goes before each digit whose count of remaining digits is a multiple of three. For
  // 1234567 (7 digits) commas land before k=1 and k=4, giving "1,234,567"; k=0 is skipped, so 123
  // stays "123".
  std::string digits = std::to_string(n), out;
  for (size_t k = 0; k < digits.size(); k++) {
    if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

// The extension of the last component of a path ("" when it has none).
std::string path_extension(const std::string& path) {
  // A dot before the last separator belongs to a directory: "dir.v2/prog" has no extension and
  // "a.b/c.tcl" gives ".tcl". A trailing dot ("prog.") gives ".", which counts as an extension.
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot);
}

// Binary mode keeps the line ends as they are. An empty file reports failure, so `load` treats it
// as unreadable and the start-up script is skipped.
bool read_whole_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return !text.empty();
}

// Also hands the host name to the preprocessor, for #__HOST__.
void fill_host_name() {
  if (g_shell.host_filled) return;
  g_shell.host_filled = true;
  g_shell.host = plat::host_name();
  mpp_set_host_name(g_shell.host);
}

// With no home directory the history path is empty.
std::string history_file() {
  const std::string home = plat::home_directory();
  return home.empty() ? std::string() : home + "/.orvel_history";
}

// Clears the error variables before each evaluation, so values from an earlier failure do not
// survive into the next line or run.
void set_error_globals(Interp* i) {
  orvelSet(i, "errorCode", "0", 0);
  orvelSet(i, "errorInfo", "", 0);
  orvelSet(i, "errorLine", "0", 0);
  orvelSet(i, "errorMsg", "", 0);
}

// True when a backslash is followed by t, a backslash, a double quote or n. It is only used to
// print the note about disabled escapes.
bool has_escape_sequence(const std::string& line) {
  for (size_t k = 0; k + 1 < line.size(); k++)
    if (line[k] == '\\' && std::strchr("t\\\"n", line[k + 1])) return true;
  return false;
}

// Runs the preprocessor over a text as the shell and load do; its status.
int preprocess(std::string& text, const std::string& file_name) {
  // Conditions are evaluated for both shell lines and loaded files.
  MppOptions options;
  options.evaluate_conditions = true;
  options.file_name = file_name;
  return mpp_run(&text, options);
}

}  // namespace

// Null until a `load` without a variable has stored text, and again after the text is reset.
const std::string* loaded_program_text() {
  return g_shell.program_loaded && g_shell.program ? &*g_shell.program : nullptr;
}

// The replacement order matters. $h is replaced before $t inserts "$hh:$ii:$ss", so the inserted
// "$hh" is not taken for the host. $l becomes "<" only after the "<D>" and "<T>" passes, so "$lD>"
// stays a literal "<D>". A literal <D> or <T> typed in the template expands to the date or time
// like $d and $t.
std::string expand_prompt(Interp* i, const std::string& prompt_template, const std::string& user) {
  std::string p = prompt_template;
  replace_all_icase(p, "$s", " ");
  replace_all_icase(p, "$c", "(");
  replace_all_icase(p, "$f", ")");
  replace_all_icase(p, "$g", ">");
  replace_all_icase(p, "$h", g_shell.host);
  replace_all_icase(p, "$d", "<D>");
  replace_all_icase(p, "<D>", "$dd-$mm-$yyyy");
  replace_all_icase(p, "$t", "<T>");
  replace_all_icase(p, "<T>", "$hh:$ii:$ss");
  // Fills the inserted $dd, $mm, $yyyy, $hh, $ii and $ss fields from the local time. The lookup
  // gives the template expander environment variables, and nullopt for unset ones.
  datetime::expand_date_templates(p, datetime::local_now(), datetime::local_zone_info(),
                                  [](std::string_view name) -> std::optional<std::string> {
                                    const char* v = plat::env_get(std::string(name).c_str());
                                    if (!v) return std::nullopt;
                                    return std::string(v);
                                  });
  replace_all_icase(p, "$k", std::to_string(i->cmd_count));
  replace_all_icase(p, "$l", "<");
  const std::string cwd = plat::current_directory();
  if (!cwd.empty()) replace_all_icase(p, "$p", cwd);
  // Only a drive-letter path such as "C:\work" gives $n a value ("C"); otherwise "$n" stays in the
  // prompt.
  if (cwd.size() >= 2 && cwd[1] == ':') replace_all_icase(p, "$n", cwd.substr(0, 1));
  replace_all_icase(p, "$u", user);
  replace_all_icase(p, "$_", "\n");
  return p;
}

int32_t run_command_line(Interp* i) {
  fill_host_name();
  // The escape setting changes during the loop. Each return puts the value from entry back.
  const bool saved_escape = orvel_settings.escape;
  g_shell.program_running = false;
  int last_code = 0;
  int32_t shell_value = 0;
  const std::string history = history_file();
  std::string line;
  for (;;) {
    bool escape = orvel_settings.escape;
    // Read again before every prompt, so a changed BackslashEscapes setting takes effect at the
    // next line; autoexec then forces escapes off regardless.
    if (orvel_config_read("BackslashEscapes", escape)) orvel_settings.escape = escape;
    if (orvel_settings.autoexec) orvel_settings.escape = false;
    i->last_bracket_code = 0;
    std::string prompt_template = g_shell.prompt.substr(0, kMaxPrompt);
    const std::string user = user_name();
    reset_colour();
    std::string prompt;
    if (prompt_template.empty()) {
      if (!user.empty() && !g_shell.host.empty())
        prompt = user + "@" + g_shell.host + "> ";
      else
        prompt = "Orvel> ";
    } else {
      // A space always separates the expanded prompt from the input.
      prompt = expand_prompt(i, prompt_template, user) + " ";
    }
    plat::flush_stdout();
    set_script_title(g_shell.program_file.c_str());
    // The input has ended: the shell ends too, instead of prompting for ever.
    if (!plat::read_edited_line(prompt, history, line)) {
      print("\n");
      plat::flush_stdout();
      orvel_settings.escape = saved_escape;
      return 0;
    }
    // The line end is restored before preprocessing, so directives and the evaluator see a
    // complete line.
    line += '\n';
    bool runnable = true;
    if (orvel_settings.preprocessor) {
      const int status = preprocess(line, "");
      // A line the preprocessor reduces to nothing is not run, but the status line below still
      // prints the previous code.
      if (status == MPP_EMPTY) {
        line.clear();
      } else if (status < 0 && status != MPP_EXIT) {
        // A line the preprocessor rejected is not run, not even in part.
        orvelReport(i, "cli: Error preprocessing line\n");
        last_code = ORVEL_ERROR;
        runnable = false;
      } else if (status > 0) {
        // Radix literals are converted only when the preprocessor returns a positive status.
        convert_radix_literals(line);
      }
    }
    if (runnable && !line.empty()) {
      if (!orvel_settings.escape && has_escape_sequence(line))
        console_printf("Note: Backslash escapes are disabled in the CLI with autoexec ON + escape OFF\n");
      set_error_globals(i);
      const ReturnCode rc = orvelEval(i, line.c_str(), 0, 0);
      last_code = rc;
      set_text_attribute(7);
      if (orvel_settings.autoexec) orvel_settings.escape = false;
      const std::string& result = orvel_result(i);
      // Any non-empty result updates the shell value, not only that of `exit`; the value is the
      // result's leading decimal integer.
      if (!result.empty()) shell_value = read_int32_decimal(result.c_str());
      // `exit` without a value ends the shell with 0, whatever an earlier line left.
      else if (rc == ORVEL_EXIT) shell_value = 0;
      if (rc == ORVEL_EXIT) {
        plat::flush_stdout();
        orvel_settings.escape = saved_escape;
        return shell_value;
      }
      // Only after a result that is not `exit` is it echoed, and only when echo is on.
      if (orvel_settings.echo && !result.empty()) console_printf("%s\n", result.c_str());
    }
    char status_line[64];
    // Printed after every line, including empty and rejected ones; snprintf cuts an overlong code
    // name to fit 64 bytes.
    std::snprintf(status_line, sizeof status_line, "[%d:%s]\n", last_code, orvelCodeName(i, last_code));
    console_printf("%s", status_line);
  }
}

int run_command_line_with_prompt(Interp* i, const char* prompt_template) {
  const std::string saved = g_shell.prompt;
  // The template is cut to kMaxPrompt here too. The saved template comes back even when the shell
  // ends at the end of input.
  g_shell.prompt.assign(prompt_template, std::min(std::strlen(prompt_template), kMaxPrompt));
  const int32_t value = run_command_line(i);
  g_shell.prompt = saved;
  return value;
}

int run_startup_script(Interp* i) {
  const std::string home = plat::home_directory();
  if (home.empty()) return ORVEL_OK;
  const std::string path = home + "/.orvelrc";
  std::string text;
  // A missing, unreadable or empty ~/.orvelrc is not an error.
  if (!read_whole_file(path, text)) return ORVEL_OK;
  if (orvel_settings.preprocessor) {
    const int status = preprocess(text, path);
    // An empty result is not an error; it just leaves nothing to run.
    if (status < 0 && status != MPP_EXIT && status != MPP_EMPTY) {
      orvelReport(i, "cli: Error preprocessing start-up script '%s'\n", path.c_str());
      return ORVEL_ERROR;
    }
    if (status == MPP_EMPTY) text.clear();
    else convert_radix_literals(text);
  }
  // The script runs in the global frame whatever frame called this, and the caller's frame is put
  // back afterwards.
  CallFrame* saved = i->frame;
  i->frame = i->global.get();
  const ReturnCode rc = orvelEval(i, text.c_str(), 0, 0);
  i->frame = saved;
  // Set whether the script succeeded or failed.
  orvel_set_global(i, "autoexec_ran", "1");
  plat::flush_stdout();
  return rc;
}

// ---- Commands ----

// cli
static ReturnCode orvelCommandCli(Interp* i, int, char**, void*) {
  // Any non-zero shell value becomes an error, so `exit 3` inside a nested `cli` makes the command
  // fail.
  return run_command_line(i) != 0 ? ORVEL_ERROR : ORVEL_OK;
}

// prompt ?template? ?-reset?
static ReturnCode orvelCommandPrompt(Interp* i, int argc, char** argv, void*) {
  orvel_result_clear(i);
  // Without arguments the prompt is left as it is.
  if (argc < 2) return ORVEL_OK;
  if (orvel_has_word(argc, argv, 1, "-reset")) {
    g_shell.prompt = kDefaultPrompt;
    return ORVEL_OK;
  }
  g_shell.prompt.assign(argv[1], std::min(std::strlen(argv[1]), kMaxPrompt));
  return ORVEL_OK;
}

// load ?file? ?-quiet? ?variable? / load -clear
static ReturnCode orvelCommandLoad(Interp* i, int argc, char** argv, void*) {
  orvel_result_clear(i);
  if (g_shell.program_running) {
    orvelReport(i, "%s: Command is only available from the CLI\n", argv[0]);
    return ORVEL_ERROR;
  }
  if (argc < 2) {
    if (!g_shell.program) {
      print("No script loaded\n");
    } else {
      print(g_shell.program_file + " - " + grouped(g_shell.program->size()) + " byte(s)\n");
    }
    return ORVEL_OK;
  }
  // The file name is forgotten before any checks, so even a failed load or `-clear` leaves the
  // title without a file.
  g_shell.program_file.clear();
  if (orvel_iequals(argv[1], "-clear")) {
    g_shell.program.reset();
    return ORVEL_OK;
  }
  bool quiet = false;
  const char* variable = nullptr;
  // Options start after the file. The first word not starting with "-" names the variable that
  // receives the text; later such words are ignored.
  for (int k = 2; k < argc; k++) {
    if (orvel_iequals(argv[k], "-quiet")) quiet = true;
    else if (argv[k][0] != '-' && !variable) variable = argv[k];
  }
  std::string file(argv[1], std::min(std::strlen(argv[1]), kMaxFileName));
  if (path_extension(file).empty()) file += ".tcl";
  // Reset before reading, so a failed load leaves no program loaded.
  g_shell.program.reset();
  std::string text;
  if (!read_whole_file(file, text)) {
    orvelReport(i, "%s: Error reading source file '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  g_shell.program_file = file;
  const bool saved_preprocessor = orvel_settings.preprocessor, saved_escape = orvel_settings.escape;
  // Escapes are forced on and assertions enabled while loading; restore puts back the preprocessor
  // and escape settings on each return after this point.
  orvel_settings.escape = true;
  orvel_assertions_enabled = true;
  auto restore = [&] {
    orvel_settings.preprocessor = saved_preprocessor;
    orvel_settings.escape = saved_escape;
  };
  if (orvel_settings.preprocessor) {
    const int status = preprocess(text, file);
    if (status < 0 && status != MPP_EXIT) {
      reset_colour();
      // Only here does an empty preprocessed result count as an error, reported as an empty file.
      if (status == MPP_EMPTY)
        orvelReport(i, "%s: %s File '%s' is empty\n", argv[0], "Error", argv[1]);
      else
        orvelReport(i, "%s: %s preprocessing file '%s'\n", argv[0], "Error", argv[1]);
      restore();
      return ORVEL_ERROR;
    }
    // Radix literals are converted whatever the non-error status was.
    convert_radix_literals(text);
  }
  while (!text.empty() && std::strchr("\r\n\t ", text.back())) text.pop_back();
  if (!quiet) print("Loaded " + file + " OK " + grouped(text.size()) + " byte(s)\n");
  if (!variable) {
    g_shell.program = std::move(text);
    g_shell.program_loaded = true;
    set_script_title(file.c_str());
    restore();
    return ORVEL_OK;
  }
  // With a variable, the text goes only into that variable; the stored program stays reset.
  const ReturnCode rc = orvelSet(i, variable, text.c_str(), 1);
  restore();
  return rc;
}

// Removes the unprotected variables of the global frame; their names when asked.
static ReturnCode clear_globals(Interp* i, const char* cmd, bool list, std::string& out, int32_t& count) {
  // Only the global frame may be cleared.
  if (i->frame != i->global.get()) {
    orvelReport(i, "%s: Valid only at global level\n", cmd);
    return ORVEL_ERROR;
  }
  // The names first, newest first, as the frame lists them; each removal may change the frame.
  std::vector<std::string> names;
  // Names are collected before any removal, because each unset changes the frame's variable list.
  for (auto it = i->global->vars.rbegin(); it != i->global->vars.rend(); ++it)
    if (!(*it)->is_protected) names.push_back((*it)->name);
  for (const std::string& name : names) {
    Var* v = orvelGetVar(i, name.c_str(), 0);
    // Each variable is looked up again, since an earlier unset may have removed or changed it;
    // protected and VT_FIELD variables are kept.
    if (!v || v->is_protected || v->type == VT_FIELD) continue;
    // The constant flag is cleared, so that the unset below can remove constants too.
    v->is_constant = 0;
    std::string w0, w1, w2 = name, w3 = "-nocomplain";
    std::vector<char*> words;
    ReturnCode rc = ORVEL_ERROR;
    bool ran = false;
    if (v->type == VT_STRUCT || v->type == VT_STACK) {
      w0 = v->type == VT_STRUCT ? "struct" : "stack";
      w1 = "unset";
      words = {w0.data(), w1.data(), w2.data(), w3.data()};
      ran = orvel_invoke_named(i, w0.c_str(), static_cast<int>(words.size()), words.data(), rc);
    }
    // When the struct or stack command is not available, a plain `unset` is tried instead.
    if (!ran) {
      w0 = "unset";
      words = {w0.data(), w2.data(), w3.data()};
      ran = orvel_invoke_named(i, "unset", static_cast<int>(words.size()), words.data(), rc);
    }
    // A variable counts as cleared only when the command succeeded and the name no longer
    // resolves.
    if (!ran || rc != ORVEL_OK || orvelGetVar(i, name.c_str(), 0)) continue;
    count++;
    if (list) {
      // Names are braced like list elements: an empty name becomes "{}" and "a b" becomes "{a b}".
      if (name.empty()) out += "{}";
      else if (name.find(' ') != std::string::npos) out += "{" + name + "}";
      else out += name;
      out += ' ';
    }
  }
  return ORVEL_OK;
}

// clear ?-list?
static ReturnCode orvelCommandClear(Interp* i, int argc, char** argv, void*) {
  bool list = false;
  for (int k = 1; k < argc; k++)
    if (orvel_iequals(argv[k], "-list")) list = true;
  std::string names;
  int32_t count = 0;
  const ReturnCode rc = clear_globals(i, argv[0], list, names, count);
  if (rc != ORVEL_OK) return rc;
  // With -list and nothing removed, the result is "{}" instead of an empty string.
  if (list) orvel_set_result(i, names.empty() ? std::string("{}") : names);
  else orvel_set_result_int(i, count);
  return ORVEL_OK;
}

// Makes a protected standard global writable, sets it, and protects it again.
static void reset_protected(Interp* i, const char* name, const char* value) {
  if (Var* v = orvelGetVar(i, name, 0)) v->is_constant = 0;
  orvelSetConst(i, name, value, 1, 1);
}

// run ?file? ?arg ...?
static ReturnCode orvelCommandRun(Interp* i, int argc, char** argv, void*) {
  orvel_result_clear(i);
  if (g_shell.program_running) {
    orvelReport(i, "%s: A script is running. [run] is blocked. [run] is a CLI command\n", argv[0]);
    return ORVEL_ERROR;
  }
  // The file is loaded through `load` with -quiet. The extra "-clear" word is neither -quiet nor a
  // variable name there, so `load` skips it and stores the text as the program.
  if (argc >= 2) {
    g_shell.program.reset();
    std::string w0 = "load", w1 = argv[1], w2 = "-quiet", w3 = "-clear";
    char* words[] = {w0.data(), w1.data(), w2.data(), w3.data(), nullptr};
    if (orvelCommandLoad(i, 4, words, nullptr) != ORVEL_OK) {
      orvel_set_result(i, "run: load program failed");
      return ORVEL_ERROR;
    }
  }
  // Set before the check, so a nested `load` or `run` is refused for the whole run; the failure
  // paths clear it again.
  g_shell.program_running = true;
  if (!g_shell.program_loaded || !g_shell.program || g_shell.program->empty()) {
    print("No script loaded\n");
    g_shell.program_running = false;
    return ORVEL_ERROR;
  }
  std::string w0 = "store", w1 = "clear";
  char* store_words[] = {w0.data(), w1.data(), nullptr};
  ReturnCode ignored;
  // The store is cleared for each run; its result is ignored.
  orvel_invoke_named(i, "store", 2, store_words, ignored);
  CallFrame* saved_frame = i->frame;
  i->frame = i->global.get();
  // Any argv left by an earlier run is removed first; argv0 and argc are reset, so a run without
  // arguments sees argc 0.
  if (auto old = i->global->find("argv")) i->global->remove(old.get());
  reset_protected(i, "argv0", "");
  reset_protected(i, "argc", "0");
  if (argc >= 2) {
    // For `run a.tcl x y`, argv(0) is the file name as given, argv(1) and argv(2) have their
    // backslashes doubled, and argc becomes 3.
    for (int k = 1; k < argc; k++)
      orvel_element_write(i, "argv", std::to_string(k - 1).c_str(),
                          k == 1 ? argv[k] : double_backslashes(argv[k]).c_str());
    if (Var* v = orvelGetVar(i, "argv", 0)) {
      v->is_constant = 1;
      v->is_protected = 1;
    }
    reset_protected(i, "argc", std::to_string(argc - 1).c_str());
  }
  i->frame = saved_frame;
  std::string cleared;
  int32_t count = 0;
  // Runs after the caller's frame is restored, so `run` fails outside the global level. The
  // protected argv survives the clearing.
  if (ReturnCode rc = clear_globals(i, "clear", false, cleared, count); rc != ORVEL_OK) {
    orvelReport(i, "%s: Failed to clear variable(s)\n", argv[0]);
    g_shell.program_running = false;
    return rc;
  }
  const bool saved_autoexec = orvel_settings.autoexec, saved_escape = orvel_settings.escape;
  // The script runs with escapes on and autoexec off whatever the shell uses, and both settings
  // are put back afterwards.
  orvel_settings.autoexec = false;
  orvel_settings.escape = true;
  set_error_globals(i);
  const std::string program = *g_shell.program;
  const ReturnCode rc = orvelEval(i, program.c_str(), 0, 0);
  orvel_settings.autoexec = saved_autoexec;
  orvel_settings.escape = saved_escape;
  g_shell.program_running = false;
  // `exit` inside a script ends only the run, not the shell.
  if (rc == ORVEL_OK || rc == ORVEL_EXIT) return ORVEL_OK;
  print(orvel_result(i) + "\n");
  // The script's own code, so that the shell's status line shows a failed run.
  return rc == ORVEL_RETURN ? ORVEL_OK : rc;
}

// The four lines of the logo.
static constexpr const char* kLogoLines[] = {
    " _   __         __ _",
    "/ \\ |__) \\  / |_  |",
    "\\_/ | \\   \\/  |__ |__",
    " ___________________",
};

// logo ?fg? ?bg? ?x? ?y? ?-shade colour?
static ReturnCode orvelCommandLogo(Interp* i, int argc, char** argv, void*) {
  orvel_result_clear(i);
  // Defaults: colour 14 for the logo and 12 for the shade line, at the current cursor position.
  int colour = 14, shade = 12;
  bool shading = false;
  int x = cursor_column(), y = cursor_row();
  // index counts positional slots (1 fg, 2 bg, 3 x, 4 y). "-shade" uses up two slots, so in `logo
  // -shade 4 10 5` shade comes from "4", then x=10 and y=5. A "-" keeps a slot's default.
  int index = 1;
  for (int k = 1; k < argc; k++) {
    if (std::strcmp(argv[k], "-shade") == 0 && k + 1 < argc) {
      shading = true;
      shade = colour_from_name(argv[++k]);
      index += 2;
      continue;
    }
    const bool keep = std::strcmp(argv[k], "-") == 0;
    switch (index) {
      case 1:
        if (!keep) colour = colour_from_name(argv[k]);
        break;
      case 2:
        if (!keep) colour_from_name(argv[k]);  // read, without effect
        break;
      case 3:
        if (!keep) x = std::max(1, read_int32_decimal(argv[k]));
        break;
      case 4:
        if (!keep) y = std::max(1, read_int32_decimal(argv[k]));
        break;
      default:
        break;
    }
    index++;
  }
  // Cursor positions are clamped too, so the logo never starts left of column 1 or above row 1.
  x = std::max(x, 1);
  y = std::max(y, 1);
  set_text_attribute(colour);
  for (int k = 0; k < 4; k++) {
    cursor_to(x, y + k);
    // Only the underline row uses the shade colour.
    if (k == 3 && shading) set_text_attribute(shade);
    console_printf("%s\n", kLogoLines[k]);
  }
  reset_colour();
  return ORVEL_OK;
}

constexpr CommandSpec kShellCommands[] = {
    {"clear", orvelCommandClear}, {"cli", orvelCommandCli},       {"load", orvelCommandLoad},
    {"logo", orvelCommandLogo},   {"prompt", orvelCommandPrompt}, {"run", orvelCommandRun},
};

// Adds the six commands of the table to the interpreter.
void register_shell_commands(Interp* i) { orvel_register_table(i, kShellCommands, std::size(kShellCommands)); }
