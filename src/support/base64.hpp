// Base64 (standard alphabet, "=" padding, one line).
#pragma once

#include <string>
#include <string_view>

std::string base64_encode(std::string_view bytes);
