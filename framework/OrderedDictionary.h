#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Tamborel {

// A dictionary that enumerates its pairs in insertion order. This is the dictionary the game uses
// wherever an order can be seen (iteration, "the first row in the table's order", JSON output).
// Replacing the value of an existing key keeps its place; erasing a key and adding it again moves it
// to the end. Look-ups are hashed; iterators stay valid until their own pair is erased.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedDictionary {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedDictionary() = default;
  OrderedDictionary(std::initializer_list<value_type> pairs) {
    for (const value_type& pair : pairs) insert_or_assign(pair.first, pair.second);
  }
  OrderedDictionary(const OrderedDictionary& other) : entries_(other.entries_) { Reindex(); }
  OrderedDictionary(OrderedDictionary&& other) noexcept = default;
  OrderedDictionary& operator=(const OrderedDictionary& other) {
    // The stored pairs have const keys, so a copy is built whole and then moved in.
    if (this != &other) *this = OrderedDictionary(other);
    return *this;
  }
  OrderedDictionary& operator=(OrderedDictionary&& other) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  size_type size() const { return entries_.size(); }
  // The count as the game's collections report it.
  int Count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  iterator find(const K& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : found->second;
  }
  const_iterator find(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : const_iterator(found->second);
  }
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }
  bool ContainsKey(const K& key) const { return contains(key); }

  // The value of the key, or nullptr when the key is absent.
  V* TryGet(const K& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const V* TryGet(const K& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }

  V& at(const K& key) {
    V* value = TryGet(key);
    if (value == nullptr) throw std::out_of_range("OrderedDictionary::at: key not found");
    return *value;
  }
  const V& at(const K& key) const {
    const V* value = TryGet(key);
    if (value == nullptr) throw std::out_of_range("OrderedDictionary::at: key not found");
    return *value;
  }

  // A missing key is appended with a default value.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Appends the pair unless the key is present; the existing value is then left alone.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    if (const auto found = index_.find(key); found != index_.end()) return {found->second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    const iterator added = std::prev(entries_.end());
    index_.emplace(std::cref(added->first), added);
    return {added, true};
  }
  std::pair<iterator, bool> insert(const value_type& pair) { return try_emplace(pair.first, pair.second); }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto [it, added] = try_emplace(key, std::forward<M>(value));
    if (!added) it->second = std::forward<M>(value);
    return {it, added};
  }
  // Adds a new key; false (and no change) when the key is already present.
  bool TryAdd(const K& key, V value) { return try_emplace(key, std::move(value)).second; }

  size_type erase(const K& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return 0;
    const iterator entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return 1;
  }
  iterator erase(const_iterator position) {
    index_.erase(position->first);
    return entries_.erase(position);
  }

  bool operator==(const OrderedDictionary& other) const { return entries_ == other.entries_; }

 private:
  // The index refers to the keys held in the list nodes, so each key is stored once.
  struct RefHash {
    using is_transparent = void;
    size_t operator()(const K& key) const { return Hash{}(key); }
  };
  struct RefEqual {
    using is_transparent = void;
    bool operator()(const K& a, const K& b) const { return KeyEqual{}(a, b); }
  };

  void Reindex() {
    index_.clear();
    for (iterator it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(std::cref(it->first), it);
  }

  std::list<value_type> entries_;
  std::unordered_map<std::reference_wrapper<const K>, iterator, RefHash, RefEqual> index_;
};

}  // namespace Tamborel
