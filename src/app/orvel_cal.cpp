// orvel_cal: the perpetual calendar program around the embedded calendar script.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/output.hpp"
#include "host/keyboard.hpp"
#include "platform/platform.hpp"
#include "shell/help_viewer.hpp"

namespace {

// Output goes through the shared print routine, the same one the interpreter's own output uses.
void print(const char* s) { orvel_app_print(s); }

// The help text in the pager, its first line as the title bar.
void show_help() {
  // Passes the help array's full element count, including its trailing empty lines, to the pager.
  show_text_pages(kHelpLines, static_cast<int>(std::size(kHelpLines)), 16, false, true, true, nullptr);
  plat::console_reset();
  plat::flush_stdout();
}

bool ieq(const char* a, const char* b) { return orvel_iequals(a, b); }

int run_calendar(int argc, char** argv) {
  bool cgi = false;
  try {
    // orvel_last_line is the value that orvel_app_caught_exception prints, so each assignment here
    // marks how far the run got before an exception.
    orvel_last_line = 461;
    static Interp interp;
    orvel_create_program_interp(&interp);
    orvel_app_seed_random();
    bool preprocess = true, echo = false, pause = false;
    int plain = 0;
    // With HTTP_HOST in the environment the run is CGI, and no command-line word is looked at.
    if (plat::env_exists("HTTP_HOST")) {
      cgi = true;
      orvel_set_global(&interp, "tcl_cgi", "1");
    }
    if (!cgi) {
      for (int k = 1; k < argc; k++) {
        const char* a = argv[k];
        if (std::strchr(a, '"')) {
          print("Syntax error: Embedded \" found. Don't end quoted paths with a \\ character\n");
          return 4;
        }
        // Up to ten non-switch words are accepted and skipped. The eleventh ends the run with exit
        // code 1.
        if (a[0] != '/') {
          if (plain < 10) {
            plain++;
            continue;
          }
          print("Too many parameters");
          print(": use orvel_cal /? for help\n");
          return 1;
        }
        // Only "/?" must match exactly. The other switches are compared without case, and an
        // unknown switch is ignored.
        if (std::strcmp(a, "/?") == 0) {
          show_help();
          return 0;
        }
        if (ieq(a, "/CGI"))
          cgi = true;
        else if (ieq(a, "/NP"))
          preprocess = false;
        else if (ieq(a, "/ECHO"))
          echo = true;
        else if (ieq(a, "/PAUSE"))
          pause = true;
      }
    }
    plat::set_binary_stdout();
    // The passes over the embedded script were made when the program was built,
    // unless their result could differ here.
    const PreprocessedScript& prepared = kPreprocessedScripts[cgi ? 1 : 0];
    // The build-time text is used only when preprocessing is on and that mode's entry is ready.
    // With /NP the raw assembled script runs with no passes at all.
    std::string script = preprocess && prepared.ready ? std::string(prepared.text, prepared.length)
                                                      : orvel_assembled_script(cgi);
    if (preprocess) orvel_last_line = 855;
    if (preprocess && !prepared.ready) {
      AppPreprocess how;
      how.cgi = cgi;
      int r = orvel_app_preprocess(&interp, script, how);
      // -12 is the preprocessor's #exit status and is not an error. Every other negative status
      // ends with exit code 3, after the HTTP header in CGI mode.
      if (r < 0 && r != -12) {
        if (cgi)
          print("Content-type: text/html\r\n\r\n");
        else
          plat::console_reset();
        print(r == -8 ? "Error: script is empty\n" : "Error: Preprocessing file script\n");
        plat::flush_stdout();
        return 3;
      }
      orvel_app_radix_pass(script);
    }
    // /ECHO prints the prepared script instead of running it.
    if (echo) {
      script += "\n";
      orvel_print(script);
    } else {
      orvel_last_line = 907;
      orvelEval(&interp, script.c_str(), 0, 0);
    }
    if (pause) {
      plat::console_set_attr(7);
      pause_with_message("Press a key...", false);
      plat::console_reset();
    }
    plat::flush_stdout();
    // The exit code is 0 whatever the script's evaluation returned.
    return 0;
  } catch (...) {
    // In CGI mode the header goes out first, so the exception report still reaches the page body.
    if (cgi) print("Content-type: text/html\r\n\r\n");
    return orvel_app_caught_exception();
  }
}

}  // namespace

int main(int argc, char** argv) { return orvel_app_main(argc, argv, run_calendar); }
