// Keyboard input shared beyond the key commands: the paused prompt (also behind
// orvel_cal's /PAUSE and the help viewer's pages) and the one-line field editor.
#pragma once

#include <string>

// Drops the keys typed ahead, shows the message (when not empty), waits for a key,
// writes a line end when asked and returns the key's first code.
int pause_with_message(const char* message, bool line_end);

// Edits a line at the cursor: at most max_len characters (clamped to 1-255), echoed
// (as `mask` when password is set) on the terminal. Returns the ending key: 13
// Enter, 9 Tab, 3 Ctrl+C, 26 Ctrl+Z, 27 Esc or F10, 15104 F1, 0 another function
// key, 10 when nothing was typed. The buffer receives the typed text only when some
// was typed and the ending key is not 3 or 27.
int edit_field(std::string& buffer, int max_len, bool password, char mask);
