// File system commands that the file command offers again as its subcommands.
#pragma once

#include "core/interp.hpp"

// These eight are the only file system commands not declared static; the others are reachable only
// through the table that register_file_system_commands installs.
ReturnCode orvelCommandIsFile(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandIsDir(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandExists(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandFileSize(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandRen(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandUnlink(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandMkdir(Interp* i, int argc, char** argv, void*);
ReturnCode orvelCommandNormalPath(Interp* i, int argc, char** argv, void*);
