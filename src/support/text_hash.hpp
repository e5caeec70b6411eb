// Hash and equality over text for unordered maps keyed by std::string that are
// searched with a std::string_view (no key copy per lookup).
#pragma once

#include <functional>
#include <string_view>

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view t) const noexcept { return std::hash<std::string_view>{}(t); }
};

struct TextEq {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
