/*
 * Keeps the typed lines in a vector with the newest at the front, fills the panel from it and
 * converts it to and from JSON.
 */
#ifdef DEV
#include "app/CheatHistory.h"

#include <nlohmann/json.hpp>

#include "app/UIParlin.h"

namespace Parlin {

void CheatHistory::AddHistory(const std::string& history) {
  // Compared with the newest entry only: after A, B a new A is stored again, while a second B is
  // dropped.
  if (IsAddable(history)) histories.insert(histories.begin(), history);
}

void CheatHistory::SetUI() const {
  UIParlin* panel = UIParlin::Instance();
  if (!panel) return;
  for (const std::string& entry : histories) panel->AddTextHistory(entry);
}

std::string CheatHistory::ToJson() const {
  return nlohmann::json{{"histories", histories}}.dump();
}

CheatHistory CheatHistory::FromJson(const std::string& json) {
  CheatHistory history;
  if (json.empty()) return history;
  // With exceptions off, malformed text yields a discarded value, which the object check below
  // turns into an empty history.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("histories") || !doc["histories"].is_array()) return history;
  for (const auto& entry : doc["histories"]) {
    if (entry.is_string()) history.histories.push_back(entry.get<std::string>());
  }
  return history;
}

}  // namespace Parlin
#endif
