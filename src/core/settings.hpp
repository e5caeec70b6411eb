// The process-wide interpreter settings that `option` shows and changes.
#pragma once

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
};

extern OrvelSettings orvel_settings;
