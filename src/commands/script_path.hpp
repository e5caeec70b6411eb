// The script path: the full path of the file most recently run by source.
#pragma once

#include <string>

// Empty until source has read a file; it stays until the next file is read.
extern std::string orvel_script_path;
