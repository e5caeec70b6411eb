// The script address space: the registry of live blocks behind the addresses that
// scripts see, and the checked reads and writes through them.
#include "values/address_space.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstring>

#include "lang/number.hpp"

namespace {

constexpr size_t kAlign = 16;
// A gap kept between two blocks, so that no address just past a block's end belongs
// to the next one.
constexpr size_t kGap = 16;
// Hand-outs of text and record addresses between two sweeps of the blocks whose
// variables are gone.
constexpr size_t kSweepEvery = 4096;

size_t round_up(size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

}  // namespace

AddressSpace& AddressSpace::get() {
  // Never destroyed: variables released at exit still find it.
  static AddressSpace* space = new AddressSpace;
  return *space;
}

// The start of a free range of `size` bytes (a multiple of 16): the top of the
// space while it lasts, then the first gap large enough. 0 when there is none.
uint32_t AddressSpace::take_range(size_t size) {
  const uint64_t need = static_cast<uint64_t>(size) + kGap;
  if (static_cast<uint64_t>(next_) + need <= kLimit) {
    const uint32_t at = next_;
    next_ = static_cast<uint32_t>(next_ + need);
    return at;
  }
  sweep();
  uint64_t from = kFirst;
  for (const auto& [start, b] : blocks_) {
    if (start >= from + need) return static_cast<uint32_t>(from);
    from = static_cast<uint64_t>(start) + b.reserved + kGap;
  }
  if (from + need <= kLimit) return static_cast<uint32_t>(from);
  return 0;
}

uint32_t AddressSpace::add(BlockKind kind, size_t reserve, Block&& b) {
  const uint32_t at = take_range(round_up(std::max<size_t>(reserve, 1)));
  if (at == 0) return 0;
  b.kind = kind;
  b.reserved = static_cast<uint32_t>(round_up(std::max<size_t>(reserve, 1)));
  blocks_.emplace(at, std::move(b));
  return at;
}

uint32_t AddressSpace::allocate(BlockKind kind, size_t size) {
  if (size == 0 || size > kMaxBlock || (kind != BlockKind::Struct && kind != BlockKind::Heap)) return 0;
  Block b{kind, 0, {}, {}};
  b.bytes.assign(size, 0);
  return add(kind, size, std::move(b));
}

bool AddressSpace::release(uint64_t address, BlockKind kind) {
  if (address > UINT32_MAX) return false;
  auto it = blocks_.find(static_cast<uint32_t>(address));
  if (it == blocks_.end() || it->second.kind != kind) return false;
  blocks_.erase(it);
  return true;
}

// Drops the Text and Record blocks whose variables are gone.
void AddressSpace::sweep() {
  handed_since_sweep_ = 0;
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    const bool by_var = it->second.kind == BlockKind::Text || it->second.kind == BlockKind::Record;
    if (by_var && it->second.var.expired())
      it = blocks_.erase(it);
    else
      ++it;
  }
}

uint32_t AddressSpace::text_address(const std::shared_ptr<Var>& v) {
  if (!v) return 0;
  if (v->text_address != 0) {
    auto it = blocks_.find(v->text_address);
    if (it != blocks_.end() && it->second.kind == BlockKind::Text && it->second.var.lock() == v)
      return v->text_address;
  }
  if (++handed_since_sweep_ >= kSweepEvery) sweep();
  // Room for the text to grow to twice its length (256 bytes at least); bytes past
  // the room are outside the block.
  const size_t reserve = std::max<size_t>(v->value().size() * 2, 256);
  if (reserve > kMaxBlock) return 0;
  Block b{BlockKind::Text, 0, {}, v};
  v->text_address = add(BlockKind::Text, reserve, std::move(b));
  return v->text_address;
}

uint32_t AddressSpace::record_address(const std::shared_ptr<Var>& v) {
  if (!v) return 0;
  if (v->address != 0) {
    auto it = blocks_.find(v->address);
    if (it != blocks_.end() && it->second.kind == BlockKind::Record && it->second.var.lock() == v)
      return v->address;
  }
  if (++handed_since_sweep_ >= kSweepEvery) sweep();
  Block b{BlockKind::Record, 0, {}, v};
  v->address = add(BlockKind::Record, kAlign, std::move(b));
  return v->address;
}

std::shared_ptr<Var> AddressSpace::record_at(uint64_t address) {
  if (address > UINT32_MAX) return nullptr;
  auto it = blocks_.find(static_cast<uint32_t>(address));
  if (it == blocks_.end() || it->second.kind != BlockKind::Record) return nullptr;
  auto v = it->second.var.lock();
  if (!v) blocks_.erase(it);
  return v;
}

// Finds the live block holding `address` and the bytes left in it from there.
bool AddressSpace::locate(uint64_t address, Place& out) {
  if (address == 0 || address > UINT32_MAX) return false;
  auto it = blocks_.upper_bound(static_cast<uint32_t>(address));
  if (it == blocks_.begin()) return false;
  --it;
  Block& b = it->second;
  const size_t offset = static_cast<size_t>(address - it->first);
  if (offset >= b.reserved) return false;
  size_t size = 0;
  switch (b.kind) {
    case BlockKind::Struct:
    case BlockKind::Heap:
      size = b.bytes.size();
      break;
    case BlockKind::Text: {
      out.var = b.var.lock();
      if (!out.var) {
        blocks_.erase(it);
        return false;
      }
      size = std::min<size_t>(out.var->value().size(), b.reserved);
      break;
    }
    case BlockKind::Record:
      return false;  // no bytes to read or write
  }
  if (offset >= size) return false;
  out.block = &b;
  out.offset = offset;
  out.live = size - offset;
  return true;
}

bool AddressSpace::read(uint64_t address, size_t n, std::string& out) {
  Place p;
  if (n == 0 || !locate(address, p) || n > p.live) return false;
  if (p.var)
    out.assign(p.var->value(), p.offset, n);
  else
    out.assign(reinterpret_cast<const char*>(p.block->bytes.data() + p.offset), n);
  return true;
}

bool AddressSpace::write(uint64_t address, const void* bytes, size_t n) {
  Place p;
  if (n == 0 || !locate(address, p) || n > p.live) return false;
  // The bytes may come from this very block: they are copied before the text changes.
  const std::string copy(static_cast<const char*>(bytes), n);
  if (p.var)
    orvel_var_edit(p.var.get(), [&](std::string& s) { std::memcpy(s.data() + p.offset, copy.data(), n); });
  else
    std::memcpy(p.block->bytes.data() + p.offset, copy.data(), n);
  return true;
}

bool AddressSpace::fill(uint64_t address, unsigned char c, size_t n) {
  Place p;
  if (n == 0 || !locate(address, p) || n > p.live) return false;
  if (p.var)
    orvel_var_edit(p.var.get(), [&](std::string& s) { std::memset(s.data() + p.offset, c, n); });
  else
    std::memset(p.block->bytes.data() + p.offset, c, n);
  return true;
}

bool AddressSpace::read_text(uint64_t address, size_t max, std::string& out) {
  Place p;
  if (!locate(address, p)) return false;
  size_t n = max > 0 ? std::min(max, p.live) : p.live;
  const char* from = p.var ? p.var->value().data() + p.offset
                           : reinterpret_cast<const char*>(p.block->bytes.data() + p.offset);
  const void* nul = std::memchr(from, 0, n);
  if (nul) n = static_cast<size_t>(static_cast<const char*>(nul) - from);
  out.assign(from, n);
  return true;
}

size_t AddressSpace::block_count() {
  sweep();
  return blocks_.size();
}

bool AddressSpace::is_block_start(uint64_t address, BlockKind kind) {
  if (address > UINT32_MAX) return false;
  auto it = blocks_.find(static_cast<uint32_t>(address));
  return it != blocks_.end() && it->second.kind == kind;
}

StructLayout::~StructLayout() { release_block(); }

void StructLayout::release_block() {
  if (block != 0) AddressSpace::get().release(block, BlockKind::Struct);
  block = 0;
}

StructLayout* struct_layout(const Var* v) {
  if (!v || v->type != VT_STRUCT || !v->list) return nullptr;
  return static_cast<StructLayout*>(v->list.get());
}

int64_t read_address(const char* word) { return read_int64_decimal(word); }

ReturnCode report_bad_access(Interp* i, const char* cmd, uint64_t address) {
  orvelReport(i, "%s: Invalid memory access at %" PRIu64 "\n", cmd, address);
  return ORVEL_ERROR;
}
