// Value: a text shared by the variables, results and words that hold it. Copies
// share one buffer; a change to a shared value copies it first, so no holder ever
// sees another's change and a value handed on (a variable read through a link, a
// variable's value made the result or a command's word) costs no copy.
//
// A value also keeps its readings: the integer a reader found in its text, and one
// derived form (a list's elements, an expression's tokens, a script's compiled
// form). A reading belongs to the text it was made from: every change of the text
// drops it, so no reader can see a stale one.
//
// A value set from an integer keeps the integer and writes its decimal text only
// when a holder first reads the text: a counter changed again and again is never
// formatted until someone looks at it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// A derived form kept with a value; the kind tells readers which one it is.
class ValueReading {
 public:
  virtual ~ValueReading() = default;
};

enum class ReadingKind : uint8_t { None, List, Expression, ExpressionRaw, Script };

class Value {
 public:
  Value() noexcept = default;
  explicit Value(std::string_view text) : rep_(make_rep(text)) {}
  Value(const Value& other) noexcept : rep_(other.rep_) {
    if (rep_) ++rep_->refs;
  }
  Value(Value&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
  Value& operator=(const Value& other) noexcept {
    if (other.rep_) ++other.rep_->refs;
    release();
    rep_ = other.rep_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    if (this != &other) {
      release();
      rep_ = std::exchange(other.rep_, nullptr);
    }
    return *this;
  }
  ~Value() { release(); }

  const std::string& str() const noexcept {
    if (!rep_) return empty_text();
    if (rep_->text_pending) rep_->write_text();
    return rep_->text;
  }
  size_t size() const noexcept { return str().size(); }
  bool empty() const noexcept { return !rep_ || (!rep_->text_pending && rep_->text.empty()); }
  // Deletes a buffer that a pool kept (for the pool's own clean-up).
  static void free_pooled(void* rep) noexcept;
  // True when both hold the same buffer.
  bool shares(const Value& other) const noexcept { return rep_ && rep_ == other.rep_; }

  // The integer that `reader` found in this text, when it was kept.
  bool cached_int(const void* reader, int64_t& out) const noexcept {
    if (!rep_ || rep_->int_reader != reader) return false;
    out = rep_->int_value;
    return true;
  }
  // The integer this value was set to by set_int, unchanged since: its text is that
  // integer's decimal text.
  bool exact_int(const void* reader, int64_t& out) const noexcept {
    if (!rep_ || !rep_->int_exact || rep_->int_reader != reader) return false;
    out = rep_->int_value;
    return true;
  }
  // Keeps what `reader` found in this text (an empty value keeps nothing).
  void keep_int(const void* reader, int64_t v) const noexcept {
    if (!rep_) return;
    rep_->int_reader = reader;
    rep_->int_value = v;
  }
  // Makes this value the decimal text of v, which `reader` reads back as v; the text
  // itself is written at its first reading.
  void set_int(const void* reader, int64_t v) {
    if (!rep_ || rep_->refs > 1) {
      release();
      rep_ = make_rep({});
    } else {
      rep_->forget();
    }
    rep_->int_reader = reader;
    rep_->int_value = v;
    rep_->text_pending = true;
    rep_->int_exact = true;
  }
  // The derived form of this text of the given kind, or null.
  template <class T>
  std::shared_ptr<const T> reading(ReadingKind kind) const noexcept {
    if (!rep_ || rep_->reading_kind != kind) return nullptr;
    return std::static_pointer_cast<const T>(rep_->reading);
  }
  void keep_reading(ReadingKind kind, std::shared_ptr<const ValueReading> r) const {
    if (!rep_) return;
    rep_->reading = std::move(r);
    rep_->reading_kind = kind;
  }

  // The text for a change in place: made this value's own first (copied when shared).
  std::string& edit() {
    if (rep_ && rep_->text_pending) rep_->write_text();
    if (!rep_) {
      rep_ = make_rep({});
    } else if (rep_->refs > 1) {
      Rep* own = make_rep(rep_->text);
      --rep_->refs;
      rep_ = own;
    } else {
      rep_->forget();
    }
    return rep_->text;
  }
  // Replaces the text; `text` may be a piece of this value or of any other.
  void assign(std::string_view text) {
    if (rep_ && rep_->refs == 1) {
      std::string& t = rep_->text;
      const auto d = reinterpret_cast<uintptr_t>(t.data());
      const auto p = reinterpret_cast<uintptr_t>(text.data());
      if (p < d || p > d + t.capacity()) {
        // Emptying and appending reuses the buffer with less work than a general assign.
        rep_->forget();
        t.clear();
        t.append(text);
        return;
      }
    }
    assign_slow(text);
  }
  void take(std::string&& text) {
    if (rep_ && rep_->refs == 1) {
      rep_->forget();
      rep_->text = std::move(text);
      return;
    }
    Rep* fresh = make_rep({});
    fresh->text = std::move(text);
    release();
    rep_ = fresh;
  }
  // Empties the text, keeping an unshared buffer for reuse.
  void clear() noexcept {
    if (rep_ && rep_->refs == 1) {
      rep_->forget();
      rep_->text.clear();
    } else {
      release();
    }
  }

 private:
  struct Rep {
    std::string text;
    uint32_t refs = 1;
    ReadingKind reading_kind = ReadingKind::None;
    const void* int_reader = nullptr;
    int64_t int_value = 0;
    std::shared_ptr<const ValueReading> reading;
    bool text_pending = false;  // the text is int_value's, still to be written
    bool int_exact = false;     // the text is int_value's decimal text
    void write_text() noexcept;
    // Drops the readings before the text changes.
    void forget() noexcept {
      int_reader = nullptr;
      text_pending = false;
      int_exact = false;
      if (reading_kind != ReadingKind::None) {
        reading_kind = ReadingKind::None;
        reading.reset();
      }
    }
  };
  void assign_slow(std::string_view text);
  // Buffers come from and go back to a small per-thread pool, so that variables made
  // and dropped at every procedure call cost no allocation.
  static Rep* make_rep(std::string_view text);
  static void drop_rep(Rep* rep) noexcept;
  void release() noexcept {
    if (rep_ && --rep_->refs == 0) drop_rep(rep_);
    rep_ = nullptr;
  }
  static const std::string& empty_text() noexcept {
    static const std::string empty;
    return empty;
  }

  Rep* rep_ = nullptr;
};
