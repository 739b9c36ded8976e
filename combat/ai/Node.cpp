#include "combat/ai/Node.h"

#include <atomic>
#include <new>

#include "engine/core/Prefetch.h"

namespace {

// A block of a pack: its header, then the pieces one after another.
struct alignas(std::max_align_t) Block {
  // Live pieces, plus one while the pack that fills the block is open.
  std::atomic<std::size_t> holders{1};
  std::size_t used = 0;  // bytes handed out after the header
};
// Every piece starts with the block it came from (null for one from the heap), padded so that what
// follows keeps the heap's alignment.
struct alignas(std::max_align_t) Piece {
  Block* block;
};

// A monster's whole tree fits in one block; a larger tree goes on in a new one.
constexpr std::size_t kBlockBytes = 4096;
constexpr std::size_t kBlockRoom = kBlockBytes - sizeof(Block);

struct OpenPack {
  int depth = 0;           // packs open on this thread (an inner one fills the outer one's blocks)
  Block* block = nullptr;  // made at the first piece, so a pack that makes no node costs nothing
};
thread_local OpenPack t_pack;

constexpr std::size_t Rounded(std::size_t bytes) {
  constexpr std::size_t align = alignof(std::max_align_t);
  return (bytes + align - 1) / align * align;
}

char* Room(Block* block) {
  return reinterpret_cast<char*>(block) + sizeof(Block);
}

void Release(Block* block) {
  if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~Block();
  ::operator delete(block);
}

}  // namespace

void* Node::operator new(std::size_t size) {
  return NodePack::Allocate(size);
}

void Node::operator delete(void* node, std::size_t /*size*/) noexcept {
  NodePack::Free(node);
}

NodePack::NodePack() {
  ++t_pack.depth;
}

NodePack::~NodePack() {
  OpenPack& pack = t_pack;
  if (--pack.depth > 0 || pack.block == nullptr) return;
  Release(pack.block);
  pack.block = nullptr;
}

void* NodePack::Allocate(std::size_t bytes) {
  const std::size_t size = Rounded(sizeof(Piece) + bytes);
  OpenPack& pack = t_pack;
  char* at = nullptr;
  Block* from = nullptr;
  if (pack.depth > 0 && size <= kBlockRoom) {
    if (pack.block != nullptr && pack.block->used + size > kBlockRoom) {
      Release(pack.block);
      pack.block = nullptr;
    }
    if (pack.block == nullptr) pack.block = new (::operator new(kBlockBytes)) Block;
    from = pack.block;
    at = Room(from) + from->used;
    from->used += size;
    from->holders.fetch_add(1, std::memory_order_relaxed);
  } else {
    at = static_cast<char*>(::operator new(size));
  }
  new (at) Piece{from};
  return at + sizeof(Piece);
}

void NodePack::Free(void* storage) noexcept {
  if (storage == nullptr) return;
  auto* piece = reinterpret_cast<Piece*>(static_cast<char*>(storage) - sizeof(Piece));
  Block* const from = piece->block;
  if (from == nullptr) {
    ::operator delete(piece);
    return;
  }
  Release(from);
}

void NodePack::Prefetch(const Node& root) {
  // The piece begins at the whole object, which is not where a base sits in every class.
  const auto* start = static_cast<const char*>(dynamic_cast<const void*>(&root));
  const Block* from = reinterpret_cast<const Piece*>(start - sizeof(Piece))->block;
  if (from == nullptr) return;
  // A tree's root is made last, after everything below it: the block's bytes up to the root's own
  // hold the tree, found without waiting for the block's header.
  const auto* first = reinterpret_cast<const char*>(from);
  engine::PrefetchBytes(first, static_cast<std::size_t>(start - first) + sizeof(Piece));
}
