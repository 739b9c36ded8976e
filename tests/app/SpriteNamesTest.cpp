// Every sprite the game looks up by name: the resource manager's grade, resource, category, star and
// chest tables, the icon columns of the shipped rows, the fallback icon and the unit illustrations. A
// name without a sprite is a blank slot that shows only when a player reaches it; here it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ResourceManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/res/Resources.h"
#include "tables/TableAbilityData.h"
#include "tables/TableArtifactData.h"
#include "tables/TableCharacterData.h"
#include "tables/TableItemData.h"
#include "tables/TablePlanetGroupData.h"
#include "tables/TableSkillData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableAbility.h"
#include "tables/generated/TableAccess_TableArtifact.h"
#include "tables/generated/TableAccess_TableCharacter.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TablePlanetGroup.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableWeapon.h"
#include "tests/support/EngineTest.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using namespace Tamborel::Table;

// The names in the order the sheet shows them: the fixed tables first (every value of each enum, one
// beyond, and the star counts around 1..3), then each table's icon column, without repeats.
std::vector<std::string> LookedUpNames() {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (int i = 0; i <= 12; ++i) add(ResourceManager::ResourceSpriteName(static_cast<ResourceType>(i)));
  for (int i = 0; i <= 12; ++i) add(ResourceManager::ResourceIconSpriteName(static_cast<ResourceType>(i)));
  for (int star = -1; star <= 4; ++star) add(ResourceManager::StarName(star));
  for (int i = 0; i <= 6; ++i) add(ResourceManager::WeaponCategoryName(static_cast<WeaponCategory>(i)));
  add("ui_btn_5");  // the icon of a row that names none
  // the lobby tab bar's selected and idle tabs, its lock marks and red dots, the reward and patrol icons
  for (const char* lobby : {"ui_lobby_02_19", "ui_lobby_02_14", "Icon_Lock", "Icon_RedDot",
                            "Icon_PlanetReward", "Icon_Patrol", "talk_09"})
    add(lobby);
  for (const char* name : {"ui_btn_9", "ui_btn_13"}) add(name);  // the selected and the other tab
  // The guides' portrait and focus frame, the skill notice's stand-in and the tutorial's touch point.
  for (const char* name : {"talk_09", "square", "ui_popup_27", "astronaut_00", "ui_touch_point"}) add(name);
  // The monthly cards' dots and icons, running and not.
  for (const char* name : {"ui_btn_17", "ui_btn_18", "ui_btn_9", "ui_btn_12"}) add(name);
  for (const auto& name : {&ResourceManager::ItemBgName, &ResourceManager::WeaponBgName,
                           &ResourceManager::BgByGradeName, &ResourceManager::CraftBgName}) {
    for (int i = 0; i <= 7; ++i) add(name(static_cast<GradeType>(i)));
  }
  for (int i = 0; i <= 7; ++i) {
    add(ResourceManager::ChestName(static_cast<GradeType>(i), false));
    add(ResourceManager::ChestName(static_cast<GradeType>(i), true));
  }
  const auto addIcons = [&add](const auto* rows) {
    ASSERT_NE(rows, nullptr);
    for (const auto& [key, row] : *rows) add(row.icon());
  };
  addIcons(TableAccess::GetTableItemDictionary());
  addIcons(TableAccess::GetTableWeaponDictionary());
  addIcons(TableAccess::GetTableSkillDictionary());
  addIcons(TableAccess::GetTableAbilityDictionary());
  addIcons(TableAccess::GetTableArtifactDictionary());
  addIcons(TableAccess::GetTablePlanetGroupDictionary());
  // The icons of the maps' talk and toast triggers, as the map files name them.
  std::vector<std::filesystem::path> maps;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root() / "Map" / "Planet"))
    if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
  std::sort(maps.begin(), maps.end());
  for (const auto& file : maps) {
    std::ifstream in(file);
    const nlohmann::json map = nlohmann::json::parse(in);
    for (const auto& layer : map["layers"]) {
      for (const auto& object : layer.value("objects", nlohmann::json::array())) {
        for (const auto& property : object.value("properties", nlohmann::json::array()))
          if (property["name"] == "iconName") add(property["value"].get<std::string>());
      }
    }
  }
  return names;
}

std::vector<std::string> IllustrationNames() {
  std::vector<std::string> names;
  if (const auto* characters = TableAccess::GetTableCharacterDictionary())
    for (const auto& [key, row] : *characters) names.push_back(row.img());
  return names;
}

class SpriteNamesTest : public wvtest::EngineTest {
 protected:
  // The resource manager as the title scene fills it: the scene data, then the staged indexing.
  void LoadResources() {
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    resources->LoadSceneData();
    resources->Initialize().Forget();
    RunFrames(5);
  }
};

TEST_F(SpriteNamesTest, EveryNameTheGameLooksUpHasASprite) {
  LoadResources();
  const std::vector<std::string> names = LookedUpNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_NE(ResourceManager::GetSprite(name), nullptr) << name;
  const std::vector<std::string> illustrations = IllustrationNames();
  ASSERT_FALSE(illustrations.empty());
  for (const std::string& name : illustrations)
    EXPECT_NE(ResourceManager::GetIllustratorSprite(name), nullptr) << "Illustrator/" << name;
  // No description was refused, not even in part.
  EXPECT_FALSE(Logged(engine::LogType::Error, ""));
  EXPECT_FALSE(Logged(engine::LogType::Warning, ""));
}

// The whole sheet as a player would meet it on the interface's dark panels, each sprite fitted into
// its cell at its own aspect.
TEST_F(SpriteNamesTest, TheSheetOfLookedUpSpritesMatchesTheGoldenImage) {
  LoadResources();
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const std::string& name : LookedUpNames()) sprites.push_back(ResourceManager::GetSprite(name));
  for (const std::string& name : IllustrationNames())
    sprites.push_back(ResourceManager::GetIllustratorSprite(name));
  constexpr int kColumns = 12;
  constexpr float kCell = 80.0f;
  const int rows = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
  std::string error;
  auto device = engine::SdlRenderDevice::CreateOffscreen(
      static_cast<int>(kColumns * kCell), static_cast<int>(static_cast<float>(rows) * kCell), &error);
  ASSERT_TRUE(device) << error;
  engine::RenderSystem::Get().SetDevice(std::move(device));
  engine::RenderSystem::Get().AddOverlay(0, [&sprites](engine::Graphics2D& g) {
    g.FillRect({0, 0, static_cast<float>(g.size().x), static_cast<float>(g.size().y)},
               engine::Color(0.11f, 0.13f, 0.17f, 1.0f));
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (!sprites[i]) continue;
      const engine::Rect& source = sprites[i]->rect();
      const float scale = std::min((kCell - 12.0f) / source.width, (kCell - 12.0f) / source.height);
      const float w = std::round(source.width * scale), h = std::round(source.height * scale);
      const float x = static_cast<float>(i % kColumns) * kCell + (kCell - w) * 0.5f;
      const float y = static_cast<float>(i / kColumns) * kCell + (kCell - h) * 0.5f;
      g.DrawSprite(*sprites[i], {x, y, w, h}, {w * 0.5f, h * 0.5f}, 0.0f, false, false,
                   engine::Color::white());
    }
  });
  RunFrames(1);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "sprites_looked_up_sheet"));
}

}  // namespace
