// orvel_preprocess_scripts: a build tool that writes orvel_cal's assembled scripts as
// the preprocessor and the number-literal pass leave them, so that orvel_cal need not
// run those passes at every start.
//
// Usage: orvel_preprocess_scripts OUTPUT.cpp MESSAGES.txt
// What the passes print goes to MESSAGES.txt; a mode whose passes printed anything,
// failed, changed process-wide state, or met a text whose result depends on the time,
// the user, the host or the interpreter is written as not ready, and orvel_cal then
// runs the passes itself.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "preproc/preprocessor.hpp"

namespace {

bool contains_nocase(std::string_view text, std::string_view word) {
  for (size_t k = 0; k + word.size() <= text.size(); k++) {
    size_t m = 0;
    while (m < word.size() && (text[k + m] | 0x20) == (word[m] | 0x20)) m++;
    if (m == word.size()) return true;
  }
  return false;
}

// Builtin texts (#__DATE__, #__USER__ ...) and the rewriting of calc calls depend on
// more than the script text.
bool depends_on_more_than_text(std::string_view script) {
  return contains_nocase(script, "__") || contains_nocase(script, "calc");
}

bool same_settings(const OrvelSettings& a, const OrvelSettings& b) {
  return a.autoexec == b.autoexec && a.echo == b.echo && a.verbose == b.verbose && a.escape == b.escape &&
         a.expression == b.expression && a.preprocessor == b.preprocessor && a.stacktrace == b.stacktrace &&
         a.breakpoint == b.breakpoint && a.debug == b.debug && a.single_step == b.single_step &&
         a.saved_filled == b.saved_filled && a.config_path == b.config_path;
}

// The text as a C++ string literal, one script line per source line.
std::string literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7f) {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", u);
      out += buf;
      if (c == '\n') out += "\"\n     \"";
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvel_preprocess_scripts OUTPUT.cpp MESSAGES.txt\n");
    return 2;
  }
  if (!std::freopen(argv[2], "w", stdout)) {
    std::fprintf(stderr, "orvel_preprocess_scripts: cannot write %s\n", argv[2]);
    return 1;
  }
  // The interpreter is made as orvel_cal makes it before its pass.
  static Interp interp;
  orvel_create_program_interp(&interp);
  std::string entries;
  for (int cgi = 0; cgi < 2; cgi++) {
    const std::string raw = orvel_assembled_script(cgi != 0);
    std::string script = raw;
    const OrvelSettings settings_before = orvel_settings;
    const bool assertions_before = orvel_assertions_enabled;
    std::fflush(stdout);
    const long printed_before = std::ftell(stdout);
    AppPreprocess how;
    how.cgi = cgi != 0;
    const int status = orvel_app_preprocess(&interp, script, how);
    bool ready = status >= 0 || status == MPP_EXIT;
    if (ready) orvel_app_radix_pass(script);
    std::fflush(stdout);
    ready = ready && std::ftell(stdout) == printed_before && printed_before >= 0 && !depends_on_more_than_text(raw) &&
            !depends_on_more_than_text(script) &&
            orvel_expand_operator_line == 0 && orvel_assertions_enabled == assertions_before &&
            same_settings(orvel_settings, settings_before);
    if (!ready) script.clear();
    entries += "    {" + std::string(ready ? "true" : "false") + ", " + std::to_string(status) + ",\n     " +
               literal(script) + ",\n     " + std::to_string(script.size()) + "},\n";
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "orvel_preprocess_scripts: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Written by orvel_preprocess_scripts: orvel_cal's assembled scripts (console, CGI)\n"
               "// after the preprocessor and the number-literal pass.\n"
               "#include \"app/shared/app.hpp\"\n\n"
               "const PreprocessedScript kPreprocessedScripts[2] = {\n%s};\n",
               entries.c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
