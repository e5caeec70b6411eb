// The names of the expression functions, as defined -funct, functions and info know them.
#pragma once

#include <cstddef>

constexpr size_t kFunctionCount = 40;
// In the order the functions command lists them.
extern const char* const kExprFunctionNames[kFunctionCount];
