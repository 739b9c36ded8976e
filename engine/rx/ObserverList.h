#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {

// The shared heart of every reactive source: a reference-counted list of observers. Subscriptions and
// observables hold a reference, so a subscription may outlive its source and still be disposed safely.
// Single-threaded: the count is not atomic.
class ObserverListBase {
 public:
  ObserverListBase() = default;
  ObserverListBase(const ObserverListBase&) = delete;
  ObserverListBase& operator=(const ObserverListBase&) = delete;

  void AddRef() { ++refs_; }
  void Release() {
    if (--refs_ == 0) delete this;
  }
  // Ends one observer; unknown or already removed ids are ignored. Safe inside a notification.
  virtual void Remove(uint64_t id) = 0;

 protected:
  virtual ~ObserverListBase() = default;

 private:
  uint32_t refs_ = 0;
};

// An owning handle to a reference-counted list (or anything derived from ObserverListBase).
template <class T>
class ListPtr {
 public:
  ListPtr() = default;
  explicit ListPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ListPtr(const ListPtr& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  ListPtr(ListPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ListPtr& operator=(ListPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ListPtr() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// Observers of values of type T, called in subscription order.
//
// Re-entrancy rules: while a notification runs (at any depth), observers added join the main list
// after the outermost notification ends (an event round does not call them), removed observers are
// only marked and skipped, and closing the list stops every running round. The vector that holds the
// running callbacks is therefore never reallocated or shrunk while one of them executes (observers
// added meanwhile are held one allocation each, so they do not move either).
//
// Values that have a latest state (reactive properties) use NotifyLatest: each change has a version,
// every observer is called at most once per version and never with an older one than it has seen, so
// a change made inside a notification reaches everyone (those added meanwhile too) and the rest of the
// outer round skips the observers that already have the newer value.
template <class T>
class ObserverList : public ObserverListBase {
 public:
  using Next = std::function<void(const T&)>;
  using Done = std::function<void()>;

  bool Closed() const { return closed_; }
  bool HasObservers() const {
    for (const Entry& e : entries_) {
      if (e.active) return true;
    }
    for (const auto& e : pending_) {
      if (e->active) return true;
    }
    return false;
  }

  // The id of the new observer; 0 (nothing added) once the list is closed.
  uint64_t Add(Next next, Done done) {
    return AddMadeWithId([&next](uint64_t) { return std::move(next); }, std::move(done));
  }
  // Add() for an observer that removes itself: `make(id)` builds it knowing its id, so it can hold
  // everything it needs by value (one allocation for a per-frame observer to read, not two).
  template <class MakeNext>
  uint64_t AddMadeWithId(MakeNext&& make, Done done) {
    if (closed_) return 0;
    const uint64_t id = nextId_++;
    Entry entry{id, Next(make(id)), std::move(done), true, version_};
    if (depth_ > 0) {
      pending_.push_back(std::make_unique<Entry>(std::move(entry)));
    } else {
      entries_.push_back(std::move(entry));
    }
    return id;
  }

  // For a value with a latest state: adds the observer and calls it at once with `current` (which
  // lives in the list's owner), then on every later change, including changes made during that first
  // call. Returns the id, or 0 when the list is or became closed (the completion has then run).
  uint64_t AddAndSendCurrent(Next next, Done done, const T& current) {
    if (closed_) {
      if (done) done();
      return 0;
    }
    const bool inRound = depth_ > 0;
    const uint64_t id = Add(std::move(next), std::move(done));
    Entry* const e = inRound ? pending_.back().get() : &entries_.back();
    // The round keeps the entry in place while it runs (anything added meanwhile is held aside).
    Round round(*this);
    try {
      e->next(current);
    } catch (...) {
      Remove(id);
      throw;
    }
    return closed_ ? 0 : id;
  }

  void Remove(uint64_t id) override {
    if (id == 0) return;
    if (depth_ > 0) {
      if (Entry* e = Find(id)) {
        e->active = false;
        dirty_ = true;
      }
      return;
    }
    // Ids only grow and the list keeps their order (observers added during a round join at its end),
    // so a long list is searched by halving.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const Entry& e, uint64_t key) { return e.id < key; });
    if (it == entries_.end() || it->id != id || !it->active) return;
    if (it + 1 == entries_.end()) {
      // Move out first: the callback's destructor may re-enter this list.
      Entry dead = std::move(*it);
      entries_.pop_back();
      return;
    }
    // A long list (one frame's watches) loses a few entries a frame: erasing would move every later
    // entry each time, so the entry stays as an empty mark until enough marks gather. The callbacks
    // still end here, as if erased; the destructors may re-enter this list.
    Next next = std::move(it->next);
    Done done = std::move(it->done);
    it->next = nullptr;
    it->done = nullptr;
    it->active = false;
    ++marks_;
    if (marks_ * 4 > entries_.size()) DropMarks();
  }

  // An event: every observer of the main list, in order.
  void Notify(const T& value) {
    if (closed_ || entries_.empty()) return;
    Round round(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && !stopped_; ++i) {
      Entry& e = entries_[i];
      if (e.active) e.next(value);
    }
  }

  // A new latest value (`value` lives in the list's owner, so a nested change updates it): every
  // observer that has not seen this change or a newer one, those added during a notification included.
  void NotifyLatest(const T& value) {
    if (closed_) return;
    const uint64_t version = ++version_;
    if (entries_.empty() && pending_.empty()) return;
    Round round(*this);
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && !stopped_; ++i) Deliver(entries_[i], value, version);
    // Index loop: observers added by these calls join the walk (and have seen this version already).
    for (size_t i = 0; i < pending_.size() && !stopped_; ++i) Deliver(*pending_[i], value, version);
  }

  // Closes the list: with `complete`, every observer's completion runs first (in order); then every
  // observer is dropped. Further Adds are refused.
  void Close(bool complete) {
    if (closed_) return;
    closed_ = true;
    Round round(*this);
    if (complete) {
      for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.active && e.done) e.done();
      }
      for (size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = *pending_[i];
        if (e.active && e.done) e.done();
      }
    }
    for (Entry& e : entries_) e.active = false;
    for (auto& e : pending_) e->active = false;
    dirty_ = true;
    stopped_ = true;
  }

 private:
  struct Entry {
    uint64_t id;
    Next next;
    Done done;
    bool active;
    uint64_t seen;  // the newest version this observer was called with (or had when it was added)
  };

  static void Deliver(Entry& e, const T& value, uint64_t version) {
    if (!e.active || e.seen >= version) return;
    e.seen = version;
    e.next(value);
  }

  // Keeps the list alive and counts the notification depth; the outermost round tidies up.
  class Round {
   public:
    explicit Round(ObserverList& list) : list_(list) {
      list_.AddRef();
      ++list_.depth_;
    }
    ~Round() {
      if (--list_.depth_ == 0) list_.Tidy();
      list_.Release();  // may delete the list: nothing touches it afterwards
    }

   private:
    ObserverList& list_;
  };

  Entry* Find(uint64_t id) {
    for (Entry& e : entries_) {
      if (e.id == id) return &e;
    }
    for (auto& e : pending_) {
      if (e->id == id) return e.get();
    }
    return nullptr;
  }

  void Tidy() {
    stopped_ = false;
    if (!dirty_ && pending_.empty()) return;
    const bool removedInRound = std::exchange(dirty_, false);
    // The callbacks of the observers removed or closed during the round end last, once the list is
    // consistent again, in list order; their entries become marks.
    std::vector<Entry> dead;
    for (Entry& e : entries_) {
      if (!removedInRound) break;
      if (e.active || (!e.next && !e.done)) continue;
      dead.push_back(Entry{e.id, std::move(e.next), std::move(e.done), false, e.seen});
      e.next = nullptr;
      e.done = nullptr;
      ++marks_;
    }
    for (auto& e : pending_) {
      if (e->active) {
        entries_.push_back(std::move(*e));
      } else {
        dead.push_back(std::move(*e));
      }
    }
    pending_.clear();
    if (marks_ * 4 > entries_.size()) DropMarks();
  }

  // Closes the gaps left by removed observers, keeping the order of the rest.
  void DropMarks() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].active) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    entries_.resize(kept);
    marks_ = 0;
  }

  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Entry>> pending_;
  // Entries of removed observers still in entries_ (inactive, callbacks already gone).
  size_t marks_ = 0;
  uint64_t nextId_ = 1;
  uint64_t version_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
  bool stopped_ = false;
  bool closed_ = false;
};

}  // namespace engine::detail
