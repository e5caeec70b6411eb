// Value: the rarer paths of a shared text.
#include "support/value.hpp"

#include <charconv>

// A piece of this value's own text, or a value shared with others.
void Value::assign_slow(std::string_view text) {
  if (rep_ && rep_->refs == 1) {
    rep_->forget();
    rep_->text.assign(text);  // a piece of itself
    return;
  }
  Rep* fresh = make_rep(text);  // made before the old text may go
  release();
  rep_ = fresh;
}

// The decimal text of the integer set last; short enough never to allocate.
void Value::Rep::write_text() noexcept {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, int_value);
  text.assign(buf, static_cast<size_t>(r.ptr - buf));
  text_pending = false;
}

namespace {
// Released buffers kept for reuse, with their capacity when it is small.
constexpr size_t kPoolSize = 256;
constexpr size_t kKeptCapacity = 256;
struct Pool {
  void* items[kPoolSize];
  size_t count = 0;
  ~Pool();
};
thread_local Pool g_pool;
}  // namespace

// The pool goes with its thread (the interpreter may run on a thread of its own).
Pool::~Pool() {
  while (count > 0) Value::free_pooled(items[--count]);
}

void Value::free_pooled(void* rep) noexcept { delete static_cast<Rep*>(rep); }

Value::Rep* Value::make_rep(std::string_view text) {
  if (g_pool.count == 0) {
    Rep* rep = new Rep;
    rep->text.assign(text);
    return rep;
  }
  Rep* rep = static_cast<Rep*>(g_pool.items[--g_pool.count]);
  rep->refs = 1;
  rep->text.assign(text);
  return rep;
}

void Value::drop_rep(Rep* rep) noexcept {
  rep->forget();
  if (g_pool.count == kPoolSize || rep->text.capacity() > kKeptCapacity) {
    delete rep;
    return;
  }
  rep->text.clear();
  g_pool.items[g_pool.count++] = rep;
}
