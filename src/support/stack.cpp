// Stack: the fixed-capacity stack of owned texts or plain values.
#include "support/stack.hpp"

bool Stack::init(int capacity, bool owns) {
  texts_.clear();
  values_.clear();
  defaulted_ = capacity < 1;
  // A capacity below 1 becomes 100: init(0, true) gives capacity 100 and defaulted true.
  capacity_ = defaulted_ ? 100 : capacity;
  owns_ = owns;
  return true;
}

void Stack::destroy() {
  texts_.clear();
  texts_.shrink_to_fit();
  values_.clear();
  values_.shrink_to_fit();
  // A capacity of 0 makes is_valid false, and every push then fails the full check.
  capacity_ = 0;
  owns_ = false;
  defaulted_ = false;
}

void Stack::clear() {
  texts_.clear();
  values_.clear();
}

int Stack::push(intptr_t value) {
  // The full check comes first, so a full owning stack returns -1 rather than -2.
  if (count() >= capacity_) return -1;
  if (owns_) return -2;
  values_.push_back(value);
  return count() - 1;
}

int Stack::pushstr(std::string_view text) {
  // Pushing an empty text is refused, so no slot ever holds an empty text.
  if (text.empty() || !owns_ || count() >= capacity_) return -1;
  texts_.emplace_back(text);
  return count() - 1;
}

const std::string* Stack::item(int index) const {
  if (!owns_ || index < 0 || index >= count()) return nullptr;
  return &texts_[static_cast<size_t>(index)];
}

intptr_t Stack::value(int index) const {
  if (owns_ || index < 0 || index >= count()) return 0;
  return values_[static_cast<size_t>(index)];
}

bool Stack::pop(std::string& out) {
  if (!owns_ || texts_.empty()) return false;
  // The text is moved out, not copied, before its slot is removed.
  out = std::move(texts_.back());
  texts_.pop_back();
  return true;
}

bool Stack::pop_value(intptr_t& out) {
  if (owns_ || values_.empty()) return false;
  out = values_.back();
  values_.pop_back();
  return true;
}
