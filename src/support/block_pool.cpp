// BlockPool: the per-thread list of released blocks.
#include "support/block_pool.hpp"

namespace {
constexpr std::size_t kKept = 512;
struct FreeList {
  std::size_t size = 0;  // the size of the blocks kept (the first size asked for)
  std::size_t count = 0;
  bool closed = false;  // the thread is ending: blocks go straight back to the heap
  void* blocks[kKept];
  ~FreeList() {
    while (count > 0) ::operator delete(blocks[--count]);
    closed = true;
  }
};
thread_local FreeList g_list;
}  // namespace

namespace block_pool {

void* take(std::size_t size) {
  FreeList& l = g_list;
  if (l.size == 0) l.size = size;
  if (size == l.size && l.count > 0) return l.blocks[--l.count];
  return ::operator new(size);
}

void give(void* block, std::size_t size) noexcept {
  FreeList& l = g_list;
  if (size == l.size && l.count < kKept && !l.closed) {
    l.blocks[l.count++] = block;
    return;
  }
  ::operator delete(block);
}

}  // namespace block_pool
