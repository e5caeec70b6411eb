// The radix-literal pass: rewrites hexadecimal, binary and octal literals of a script as decimal.
#pragma once

#include <string>

// Rewrites, outside double quotes, each whole literal "0x…"/"&h…", "0b…"/"&b…" and
// "0o…" (prefix letter in any case) that starts a token: hex and binary become
// unsigned decimal, octal signed decimal. A literal counts only when the character
// before it is none of letter, digit, "_", "$", ".", "&", ":" (nor a byte >= 0x80),
// and when everything up to the next character that cannot continue a name is a
// digit of its base; a literal too large for 64 bits is left alone. A backslash
// before a double quote keeps it from opening or closing a quoted stretch.
void convert_radix_literals(std::string& script);
