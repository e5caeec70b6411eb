// hash_table: MD5-placed buckets with separate chaining, growth, walks and dumps.
#include "support/hash_table.hpp"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "support/md5.hpp"
#include "support/text_format.hpp"

namespace {

// These are the console attributes passed to set_colour, and the key code that stops dump().
constexpr int kYellow = 14;
constexpr int kLightCyan = 11;
constexpr int kEscape = 27;

}  // namespace

// Keys are C texts: whatever follows a NUL is not part of the key.
static std::string_view c_text(std::string_view s) {
  if (s.size() <= 16) {  // most keys: a plain loop costs less than a library call
    for (size_t k = 0; k < s.size(); ++k)
      if (s[k] == '\0') return s.substr(0, k);
    return s;
  }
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
  // The loop stops after n characters, at the first difference, or where both texts end together.
  // With n 3, "abX" and "abY" differ, while "ab" and "ab" match at their shared NUL.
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

// printf into the output.
[[gnu::format(printf, 2, 3)]] static void emitf(const hash_table_output& out,
                                                const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(out, vformat_text(format, args));
  va_end(args);
}

static void colour(const hash_table_output& out, int attribute) {
  if (out.set_colour) out.set_colour(attribute);
}

static void restore(const hash_table_output& out) {
  if (out.restore_colour) out.restore_colour();
}

// Null maps to 0 whatever the callback is; without a callback the low 32 bits of the pointer are
// shown.
static uint32_t address_of(const hash_table_output& out, const void* p) {
  if (p == nullptr) return 0;
  if (out.address) return out.address(p);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

static void rule(const hash_table_output& out) { emit(out, std::string(70, '-') + "\n"); }

// Because table_ is still empty, rebuild(+1, size) takes the branch that builds size buckets, or
// 250 when size < 1.
hash_table::hash_table(int32_t size, bool is_binary) : is_binary_(is_binary) {
  node_size_ = static_cast<int32_t>(sizeof(node));
  rebuild(+1, size);
}

hash_table::~hash_table() { release_all(); }

// The fold h = (h << 1) ^ digit over the two hex digits of one digest byte, as one
// step: h = (h << 2) ^ kByteFold[byte].
static constexpr std::array<uint32_t, 256> make_byte_fold() {
  constexpr char kHex[] = "0123456789abcdef";
  std::array<uint32_t, 256> fold{};
  // The two steps h = (h << 1) ^ high and then h = (h << 1) ^ low give (h << 2) ^ (high << 1) ^
  // low, which is what each entry stores.
  for (uint32_t b = 0; b < 256; ++b) {
    const auto high = static_cast<uint32_t>(static_cast<unsigned char>(kHex[b >> 4]));
    const auto low = static_cast<uint32_t>(static_cast<unsigned char>(kHex[b & 15]));
    fold[b] = (high << 1) ^ low;
  }
  return fold;
}
static constexpr std::array<uint32_t, 256> kByteFold = make_byte_fold();

static uint32_t digest_hash(std::string_view key) {
  const Md5Digest digest = md5_digest(key);
  uint32_t h = 0;
  // Each digest byte stands for its two hex digits, so this equals folding the hex text of the
  // digest one digit at a time.
  for (uint8_t b : digest) h = (h << 2) ^ kByteFold[b];
  return h;
}

// A script reads, tests and writes one element after another under the same key, so
// the hashes of recent short keys are kept: each such run costs one digest.
namespace {
constexpr size_t kMemoKeyMax = 30;
constexpr size_t kMemoSlots = 256;
struct HashMemo {
  uint32_t hash = 0;
  // Keys longer than kMemoKeyMax never enter the memo, so 0xff can never be a real length.
  uint8_t length = 0xff;  // 0xff: empty slot
  char key[kMemoKeyMax] = {};
};
thread_local HashMemo hash_memo[kMemoSlots];
}  // namespace

// This is FNV-1a over the bytes, and then the high bits are folded into the low ones, which
// index_find masks to pick a slot.
uint32_t hash_table::key_mix(std::string_view key) {
  uint32_t mix = 2166136261u;
  for (char c : key) mix = (mix ^ static_cast<unsigned char>(c)) * 16777619u;
  return mix ^ (mix >> 15);
}

// c_text(key) and key_mix of it in one pass: key is cut at its first NUL.
static uint32_t c_text_mix(std::string_view& key) {
  uint32_t mix = 2166136261u;
  for (size_t k = 0; k < key.size(); ++k) {
    const auto c = static_cast<unsigned char>(key[k]);
    if (c == 0) {
      key = key.substr(0, k);
      break;
    }
    mix = (mix ^ c) * 16777619u;
  }
  return mix ^ (mix >> 15);
}

uint32_t hash_table::hash_value(std::string_view key) {
  key = c_text(key);
  // Only keys of up to kMemoKeyMax characters are memoised, because a slot stores at most that
  // many.
  if (key.size() > kMemoKeyMax) return digest_hash(key);
  const uint32_t mix = key_mix(key);
  // A slot holds one key; a different key landing on the same slot overwrites it, so the memo
  // never grows.
  HashMemo& slot = hash_memo[mix % kMemoSlots];
  if (slot.length == key.size() && std::memcmp(slot.key, key.data(), key.size()) == 0) return slot.hash;
  slot.hash = digest_hash(key);
  slot.length = static_cast<uint8_t>(key.size());
  std::memcpy(slot.key, key.data(), key.size());
  return slot.hash;
}

uint32_t hash_table::bucket_of(std::string_view key) const {
  if (size_ < 1) return 0;
  return hash_value(key) % static_cast<uint32_t>(size_);
}

// Frees the chains one node at a time, so a long chain never recurses.
void hash_table::release_all() {
  // The index is dropped first, because it points into the nodes that are about to be freed.
  std::vector<node*>().swap(index_);
  // Assigning head its own next destroys the old head after its next was moved out. Each node
  // therefore dies with an empty next, and a chain is never destroyed recursively.
  for (auto& head : table_) {
    while (head) head = std::move(head->next);
  }
}

void hash_table::destroy() {
  release_all();
  bucket_array().swap(table_);
  // After this, table_ is empty, so set, find and remove return early until rebuild(+1) builds
  // buckets again.
  used_buckets_ = total_nodes_ = size_ = bucket_count_ = max_depth_ = 0;
  node_size_ = 0;
  ignore_case_ = true;
  is_binary_ = false;
}

// A node that opens an empty bucket becomes its head and carries chain_count. Every later node
// goes right after the head, so the head and its count stay put: inserting A, B, C into one bucket
// walks as A, C, B.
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
  // This cuts key at its first NUL and computes its mix in one pass; both the index and the stored
  // key use the cut key.
  const uint32_t mix = c_text_mix(key);
  try {
    // Resizing comes first, so the bucket chosen below matches the final size.
    if (check_resize) rebuild(growth_decision());
    if (!index_.empty()) {
      // Once the index is built it holds every entry, so a hit here replaces the value without
      // computing any digest.
      if (node* n = index_find(key, mix)) {
        n->value.assign(value ? *value : std::string_view());
        n->has_value = true;
        return true;
      }
    }
    const uint32_t h = hash_value(key);
    const uint32_t b = h % static_cast<uint32_t>(size_);
    // The bucket comes from the key's hash, so an equal key could only sit in bucket b; an empty
    // bucket therefore means the key is new.
    if (!table_[b]) {
      auto n = std::make_unique<node>();
      n->hash = h;
      n->mix = mix;
      n->key.assign(key);
      if (value) n->value.assign(*value);
      n->has_value = value.has_value();
      node* added = n.get();
      link_node(table_, b, std::move(n));
      ++used_buckets_;
      ++total_nodes_;
      ++bucket_count_;
      // index_add runs after the counts are raised, because it sizes the index from bucket_count_.
      index_add(added);
      return true;
    }
    // The key index holds every entry once it is built, so a key it lacks is new;
    // only a small table walks its chain.
    if (index_.empty()) {
      if (node* n = find_in(b, key)) {
        n->value.assign(value ? *value : std::string_view());
        n->has_value = true;
        return true;
      }
    }
    auto n = std::make_unique<node>();
    n->hash = h;
    n->mix = mix;
    n->key.assign(key);
    if (value) n->value.assign(*value);
    n->has_value = true;
    node* added = n.get();
    // max_depth_ keeps the longest chain seen since the last rebuild.
    max_depth_ = std::max(max_depth_, link_node(table_, b, std::move(n)));
    ++total_nodes_;
    ++bucket_count_;
    index_add(added);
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
  if (!index_.empty()) {
    const uint32_t mix = c_text_mix(key);
    return index_find(key, mix);
  }
  // Without the index, the key is cut here; on the index path, c_text_mix does the cut.
  key = c_text(key);
  return find_in(bucket_of(key), key);
}

hash_table::node* hash_table::index_find(std::string_view key, uint32_t mix) const {
  const size_t mask = index_.size() - 1;
  // Linear probing starts at the slot the mix picks. The index is at most 70% full, so an empty
  // slot always ends a probe for a missing key. Comparing mix first skips most key comparisons.
  for (size_t at = mix & mask;; at = (at + 1) & mask) {
    node* n = index_[at];
    if (n == nullptr) return nullptr;
    if (n->mix == mix && n->key == key) return n;
  }
}

// At most 70% of the slots in use, so that a probe for a missing key stays short.
static bool index_roomy(int32_t entries, size_t slots) {
  // For example, 8 entries need 90 <= 7 * slots, so 16 slots (112) suffice; 11 entries need 120,
  // so they need 32 slots.
  return static_cast<size_t>(entries) * 10 + 10 <= slots * 7;
}

void hash_table::index_build() {
  std::vector<node*>().swap(index_);
  // Below kIndexFrom entries the index stays empty, and lookups walk the buckets.
  if (bucket_count_ < kIndexFrom) return;
  // Doubling from 16 keeps the slot count a power of two, so slots - 1 works as a mask in place of
  // a modulus.
  size_t slots = 16;
  while (!index_roomy(bucket_count_, slots)) slots *= 2;
  try {
    index_.assign(slots, nullptr);
  } catch (const std::bad_alloc&) {
    return;  // no index: lookups go through the buckets
  }
  const size_t mask = slots - 1;
  for (auto& head : table_) {
    for (node* n = head.get(); n != nullptr; n = n->next.get()) {
      size_t at = n->mix & mask;
      while (index_[at] != nullptr) at = (at + 1) & mask;
      index_[at] = n;
    }
  }
}

// Called once n is linked and counted.
void hash_table::index_add(node* n) {
  // The index is rebuilt rather than inserted into when it is absent or would pass 70% full. The
  // count already includes n, so the rebuild places n too; the first build happens when
  // bucket_count_ reaches kIndexFrom.
  if (index_.empty() || !index_roomy(bucket_count_, index_.size())) {
    index_build();
    return;
  }
  const size_t mask = index_.size() - 1;
  size_t at = n->mix & mask;
  while (index_[at] != nullptr) at = (at + 1) & mask;
  index_[at] = n;
}

// Called before n is unlinked; the entries after it in its probe run move back.
void hash_table::index_remove(const node* n) {
  if (index_.empty()) return;
  const size_t mask = index_.size() - 1;
  // This finds the slot of n by probing from its home slot, the same way index_find does.
  size_t hole = n->mix & mask;
  while (index_[hole] != n) hole = (hole + 1) & mask;
  for (size_t next = (hole + 1) & mask; index_[next] != nullptr; next = (next + 1) & mask) {
    const size_t home = index_[next]->mix & mask;
    // An entry may move back into the hole only if the hole lies between its home and its slot.
    // With mask 15, hole 3 and next 5: home 4 gives 1 >= 2, which is false, so it stays; home 2
    // gives 3 >= 2, so it moves and the hole goes to 5.
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      index_[hole] = index_[next];
      hole = next;
    }
  }
  // The last hole becomes empty, so every remaining entry is still reachable from its home slot
  // without a gap.
  index_[hole] = nullptr;
}

hash_table::node* hash_table::find(std::string_view key) {
  return const_cast<node*>(std::as_const(*this).find(key));
}

bool hash_table::get(std::string_view key, const std::string** value) const {
  const node* n = find(key);
  // value is null both for a missing key and for a present key without a value; the return value
  // tells the two apart.
  if (value != nullptr) *value = n != nullptr ? n->value_or_null() : nullptr;
  return n != nullptr;
}

const hash_table::node* hash_table::find_nocase(std::string_view key) const {
  key = c_text(key);
  const node* found = nullptr;
  for_each([&](const node& n) {
    // Returning true keeps for_each going; false stops at the first match, so the earliest entry
    // in iteration order wins.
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
  // When the head is removed, its successor becomes the head and takes over chain_count minus one;
  // a bucket left empty lowers used_buckets_.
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
    // Otherwise target must be in this chain; the head stays, and only its count drops.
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
  node* n = find(key);
  if (n == nullptr) return false;
  // index_remove reads n->mix, so it must run before unlink frees n. The bucket comes from the
  // stored hash, so no digest is computed.
  index_remove(n);
  unlink(n->hash % static_cast<uint32_t>(size_), n);
  return true;
}

bool hash_table::remove_nocase(std::string_view key) {
  node* n = find_nocase(key);
  if (n == nullptr) return false;
  index_remove(n);
  unlink(n->hash % static_cast<uint32_t>(size_), n);
  return true;
}

void hash_table::clear() {
  release_all();
  // size_ and the bucket array stay, so set works right after a clear.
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
  // Refusing non-empty vectors keeps the two lists aligned, so keys_out[i] belongs with
  // values_out[i].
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
  // An occurrence of 0 or 1 both mean the first match.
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
    // Each match counts down. With occurrence 3, the first two matches leave 2 and 1 and the walk
    // goes on; the third reaches 0, and its key is taken.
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
        // npos means the value consists only of trimmed characters, so all of it is erased.
        v.erase(last == std::string::npos ? 0 : last + 1);
      }
      // find_first_not_of gives npos for a value made only of trimmed characters, and min turns
      // that into the full length. Modes other than 0, 1 and 2 change nothing.
      if (mode == 0 || mode == 1) v.erase(0, std::min(v.find_first_not_of(set), v.size()));
    }
  }
}

int hash_table::growth_decision() const {
  // Tables with fewer than 200 buckets never resize through this decision.
  if (size_ < kMinGrowableSize || table_.empty() || size_ < 1) return 0;
  // While fewer than half the buckets are in use, there is no resize. With 300 buckets and 200
  // used, 300 < 400, so the mean decides: 600 nodes give 3.0 > 2.5, so the table grows.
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
    // Shrinking halves the size but goes no lower than growth_step_. Growing adds growth_step_, or
    // doubles the size when the step is below 1. A table without buckets gets the requested size,
    // or 250.
    new_size = std::max<int64_t>(growth_step_, size_ / 2);
  } else if (!table_.empty()) {
    new_size = growth_step_ < 1 ? int64_t{size_} * 2 : int64_t{size_} + growth_step_;
  } else {
    new_size = requested < 1 ? kDefaultSize : requested;
  }
  // A size out of range, or a failed allocation, leaves the table as it was.
  if (new_size < 1 || new_size > kMaxSize) return;
  bucket_array fresh;
  try {
    fresh.resize(static_cast<size_t>(new_size));
  } catch (const std::bad_alloc&) {
    return;
  }
  // Nodes move by their unique_ptr and are not copied, so their addresses stay the same and the
  // key index stays valid without a rebuild.
  bucket_array old = std::exchange(table_, std::move(fresh));
  size_ = static_cast<int32_t>(new_size);
  max_depth_ = 0;
  bucket_count_ = 0;
  for (auto& head : old) {
    while (head) {
      std::unique_ptr<node> n = std::move(head);
      head = std::move(n->next);
      // The stored hash places each node, so no digest is recomputed; chain order can come out
      // different from before.
      const uint32_t b = n->hash % static_cast<uint32_t>(size_);
      max_depth_ = std::max(max_depth_, link_node(table_, b, std::move(n)));
      ++bucket_count_;
    }
  }
}

void hash_table::statistics(const hash_table_output& out) const {
  int32_t used = 0;
  // slots[0] counts empty buckets, slots[1] to slots[9] count buckets with exactly that many
  // entries, and slots[10] counts those with 10 or more.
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
      // For the last row, the entries in buckets of 10 or more are whatever remains of total after
      // the rows before it.
      shown = total - products;
    }
    emitf(out, "(Total: %" PRId32 ")\n", static_cast<int32_t>(shown));
  }
  // The mean is taken over used buckets only, so empty buckets do not lower it.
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
  // A limit of 0 or less, or one beyond size_, walks every bucket.
  const int32_t n = (limit > 0 && limit < size_) ? limit : size_;
  int32_t found = 0;
  for (int32_t b = 0; b < n; ++b) {
    // The waiting key is polled, and consumed, once per bucket. Escape ends the walk, and the
    // closing report is still written.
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
        // Quiet mode prints at most 30 characters of the key and 40 of the value, and shows an
        // absent value as empty.
        emitf(out, "%.30s %.40s\n", e->key.c_str(), value != nullptr ? value : "");
        continue;
      }
      emitf(out, "   %" PRId32 ": 0x%x key:'%s' => '", number, address_of(out, e),
            e->key.c_str());
      if (is_binary_) {
        // A binary table shows the address of the value as a number instead of its text; an absent
        // value shows 0.
        emitf(out, "%" PRId32 "\n", static_cast<int32_t>(address_of(out, value)));
        continue;
      }
      // Values longer than 20 characters get "..." after at most 30 of their characters; an absent
      // value shows [null].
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
    // Found is the number of non-empty buckets walked, shown as a percentage of size_.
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
  // A limit of 0 or less prints no bucket heads.
  const int32_t n = std::min(size_, limit);
  for (int32_t i = 0; i < n; ++i) {
    const node* head = table_[static_cast<size_t>(i)].get();
    emitf(out, "root node: %" PRId32 "->0x%x '%.40s'\n", i, address_of(out, head),
          head != nullptr ? head->key.c_str() : "");
  }
}
