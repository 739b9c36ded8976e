/*
 * Looks up display text by key in the player's language and builds the game's formatted strings
 * from it. LocalizeManager holds the language option and the listeners; the static
 * LocalizeManagerExtension helpers turn enums, times and prices into keys or tags and go through
 * its instance for the text. LocalizeText components subscribe while enabled, so ChangeLanguage
 * stores the new language first and then makes them fetch their text again.
 */
#include "app/LocalizeManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ResolveUserData.h"
#include "app/Util.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "fmt/format.h"
#include "framework/Extensions.h"
#include "tables/TableLocalizeData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableLocalize.h"
#include "userdata/UserDataOption.h"

using Tamborel::Table::TableAccess::GetTableLocalizeData;
using Tamborel::Table::TableAccess::GetTableLocalizeDictionary;

void LocalizeManager::Inject(engine::IObjectResolver& resolver) {
  // The option is replaced only when one is found, so a resolver without it leaves an earlier one
  // in place.
  if (auto option = ResolveUserData<UserDataOption>(resolver, UserDataType::Option))
    _userDataOption = std::move(option);
}

// English stands in until an option has been injected.
engine::SystemLanguage LocalizeManager::Language() const {
  return _userDataOption ? _userDataOption->Language() : engine::SystemLanguage::English;
}

// An unknown key comes back as its own text, so the gap shows on screen instead of an empty label.
// Korean reads the ko column and all other languages read en.
std::string LocalizeManager::Localize(std::string_view key) const {
  if (key.empty()) return {};
  const auto* row = GetTableLocalizeData(std::string(key));
  if (!row) {
    // emplace reports whether the key is new, so each missing key is logged once however often it
    // is asked for.
    if (_missingKeys.emplace(key).second)
      engine::Debug::LogWarning("no text for the key \"" + std::string(key) + "\"");
    return std::string(key);
  }
  return Language() == engine::SystemLanguage::Korean ? row->ko() : row->en();
}

void LocalizeManager::ChangeLanguage(engine::SystemLanguage language) {
  // The player's choice is kept: the next start opens in the same language.
  if (_userDataOption) {
    // The language is set before the listeners run, because they read it back through Language().
    _userDataOption->ChangeLanguage(language);
    _userDataOption->SaveData();
  }
  const auto listeners = _onChangeLanguage;  // a listener may unsubscribe while being told
  for (const auto& [id, fn] : listeners) fn();
}

LocalizeManager::ListenerId LocalizeManager::AddOnChangeLanguage(std::function<void()> listener) {
  // Ids count upwards and are not reused after a removal, so an old id cannot remove a later
  // listener.
  _onChangeLanguage.emplace_back(++_nextListener, std::move(listener));
  return _nextListener;
}

void LocalizeManager::RemoveOnChangeLanguage(ListenerId id) {
  std::erase_if(_onChangeLanguage, [id](const auto& entry) { return entry.first == id; });
}

// --- LocalizeManagerExtension ------------------------------------------------------------------------

std::string LocalizeManagerExtension::Localize(std::string_view key) {
  // Without a manager the key itself is returned, the same fallback as for a key with no row.
  LocalizeManager* manager = LocalizeManager::Instance();
  return manager ? manager->Localize(key) : std::string(key);
}

// Picks a random line among the table keys that contain the state's fragment anywhere in their
// name. States other than Move and Dead use the idle lines. The empty check must come before
// Random, which needs something to pick from.
std::string LocalizeManagerExtension::TalkLocalize(ActorState state) {
  const char* fragment = state == ActorState::Move   ? "TalkMove"
                         : state == ActorState::Dead ? "TalkDead"
                                                     : "TalkIdle";
  std::vector<std::string> keys;
  if (const auto* rows = GetTableLocalizeDictionary()) {
    for (const auto& [key, row] : *rows) {
      if (key.find(fragment) != std::string::npos) keys.push_back(key);
    }
  }
  if (keys.empty()) return {};
  return Localize(Tamborel::ListExtensions::Random(keys));
}

namespace {

// Splits a number of seconds in two ways: Days and the Total methods give the whole span in one
// unit, while Hours, Minutes and Seconds give the remainder within the next larger unit. For 93784
// seconds, Days is 1, TotalHours 26 and TotalMinutes 1563, with Hours 2, Minutes 3 and Seconds 4.
struct Span {
  int64_t total;
  int64_t Days() const { return static_cast<int64_t>(std::floor(static_cast<float>(total) / 86400.0f)); }
  int64_t TotalHours() const { return static_cast<int64_t>(std::floor(static_cast<float>(total) / 3600.0f)); }
  int64_t TotalMinutes() const { return static_cast<int64_t>(std::floor(static_cast<float>(total) / 60.0f)); }
  int64_t Hours() const { return (total / 3600) % 24; }
  int64_t Minutes() const { return (total / 60) % 60; }
  int64_t Seconds() const { return total % 60; }
};

}  // namespace

// Whole days only: anything from 0 up to a day shows as 0.
std::string LocalizeManagerExtension::LocalizeDay(int64_t time) {
  return fmt::format("{:01} {}", Span{time}.Days(), Localize("Time009"));
}

// Shows the two largest units and drops the rest: 93784 seconds give 1 day and 02 hours, 3784 give
// 01 hours and 03 minutes.
std::string LocalizeManagerExtension::LocalizeDHM(int64_t time) {
  const Span s{time};
  if (s.Days() >= 1)
    return fmt::format("{:01}{} {:02}{}", s.Days(), Localize("Time003"), s.Hours(), Localize("Time004"));
  return fmt::format("{:02}{} {:02}{}", s.TotalHours(), Localize("Time004"), s.Minutes(),
                     Localize("Time005"));
}

// Works like LocalizeDHM one unit lower: 3784 seconds give 1 hour and 03 minutes, 184 give 03
// minutes and 04 seconds.
std::string LocalizeManagerExtension::LocalizeHMS(int64_t time) {
  const Span s{time};
  if (s.TotalHours() >= 1)
    return fmt::format("{:01}{} {:02}{}", s.TotalHours(), Localize("Time004"), s.Minutes(),
                       Localize("Time005"));
  return fmt::format("{:02}{} {:02}{}", s.TotalMinutes(), Localize("Time005"), s.Seconds(),
                     Localize("Time006"));
}

// Hours are not wrapped at a day, so 93784 seconds read 26:03:04.
std::string LocalizeManagerExtension::LocalizeFullHMS(int64_t time) {
  const Span s{time};
  return fmt::format("{:01}:{:02}:{:02}", s.TotalHours(), s.Minutes(), s.Seconds());
}

// Minutes are not wrapped at an hour, so 3784 seconds read 63:04.
std::string LocalizeManagerExtension::LocalizeFullMS(int64_t time) {
  const Span s{time};
  return fmt::format("{:02}:{:02}", s.TotalMinutes(), s.Seconds());
}

// Coin and Gem share one message, Energy has its own, and the rest fall back to a common one.
std::string LocalizeManagerExtension::EmptyResource(ResourceType type) {
  switch (type) {
    case ResourceType::Coin:
    case ResourceType::Gem:
      return Localize("ToastResource001");
    case ResourceType::Energy:
      return Localize("ToastCost000");
    default:
      return Localize("ToastResource000");
  }
}

std::string LocalizeManagerExtension::Localize(ItemType itemType) {
  switch (itemType) {
    case ItemType::None:
      return Localize("CommonType000");
    case ItemType::Unit:
      return Localize("CommonType001");
    case ItemType::Weapon:
      return Localize("CommonType002");
    case ItemType::Skill:
      return Localize("CommonType003");
    // Types without a key of their own share this one.
    default:
      return Localize("CommonType004");
  }
}

std::string LocalizeManagerExtension::Localize(WeaponCategory weaponCategory) {
  const int v = static_cast<int>(weaponCategory);
  // Volt..Kinetic are 2..5 and take the keys 001..004; None, Blaze and anything else take 000.
  if (v >= 2 && v <= 5) return Localize(fmt::format("WeaponCategory{:03}", v - 1));
  return Localize("WeaponCategory000");
}

namespace {
const char* MissionKey(MissionType t) {
  switch (t) {
    case MissionType::Building:
      return "MissionBuilding000";
    case MissionType::Conquest:
      return "MissionConquest000";
    case MissionType::Escort:
      return "MissionEscort000";
    case MissionType::Collection:
      return "MissionCollection000";
    case MissionType::Survive:
      return "MissionSurvive000";
    case MissionType::Defence:
      return "MissionDefence000";
    case MissionType::Assassination:
      return "MissionAssassination000";
    // Mission types not listed above, None included if it is passed, read as the monster mission.
    default:
      return "MissionMonster000";
  }
}
}  // namespace

std::string LocalizeManagerExtension::Localize(MissionType missionType) {
  return Util::ApplyColor(Localize(MissionKey(missionType)), GetColor(missionType));
}

engine::Color LocalizeManagerExtension::GetColor(MissionType missionType) {
  static const char* const kColors[] = {"E2BFFF", "ee746f", "f4d33b", "d3f447", "00f487",
                                        "ffa008", "6eeb3a", "5bb1f0", "ff67cc"};
  // Index 0 doubles as the fallback colour, so 0 and values outside 1 to 8 give "E2BFFF", while 3
  // gives "d3f447". The range must stay within the nine entries.
  const int v = static_cast<int>(missionType);
  return Util::ToHexColor(v >= 1 && v <= 8 ? kColors[v] : kColors[0]);
}

std::string LocalizeManagerExtension::Localize(StatType statType) {
  // Keys follow the enum's numbers, so renumbering it would change the texts: 1 gives StatUnit000
  // and 12 gives StatWeapon001. Values outside both ranges, such as 9 and 10, give an empty string
  // and not a key.
  const int v = static_cast<int>(statType);
  if (v >= 1 && v <= 8) return Localize(fmt::format("StatUnit{:03}", v - 1));       // Atk..Defence
  if (v >= 11 && v <= 16) return Localize(fmt::format("StatWeapon{:03}", v - 11));  // WeaponAtk..Rps
  return {};
}

std::string LocalizeManagerExtension::Localize(ModuleSkillType statType) {
  const int v = static_cast<int>(statType);
  // Values 1 to 4 map to StatSkill000 to StatSkill003, the same keys that the SkillStatType
  // overload picks by name. Others show their enum name.
  if (v >= 1 && v <= 4) return Localize(fmt::format("StatSkill{:03}", v - 1));
  return Tamborel::EnumName(statType);
}

std::string LocalizeManagerExtension::Localize(SkillStatType statType) {
  switch (statType) {
    case SkillStatType::AtkMul:
      return Localize("StatSkill000");
    case SkillStatType::Duration:
      return Localize("StatSkill001");
    case SkillStatType::ConditionValue:
      return Localize("StatSkill002");
    case SkillStatType::TargetValue:
      return Localize("StatSkill003");
    default:
      return Tamborel::EnumName(statType);
  }
}

namespace {
// The resources of the inline icon tags, by their index N in "<sprite=N>".
constexpr std::array kInlineIconResources = {
    ResourceType::Coin,        ResourceType::Gem,         ResourceType::Energy,    ResourceType::DrawCost,
    ResourceType::DrawConvert, ResourceType::PromoteCost, ResourceType::InGameCost};
}  // namespace

// The tag number is the resource's position in kInlineIconResources, so Energy gives "<sprite=2>"
// and reordering the array changes the tags. A resource not in it gives an empty string.
std::string LocalizeManagerExtension::Localize(ResourceType resourceType) {
  const auto* const found = std::ranges::find(kInlineIconResources, resourceType);
  if (found == kInlineIconResources.end()) return {};
  return "<sprite=" + std::to_string(found - kInlineIconResources.begin()) + ">";
}

// The inverse of the lookup above; -1 or 7 lies outside the seven entries and gives None.
ResourceType LocalizeManagerExtension::InlineIconResource(int index) {
  return index >= 0 && index < static_cast<int>(kInlineIconResources.size()) ? kInlineIconResources[index]
                                                                             : ResourceType::None;
}

// The tag and the count are joined without a space: 5 of DrawCost gives "<sprite=3>5". A resource
// without an icon leaves the bare number.
std::string LocalizeManagerExtension::Localize(ResourceType resourceType, int32_t count) {
  return Localize(resourceType) + std::to_string(count);
}

// Purchases paid in a game resource show its icon and price; the others show a text alone.
std::string LocalizeManagerExtension::CostLocalize(const Tamborel::Table::TableShopData& shopData) {
  switch (shopData.purchaseType()) {
    case PurchaseType::Coin:
      return Localize(ResourceType::Coin, shopData.price());
    case PurchaseType::Gem:
      return Localize(ResourceType::Gem, shopData.price());
    case PurchaseType::DrawConvert:
      return Localize(ResourceType::DrawConvert, shopData.price());
    case PurchaseType::Ads:
      return Localize("Common036");
    case PurchaseType::Inapp:
      // The price of a real-money product is the store's; the button says what it does.
      return Localize("Popup_Buy");
    default:
      return Localize("Common035");
  }
}

// Each suffix starts at ten of its unit, so up to four digits stay visible until T, and the
// division cuts off without rounding: 9999 stays as it is, 10000 gives 10K, 9999999 gives 9999K
// and 10000000 gives 10M.
std::string LocalizeManagerExtension::FormatNumber(uint64_t value) {
  if (value < 10'000ull) return std::to_string(value);
  if (value < 10'000'000ull) return std::to_string(value / 1'000ull) + "K";
  if (value < 10'000'000'000ull) return std::to_string(value / 1'000'000ull) + "M";
  if (value < 10'000'000'000'000ull) return std::to_string(value / 1'000'000'000ull) + "B";
  return std::to_string(value / 1'000'000'000'000ull) + "T";
}

// Replaces "{N}" with args[N] and ignores whatever follows a colon: "{0}/{1:00}" with 5 and 10
// gives "5/10". Inserted text is not scanned again, so braces inside an argument stay as they are.
std::string LocalizeManagerExtension::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::string_view digits = item.substr(0, item.find(':'));
        // The index stops growing once it is past the arguments, so a long one never wraps round to
        // name an argument it does not.
        size_t index = 0;
        bool number = !digits.empty();
        for (const char c : digits) {
          if (c < '0' || c > '9') number = false;
          if (number && index < args.size()) index = index * 10 + static_cast<size_t>(c - '0');
        }
        // With two arguments, "{2}", "{}" and "{x}" all fail this test and are copied out
        // literally, character by character.
        if (number && index < args.size()) {
          out += args[index];
          // The loop's own increment then steps past the closing brace.
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

// --- LocalizeText ------------------------------------------------------------------------------------

void LocalizeText::OnEnable() {
  // Only an existing manager is used: a text enabled before the manager exists keeps its scene text.
  if (!LocalizeManager::IsValid()) return;
  if (!_text) _text = gameObject().GetComponent<engine::Text>();
  // ChangeLanguage calls a copy of the listener list, so this callback can still run after the
  // component has unsubscribed; it therefore holds a Ref and tests it before use.
  const engine::Ref<LocalizeText> self(this);
  _listener = LocalizeManager::Instance()->AddOnChangeLanguage([self] {
    if (self) self->Localize();
  });
  _subscribed = true;
  // Fetching the text at once also catches a language change made while the component was
  // disabled.
  Localize();
}

void LocalizeText::OnDisable() {
  // The flag limits removal to a listener that was really added, and the manager may already be
  // gone when the component is disabled.
  if (_subscribed && LocalizeManager::IsValid())
    LocalizeManager::Instance()->RemoveOnChangeLanguage(_listener);
  _subscribed = false;
}

void LocalizeText::Localize() {
  // Without a text component or a key, the text set in the scene is left alone.
  if (!_text || _key.empty()) return;
  _text->SetText(LocalizeManagerExtension::Localize(_key));
}
