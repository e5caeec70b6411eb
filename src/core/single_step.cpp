// The debugger's hooks around a command line: breakpoint trace lines and the
// single-step prompt with its keys.
#include "core/single_step.hpp"

#include <cstdio>
#include <cstring>

#include "core/output.hpp"
#include "core/settings.hpp"
#include "platform/platform.hpp"


// The attribute is reset before the rest of the line is cleared, and stdout is flushed so the
// trace line shows at once, ahead of whatever the command then prints.
void orvel_trace_line(int attr, const std::string& text) {
  plat::console_set_attr(attr);
  orvel_print(text);
  plat::console_reset();
  plat::console_clear_eol();
  orvel_print("\n");
  plat::flush_stdout();
}

// With breakpoints off this is false whatever the list holds; an entry "*" matches every command
// name.
bool orvel_breakpoint_hit(Interp* i, const std::string& name) {
  if (!i->breakpoints_on) return false;
  for (const auto& b : i->breakpoint_names)
    if (b == "*" || b == name) return true;
  return false;
}

// Each pass redraws the watch lines and the prompt, then reads one key. Only n, space, t and r let
// the command run, and only q and the key codes 27 and 3 stop the script. Every other key,
// including i, v and w, loops back to the prompt.
bool orvel_single_step_prompt(Interp* i, const std::string& name) {
  char buf[200];
  while (true) {
    if (i->watch_on) {
      for (const auto& w : i->watch_names) {
        plat::console_set_attr(224);
        orvel_print("Watch:");
        plat::console_reset();
        orvel_print(" ");
        Var* v = orvelGetVar(i, w.c_str(), -1);
        if (!v) {
          plat::console_set_attr(79);
          std::snprintf(buf, sizeof buf, "'%s' is out of scope ", w.c_str());
          orvel_print(buf);
        } else {
          plat::console_set_attr(62);
          // The name is cut to 30 characters, so the watch line stays well inside the 200-byte
          // buffer.
          std::snprintf(buf, sizeof buf, "'%-.30s'->", w.c_str());
          orvel_print(buf);
          // Long values are cut: a 50-character value shows its first 34 characters and "...",
          // while one of up to 38 characters shows whole.
          if (v->value().size() > 38)
            std::snprintf(buf, sizeof buf, "'%-.34s'...", v->value().c_str());
          else
            std::snprintf(buf, sizeof buf, "'%-.38s'", v->value().c_str());
          orvel_print(buf);
        }
        plat::console_reset();
        orvel_print("\n");
      }
    }
    plat::console_set_attr(224);
    std::snprintf(buf, sizeof buf, "(%u): Next ", i->cmd_count);
    orvel_print(buf);
    plat::console_set_attr(31);
    orvel_print("[" + name + "]");
    plat::console_set_attr(224);
    std::snprintf(buf, sizeof buf, "  Info Next Trace Resume Vars Watch%s Quit ", i->watch_on ? "(ON) " : "(OFF)");
    orvel_print(buf);
    plat::console_reset();
    int key = plat::read_key();
    // Capital letters are folded to lower case, so 'N' acts like 'n'.
    if (key >= 'A' && key <= 'Z') key += 32;
    // The carriage returns around the clear erase the prompt line, so the output of the chosen key
    // starts on a clean line.
    orvel_print("\r");
    plat::console_clear_eol();
    orvel_print("\r");
    switch (key) {
      case 'i':
        orvelReport(i, "stack:\n");
        continue;
      case 'n':
      case ' ':
        return true;
      case 't':
        orvelReport(i, "stack:\n");
        return true;
      case 'r':
        // Single-stepping is switched off for the whole process, but this command still runs.
        orvel_settings.single_step = false;
        return true;
      case 'v': {
        // The vars command gets a one-word line, and its return code is dropped.
        char* words[] = {const_cast<char*>("vars"), nullptr};
        ReturnCode ignored;
        orvel_invoke_named(i, "vars", 1, words, ignored);
        continue;
      }
      case 'w':
        i->watch_on = !i->watch_on;
        continue;
      case 'q':
      case 27:
      case 3:
        orvel_settings.single_step = false;
        return false;
      default:
        continue;
    }
  }
}
