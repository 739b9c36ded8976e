/*
 * Checks how sprites, materials, sounds and name tables are looked up through the static functions
 * of ResourceManager. The first test fills the component's lists by hand, and they become
 * searchable only after Initialize has run over some frames. The second needs no component, since
 * its name, colour and sound lookups work without the indexed lists.
 */
#include "app/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/support/EngineTest.h"

namespace {

class ResourceManagerTest : public wvtest::EngineTest {
 protected:
  static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    return engine::Sprite::Create(name, engine::Graphic::WhiteTexture());
  }
};

TEST_F(ResourceManagerTest, IndexesSpritesFirstOfANameAndWithoutTheCloneSuffix) {
  auto* rm = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  // Three sprites compete for one name: the clone in the first atlas, one in the second atlas and
  // a loose one. The clone must win under "coin_icon", its suffix dropped.
  auto first = std::make_shared<engine::SpriteAtlas>("A");
  const auto clone = MakeSprite("coin_icon(Clone)");
  first->Add(clone);
  auto second = std::make_shared<engine::SpriteAtlas>("B");
  second->Add(MakeSprite("coin_icon"));
  rm->_spriteAtlas = {first, second};
  rm->_sprite = {MakeSprite("coin_icon"), MakeSprite("loose")};
  rm->_materials = {std::make_shared<engine::Material>("UI_Default")};
  EXPECT_EQ(ResourceManager::GetSprite("loose"), nullptr);  // nothing before Initialize
  rm->Initialize().Forget();
  RunFrames(5);
  EXPECT_EQ(ResourceManager::GetSprite("coin_icon"), clone);
  EXPECT_NE(ResourceManager::GetSprite("loose"), nullptr);
  // None has no icon of its own and falls back to the coin icon.
  EXPECT_EQ(ResourceManager::GetResourceIconSprite(ResourceType::None), clone);
  const auto material = ResourceManager::GetMaterial("UI_Default");
  ASSERT_NE(material, nullptr);
  EXPECT_NE(material, rm->_materials[0]);  // a private copy, the same one every time
  EXPECT_EQ(ResourceManager::GetMaterial("UI_Default"), material);
}

TEST_F(ResourceManagerTest, NameTablesAndMusicLookUp) {
  EXPECT_STREQ(ResourceManager::ResourceIconSpriteName(ResourceType::Exp), "star_icon");
  // Exp has an icon of its own but no large sprite, so this table answers with its entry 0.
  EXPECT_STREQ(ResourceManager::ResourceSpriteName(ResourceType::Exp), "ResourceSprite_0");
  EXPECT_STREQ(ResourceManager::ChestName(GradeType::Plus, true), "ui_chest_02");
  EXPECT_STREQ(ResourceManager::WeaponCategoryName(WeaponCategory::None), "element_kinetic");
  EXPECT_STREQ(ResourceManager::ItemBgName(GradeType::Epic), "ui_lobby_48");
  const engine::Color legend = ResourceManager::GetGradeColorAlpha90(GradeType::Legend);
  // Channels are bytes scaled to 0..1, so an alpha of 230 becomes about 0.902.
  EXPECT_NEAR(legend.a, 230.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(ResourceManager::GetTextColor(GradeType::Rare).b, 252.0f / 255.0f, 1e-6f);
  // Music is found under "BGM/" by name; "BGM" in capitals does not mark music.
  EXPECT_NE(ResourceManager::GetSound("bgm_title"), nullptr);
  EXPECT_EQ(ResourceManager::GetSound("BGM_title"), nullptr);
  // A table's text is a name, never a way out of the content folder.
  EXPECT_EQ(ResourceManager::GetSound("bgm/../../secret"), nullptr);
}

}  // namespace
