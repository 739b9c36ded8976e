#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitViewModel.h"
#include "actors/IActorView.h"
#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "tables/generated/TableAccess_TableWeapon.h"

namespace actorstest {

// A weapon whose numbers the test sets; its row is a shipped Weapon row (for the row's range).
class FakeWeapon : public IWeapon {
 public:
  float Atk() const override { return 10.0f; }
  float RateOfFire() const override { return rateOfFire; }
  float AtkDist() const override { return atkDist; }
  float ReloadTime() const override { return reloadTime; }
  float Recoil() const override { return 0.0f; }
  int Ammo() const override { return -1; }
  int CurrentAmmo() const override { return currentAmmo; }
  const Tamborel::Table::TableWeaponData* WeaponData() const override {
    return Tamborel::Table::TableAccess::GetTableWeaponData(rowKey);
  }
  void UseSkill(float) override { ++shots; }
  void CancelSkill() override {}
  bool IsFullAmmo() const override { return currentAmmo >= magazine; }
  bool IsEmptyAmmo() const override { return currentAmmo <= 0; }
  bool IsRemove() const override { return false; }
  void Reload() override {
    ++reloads;
    currentAmmo = magazine;
  }
  void ResetStat(const StatDataMap<StatType>*) override {}
  void AddSkillStat(const Tamborel::Table::TableSkillStatData*) override {}
  void Collision(ActorViewModelPtr) override {}
  void Dispose() override {}

  std::string rowKey = "Weapon0001";
  float rateOfFire = 0.5f;
  float atkDist = 49.0f;  // squared
  float reloadTime = 1.0f;
  int currentAmmo = 30;
  int magazine = 30;
  int shots = 0;
  int reloads = 0;
};

// A skill that answers what the test says and counts its casts.
class FakeSkill : public ISkill {
 public:
  const Tamborel::Table::TableSkillData* SkillData() const override { return nullptr; }
  const Tamborel::Table::TableSkillActionData* FirstActionData() const override { return nullptr; }
  float Mp() const override { return mp; }
  bool IsPlaying() const override { return playing; }
  bool IsAvailable(ConditionType) override { return available; }
  engine::Task<bool> ExecuteSkill(ActorViewModelPtr, float, ConditionType) override {
    ++casts;
    co_return true;
  }
  engine::Task<bool> ExecuteSkill(engine::Vector2, float, ConditionType) override {
    ++casts;
    co_return true;
  }
  void Collision(ActorViewModelPtr, float) override {}
  void CancelSkill() override {}
  void AddCondition(ConditionType, float) override {}
  void AddStat(const Tamborel::Table::TableSkillStatData*, int) override {}
  void AutoDispose() override {}
  void Dispose() override {}

  float mp = 30.0f;
  bool available = true;
  bool playing = false;
  int casts = 0;
};

// A unit of a shipped row whose weapon, skill and stats the test may replace.
class TestUnitViewModel : public BaseUnitViewModel {
 public:
  using BaseUnitViewModel::BaseUnitViewModel;
  void SetWeaponForTest(WeaponPtr weapon) { SetWeaponValue(std::move(weapon)); }
  void SetSkillForTest(SkillPtr skill) { SetSkillValue(std::move(skill)); }
  void SetMpForTest(float mp) { SetCurMpValue(mp); }
  void SetStatForTest(StatType type, float value) { Model().SetStatValue(type, value); }
};

// A view that only carries its view model: the target finders and the skills read nothing else.
// `Interface` is the view interface it answers to (a unit's for the unit-only lookups).
template <class Interface = IActorView>
class StubViewOf : public engine::Behaviour, public Interface {
 public:
  void Initialize(ActorViewModelPtr actorViewModel, engine::Transform*) override {
    this->_actorViewModel = std::move(actorViewModel);
  }
  void Revive() override {}
  engine::Task<> FadeView(float, float, float) override { co_return; }
  void Dispose() override {}
  void Destroy() override {}
  uint32_t Generation() const override { return 0; }
};
using StubView = StubViewOf<>;

inline std::shared_ptr<TestUnitViewModel> MakeTestUnit(const std::string& key, ::Team team) {
  auto model = ActorModel::Create<BaseUnitModel>(key, team);
  return std::make_shared<TestUnitViewModel>(model, std::weak_ptr<IActorFactory>());
}

// A walkable square of side `size` from the origin.
inline engine::NavMeshDataInstance AddSquareNavMesh(float size) {
  const std::string s = std::to_string(size);
  const std::string json = R"({"name":"Test","agentRadius":0.2,"cellSize":0.2,"polygons":[{"outer":[[-)" + s +
                           "," + "-" + s + "],[" + s + ",-" + s + "],[" + s + "," + s + "],[-" + s + "," + s +
                           "]]}]}";
  std::string error;
  auto data = engine::NavMeshData::FromJson(json, &error);
  return engine::NavMesh::AddNavMeshData(data);
}

// Renders into an offscreen frame of width x height through a main camera over the middle of the field,
// on the field's grass colour; the frame is read back with the render device's ReadPixels.
inline ::testing::AssertionResult RenderTheFieldOffscreen(int width, int height) {
  std::string error;
  auto device = engine::SdlRenderDevice::CreateOffscreen(width, height, &error);
  if (!device) return ::testing::AssertionFailure() << error;
  engine::RenderSystem::Get().SetDevice(std::move(device));
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(4.7f);
  camera->SetBackgroundColor(engine::Color(0.62f, 0.66f, 0.55f, 1.0f));
  return ::testing::AssertionSuccess();
}

}  // namespace actorstest
