// The table of built-in command modules; nothing else registers built-ins.
#include "app/shared/app.hpp"

#include <cstdlib>
#include <iterator>
#include <memory>

#include "core/interp.hpp"
#include "core/settings.hpp"
#include "lang/radix_pass.hpp"
#include "numeric/random.hpp"
#include "preproc/preprocessor.hpp"
#include "shell/shell.hpp"
#include "text/strings.hpp"

// Each module's registrar. It is called only through kModules, so one that is declared but not
// listed is never registered.
void register_append_command(Interp* i);
void register_arith_commands(Interp* i);
void register_assert_command(Interp* i);
void register_array_commands(Interp* i);
void register_binary_command(Interp* i);
void register_channel_commands(Interp* i);
void register_char_commands(Interp* i);
void register_charset_commands(Interp* i);
void register_compare_commands(Interp* i);
void register_console_commands(Interp* i);
void register_control_flow_commands(Interp* i);
void register_conversion_commands(Interp* i);
void register_date_commands(Interp* i);
void register_debug_commands(Interp* i);
void register_desktop_commands(Interp* i);
void register_dialog_commands(Interp* i);
void register_dict_commands(Interp* i);
void register_eval_commands(Interp* i);
void register_expr_commands(Interp* i);
void register_file_command(Interp* i);
void register_file_system_commands(Interp* i);
void register_format_commands(Interp* i);
void register_help_commands(Interp* i);
void register_http_commands(Interp* i);
void register_info_commands(Interp* i);
void register_keyboard_commands(Interp* i);
void register_let_command(Interp* i);
void register_memory_commands(Interp* i);
void register_lib_command(Interp* i);
void register_list_commands(Interp* i);
void register_option_commands(Interp* i);
void register_output_commands(Interp* i);
void register_process_commands(Interp* i);
void register_random_commands(Interp* i);
void register_source_command(Interp* i);
void register_shell_commands(Interp* i);
void register_stack_commands(Interp* i);
void register_store_commands(Interp* i);
void register_string_commands(Interp* i);
void register_struct_commands(Interp* i);
void register_string_functions(Interp* i);
void register_time_commands(Interp* i);
void register_var_commands(Interp* i);
void register_var_info_commands(Interp* i);
void register_var_utility_commands(Interp* i);
void register_proc_commands(Interp* i);
void register_error_commands(Interp* i);
void register_exit_command(Interp* i);

// Registration runs in this table's order, not the declaration order above.
// register_memory_commands is declared before register_lib_command but listed after it.
static constexpr ModuleRegistrar kModules[] = {
    register_append_command,
    register_arith_commands,
    register_assert_command,
    register_array_commands,
    register_binary_command,
    register_channel_commands,
    register_char_commands,
    register_charset_commands,
    register_compare_commands,
    register_console_commands,
    register_control_flow_commands,
    register_conversion_commands,
    register_date_commands,
    register_debug_commands,
    register_desktop_commands,
    register_dialog_commands,
    register_dict_commands,
    register_eval_commands,
    register_expr_commands,
    register_file_command,
    register_file_system_commands,
    register_format_commands,
    register_help_commands,
    register_http_commands,
    register_info_commands,
    register_keyboard_commands,
    register_let_command,
    register_lib_command,
    register_list_commands,
    register_memory_commands,
    register_option_commands,
    register_output_commands,
    register_process_commands,
    register_random_commands,
    register_source_command,
    register_shell_commands,
    register_stack_commands,
    register_store_commands,
    register_string_commands,
    register_string_functions,
    register_struct_commands,
    register_time_commands,
    register_var_commands,
    register_var_info_commands,
    register_var_utility_commands,
    register_proc_commands,
    register_error_commands,
    register_exit_command,  // exit comes after all the others
};

// The count comes from the table itself, so adding or removing an entry needs no other change.
void orvel_register_builtins(Interp* i) { orvel_register_modules(i, kModules, std::size(kModules)); }

// Declared ahead so orvel_create_program_interp can install it as the factory before its
// definition.
static std::unique_ptr<Interp> make_preprocessor_interp();

// Commands are registered before the standard globals are set. The preprocessor factory and the
// shell hook are installed last.
void orvel_create_program_interp(Interp* i) {
  orvelCreateInterp(i);
  orvel_register_builtins(i);
  orvelSetGlobals(i, 0, nullptr);
  // Preprocessor passes that need an interpreter get one from this factory rather than from the
  // program's interpreter.
  mpp_set_interp_factory(make_preprocessor_interp);
  // interp's second interpreter goes on at the command line when its script ends normally.
  orvel_set_interp_shell(run_command_line_with_prompt);
}

// The private interpreter of a preprocessor pass, made like the program's own.
static std::unique_ptr<Interp> make_preprocessor_interp() {
  // Each call builds a complete new interpreter owned by the returned pointer. Setting it up
  // reinstalls the same factory and shell hook, so the process-wide state stays unchanged.
  auto i = std::make_unique<Interp>();
  orvel_create_program_interp(i.get());
  return i;
}

// The program's interpreter is not used. The pass runs on interpreters from
// make_preprocessor_interp, and the status of mpp_run is returned unchanged.
int orvel_app_preprocess(Interp*, std::string& script, const AppPreprocess& how) {
  MppOptions options;
  options.evaluate_conditions = how.evaluate_conditions;
  options.make_interp = make_preprocessor_interp;
  options.file_name = how.file_name;
  options.cgi = how.cgi;
  return mpp_run(&script, options);
}

void orvel_app_radix_pass(std::string& script) { convert_radix_literals(script); }

void orvel_app_seed_random() {
  seed_runtime_generator(0);
  // The second generator's seed is drawn from the first generator, in the range 0 to 32767.
  runtime_srand(static_cast<uint32_t>(random_range(0, 32767)));
}
