#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "combat/CombatTypes.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/rx/ReactiveCommand.h"
#include "framework/Enums.h"
#include "planet/ObjModel.h"
// Complete row classes: each kind returns its own (a covariant override).
#include "tables/TableDefineData.h"
#include "tables/TableItemData.h"
#include "tables/TableSkillData.h"
#include "tables/TableUnitData.h"
#include "tables/TableWeaponData.h"

class IObjViewModel;
class IUnitViewModel;
class UnitManager;

// Called when a world object is taken, with the object and the point where it was taken.
using ObjGetCallback = std::function<void(IObjViewModel&, engine::Vector3)>;

// How a grade shows on world objects: the pooled effect under a pickup and the tint of the effect
// played on the unit that takes it (none for grades without one).
struct ObjGradeLook {
  const char* dropEffect;
  std::optional<engine::Color> color;
};
const ObjGradeLook& ObjGradeLookOf(GradeType gradeType);

// The rules of a world object: who may take it and what taking it does.
class IObjViewModel {
 public:
  virtual ~IObjViewModel() = default;
  virtual const Tamborel::Table::ITableData* TableData() const = 0;
  virtual ::GradeType GradeType() const = 0;
  // Takes the object for `unit` (none: the field itself, a capsule or a timer took it); true when
  // taken, and then OnGet has run.
  virtual bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) = 0;
  virtual const ObjGetCallback& OnGet() const = 0;
  virtual void Dispose() = 0;
};

class BaseObjViewModel : public IObjViewModel {
 public:
  BaseObjViewModel(std::unique_ptr<IObjModel> objModel, ObjGetCallback onGet)
      : _objModel(std::move(objModel)), _onGet(std::move(onGet)) {}

  const Tamborel::Table::ITableData* TableData() const override { return _objModel->TableData(); }
  ::GradeType GradeType() const override { return _objModel->GradeType(); }
  ::Team Team() const { return _objModel->Team(); }
  const ObjGetCallback& OnGet() const override { return _onGet; }

  // Plays the pickup effect on the actor, tinted by the object's grade.
  virtual void GetEffect(const ActorViewModelPtr& target);
  // Every bit of `team` is one of the object's; Team None always passes.
  virtual bool IsAvailable(::Team team) const;
  // Only the side test: the kinds that grant something add their grant.
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
  void Dispose() override { _objModel->Dispose(); }

 protected:
  // Runs OnGet from a copy: its last step removes the object, which may drop this view model.
  void CallOnGet(engine::Vector3 pos);

 private:
  std::unique_ptr<IObjModel> _objModel;
  ObjGetCallback _onGet;
};

// The escape shuttle. Taking it starts the boarding (OnComplete); Execute reports the departure.
class EscapeObjViewModel : public BaseObjViewModel {
 public:
  using BaseObjViewModel::BaseObjViewModel;
  const Tamborel::Table::TableDefineData* TableData() const override;
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
  void Execute(bool success);
  engine::ReactiveCommand<bool>& OnComplete() { return _onComplete; }
  bool Success = false;

 private:
  engine::ReactiveCommand<bool> _onComplete;
  engine::Vector3 _position;
};

// A dropped item: anyone takes it.
class ItemObjViewModel : public BaseObjViewModel {
 public:
  using BaseObjViewModel::BaseObjViewModel;
  const Tamborel::Table::TableItemData* TableData() const override;
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
};

// A unit of the squad to be: taking it makes the unit where the object was created.
class UnitObjViewModel : public BaseObjViewModel {
 public:
  UnitObjViewModel(std::unique_ptr<IObjModel> objModel, ObjGetCallback onGet, engine::Vector3 position,
                   UnitManager* unitManager);
  const Tamborel::Table::TableUnitData* TableData() const override;
  // Refused for a unit of another side, and when no squad unit could be made (the object stays).
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
  const engine::Vector3 Position;

 private:
  engine::Ref<UnitManager> _unitManager;
};

// A weapon for the unit that takes it.
class WeaponObjViewModel : public BaseObjViewModel {
 public:
  using BaseObjViewModel::BaseObjViewModel;
  const Tamborel::Table::TableWeaponData* TableData() const override;
  // Refused without a unit, for a unit of another side, and when the unit does not take the weapon.
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
};

// A skill that the squad's global unit casts where the object is taken.
class SkillObjViewModel : public BaseObjViewModel {
 public:
  SkillObjViewModel(std::unique_ptr<IObjModel> objModel, ObjGetCallback onGet, UnitManager* unitManager);
  const Tamborel::Table::TableSkillData* TableData() const override;
  bool Get(const std::shared_ptr<IUnitViewModel>& unit, engine::Vector3 pos, int id) override;
  // The cast skill finishes on its own.
  void Dispose() override;
  const SkillPtr& Skill() const { return _skill; }

 private:
  engine::Ref<UnitManager> _unitManager;
  SkillPtr _skill;
};
