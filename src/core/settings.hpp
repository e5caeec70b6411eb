// The process-wide interpreter settings that `option` shows and changes, the
// configuration file behind `option ... reset`, and the standard globals every
// interpreter receives.
#pragma once

#include <string>

struct Interp;

// One save slot per setting that `option` manages.
struct OrvelSavedSettings {
  bool autoexec = true;
  bool echo = false;
  bool escape = true;
  bool expression = false;
  bool preprocessor = true;
  bool stacktrace = false;
  bool breakpoint = false;
};

struct OrvelSettings {
  bool autoexec = true;
  bool echo = false;
  bool verbose = true;
  bool escape = true;
  bool expression = false;  // conditions of control flow are infix expressions
  bool preprocessor = true;
  bool stacktrace = false;
  bool breakpoint = false;
  bool debug = false;
  bool single_step = false;

  // The save slots; filled with the current values the first time `option` runs.
  OrvelSavedSettings saved;
  bool saved_filled = false;
  // The INI file whose section "Config" supplies values for `option ... reset`;
  // none when empty (the programs set none).
  std::string config_path;
};

extern OrvelSettings orvel_settings;

// Reads an on/off key from the section "Config" of the configuration file: "yes",
// "1", "true" are on, "no", "0", "false" off (quotes, semicolons, tabs and blanks
// around the value do not count). False, and `value` untouched, when no file is set,
// the file cannot be read, or the key or a known value is missing.
bool orvel_config_read(const char* key, bool& value);

// Creates the standard global variables; argc 0 and no vector for an interpreter
// without script arguments.
void orvelSetGlobals(Interp* i, int argc, char** argv);
// Releases an interpreter created for temporary use and leaves the record empty.
void orvelFreeInterp(Interp* i);
// The build stamp "YYYY/MM/DD@hh:mm:ss" written as tcl_date shows it,
// "YYYY/Mon/DD@hh:mm:ss"; a stamp of another form is returned unchanged.
std::string orvel_build_date_text(const char* stamp);
