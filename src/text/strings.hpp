// Text helpers shared by the string commands: in-place trimming, ASCII case
// folding, the plain-variable access behind "-var", and the stand-alone commands
// that `string` runs as subcommands.
#pragma once

#include <string>
#include <string_view>

#include "core/interp.hpp"

// Removes the characters of the set from both ends / the start / the end. An
// empty text or set changes nothing; a text made only of set characters becomes empty.
void trim_inplace(std::string& text, std::string_view set);
void trimleft_inplace(std::string& text, std::string_view set);
void trimright_inplace(std::string& text, std::string_view set);
// Removes every trailing / leading occurrence of c.
void strip_trailing_char(std::string& text, char c);
void strip_leading_char(std::string& text, char c);

// C-locale case conversion: only A-Z and a-z change.
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
void lower_inplace(std::string& text);
void upper_inplace(std::string& text);
// C-locale white space: space, tab, LF, VT, FF, CR.
inline bool ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A variable whose value a command may read as text: a plain (auto) variable.
bool orvel_text_var(const Var* v);
// A plain variable whose value a command may change: neither constant nor pointer.
bool orvel_writable_text_var(const Var* v);

// The stand-alone commands that `string slice`, `left`, `mids`, `match` and
// `right` run with the words after `string`.
ReturnCode orvelCommandSlice(Interp* i, int argc, char** argv, void* privdata);
ReturnCode orvelCommandLeft(Interp* i, int argc, char** argv, void* privdata);
ReturnCode orvelCommandMids(Interp* i, int argc, char** argv, void* privdata);
ReturnCode orvelCommandMatch(Interp* i, int argc, char** argv, void* privdata);
ReturnCode orvelCommandRight(Interp* i, int argc, char** argv, void* privdata);

// The interactive command line that `interp` hands a second interpreter to when
// its script ended normally: runs with the prompt and returns the exit status.
// The shell module installs it; without one `interp` returns at once with 0.
using OrvelShellRunner = int (*)(Interp* i, const char* prompt);
void orvel_set_interp_shell(OrvelShellRunner runner);
