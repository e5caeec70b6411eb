// The table of built-in command modules; nothing else registers built-ins.
#include "app/shared/app.hpp"

#include <cstdlib>

#include "core/interp.hpp"
#include "numeric/radix_pass.hpp"

void register_eval_commands(Interp* i);
void register_output_commands(Interp* i);
void register_var_commands(Interp* i);

using Registrar = void (*)(Interp*);

static constexpr Registrar kModules[] = {
    register_eval_commands,
    register_output_commands,
    register_var_commands,
};

void orvel_register_builtins(Interp* i) {
  for (Registrar r : kModules) r(i);
}

void orvel_create_program_interp(Interp* i) {
  orvelCreateInterp(i);
  orvel_register_builtins(i);
}

int orvel_app_preprocess(Interp*, std::string& script) {
  return static_cast<int>(script.size());
}

void orvel_app_radix_pass(std::string& script) { convert_radix_literals(script); }

void orvel_app_seed_random() {}
