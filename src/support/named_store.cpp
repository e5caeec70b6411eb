// Named text stores.
#include "support/named_store.hpp"

#include <algorithm>

const NamedStore::Entry* NamedStore::find(std::string_view name) const {
  for (const Entry& e : entries_) {
    // An empty name matches only the unnamed entry, and a named entry never matches an empty name.
    if (name.empty() ? !e.named : (e.named && e.name == name)) return &e;
  }
  return nullptr;
}

void NamedStore::add(std::string_view name, std::string_view text, size_t chunk) {
  // find is const; the entry it returns lives in the non-const vector this method may change.
  auto* e = const_cast<Entry*>(find(name));
  if (!e) {
    // A chunk below kStoreMinimumChunk is raised to it: a chunk of 10 gives 1024.
    entries_.push_back(Entry{std::string(name), !name.empty(), Buffer(std::max(chunk, kStoreMinimumChunk))});
    e = &entries_.back();
  }
  e->buffer.addstr(text);
}

std::optional<std::string> NamedStore::peek(std::string_view name) const {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  return e->buffer.contents();
}

std::optional<size_t> NamedStore::length(std::string_view name) const {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  return e->buffer.length();
}

std::optional<std::string> NamedStore::take(std::string_view name) {
  const Entry* e = find(name);
  if (!e) return std::nullopt;
  // Turns the pointer into an iterator by its offset. erase shifts the later entries down, which
  // keeps creation order.
  auto at = entries_.begin() + (e - entries_.data());
  std::string text = at->buffer.detach();
  entries_.erase(at);
  return text;
}

NamedStore& process_store() {
  // Made on the first call and shared by every later caller.
  static NamedStore store;
  return store;
}
