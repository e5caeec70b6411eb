// Fuzz target: the macro preprocessor (preproc/preprocessor.hpp), then the radix
// literal pass over what it leaves, as the script runner does. The first byte of the
// input chooses the options (bit 0: evaluate #if and #exec texts, in sandboxed
// program interpreters; bit 1: CGI mode; bit 2: the escape setting off; bit 3: a
// file name for #__FILE__); the rest is the script. Checked, beyond crashes: a
// status >= 0 is the length of the text left.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/settings.hpp"
#include "fuzz_support.hpp"
#include "lang/radix_pass.hpp"
#include "preproc/preprocessor.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzz::run_deep([&] {
    fuzz::begin_input();
    orvel_settings.escape = (flags & 4) == 0;
    MppOptions options;
    options.evaluate_conditions = (flags & 1) != 0;
    options.cgi = (flags & 2) != 0;
    if (flags & 8) options.file_name = "fuzz.tcl";
    options.make_interp = fuzz::make_program_interp;
    std::string script = input;
    const int status = mpp_run(&script, options);
    if (status >= 0 && static_cast<size_t>(status) != script.size()) {
      std::fprintf(stderr, "preproc_fuzzer: status %d, but %zu characters are left\n", status, script.size());
      std::abort();
    }
    if (status > 0) convert_radix_literals(script);
  });
  return 0;
}
