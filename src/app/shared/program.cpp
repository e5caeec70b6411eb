// What both programs do around a run: the large-stack thread and the last-resort report.
#include <cstdio>
#include <cstring>

#include "app/shared/app.hpp"
#include "core/interp.hpp"
#include "core/output.hpp"
#include "platform/platform.hpp"

namespace {
struct Run {
  int argc;
  char** argv;
  int (*body)(int, char**);
};

int run_body(void* arg) {
  Run* run = static_cast<Run*>(arg);
  return run->body(run->argc, run->argv);
}
}  // namespace

int orvel_app_main(int argc, char** argv, int (*body)(int argc, char** argv)) {
  Run run{argc, argv, body};
#if defined(__SANITIZE_ADDRESS__)
  // The address checker follows a thread's stack, not one switched to by hand.
  int rc = plat::run_with_stack(size_t(1) << 30, run_body, &run);
#else
  int rc = plat::run_on_own_stack(size_t(1) << 30, run_body, &run);
#endif
  std::fflush(stdout);
  return rc;
}

void orvel_app_print(const char* text) { orvel_print(text); }

int orvel_app_caught_exception() {
  char buf[80];
  std::snprintf(buf, sizeof buf, "Caught exception after line %ld\n", orvel_last_line);
  orvel_app_print(buf);
  plat::flush_stdout();
  return 1;
}
