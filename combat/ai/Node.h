#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// A behaviour-tree node. A tick walks down from the root; every node answers success (true) or
// failure (false), with no "running" answer and no memory between ticks in the composites.
class Node {
 public:
  virtual ~Node() = default;
  virtual bool Execute() = 0;

  // Nodes come from the open NodePack when there is one (see there), else from the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* node, std::size_t size) noexcept;
};

// While a pack is open on a thread, the nodes and child lists made there are carved one after
// another from shared blocks, so that a tree built in one go lies on a few adjacent cache lines
// rather than wherever the heap had room. A tick walks from the root through a chain of pointers,
// and with hundreds of actors ticking in turn each tree is cold when its turn comes: scattered, every
// node is a wait of its own. A block is freed with the last node or list made in it, so nodes may
// outlive the pack and be destroyed in any order.
class NodePack {
 public:
  NodePack();
  ~NodePack();
  NodePack(const NodePack&) = delete;
  NodePack& operator=(const NodePack&) = delete;

  // Asks for the lines of a tree built in a pack ahead of a walk from its root `root` (made by new),
  // so that the walk's loads overlap instead of following one another; nothing for a root made
  // outside a pack.
  static void Prefetch(const Node& root);

  // The storage behind Node's allocation and the child lists'.
  static void* Allocate(std::size_t bytes);
  static void Free(void* storage) noexcept;
};

// Keeps a composite's child list in the open pack, beside its nodes.
template <class T>
struct NodePackAllocator {
  using value_type = T;
  NodePackAllocator() = default;
  template <class U>
  NodePackAllocator(const NodePackAllocator<U>& /*other*/) {}
  T* allocate(std::size_t n) { return static_cast<T*>(NodePack::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t /*n*/) noexcept { NodePack::Free(p); }
  template <class U>
  bool operator==(const NodePackAllocator<U>& /*other*/) const {
    return true;
  }
};

using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr, NodePackAllocator<NodePtr>>;

// A child list from any number of nodes, in order (an initializer list cannot move unique pointers).
template <class... Nodes>
NodeList MakeNodes(Nodes&&... nodes) {
  NodeList list;
  list.reserve(sizeof...(nodes));
  (list.push_back(std::forward<Nodes>(nodes)), ...);
  return list;
}
