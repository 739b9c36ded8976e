#pragma once
// An allocator that hands a container storage kept inside its owner while that storage is free and the
// request fits, and the heap otherwise, so a short list is read without following a pointer to a
// heap block. The owner must not move while the container lives (the slots are named by address), and
// the slots must outlive the container's storage (declare them before it).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

template <class T, size_t N>
struct InlineSlots {
  alignas(T) unsigned char bytes[N * sizeof(T)];
  bool inUse = false;
};

template <class T, size_t N>
class InlineFirst {
 public:
  using value_type = T;
  template <class U>
  struct rebind {
    static_assert(std::is_same_v<U, T>, "InlineFirst holds entries of its own type only");
    using other = InlineFirst;
  };
  explicit InlineFirst(InlineSlots<T, N>* slots) noexcept : slots_(slots) {}
  T* allocate(size_t n) {
    if (n <= N && !slots_->inUse) {
      slots_->inUse = true;
      return reinterpret_cast<T*>(slots_->bytes);
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (static_cast<void*>(p) == slots_->bytes) {
      slots_->inUse = false;
      return;
    }
    std::allocator<T>().deallocate(p, n);
  }
  friend bool operator==(const InlineFirst& a, const InlineFirst& b) { return a.slots_ == b.slots_; }

 private:
  InlineSlots<T, N>* slots_;
};

namespace detail {
template <class T, size_t N>
struct InlineSlotsFirst {
  InlineSlots<T, N> inlineSlots;
};
}  // namespace detail

// A vector whose first N entries live inside it. A copy (a move too) copies the entries into the new
// vector's own slots, since slots cannot change hands; swapping two of them is not allowed.
template <class T, size_t N>
class InlineFirstVector : private detail::InlineSlotsFirst<T, N>, public std::vector<T, InlineFirst<T, N>> {
  using List = std::vector<T, InlineFirst<T, N>>;

 public:
  InlineFirstVector() : List(InlineFirst<T, N>(&this->inlineSlots)) { List::reserve(N); }
  InlineFirstVector(const InlineFirstVector& other) : InlineFirstVector() {
    List::assign(other.begin(), other.end());
  }
  InlineFirstVector& operator=(const InlineFirstVector& other) {
    if (this != &other) List::assign(other.begin(), other.end());
    return *this;
  }
  ~InlineFirstVector() = default;
  void swap(InlineFirstVector&) = delete;
};

}  // namespace engine
