// Channels: open file streams named by handles, and the handlers that the file
// command offers again as its subcommands.
#pragma once

#include "core/interp.hpp"

ReturnCode orvelCommandOpen(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandClose(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandEof(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandFlush(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandGets(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandRewind(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandTell(Interp* i, int argc, char** argv, void*);
// seek handle|stdin offset ?origin? (offered as `file seek`)
ReturnCode orvelCommandSeek(Interp* i, int argc, char** argv, void*);
