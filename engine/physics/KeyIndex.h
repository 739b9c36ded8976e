#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Open addressing from 64-bit keys to indices into an array of the caller's, which keeps the keys: a
// lookup reads one array of slots and the keys it meets there. Slots hold index + 1 (0: empty); the
// caller keeps the table at least twice as large as the indices in it. Internal to engine/physics.
class KeyIndex {
 public:
  size_t slotCount() const { return slots_.size(); }
  // Empties the table and gives it `slots` slots (a power of two).
  void Reset(size_t slots) {
    slots_.assign(slots, 0u);
    shift_ = 64 - std::countr_zero(slots);
  }
  void Insert(uint64_t key, uint32_t index) {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(key);
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = index + 1;
  }
  // The index of `key`, or -1; `keyAt(index)` is the key the caller keeps for an index.
  template <class KeyAt>
  int32_t Find(uint64_t key, KeyAt&& keyAt) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      const uint32_t slot = slots_[i];
      if (slot == 0) return -1;
      if (keyAt(slot - 1) == key) return static_cast<int32_t>(slot - 1);
    }
  }
  // Takes out `index`, which is in the table under `key`, shifting back the entries probed past it so
  // that no search stops early at the gap.
  template <class KeyAt>
  void Erase(uint64_t key, uint32_t index, KeyAt&& keyAt) {
    const size_t mask = slots_.size() - 1;
    size_t gap = Home(key);
    while (slots_[gap] != index + 1) gap = (gap + 1) & mask;
    for (size_t i = (gap + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
      const size_t home = Home(keyAt(slots_[i] - 1));
      // The entry may fill the gap when its home is not in (gap, i] (cyclically).
      const bool homeBetween = gap <= i ? (home > gap && home <= i) : (home > gap || home <= i);
      if (!homeBetween) {
        slots_[gap] = slots_[i];
        gap = i;
      }
    }
    slots_[gap] = 0;
  }

 private:
  // Fibonacci hashing: the top bits of the key times 2^64 / phi.
  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

  std::vector<uint32_t> slots_;
  int shift_ = 64;
};

}  // namespace engine
