// Named text stores: process-wide text accumulators, each a Buffer with a name, kept
// in creation order for scripts that build large texts piece by piece.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/buffer.hpp"

// The chunk size of new objects unless a caller names another.
constexpr size_t kStoreDefaultChunk = 1048576;
// No object is made with a smaller chunk.
constexpr size_t kStoreMinimumChunk = 1024;

class NamedStore {
 public:
  struct Entry {
    std::string name;
    bool named = false;  // false for the unnamed object
    Buffer buffer;
  };

  // An empty name stands for the unnamed object. The object is made at the end of
  // the store with a chunk of at least kStoreMinimumChunk when it does not exist.
  void add(std::string_view name, std::string_view text, size_t chunk);
  // The object's whole text, or nothing when there is no such object.
  std::optional<std::string> peek(std::string_view name) const;
  // Removes the object and hands over its whole text; nothing when it is missing.
  std::optional<std::string> take(std::string_view name);
  // The length of the object's whole text, or nothing when there is no such object.
  std::optional<size_t> length(std::string_view name) const;
  bool exists(std::string_view name) const { return find(name) != nullptr; }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* find(std::string_view name) const;
  std::vector<Entry> entries_;
};

// The one store of the process.
NamedStore& process_store();
