// Stack: a fixed-capacity stack of owned texts or of plain values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One class, two flavours chosen at construction: a stack that owns its items holds
// texts (pushed with pushstr), one that does not holds plain values such as line
// numbers or positions (pushed with push). The capacity is fixed; slots are taken
// from the heap as items are pushed, so a large capacity costs nothing until used.
class Stack {
 public:
  Stack() = default;
  Stack(int capacity, bool owns) { init(capacity, owns); }

  // A capacity below 1 means 100 (and sets defaulted). Returns true when the stack
  // is usable afterwards. Items already held are released.
  bool init(int capacity, bool owns);
  // Releases every item; the stack is then not valid until init runs again.
  void destroy();
  bool is_valid() const { return capacity_ > 0; }
  // Releases every item; the capacity and flavour stay.
  void clear();

  // Plain values: the slot index, -1 when full, -2 on a stack that owns texts.
  int push(intptr_t value);
  // Owned texts: the slot index, -1 for an empty text, a full stack or a stack of
  // plain values.
  int pushstr(std::string_view text);

  // Slot index (0 is the bottom); null when there is no such item or the stack
  // holds plain values.
  const std::string* item(int index) const;
  // Plain value at a slot; 0 when there is no such item.
  intptr_t value(int index) const;
  // The top text without removing it; null when empty.
  const std::string* peek() const { return item(count() - 1); }
  intptr_t peek_value() const { return value(count() - 1); }
  // Removes the top item and hands it over; false on an empty stack.
  bool pop(std::string& out);
  bool pop_value(intptr_t& out);

  int capacity() const { return capacity_; }
  int count() const { return static_cast<int>(owns_ ? texts_.size() : values_.size()); }
  bool is_empty() const { return count() < 1; }
  bool owns() const { return owns_; }
  bool defaulted() const { return defaulted_; }

 private:
  std::vector<std::string> texts_;
  std::vector<intptr_t> values_;
  int capacity_ = 0;
  bool owns_ = false;
  bool defaulted_ = false;
};
