/*
 * Loads the score constants from a JSON file and keeps the result in one shared instance. Instance
 * registers the loader if there is none, then loads the asset; the loader starts from the class
 * defaults and overwrites just the fields the JSON supplies with the expected type. Bonus reads
 * the streak table of the loaded object.
 */
#include "app/ConstValue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/SortingLayer.h"
#include "engine/res/Resources.h"
#include "framework/Util.h"

ConstValue::ConstValue() : CharacterSortingLayer(engine::SortingLayer::NameToID("Character")) {}

std::shared_ptr<ConstValue>& ConstValue::_instance() {
  static std::shared_ptr<ConstValue> instance;
  return instance;
}

// Drops the shared reference, so the next Instance call loads again; raw pointers handed out
// before do not keep the object alive.
void ConstValue::ResetInstance() {
  _instance() = nullptr;
}

void ConstValue::RegisterLoader() {
  engine::Resources::RegisterLoader<ConstValue>([](const engine::ResourceRequest& request) {
    const auto found = request.FindFile({".json"});
    if (!found) return engine::LoadResult<ConstValue>::Fail(request.NotFoundMessage({".json"}));
    const std::filesystem::path path = *found;
    std::ifstream in(path);
    if (!in) return engine::LoadResult<ConstValue>::Fail(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) return engine::LoadResult<ConstValue>::Fail(path.string() + ": not a JSON object");
    auto value = std::make_shared<ConstValue>();
    const auto readInt = [&](const char* key, int32_t& out) {
      // A missing key or a value such as 5.0 or "5" leaves the default in place.
      if (doc.contains(key) && doc[key].is_number_integer()) out = doc[key].get<int32_t>();
    };
    readInt("NiceScore", value->NiceScore);
    readInt("GreatScore", value->GreatScore);
    readInt("ExcellentScore", value->ExcellentScore);
    readInt("DefaultSortingLayer", value->DefaultSortingLayer);
    if (doc.contains("CharacterSortingLayer") && doc["CharacterSortingLayer"].is_string())
      value->CharacterSortingLayer =
          engine::SortingLayer::NameToID(doc["CharacterSortingLayer"].get<std::string>());
    if (doc.contains("StreakScore") && doc["StreakScore"].is_array()) {
      // A given array replaces the defaults entirely; [] leaves the table empty, and Bonus then
      // returns 0.
      value->StreakScore.clear();
      for (const auto& v : doc["StreakScore"]) {
        if (v.is_number_integer()) value->StreakScore.push_back(v.get<int32_t>());
      }
    }
    return engine::LoadResult<ConstValue>::Ok(value);
  });
}

ConstValue* ConstValue::Instance() {
  if (!_instance()) {
    if (!engine::Resources::HasLoader<ConstValue>()) RegisterLoader();
    _instance() = engine::Resources::Load<ConstValue>("Data/ConstValue");
  }
  return _instance().get();
}

int32_t ConstValue::Bonus(int32_t streak) const {
  // With the default table, streak 3 reads index 2 and gives 10; streak 8 is past the end and
  // gives the last entry, 100, as does streak 0.
  if (Tamborel::Util::IsValid(StreakScore, streak - 1)) return StreakScore[static_cast<size_t>(streak - 1)];
  return StreakScore.empty() ? 0 : StreakScore.back();
}
