// Output: the one writer of standard output, and the writer of channels that the
// channel module installs for the output commands.
#pragma once

#include <cstdint>
#include <string_view>

struct Interp;

// Writes text to standard output as it is; every direct print of the interpreter
// goes through here.
void orvel_print(std::string_view text);

// Writes text (and a line feed when asked) to an open channel; false when the
// handle is not an open channel or writing failed.
using ChannelWriter = bool (*)(Interp* i, int32_t handle, std::string_view text, bool newline);
extern ChannelWriter orvel_channel_writer;
