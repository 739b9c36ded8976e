#pragma once

namespace engine::detail {

// A node that links itself into at most one IntrusiveList. Waiters live in coroutine frames, so queueing
// them this way costs no allocation and unlinking (on cancel or destroy) is O(1).
struct ListNode {
  ListNode* prev = nullptr;
  ListNode* next = nullptr;

  bool Linked() const { return next != nullptr; }
  void Unlink() {
    if (!next) return;
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
  }
};

// Circular doubly linked list with a sentinel. Not copyable or movable: nodes point at the sentinel.
class IntrusiveList {
 public:
  IntrusiveList() { head_.prev = head_.next = &head_; }
  IntrusiveList(const IntrusiveList&) = delete;
  IntrusiveList& operator=(const IntrusiveList&) = delete;
  ~IntrusiveList() { Clear(); }

  bool Empty() const { return head_.next == &head_; }
  ListNode* Front() const { return Empty() ? nullptr : head_.next; }
  void PushBack(ListNode& node) {
    node.prev = head_.prev;
    node.next = &head_;
    head_.prev->next = &node;
    head_.prev = &node;
  }
  ListNode* PopFront() {
    if (Empty()) return nullptr;
    ListNode* const node = head_.next;
    node->Unlink();
    return node;
  }
  // Moves every node of `other` to the back of this list.
  void SpliceBack(IntrusiveList& other) {
    if (other.Empty()) return;
    ListNode* const first = other.head_.next;
    ListNode* const last = other.head_.prev;
    first->prev = head_.prev;
    head_.prev->next = first;
    last->next = &head_;
    head_.prev = last;
    other.head_.prev = other.head_.next = &other.head_;
  }
  // Unlinks every node without touching what they belong to.
  void Clear() {
    while (PopFront()) {
    }
  }
  template <class Fn>
  void ForEach(Fn&& fn) {
    for (ListNode* n = head_.next; n != &head_;) {
      ListNode* const next = n->next;
      fn(*n);
      n = next;
    }
  }

 private:
  ListNode head_;
};

}  // namespace engine::detail
