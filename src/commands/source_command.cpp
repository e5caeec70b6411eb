// Running script files: source reads a file, preprocesses it and evaluates it with
// the file's own argv and argc, giving the caller's back afterwards.
#include <string>
#include <vector>

#include "commands/script_path.hpp"
#include "core/array.hpp"
#include "core/interp.hpp"
#include "core/settings.hpp"
#include "host/file_support.hpp"
#include "lang/number.hpp"
#include "lang/path_escape.hpp"
#include "lang/radix_pass.hpp"
#include "preproc/preprocessor.hpp"

std::string orvel_script_path;

// The most elements of the caller's argv that are kept aside and written back.
constexpr int32_t kMaxSavedWords = 1 << 16;

namespace {

// The preprocessor setting, switched on while source reads and prepares the file
// and put back on every way out before the file runs (what the file itself sets
// then stays).
class PreprocessorOn {
 public:
  PreprocessorOn() : saved_(orvel_settings.preprocessor) { orvel_settings.preprocessor = true; }
  ~PreprocessorOn() { restore(); }
  PreprocessorOn(const PreprocessorOn&) = delete;
  PreprocessorOn& operator=(const PreprocessorOn&) = delete;
  void restore() {
    if (!armed_) return;
    orvel_settings.preprocessor = saved_;
    armed_ = false;
  }

 private:
  bool saved_;
  bool armed_ = true;
};

// Makes argv (elements "0", "1", ...) of the current frame hold the given words and
// argc the count, both constant.
void install_arguments(Interp* i, const std::vector<std::string>& words, int64_t count) {
  orvel_array_clear_const(i, "argv");
  orvel_array_discard(i, "argv");
  for (size_t k = 0; k < words.size(); k++)
    orvel_element_write(i, "argv", std::to_string(k).c_str(), words[k].c_str());
  orvel_array_make_const(i, "argv");
  Var* argc = orvelGetVar(i, "argc", -1);
  const int protect = argc ? argc->is_protected : 0;
  orvelSetConst(i, "argc", std::to_string(count).c_str(), protect, 1);
}

}  // namespace

// source file ?arg ...?
static ReturnCode orvelCommandSource(Interp* i, int argc, char** argv, void*) {
  PreprocessorOn preprocessor;
  const std::string file = argv[1];
  if (!path_fits(i, argv[0], file)) return ORVEL_ERROR;
  if (!file_exists(file)) {
    orvelReport(i, "%s: File '%s' not found\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  std::string text;
  if (!read_whole_file(file, text)) {
    orvelReport(i, "eval: Error reading file '%s'\n", argv[1]);
    return ORVEL_ERROR;
  }
  if (text.empty()) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  orvel_script_path = full_path(file);

  MppOptions options;
  options.evaluate_conditions = true;
  options.file_name = file;
  const int status = mpp_run(&text, options);
  // A file of comments alone leaves nothing to run, which is no failure.
  if (status == MPP_EMPTY) {
    orvel_set_result(i, "");
    return ORVEL_OK;
  }
  // Only a text the preprocessor accepted runs: a partly processed one never does.
  if (status < 0 && status != MPP_EXIT) {
    orvelReport(i, "%s: Error preprocessing file '%s'\n", argv[0], argv[1]);
    return ORVEL_ERROR;
  }
  if (status > 0 || status == MPP_EXIT) convert_radix_literals(text);

  // The caller's arguments, given back after the run when it had any.
  int32_t saved_count = 0;
  std::vector<std::string> saved_words;
  if (Var* c = orvelGetVar(i, "argc", -1); c && !c->value().empty()) {
    saved_count = read_int32_decimal(c->value().c_str());
    if (saved_count < 0) saved_count = 0;
    Var* v = orvelGetVar(i, "argv", -1);
    if (v && orvel_is_array(i, v)) {
      // A count far beyond any real argument list does not make as many empty words.
      const int32_t kept = saved_count < kMaxSavedWords ? saved_count : kMaxSavedWords;
      for (int32_t k = 0; k < kept; k++) {
        std::string word;
        orvel_element_read(i, "argv", std::to_string(k).c_str(), word);
        saved_words.push_back(std::move(word));
      }
    }
  }
  std::vector<std::string> words;
  for (int k = 1; k < argc; k++) words.push_back(double_backslashes(argv[k]));
  install_arguments(i, words, static_cast<int64_t>(words.size()));

  preprocessor.restore();
  ReturnCode rc = orvelEval(i, text.c_str(), 0, 0);
  const std::string result = orvel_result(i);

  if (saved_count > 0) install_arguments(i, saved_words, saved_count);
  orvel_set_result(i, result);
  return rc == ORVEL_RETURN ? ORVEL_OK : rc;
}

constexpr CommandSpec kSourceCommands[] = {
    {"source", orvelCommandSource, 2, 0},
};

void register_source_command(Interp* i) {
  orvel_register_table(i, kSourceCommands, std::size(kSourceCommands));
}
