// The debugger's hooks around a command line: breakpoint trace lines and the
// single-step prompt with its keys.
#include "core/single_step.hpp"

#include <cstdio>
#include <cstring>

#include "core/settings.hpp"
#include "platform/platform.hpp"

static void out(const char* s) { plat::write_stdout(s, std::strlen(s)); }
static void out(const std::string& s) { plat::write_stdout(s.data(), s.size()); }

void orvel_trace_line(int attr, const std::string& text) {
  plat::console_set_attr(attr);
  out(text);
  plat::console_reset();
  plat::console_clear_eol();
  out("\n");
  plat::flush_stdout();
}

bool orvel_breakpoint_hit(Interp* i, const std::string& name) {
  if (!i->breakpoints_on) return false;
  for (const auto& b : i->breakpoint_names)
    if (b == "*" || b == name) return true;
  return false;
}

bool orvel_single_step_prompt(Interp* i, const std::string& name) {
  char buf[200];
  while (true) {
    if (i->watch_on) {
      for (const auto& w : i->watch_names) {
        plat::console_set_attr(224);
        out("Watch:");
        plat::console_reset();
        out(" ");
        Var* v = orvelGetVar(i, w.c_str(), -1);
        if (!v) {
          plat::console_set_attr(79);
          std::snprintf(buf, sizeof buf, "'%s' is out of scope ", w.c_str());
          out(buf);
        } else {
          plat::console_set_attr(62);
          std::snprintf(buf, sizeof buf, "'%-.30s'->", w.c_str());
          out(buf);
          if (v->value.size() > 38)
            std::snprintf(buf, sizeof buf, "'%-.34s'...", v->value.c_str());
          else
            std::snprintf(buf, sizeof buf, "'%-.38s'", v->value.c_str());
          out(buf);
        }
        plat::console_reset();
        out("\n");
      }
    }
    plat::console_set_attr(224);
    std::snprintf(buf, sizeof buf, "(%u): Next ", i->cmd_count);
    out(buf);
    plat::console_set_attr(31);
    out("[" + name + "]");
    plat::console_set_attr(224);
    std::snprintf(buf, sizeof buf, "  Info Next Trace Resume Vars Watch%s Quit ", i->watch_on ? "(ON) " : "(OFF)");
    out(buf);
    plat::console_reset();
    int key = plat::read_key();
    if (key >= 'A' && key <= 'Z') key += 32;
    out("\r");
    plat::console_clear_eol();
    out("\r");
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
        orvel_settings.single_step = false;
        return true;
      case 'v': {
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
