/*
 * Decides what happens when a world object is taken. A kind's Get checks what it needs, if
 * anything, gives its grant and ends in CallOnGet, which runs the creator's callback and then the
 * removal; a false return leaves the object on the field. The escape object differs: its Get only
 * signals the start, and CallOnGet waits for Execute. Units and weapons go through the base side
 * test, while items and skills skip it.
 */
#include "planet/ObjViewModel.h"

#include "actors/IActorFactory.h"
#include "actors/IActorView.h"
#include "actors/IUnitViewModel.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "combat/ISkill.h"
#include "combat/effects/EffectFactory.h"
#include "combat/skills/SkillFactory.h"
#include "framework/EnumTable.h"
#include "tables/TableDefineData.h"
#include "tables/TableEffectData.h"
#include "tables/TableItemData.h"
#include "tables/TableSkillData.h"
#include "tables/TableUnitData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableEffect.h"

namespace {

constexpr const char* kGetEffect = "Effect99004";

}  // namespace

// The looks are function statics built on the first call, so the returned reference stays valid
// afterwards. A grade without a case shares Normal's drop effect but has no tint.
const ObjGradeLook& ObjGradeLookOf(GradeType gradeType) {
  static const ObjGradeLook kNormal{"Fx_ObjDrop_04", Util::ToHexColor("AAFEE4")};
  static const ObjGradeLook kRare{"Fx_ObjDrop_03", Util::ToHexColor("34B21F")};
  static const ObjGradeLook kUnique{"Fx_ObjDrop_02", Util::ToHexColor("0282BD")};
  static const ObjGradeLook kLegend{"Fx_ObjDrop_01", Util::ToHexColor("FFFF47")};
  static const ObjGradeLook kOther{"Fx_ObjDrop_04", std::nullopt};
  switch (gradeType) {
    case GradeType::Normal:
      return kNormal;
    case GradeType::Rare:
      return kRare;
    case GradeType::Unique:
      return kUnique;
    case GradeType::Legend:
      return kLegend;
    default:
      return kOther;
  }
}

void BaseObjViewModel::GetEffect(const ActorViewModelPtr& target) {
  if (!target) return;
  const auto* row = Tamborel::Table::TableAccess::GetTableEffectData(kGetEffect);
  EffectFactory::CreateEffect(EffectSkillData(row, 0.0f, 0.0f, 0.0f, ObjGradeLookOf(GradeType()).color),
                              target);
}

// Bits of the taker that the object lacks survive the AND and refuse it. With an object of bits
// 01, a taker of 01 leaves 0 and passes, while 10 leaves 10 and fails.
bool BaseObjViewModel::IsAvailable(::Team team) const {
  return (static_cast<int32_t>(team) & ~static_cast<int32_t>(Team())) == 0;
}

// A missing unit counts as Team None and passes, so a kind that can't do without a unit must test
// for it itself, as the weapon does.
bool BaseObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 /*pos*/, int /*id*/) {
  return IsAvailable(unit ? unit->Team() : ::Team::None);
}

// The object may be gone after this call, so callers touch no member once it returns.
void BaseObjViewModel::CallOnGet(engine::Vector3 pos) {
  const ObjGetCallback onGet = _onGet;
  if (onGet) onGet(*this, pos);
}

// The cast gives null for a missing row or one of another class; callers of these overrides test
// for that.
const Tamborel::Table::TableDefineData* EscapeObjViewModel::TableData() const {
  return dynamic_cast<const Tamborel::Table::TableDefineData*>(BaseObjViewModel::TableData());
}

bool EscapeObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& /*unit*/, engine::Vector3 pos,
                             int /*id*/) {
  // Stored before the signal, because a subscriber may call Execute at once, and that passes
  // _position on.
  _position = pos;
  _onComplete.Execute(true);
  return true;
}

void EscapeObjViewModel::Execute(bool success) {
  Success = success;
  CallOnGet(_position);
}

const Tamborel::Table::TableItemData* ItemObjViewModel::TableData() const {
  return dynamic_cast<const Tamborel::Table::TableItemData*>(BaseObjViewModel::TableData());
}

bool ItemObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& /*unit*/, engine::Vector3 pos, int /*id*/) {
  CallOnGet(pos);
  return true;
}

UnitObjViewModel::UnitObjViewModel(std::unique_ptr<IObjModel> objModel, ObjGetCallback onGet,
                                   engine::Vector3 position, UnitManager* unitManager)
    : BaseObjViewModel(std::move(objModel), std::move(onGet)),
      Position(position),
      _unitManager(unitManager) {}

const Tamborel::Table::TableUnitData* UnitObjViewModel::TableData() const {
  return dynamic_cast<const Tamborel::Table::TableUnitData*>(BaseObjViewModel::TableData());
}

bool UnitObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) {
  if (!BaseObjViewModel::Get(unit, pos, id)) return false;
  UnitManager* const unitManager = _unitManager.get();
  const auto* row = TableData();
  if (!unitManager || !unitManager->PlayerFactory || !row) return false;
  // The unit appears at Position, where the object was created; pos, where it was taken, only goes
  // to the callback.
  const ActorViewRef view = unitManager->PlayerFactory->Create(row->Key(), {Position.x, Position.y});
  const ActorViewModelPtr created = view ? view->ActorViewModel() : nullptr;
  // Nothing was made (no template, no row): the pickup stays for a later try.
  if (!created) return false;
  created->SetID(id);
  GetEffect(created);
  CallOnGet(pos);
  return true;
}

const Tamborel::Table::TableWeaponData* WeaponObjViewModel::TableData() const {
  return dynamic_cast<const Tamborel::Table::TableWeaponData*>(BaseObjViewModel::TableData());
}

bool WeaponObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) {
  const auto* row = TableData();
  // ChangeWeapon acts on the unit, so it comes last, once the other tests have passed.
  if (!unit || !row || !BaseObjViewModel::Get(unit, pos, id) || !unit->ChangeWeapon(row->Key())) return false;
  GetEffect(unit);
  CallOnGet(pos);
  return true;
}

SkillObjViewModel::SkillObjViewModel(std::unique_ptr<IObjModel> objModel, ObjGetCallback onGet,
                                     UnitManager* unitManager)
    : BaseObjViewModel(std::move(objModel), std::move(onGet)), _unitManager(unitManager) {}

const Tamborel::Table::TableSkillData* SkillObjViewModel::TableData() const {
  return dynamic_cast<const Tamborel::Table::TableSkillData*>(BaseObjViewModel::TableData());
}

bool SkillObjViewModel::Get(const std::shared_ptr<IUnitViewModel>& /*unit*/, engine::Vector3 pos,
                            int /*id*/) {
  UnitManager* const unitManager = _unitManager.get();
  const std::shared_ptr<IUnitViewModel> owner = unitManager ? unitManager->GlobalUnitViewModel : nullptr;
  const auto* row = TableData();
  if (_skill) _skill->AutoDispose();
  // Without a global unit or a row nothing is cast, yet the object still counts as taken and is
  // removed.
  _skill = owner && row ? SkillFactory::CreateSkill(row->Key(), owner, owner->Weapon()) : nullptr;
  if (_skill) _skill->ExecuteSkill(engine::Vector2{pos.x, pos.y}, 1.0f, ConditionType::None).Forget();
  CallOnGet(pos);
  return true;
}

void SkillObjViewModel::Dispose() {
  if (_skill) _skill->AutoDispose();
  // Emptied so that a second Dispose doesn't reach the same skill again.
  _skill.reset();
  BaseObjViewModel::Dispose();
}
