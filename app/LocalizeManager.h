#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/di/IInjectable.h"
#include "engine/store/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "framework/Enums.h"
#include "framework/Singletons.h"

class UserDataOption;
namespace Tamborel::Table {
class TableShopData;
}

// Holds nothing but a view of the player's language (kept in the settings) and announces its changes.
class LocalizeManager : public Tamborel::MonoSingletonWithCreateDontDestory<LocalizeManager>,
                        public engine::IInjectable {
 public:
  using ListenerId = uint64_t;

  void Inject(engine::IObjectResolver& resolver) override;
  void SetUserDataOption(std::shared_ptr<UserDataOption> option) { _userDataOption = std::move(option); }

  // The text of the key in the player's language; the key itself, with a warning logged once per key,
  // when the table has no such row (a text that was never written shows as its key).
  std::string Localize(std::string_view key) const;
  // Writes the language into the settings, saves them and raises OnChangeLanguage.
  void ChangeLanguage(engine::SystemLanguage language);
  engine::SystemLanguage Language() const;

  ListenerId AddOnChangeLanguage(std::function<void()> listener);
  void RemoveOnChangeLanguage(ListenerId id);

 private:
  std::shared_ptr<UserDataOption> _userDataOption;
  std::vector<std::pair<ListenerId, std::function<void()>>> _onChangeLanguage;
  ListenerId _nextListener = 0;
  mutable std::set<std::string, std::less<>> _missingKeys;  // warned of already
};

// The project-wide entry point for texts: lookups, the labels of the game's enumerations, prices, time
// spans and the short form of large numbers.
class LocalizeManagerExtension {
 public:
  static std::string Localize(std::string_view key);
  static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
  static std::string TalkLocalize(ActorState state);

  static std::string LocalizeDay(int64_t time);
  static std::string LocalizeDHM(int64_t time);
  static std::string LocalizeHMS(int64_t time);
  static std::string LocalizeFullHMS(int64_t time);
  static std::string LocalizeFullMS(int64_t time);

  static std::string EmptyResource(ResourceType type);
  static std::string Localize(ItemType itemType);
  static std::string Localize(WeaponCategory weaponCategory);
  static std::string Localize(MissionType missionType);
  static std::string Localize(StatType statType);
  static std::string Localize(ModuleSkillType statType);
  static std::string Localize(SkillStatType statType);
  // The inline icon tag of a resource ("<sprite=0>" for coins); empty for None and Exp.
  static std::string Localize(ResourceType resourceType);
  // The resource whose icon the inline tag <sprite=N> shows; None for an index of no resource.
  static ResourceType InlineIconResource(int index);
  static std::string Localize(ResourceType resourceType, int32_t count);
  static std::string CostLocalize(const Tamborel::Table::TableShopData& shopData);
  static engine::Color GetColor(MissionType missionType);
  static std::string FormatNumber(uint64_t value);

  // "{0}", "{1}", ... of `format` replaced by the arguments (a ":..." format part is ignored); an
  // item without an argument stays as written.
  static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

// Keeps a text widget showing the text of a fixed key, re-labelled when the language changes.
class LocalizeText : public engine::Behaviour {
 public:
  std::string _key;
  void SetText(engine::Text* text) { _text = text; }
  void Localize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Text> _text;
  LocalizeManager::ListenerId _listener = 0;
  bool _subscribed = false;
};
