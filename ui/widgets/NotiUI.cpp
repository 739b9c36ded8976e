#include "ui/widgets/NotiUI.h"

#include <charconv>
#include <vector>

#include "app/LocalizeManager.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "framework/Util.h"
#include "tables/TableItemData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {

using Tamborel::Table::TableItemData;
namespace TableAccess = Tamborel::Table::TableAccess;

constexpr float kLayoutSeconds = 1.6f;

// The message's two pieces, or nothing (logged) when it has no "_": a caller's mistake that would
// otherwise read past the pieces.
bool SplitMessage(const std::string& str, const char* notice, std::vector<std::string>& pieces) {
  pieces = Tamborel::Util::Split(str, '_');
  if (pieces.size() >= 2) return true;
  engine::Debug::LogWarning(std::string(notice) + ": the message \"" + str +
                            "\" is not \"<unit key>_<value>\"; nothing is shown");
  return false;
}

// The first Item row, in table order, of type Unit that `matches`.
template <class Match>
const TableItemData* FirstUnitItem(Match matches) {
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return nullptr;
  for (const auto& [key, row] : *items) {
    if (row.itemType() == ItemType::Unit && matches(row)) return &row;
  }
  return nullptr;
}

}  // namespace

void NotiUI::OnEnter(const std::string& str, engine::Color color,
                     engine::VerticalLayoutGroup* verticalLayoutGroup) {
  // From the start: a notice taken again replays its appearance.
  if (engine::Animator* animator = _animator.get()) animator->Play("action", 0, 0.0f);
  if (engine::Text* text = _text.get()) {
    text->SetText(LocalizeManagerExtension::Localize(str));
    text->SetColor(color);
  }
  WaitAnimation(verticalLayoutGroup).Forget();
}

engine::Task<> NotiUI::WaitAnimation(engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup) {
  // Ends with this showing: a notice given back (or gathered) and taken again starts its own pass.
  const PoolLease lease(*this);
  const engine::CancellationToken token = destroyCancellationToken();
  float timer = 0.0f;
  do {
    timer += engine::Time::deltaTime();
    if (verticalLayoutGroup) verticalLayoutGroup->Rebuild();
    if (!co_await engine::NextFrame(token).SuppressCancellationThrow()) co_return;
  } while (timer < kLayoutSeconds && lease.Held());
}

void NotiUI::OnEnd() {
  if (engine::Animator* animator = _animator.get()) animator->Play("idle", 0, 0.0f);
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}

bool NotiUI::OnMessage(std::string_view name, const std::any& /*argument*/) {
  if (name != "OnEnd") return false;
  OnEnd();
  return true;
}

void NotiUI_Skill::OnEnter(const std::string& str, engine::Color color,
                           engine::VerticalLayoutGroup* verticalLayoutGroup) {
  std::vector<std::string> pieces;
  if (!SplitMessage(str, "NotiUI_Skill", pieces)) {
    if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
    return;
  }
  const std::string& unitKey = pieces[0];
  const TableItemData* item =
      FirstUnitItem([&](const TableItemData& row) { return row.itemKey() == unitKey; });
  if (item == nullptr) {
    if (const auto* unit = TableAccess::GetTableUnitData(unitKey))
      item = FirstUnitItem([&](const TableItemData& row) { return row.icon() == unit->skeleton(); });
  }
  if (engine::Image* image = _unitImg.get())
    image->SetSprite(ResourceManager::GetSprite(item ? item->icon() : "astronaut_00"));
  // The text is the second piece as it stands: the whole message is no text key, and looking it up
  // would only report it missing.
  NotiUI::OnEnter(std::string(), color, verticalLayoutGroup);
  if (engine::Text* text = _text.get()) text->SetText(pieces[1]);
}

void NotiUI_Unit::OnEnter(const std::string& str, engine::Color color,
                          engine::VerticalLayoutGroup* verticalLayoutGroup) {
  std::vector<std::string> pieces;
  int star = 0;
  const TableItemData* item = nullptr;
  if (SplitMessage(str, "NotiUI_Unit", pieces)) {
    item = FirstUnitItem([&](const TableItemData& row) { return row.itemKey() == pieces[0]; });
    if (item == nullptr)
      engine::Debug::LogWarning("NotiUI_Unit: no unit Item row for \"" + pieces[0] + "\"; nothing is shown");
    const std::string& count = pieces[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), star);
    if (error != std::errc() || end != count.data() + count.size()) {
      engine::Debug::LogWarning("NotiUI_Unit: the star count of \"" + str +
                                "\" is not a number; nothing is shown");
      item = nullptr;
    }
  }
  if (item == nullptr) {
    // Nothing to show, and no animation would ever give the notice back.
    if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
    return;
  }
  NotiUI::OnEnter(item->name(), color, verticalLayoutGroup);
  if (engine::Image* image = _unitImg.get()) image->SetSprite(ResourceManager::GetSprite(item->icon()));
  if (engine::Image* image = _starImg.get()) image->SetSprite(ResourceManager::GetSpriteByStar(star));
}
