// Base64 (RFC 4648, standard alphabet, "=" padding): the encoder with optional line
// breaks and the forgiving decoder shared by the base64 and binary commands.
#pragma once

#include <string>
#include <string_view>

// Encodes every byte of data. With a width of 4 or more a CR LF pair follows each
// group of four output characters at which the count written so far is a multiple
// of the width; a width that is not a multiple of 4 becomes width / 4 + 4 first.
// Smaller widths give one unbroken line.
std::string base64_encode(std::string_view data, int width = 0);

// Decodes text, skipping every character that is neither in the alphabet nor "=";
// each four accepted characters give three bytes, fewer when "=" stands in the third
// (two bytes fewer) or fourth place (one fewer). Accepted characters that do not
// make a whole group of four are ignored. The bytes may include NULs.
std::string base64_decode(std::string_view text);
