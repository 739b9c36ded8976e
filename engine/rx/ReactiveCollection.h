#pragma once
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ObserverList.h"

namespace engine {

template <class T>
struct CollectionAddEvent {
  int Index;
  T Value;
};
template <class T>
struct CollectionRemoveEvent {
  int Index;
  T Value;
};
template <class T>
struct CollectionReplaceEvent {
  int Index;
  T OldValue;
  T NewValue;
};

// The read-only view of a reactive collection: its items and its change events. None of the events
// fires at subscription. Order per change: add (or remove) first, then the count; replace has no count
// event; a reset (Clear) is followed by a count event only when something was removed.
template <class T>
class ReadOnlyReactiveCollection {
 public:
  ReadOnlyReactiveCollection(const ReadOnlyReactiveCollection&) = delete;
  ReadOnlyReactiveCollection& operator=(const ReadOnlyReactiveCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // An index outside [0, Count) throws std::out_of_range.
  const T& operator[](int index) const { return items_[Checked(index, items_.size())]; }
  int IndexOf(const T& item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool IsDisposed() const { return disposed_; }
  // Raised by every change of the items (add, remove, replace, clear): a copy of something about the
  // items taken at one count still holds while the count stays.
  uint64_t ChangeCount() const { return changes_; }

  Observable<CollectionAddEvent<T>> ObserveAdd() const {
    return detail::ObservableOf<CollectionAddEvent<T>>(Lazy(add_));
  }
  Observable<CollectionRemoveEvent<T>> ObserveRemove() const {
    return detail::ObservableOf<CollectionRemoveEvent<T>>(Lazy(remove_));
  }
  Observable<CollectionReplaceEvent<T>> ObserveReplace() const {
    return detail::ObservableOf<CollectionReplaceEvent<T>>(Lazy(replace_));
  }
  Observable<Unit> ObserveReset() const { return detail::ObservableOf<Unit>(Lazy(reset_)); }
  // The new count after every change of it.
  Observable<int> ObserveCountChanged() const { return detail::ObservableOf<int>(Lazy(count_)); }

 protected:
  template <class E>
  using List = detail::ListPtr<detail::ObserverList<E>>;

  ReadOnlyReactiveCollection() = default;
  ~ReadOnlyReactiveCollection() = default;

  static size_t Checked(int index, size_t limit) {
    if (index < 0 || static_cast<size_t>(index) >= limit) ThrowOutOfRange(index, limit);
    return static_cast<size_t>(index);
  }
  // Kept out of the callers: building the message made every index check a call of its own.
  [[noreturn]] [[gnu::noinline]] [[gnu::cold]] static void ThrowOutOfRange(int index, size_t limit) {
    throw std::out_of_range("reactive collection index " + std::to_string(index) + " outside 0.." +
                            std::to_string(limit));
  }
  // Event lists are made on first observation: most collections are only watched for a few events.
  template <class E>
  const List<E>& Lazy(List<E>& list) const {
    if (!list) {
      list = List<E>(new detail::ObserverList<E>());
      if (disposed_) list->Close(false);
    }
    return list;
  }
  template <class E>
  static void Send(const List<E>& list, const E& event) {
    if (list) list->Notify(event);
  }
  template <class E>
  static void CloseList(const List<E>& list, bool complete) {
    if (list) list->Close(complete);
  }
  void CloseAll(bool complete) {
    CloseList(add_, complete);
    CloseList(remove_, complete);
    CloseList(replace_, complete);
    CloseList(reset_, complete);
    CloseList(count_, complete);
  }

  std::vector<T> items_;
  uint64_t changes_ = 0;
  bool disposed_ = false;
  mutable List<CollectionAddEvent<T>> add_;
  mutable List<CollectionRemoveEvent<T>> remove_;
  mutable List<CollectionReplaceEvent<T>> replace_;
  mutable List<Unit> reset_;
  mutable List<int> count_;
};

// A list that reports its changes. After Dispose (every event stream completed) it still works as a
// list but reports nothing. Destroying it drops its subscribers silently.
template <class T>
class ReactiveCollection final : public ReadOnlyReactiveCollection<T> {
  using Base = ReadOnlyReactiveCollection<T>;

 public:
  ReactiveCollection() = default;
  ~ReactiveCollection() { this->CloseAll(false); }

  void Add(T item) { Insert(this->Count(), std::move(item)); }
  // `index` may be Count (append).
  void Insert(int index, T item) {
    const size_t at = Base::Checked(index, this->items_.size() + 1);
    this->items_.insert(this->items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    ++this->changes_;
    Base::Send(this->add_, CollectionAddEvent<T>{index, std::move(item)});
    Base::Send(this->count_, this->Count());
  }
  // Removes the first equal item; false when there is none.
  bool Remove(const T& item) {
    const int index = this->IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void RemoveAt(int index) {
    const size_t at = Base::Checked(index, this->items_.size());
    T removed = std::move(this->items_[at]);
    this->items_.erase(this->items_.begin() + static_cast<std::ptrdiff_t>(at));
    ++this->changes_;
    Base::Send(this->remove_, CollectionRemoveEvent<T>{index, std::move(removed)});
    Base::Send(this->count_, this->Count());
  }
  // Replaces the item at `index`.
  void SetItem(int index, T item) {
    const size_t at = Base::Checked(index, this->items_.size());
    T old = std::exchange(this->items_[at], item);
    ++this->changes_;
    Base::Send(this->replace_, CollectionReplaceEvent<T>{index, std::move(old), std::move(item)});
  }
  void Clear() {
    const bool hadItems = !this->items_.empty();
    this->items_.clear();
    ++this->changes_;
    Base::Send(this->reset_, Unit{});
    if (hadItems) Base::Send(this->count_, 0);
  }
  void Dispose() {
    if (this->disposed_) return;
    this->disposed_ = true;
    this->CloseAll(true);
  }

  const ReadOnlyReactiveCollection<T>& AsReadOnly() const { return *this; }
};

}  // namespace engine
