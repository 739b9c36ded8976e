#pragma once
#ifdef DEV
#include <string>
#include <vector>

namespace Parlin {

// The typed lines, newest first, kept as {"histories": [...]} under "CheatHistory" in the key-value store.
class CheatHistory {
 public:
  std::vector<std::string> histories;

  int Count() const { return static_cast<int>(histories.size()); }
  const std::string& GetHistory(int index) const { return histories.at(static_cast<size_t>(index)); }
  bool IsAddable(const std::string& history) const {
    return histories.empty() || histories.front() != history;
  }
  void AddHistory(const std::string& history);
  void Clear() { histories.clear(); }
  // Appends every entry, newest first, to the panel's history text (when there is a panel).
  void SetUI() const;

  std::string ToJson() const;
  // An absent, empty or unreadable text gives an empty history.
  static CheatHistory FromJson(const std::string& json);
};

}  // namespace Parlin
#endif
