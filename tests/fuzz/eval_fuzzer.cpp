// Fuzz target: the evaluator running the input as a script, on an interpreter made
// as the programs make theirs, with every built-in (see fuzz_support.hpp for the
// guards that keep a run short and off the host). Anything may fail; nothing may
// crash, leak or hit undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/interp.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quiet_output();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  fuzz::run_deep([&] {
    fuzz::begin_input();
    std::unique_ptr<Interp> interp = fuzz::make_program_interp();
    orvelEval(interp.get(), script.c_str(), 0, 0);
  });
  return 0;
}
