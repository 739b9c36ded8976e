/*
 * Shows short world texts on pooled widgets and sets up a unit's skeleton together with its
 * weapon. Both text paths borrow from the world UI pool under the current canvas and do nothing
 * when the pool or a widget is unavailable. The counting text keeps its widget across waits, so it
 * proves ownership after each one before touching it.
 */
#include "app/UIManager.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "app/Util.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/task/Waits.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableAccess_TableWeapon.h"
#include "ui/widgets/WorldUIText.h"
#include "ui/widgets/WorldUITextAnim.h"

namespace {

// `value` is the count at which the look changes; below the first step the text keeps white and
// the caller's scale.
struct FlowStep {
  int value;
  const char* color;
  float scale;
};
// The multiplier warms up as it counts: each step's colour and size hold until the next step.
constexpr FlowStep kFlowSteps[] = {{9, "FEEB03", 1.25f},
                                   {19, "FFBF00", 1.75f},
                                   {29, "FEA200", 2.5f},
                                   {39, "FE7A00", 3.5f},
                                   {49, "FD5D02", 5.0f}};

std::string Multiplier(int n) {
  return "X" + std::to_string(n);
}

}  // namespace

// This manager outlives scene loads while the canvas may not, hence the null result.
engine::Transform* UIManager::CanvasTransform() const {
  return _worldUICanvas ? &_worldUICanvas->transform() : nullptr;
}

void UIManager::WorldUITextAnim(const std::string& str, std::string_view animKey, engine::Vector3 pos,
                                float scale) {
  Pool* pool = PoolManager::WorldUIPool();
  if (!pool) return;
  ::WorldUITextAnim* widget = pool->GetById<::WorldUITextAnim>(
      Pool::TemplateId{_textAnim.IndexIn(*pool, "WorldUI_TextAnim")}, CanvasTransform(), pos);
  if (!widget) return;
  // A reused widget can still carry its previous look, so text, animation and scale are set on
  // each showing.
  widget->SetText(str);
  widget->Play(animKey);
  widget->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

// From 1 to 10 it shows X1 to X9 for 100 ms each, then X10 for 500 ms, and gives the widget back.
// With `start` at or above `end` only the final text appears.
engine::Task<> UIManager::WorldUITextFlowAsync(int start, int end, engine::Vector3 pos, float scale) {
  Pool* pool = PoolManager::WorldUIPool();
  if (!pool) co_return;
  WorldUIText* taken = pool->Get<WorldUIText>("WorldUI_Text", CanvasTransform(), pos);
  if (!taken) co_return;
  const engine::Ref<WorldUIText> widget(taken);
  const engine::Ref<Pool> owner(pool);
  // Must be read before the first wait, while the widget is certainly the one just taken.
  const uint32_t generation = Pool::Generation(*taken);
  taken->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
  taken->SetColor(engine::Color::white());
  // Still ours: alive, shown, and not handed to another owner since we took it (the pools are released
  // at the end of a planet, and the widget may be taken again before this routine wakes).
  const auto ours = [&] {
    return widget && widget->gameObject().activeInHierarchy() && Pool::Generation(*widget) == generation;
  };
  int counter = start;
  while (ours() && counter < end) {
    widget->SetText(Multiplier(counter));
    for (const FlowStep& step : kFlowSteps) {
      if (step.value != counter) continue;
      widget->SetColor(Util::ToHexColor(step.color));
      // Replaces the caller's scale instead of multiplying it. Steps are matched only while
      // counting, so one equal to `end` is not applied.
      widget->transform().SetLocalScale(engine::Vector3(step.scale, step.scale, step.scale));
    }
    ++counter;
    co_await engine::Delay(100);
  }
  if (!ours()) co_return;
  widget->SetText(Multiplier(end));
  co_await engine::Delay(500);
  // Releasing without this test could pull the widget away from a new holder, or reach a pool that
  // is gone.
  if (ours() && owner) owner->Release(widget.get());
}

void UIManager::SetUnitSkeleton(const std::string& unitKey, engine::SkeletonComponent* unitSkeleton,
                                engine::SkeletonComponent* weaponSkeleton, engine::BoneFollower* follower,
                                const std::string& animationName) {
  using namespace Tamborel::Table;
  const TableUnitData* unit = TableAccess::GetTableUnitData(unitKey);
  if (!unit || !unitSkeleton || !weaponSkeleton) return;
  // Stays in use when the unit has no stat row or its weapon has no row.
  std::string skin = "gun00";
  if (const TableUnitStatData* stat = TableAccess::GetTableUnitStatData(unitKey)) {
    if (const TableWeaponData* weapon = TableAccess::GetTableWeaponData(stat->weapon()))
      skin = weapon->skin();
  }
  // The data goes in before Initialize, which builds the skeleton and animation state used below.
  unitSkeleton->SetSkeletonData(ResourceManager::GetSkeleton(unit->skeleton()));
  unitSkeleton->Initialize(true);
  weaponSkeleton->Initialize(true);
  if (auto* state = unitSkeleton->animationState()) state->SetAnimation(0, animationName, true);
  if (auto* state = weaponSkeleton->animationState()) state->SetAnimation(0, animationName, true);
  if (engine::Skeleton* weapon = weaponSkeleton->skeleton()) {
    weapon->SetSkin(skin);
    // A new skin does not replace attachments already in the slots; resetting them picks up the
    // skin's own. ApplyState then puts the animation's pose back over the setup pose.
    weapon->SetSlotsToSetupPose();
  }
  weaponSkeleton->ApplyState();
  // A unit without a "gun" bone hides the weapon, and the follower uses "aim" instead.
  const bool hasGun = unitSkeleton->skeleton() && unitSkeleton->skeleton()->FindBone("gun") != nullptr;
  weaponSkeleton->gameObject().SetActive(hasGun);
  if (follower) {
    follower->SetSkeleton(unitSkeleton);
    follower->SetBone(hasGun ? "gun" : "aim");
    follower->Initialize();
  }
}
