// Writing to channels from the output commands; the channel module installs the hook.
#pragma once

#include <cstdint>
#include <string_view>

struct Interp;

// Writes text (and a line feed when asked) to an open channel; false when the
// handle is not an open channel or writing failed.
using ChannelWriter = bool (*)(Interp* i, int32_t handle, std::string_view text, bool newline);
extern ChannelWriter orvel_channel_writer;
