// hash_table: MD5-placed buckets with separate chaining, growth, walks and dumps.
#include "support/hash_table.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "support/md5.hpp"

namespace {

constexpr int kYellow = 14;
constexpr int kLightCyan = 11;
constexpr int kEscape = 27;

}  // namespace

// Keys are C texts: whatever follows a NUL is not part of the key.
static std::string_view c_text(std::string_view s) {
  const size_t nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}

static unsigned char ascii_lower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

static bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(static_cast<unsigned char>(a[i])) !=
        ascii_lower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// strncmp / strnicmp equality over C texts: stops at the first NUL of both.
static bool equal_prefix(const char* a, const char* b, size_t n, bool nocase) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (nocase) {
      ca = ascii_lower(ca);
      cb = ascii_lower(cb);
    }
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
  return true;
}

static void emit(const hash_table_output& out, std::string_view text) {
  if (out.write) out.write(text);
}

// printf into the output; the texts here are short apart from %s fields, which
// are measured first.
[[gnu::format(printf, 2, 3)]] static void emitf(const hash_table_output& out,
                                                const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (needed > 0) {
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(needed));
    emit(out, text);
  }
  va_end(again);
}

static void colour(const hash_table_output& out, int attribute) {
  if (out.set_colour) out.set_colour(attribute);
}

static void restore(const hash_table_output& out) {
  if (out.restore_colour) out.restore_colour();
}

static uint32_t address_of(const hash_table_output& out, const void* p) {
  if (p == nullptr) return 0;
  if (out.address) return out.address(p);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

static void rule(const hash_table_output& out) { emit(out, std::string(70, '-') + "\n"); }

hash_table::hash_table(int32_t size, bool is_binary) : is_binary_(is_binary) {
  node_size_ = static_cast<int32_t>(sizeof(node));
  rebuild(+1, size);
}

hash_table::~hash_table() { release_all(); }

uint32_t hash_table::hash_value(std::string_view key) {
  char hex[32];
  md5_hex_into(md5_digest(c_text(key)), hex);
  uint32_t h = 0;
  for (char c : hex) h = (h << 1) ^ static_cast<uint32_t>(static_cast<unsigned char>(c));
  return h;
}

uint32_t hash_table::bucket_of(std::string_view key) const {
  if (size_ < 1) return 0;
  return hash_value(key) % static_cast<uint32_t>(size_);
}

// Frees the chains one node at a time, so a long chain never recurses.
void hash_table::release_all() {
  for (auto& head : table_) {
    while (head) head = std::move(head->next);
  }
}

void hash_table::destroy() {
  release_all();
  bucket_array().swap(table_);
  used_buckets_ = total_nodes_ = size_ = bucket_count_ = max_depth_ = 0;
  node_size_ = 0;
  ignore_case_ = true;
  is_binary_ = false;
}

int32_t hash_table::link_node(bucket_array& table, uint32_t b, std::unique_ptr<node> n) {
  std::unique_ptr<node>& head = table[b];
  if (!head) {
    n->next.reset();
    n->chain_count = 1;
    head = std::move(n);
    return 1;
  }
  n->next = std::move(head->next);
  head->next = std::move(n);
  return ++head->chain_count;
}

bool hash_table::set(std::string_view key, std::optional<std::string_view> value,
                     bool check_resize) {
  if (table_.empty()) return false;
  key = c_text(key);
  try {
    if (check_resize) rebuild(growth_decision());
    const uint32_t b = bucket_of(key);
    if (!table_[b]) {
      auto n = std::make_unique<node>();
      n->key.assign(key);
      if (value) n->value.assign(*value);
      n->has_value = value.has_value();
      link_node(table_, b, std::move(n));
      ++used_buckets_;
      ++total_nodes_;
      ++bucket_count_;
      return true;
    }
    for (node* n = table_[b].get(); n != nullptr; n = n->next.get()) {
      if (n->key != key) continue;
      n->value.assign(value ? *value : std::string_view());
      n->has_value = true;
      return true;
    }
    auto n = std::make_unique<node>();
    n->key.assign(key);
    if (value) n->value.assign(*value);
    n->has_value = true;
    max_depth_ = std::max(max_depth_, link_node(table_, b, std::move(n)));
    ++total_nodes_;
    ++bucket_count_;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

hash_table::node* hash_table::find_in(uint32_t b, std::string_view key) const {
  for (node* n = table_[b].get(); n != nullptr; n = n->next.get()) {
    if (n->key == key) return n;
  }
  return nullptr;
}

const hash_table::node* hash_table::find(std::string_view key) const {
  if (table_.empty()) return nullptr;
  key = c_text(key);
  return find_in(bucket_of(key), key);
}

hash_table::node* hash_table::find(std::string_view key) {
  return const_cast<node*>(std::as_const(*this).find(key));
}

bool hash_table::get(std::string_view key, const std::string** value) const {
  const node* n = find(key);
  if (value != nullptr) *value = n != nullptr ? n->value_or_null() : nullptr;
  return n != nullptr;
}

const hash_table::node* hash_table::find_nocase(std::string_view key) const {
  key = c_text(key);
  const node* found = nullptr;
  for_each([&](const node& n) {
    if (!equal_nocase(n.key, key)) return true;
    found = &n;
    return false;
  });
  return found;
}

hash_table::node* hash_table::find_nocase(std::string_view key) {
  return const_cast<node*>(std::as_const(*this).find_nocase(key));
}

bool hash_table::find_key_scan(std::string_view key, const std::string** value,
                               bool nocase) const {
  if (value != nullptr) *value = nullptr;
  key = c_text(key);
  if (key.empty() || is_binary_) return false;
  const node* found = nullptr;
  for_each([&](const node& n) {
    if (nocase ? !equal_nocase(n.key, key) : n.key != key) return true;
    found = &n;
    return false;
  });
  if (found == nullptr) return false;
  if (value != nullptr) *value = found->value_or_null();
  return true;
}

// Unlinks and frees `target` from bucket b, keeping the counts.
void hash_table::unlink(uint32_t b, node* target) {
  std::unique_ptr<node>& head = table_[b];
  if (head.get() == target) {
    const int32_t chain = head->chain_count;
    std::unique_ptr<node> gone = std::move(head);
    head = std::move(gone->next);
    if (head) {
      head->chain_count = chain - 1;
    } else {
      --used_buckets_;
    }
  } else {
    node* prev = head.get();
    while (prev->next.get() != target) prev = prev->next.get();
    std::unique_ptr<node> gone = std::move(prev->next);
    prev->next = std::move(gone->next);
    --head->chain_count;
  }
  --bucket_count_;
  --total_nodes_;
}

bool hash_table::remove(std::string_view key) {
  if (table_.empty()) return false;
  key = c_text(key);
  const uint32_t b = bucket_of(key);
  node* n = find_in(b, key);
  if (n == nullptr) return false;
  unlink(b, n);
  return true;
}

bool hash_table::remove_nocase(std::string_view key) {
  node* n = find_nocase(key);
  if (n == nullptr) return false;
  unlink(bucket_of(n->key), n);
  return true;
}

void hash_table::clear() {
  release_all();
  used_buckets_ = total_nodes_ = bucket_count_ = max_depth_ = 0;
}

int32_t hash_table::values(std::vector<std::string>& out) const {
  if (is_binary_) return 0;
  int32_t collected = 0;
  for_each([&](const node& n) {
    if (!n.has_value) return;
    out.push_back(n.value);
    ++collected;
  });
  return collected;
}

int32_t hash_table::keys(std::vector<std::string>& out) const {
  if (is_binary_) return 0;
  int32_t collected = 0;
  for_each([&](const node& n) {
    if (!n.has_value) return;
    out.push_back(n.key);
    ++collected;
  });
  return collected;
}

int32_t hash_table::keys_and_values(std::vector<std::string>& keys_out,
                                    std::vector<std::string>& values_out) const {
  if (is_binary_ || !keys_out.empty() || !values_out.empty()) return 0;
  int32_t collected = 0;
  for_each([&](const node& n) {
    if (!n.has_value) return;
    keys_out.push_back(n.key);
    values_out.push_back(n.value);
    ++collected;
  });
  return collected;
}

const std::string* hash_table::find_by_value(std::string_view value, bool nocase,
                                             int32_t length, int32_t occurrence) const {
  const std::string wanted(c_text(value));
  if (wanted.empty() || is_binary_) return nullptr;
  int32_t remaining = occurrence > 1 ? occurrence : 1;
  const std::string* found = nullptr;
  for_each([&](const node& n) {
    if (!n.has_value) return true;
    bool match;
    if (length > 0) {
      match = equal_prefix(n.value.c_str(), wanted.c_str(), static_cast<size_t>(length), nocase);
    } else {
      // Whole C texts: compare up to and including the shorter terminator.
      match = equal_prefix(n.value.c_str(), wanted.c_str(), wanted.size() + 1, nocase);
    }
    if (!match || --remaining > 0) return true;
    found = &n.key;
    return false;
  });
  return found;
}

void hash_table::transform_values(std::string_view chars, int mode) {
  if (is_binary_) return;
  const std::string_view set = chars.empty() ? std::string_view("\t ") : chars;
  for (auto& head : table_) {
    for (node* n = head.get(); n != nullptr; n = n->next.get()) {
      if (!n->has_value) continue;
      std::string& v = n->value;
      if (mode == 0 || mode == 2) {
        const size_t last = v.find_last_not_of(set);
        v.erase(last == std::string::npos ? 0 : last + 1);
      }
      if (mode == 0 || mode == 1) v.erase(0, std::min(v.find_first_not_of(set), v.size()));
    }
  }
}

int hash_table::growth_decision() const {
  if (size_ < kMinGrowableSize || table_.empty() || size_ < 1) return 0;
  if (static_cast<int64_t>(size_) >= 2 * static_cast<int64_t>(used_buckets_) ||
      used_buckets_ < 1)
    return 0;
  const double mean = static_cast<double>(total_nodes_) / used_buckets_;
  if (mean > growth_threshold_) return 1;
  if (mean < 1.0) return -1;
  return 0;
}

void hash_table::rebuild(int direction, int32_t requested) {
  if (direction == 0) return;
  int64_t new_size;
  if (direction < 0) {
    new_size = std::max<int64_t>(growth_step_, size_ / 2);
  } else if (!table_.empty()) {
    new_size = growth_step_ < 1 ? int64_t{size_} * 2 : int64_t{size_} + growth_step_;
  } else {
    new_size = requested < 1 ? kDefaultSize : requested;
  }
  if (new_size < 1 || new_size > INT32_MAX) return;
  bucket_array fresh;
  try {
    fresh.resize(static_cast<size_t>(new_size));
  } catch (const std::bad_alloc&) {
    return;
  }
  bucket_array old = std::exchange(table_, std::move(fresh));
  size_ = static_cast<int32_t>(new_size);
  max_depth_ = 0;
  bucket_count_ = 0;
  for (auto& head : old) {
    while (head) {
      std::unique_ptr<node> n = std::move(head);
      head = std::move(n->next);
      const uint32_t b = bucket_of(n->key);
      max_depth_ = std::max(max_depth_, link_node(table_, b, std::move(n)));
      ++bucket_count_;
    }
  }
}

void hash_table::statistics(const hash_table_output& out) const {
  int32_t used = 0;
  int32_t slots[11] = {};
  int32_t total = 0;
  for (const auto& head : table_) {
    if (!head) {
      ++slots[0];
      continue;
    }
    ++used;
    const int32_t c = head->chain_count;
    ++slots[c >= 10 ? 10 : std::max(c, int32_t{0})];
    total += c;
  }
  const double percent = used == 0 ? 0.0 : static_cast<double>(used) / size_ * 100.0;
  emitf(out, "%" PRId32 " entries in table, %" PRId32 " bucket(s) (%.2f%% use)\n",
        bucket_count_, size_, percent);
  int64_t products = 0;
  for (int32_t i = 0; i <= 10; ++i) {
    emitf(out, "Buckets with %2" PRId32 " or more entries: %" PRId32 "\t", i, slots[i]);
    int64_t shown;
    if (i < 10) {
      shown = int64_t{i} * slots[i];
      products += shown;
    } else {
      shown = total - products;
    }
    emitf(out, "(Total: %" PRId32 ")\n", static_cast<int32_t>(shown));
  }
  const double mean = used == 0 ? 0.0 : static_cast<double>(total) / used;
  emitf(out, "Mean search distance per entry: %.2f\n", mean);
}

void hash_table::dump(int32_t limit, bool html, bool quiet,
                      const hash_table_output& out) const {
  if (html) emit(out, "<pre>\n");
  if (table_.empty()) return;
  if (!quiet) {
    colour(out, kYellow);
    rule(out);
    emitf(out, "hash_table object:0x%x size:%" PRId32 "\n", address_of(out, table_.data()),
          size_);
    rule(out);
    restore(out);
  }
  const int32_t n = (limit > 0 && limit < size_) ? limit : size_;
  int32_t found = 0;
  for (int32_t b = 0; b < n; ++b) {
    if (out.poll_key && out.poll_key() == kEscape) break;
    const node* head = table_[static_cast<size_t>(b)].get();
    if (head == nullptr || head->chain_count <= 0) continue;
    ++found;
    if (!quiet) {
      colour(out, kLightCyan);
      emitf(out, "Bucket(%" PRId32 ") Node: 0x%x chained nodes:%" PRId32 "\n", b,
            address_of(out, head), head->chain_count);
      restore(out);
    }
    int32_t number = 1;
    for (const node* e = head; e != nullptr; e = e->next.get(), ++number) {
      const char* value = e->has_value ? e->value.c_str() : nullptr;
      if (quiet) {
        emitf(out, "%.30s %.40s\n", e->key.c_str(), value != nullptr ? value : "");
        continue;
      }
      emitf(out, "   %" PRId32 ": 0x%x key:'%s' => '", number, address_of(out, e),
            e->key.c_str());
      if (is_binary_) {
        emitf(out, "%" PRId32 "\n", static_cast<int32_t>(address_of(out, value)));
        continue;
      }
      if (value != nullptr && std::strlen(value) > 20) {
        emitf(out, "%-.30s...", value);
      } else {
        emitf(out, "%-.30s", value != nullptr ? value : "[null]");
      }
      emit(out, "'\n");
    }
  }
  if (!quiet) {
    colour(out, kYellow);
    emit(out, "\nHash Table Statistics:\n");
    emitf(out,
          "Root size:%" PRId32 " Found:%" PRId32 " (%.2f%%) Max depth:%" PRId32
          " Nodes:%" PRId32 "\n",
          size_, found, static_cast<double>(found) / size_ * 100.0, max_depth_, bucket_count_);
    rule(out);
    restore(out);
  }
  if (html) emit(out, "</pre>\n");
}

void hash_table::debug_dump(int32_t limit, const hash_table_output& out) const {
  if (table_.empty()) {
    emit(out, "table:\t\tNULL\n");
    emitf(out, "table size:\t%" PRId32 "\n", size_);
    return;
  }
  emitf(out, "table array:\t0x%x\n", address_of(out, table_.data()));
  emitf(out, "table size:\t%" PRId32 "\n", size_);
  emitf(out, "bucket_count:\t%" PRId32 "\n", bucket_count_);
  emitf(out, "total nodes:\t%" PRId32 "\n", total_nodes_);
  emitf(out, "max_depth:\t%" PRId32 "\n", max_depth_);
  emitf(out, "is_binary:\t%s\n", is_binary_ ? "True" : "False");
  emitf(out, "ignore_case:\t%s\n", ignore_case_ ? "True" : "False");
  const int32_t n = std::min(size_, limit);
  for (int32_t i = 0; i < n; ++i) {
    const node* head = table_[static_cast<size_t>(i)].get();
    emitf(out, "root node: %" PRId32 "->0x%x '%.40s'\n", i, address_of(out, head),
          head != nullptr ? head->key.c_str() : "");
  }
}
