/*
 * Loads the shared sprites, materials, sounds and skeletons and hands them out by name.
 * LoadSceneData collects the atlases and materials, and Initialize then indexes them over several
 * frames, so GetSprite and GetMaterial find nothing from them before that. Sound effects enter
 * their dictionary in LoadSceneData itself, while skeletons are only listed there and read on
 * first request. The name functions turn a grade, resource, category or star count into a fixed
 * sprite name, which the getters after them pass to GetSprite.
 */
#include "app/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "app/LocalizeManager.h"
#include "app/Util.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/render/RenderResources.h"
#include "engine/res/Resources.h"
#include "engine/task/Waits.h"
#include "engine/ui/Text.h"
#include "tables/TableBuildingData.h"
#include "tables/TableSoundData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableBuilding.h"
#include "tables/generated/TableAccess_TableSound.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {

std::string WithoutCloneSuffix(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  // Removes each occurrence. The search resumes where the last one was cut, since the rest of the
  // text has moved up to that place: "coin_icon(Clone)(Clone)" becomes "coin_icon".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  return name;
}

// Scene data names what a content folder may or may not carry yet: an asset that is not there is
// skipped quietly. Only plain names are looked for; anything else goes to the engine's checks (and
// their error) untouched.
template <class Asset>
std::shared_ptr<Asset> LoadIfPresent(const std::string& folder, const std::string& name) {
  // A slash, backslash, dot, colon or null character makes a name not plain, so "hero.v2" skips
  // the file test and goes straight to Load.
  const bool plain = !name.empty() && name.find_first_of("/\\.:") == std::string::npos &&
                     name.find('\0') == std::string::npos;
  if (plain) {
    const std::filesystem::path base = engine::Resources::Root() / folder;
    bool found = false;
    // Stops touching the disk after the first hit. The list has to cover the file types in use: a
    // plain name whose file has another ending counts as absent and gives null.
    for (const char* ext : {".json", ".png", ".wav", ".ogg"})
      found = found || std::filesystem::exists(base / (name + ext));
    if (!found) return nullptr;
  }
  return engine::Resources::Load<Asset>(folder + "/" + name);
}

}  // namespace

const std::vector<std::string>& ResourceManager::SceneAtlasPaths() {
  static const std::vector<std::string> paths = {"Sprites/ResourceAtlas", "Sprites/GradeAtlas",
                                                 "Sprites/IconAtlas"};
  return paths;
}

void ResourceManager::LoadSceneData(const std::vector<std::string>& atlasPaths) {
  using namespace Tamborel::Table;
  // The loaders are registered before the first Load below; the skeleton loader serves the reads
  // that LoadListedSkeleton makes later.
  engine::SkeletonData::RegisterResourceLoader();
  engine::AudioClipLoader::Register();
  engine::RegisterRenderResourceLoaders();  // the atlases below; registering again is harmless
  // Notes a name for later and reads nothing. Empty names, loaded skeletons and repeats are
  // skipped, so ten units with one skeleton give one entry.
  const auto addSkeleton = [this](const std::string& name) {
    if (name.empty() || _skeletonDictionary.contains(name)) return;
    if (std::find(_listedSkeletons.begin(), _listedSkeletons.end(), name) == _listedSkeletons.end())
      _listedSkeletons.push_back(name);
  };
  if (const auto* units = TableAccess::GetTableUnitDictionary())
    for (const auto& [key, row] : *units) addSkeleton(row.skeleton());
  if (const auto* buildings = TableAccess::GetTableBuildingDictionary())
    for (const auto& [key, row] : *buildings) addSkeleton(row.skeleton());
  if (const auto* sounds = TableAccess::GetTableSoundDictionary()) {
    for (const auto& [key, row] : *sounds) {
      // Music rows are left out, because GetSound loads music on request. Clips loaded by an
      // earlier call are not read again.
      if (row.soundType() == SoundType::BGM || row.sound().empty() || _clipDictionary.contains(row.sound()))
        continue;
      if (auto clip = LoadIfPresent<engine::AudioClip>("Sound", row.sound()))
        _clipDictionary[row.sound()] = clip;
    }
  }
  for (const std::string& path : atlasPaths) {
    // The order of the paths matters: when two atlases hold a sprite of the same name, the earlier
    // one supplies it, because InitSprite keeps the first.
    if (auto atlas = engine::Resources::Load<engine::SpriteAtlas>(path)) _spriteAtlas.push_back(atlas);
  }
  auto plain = std::make_shared<engine::Material>("UI_Default");
  auto grey = std::make_shared<engine::Material>("UI_GreyScale", "UI/GreyScale");
  // These go into the source list only; GetMaterial finds them, by the names given here, once
  // InitMaterial has run.
  _materials.push_back(plain);
  _materials.push_back(grey);
  // The lobby's light on the skeletons it shows (their lit counterpart of the default material).
  auto lit = std::make_shared<engine::Material>(engine::Material::Default()->name() + "_Lit");
  lit->SetColor(engine::Color{1.0f, 0.95f, 0.86f, 1.0f});
  _materials.push_back(lit);
  // The icons of the inline tags that prices and balances carry in their texts.
  engine::Text::SetDefaultSpriteSheet([](int index) -> std::shared_ptr<engine::Sprite> {
    // Runs when a text asks for an icon, not now, so it can be installed before the atlases are
    // indexed. None is filtered out first, because ResourceIconSpriteName would answer it with the
    // coin.
    const ResourceType resource = LocalizeManagerExtension::InlineIconResource(index);
    return resource == ResourceType::None ? nullptr : GetResourceIconSprite(resource);
  });
}

void ResourceManager::InitSprite(const engine::SpriteAtlas& atlas,
                                 std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& dict) {
  if (atlas.spriteCount() <= 0) return;
  InitSprite(atlas.GetSprites(), dict);
}

void ResourceManager::InitSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                 std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& dict) {
  for (const auto& sprite : sprites) {
    if (!sprite) continue;
    // The suffix is cut before the lookup, so a sprite named "gem_icon(Clone)" is stored, and
    // found, as "gem_icon".
    dict.try_emplace(WithoutCloneSuffix(sprite->name()), sprite);  // the first of a name wins
  }
}

void ResourceManager::InitMaterial(const std::vector<std::shared_ptr<engine::Material>>& materials) {
  for (const auto& material : materials) {
    // Skipping known names means a second Initialize keeps the copies already handed out, with any
    // changes made to them.
    if (!material || _materialDictionary.contains(material->name())) continue;
    // Users get a private copy, so that changing it never touches the shared asset.
    _materialDictionary.emplace(material->name(), engine::Material::Copy(*material));
  }
}

// Reads the lists that LoadSceneData fills, so that has to run first. Running it again adds new
// names and leaves existing entries alone. The waits spread the indexing over frames and are given
// the token that is cancelled when the manager is destroyed.
engine::Task<> ResourceManager::Initialize() {
  const engine::CancellationToken token = destroyCancellationToken();
  for (const auto& atlas : _spriteAtlas) {
    if (atlas) InitSprite(*atlas, _atlasDictionary);
  }
  co_await engine::Yield(engine::LoopPhase::Update, token);
  // Comes after the atlases, so an atlas sprite wins over a single sprite of the same name.
  InitSprite(_sprite, _atlasDictionary);
  co_await engine::Yield(engine::LoopPhase::Update, token);
  InitMaterial(_materials);
  co_await engine::Yield(engine::LoopPhase::Update, token);
  // A full garbage collection stood here; only its frame remains.
  co_await engine::Yield(engine::LoopPhase::Update, token);
}

// Names have to match exactly, upper and lower case included. An unknown name gives null, not a
// placeholder, so callers have to allow for that.
std::shared_ptr<engine::Sprite> ResourceManager::GetSprite(const std::string& name) {
  ResourceManager* self = Instance();
  if (!self) return nullptr;
  const auto it = self->_atlasDictionary.find(name);
  return it == self->_atlasDictionary.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::SkeletonData> ResourceManager::LoadListedSkeleton(const std::string& name) {
  const auto listed = std::find(_listedSkeletons.begin(), _listedSkeletons.end(), name);
  if (listed == _listedSkeletons.end()) return nullptr;
  // `name` must not refer to an element of _listedSkeletons, because this erase would leave the
  // reference pointing at a different or destroyed string while it is still used below. A skeleton
  // that is not found stays null until LoadSceneData lists it again.
  _listedSkeletons.erase(listed);  // read once, found or not
  auto data = LoadIfPresent<engine::SkeletonData>("Skeleton", name);
  if (data) _skeletonDictionary[name] = data;
  return data;
}

// Ends because each call removes the name it is given, even when nothing is found. The name is
// copied since the call erases the very element it came from.
void ResourceManager::LoadListedSkeletons() {
  while (!_listedSkeletons.empty()) LoadListedSkeleton(std::string(_listedSkeletons.front()));
}

std::shared_ptr<const engine::SkeletonData> ResourceManager::GetSkeleton(const std::string& name) {
  ResourceManager* self = Instance();
  if (!self) return nullptr;
  const auto it = self->_skeletonDictionary.find(name);
  // The first request for a listed skeleton reads it from disk during this call;
  // LoadListedSkeletons does that ahead of time for the whole list. A name that was not listed
  // gives null.
  return it != self->_skeletonDictionary.end() ? it->second : self->LoadListedSkeleton(name);
}

std::shared_ptr<engine::Material> ResourceManager::GetMaterial(const std::string& name) {
  ResourceManager* self = Instance();
  if (!self) return nullptr;
  const auto it = self->_materialDictionary.find(name);
  // Callers asking for the same name share one copy, so a change made by one is seen by the
  // others.
  return it == self->_materialDictionary.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AudioClip> ResourceManager::GetSound(const std::string& clipName) {
  if (ResourceManager* self = Instance()) {
    const auto it = self->_clipDictionary.find(clipName);
    if (it != self->_clipDictionary.end()) return it->second;
  }
  // Music stays out of the scene data and loads by name (case-sensitive "bgm" marks it).
  if (clipName.find("bgm") == std::string::npos) return nullptr;
  // Reached even without a manager or before LoadSceneData, hence the registration here.
  // "bgm_lobby" is read from "BGM/bgm_lobby", while "BGM_lobby" has already been answered with
  // null. The clip is not put into _clipDictionary.
  engine::AudioClipLoader::Register();
  return engine::Resources::Load<engine::AudioClip>("BGM/" + clipName);
}

std::shared_ptr<engine::Sprite> ResourceManager::GetIllustratorSprite(const std::string& illustName) {
  // Goes to the resource loader directly, so the atlas dictionary and Initialize play no part in
  // it.
  return engine::Resources::Load<engine::Sprite>("Illustrator/" + illustName);
}

namespace {
// The fixed tables: each maps a few values to a name and every other value to the last name.
template <class E>
const char* Pick(E value, std::initializer_list<std::pair<E, const char*>> table, const char* otherwise) {
  // The first matching key wins. The returned pointer outlives the call because the names passed
  // in are string literals; a temporary string's buffer would not.
  for (const auto& [key, name] : table) {
    if (key == value) return name;
  }
  return otherwise;
}
}  // namespace

const char* ResourceManager::ResourceSpriteName(ResourceType t) {
  using R = ResourceType;
  // The numbers are looked up, not counted: DrawCost is 3 while PromoteCost is 5. Coin and Exp are
  // not listed and both get "ResourceSprite_0".
  return Pick(t,
              {{R::Gem, "ResourceSprite_1"},
               {R::Energy, "ResourceSprite_2"},
               {R::PromoteCost, "ResourceSprite_5"},
               {R::DrawCost, "ResourceSprite_3"},
               {R::DrawConvert, "ResourceSprite_4"},
               {R::InGameCost, "ResourceSprite_6"}},
              "ResourceSprite_0");
}

const char* ResourceManager::ResourceIconSpriteName(ResourceType t) {
  using R = ResourceType;
  // Unlike the table above, this one gives Exp a picture of its own. Coin, None and other unlisted
  // values get "coin_icon".
  return Pick(t,
              {{R::Gem, "gem_icon"},
               {R::Energy, "energy_icon"},
               {R::PromoteCost, "promote_icon"},
               {R::DrawCost, "draw_icon"},
               {R::DrawConvert, "draw_convert_icon"},
               {R::InGameCost, "ingame_cost_icon"},
               {R::Exp, "star_icon"}},
              "coin_icon");
}

const char* ResourceManager::ItemBgName(GradeType g) {
  using G = GradeType;
  // None has its own entry here, whereas WeaponBgName lets it fall through to the default.
  return Pick(g,
              {{G::None, "ui_item_empty"},
               {G::Normal, "ui_popup_30"},
               {G::Rare, "ui_popup_31"},
               {G::Unique, "ui_popup_32"},
               {G::Legend, "ui_popup_33"}},
              "ui_lobby_48");
}

const char* ResourceManager::WeaponBgName(GradeType g) {
  using G = GradeType;
  return Pick(g,
              {{G::Normal, "ui_popup_36"},
               {G::Rare, "ui_popup_37"},
               {G::Unique, "ui_popup_38"},
               {G::Legend, "ui_popup_39"}},
              "ui_popup_35_1");
}

const char* ResourceManager::BgByGradeName(GradeType g) {
  using G = GradeType;
  // The default carries the highest number, not the lowest: Rare starts at 01, while Normal and
  // None get 04.
  return Pick(
      g,
      {{G::Rare, "ui_squad_wittle_01"}, {G::Unique, "ui_squad_wittle_02"}, {G::Legend, "ui_squad_wittle_03"}},
      "ui_squad_wittle_04");
}

const char* ResourceManager::WeaponCategoryName(WeaponCategory c) {
  using W = WeaponCategory;
  return Pick(c,
              {{W::Blaze, "element_fire"},
               {W::Volt, "element_electric"},
               {W::Frost, "element_ice"},
               {W::Venom, "element_poison"}},
              "element_kinetic");
}

const char* ResourceManager::CraftBgName(GradeType g) {
  using G = GradeType;
  // Normal and None share "ui_craft_01", so Rare begins at 02.
  return Pick(g, {{G::Rare, "ui_craft_02"}, {G::Unique, "ui_craft_03"}, {G::Legend, "ui_craft_04"}},
              "ui_craft_01");
}

const char* ResourceManager::StarName(int star) {
  // Only 1 to 3 have their own sprite. Other counts, 0 and 4 alike, give "ui_wittle_04"; a high
  // count is not clamped to 3.
  return Pick(star, {{1, "ui_wittle_05"}, {2, "ui_wittle_06"}, {3, "ui_wittle_07"}}, "ui_wittle_04");
}

const char* ResourceManager::ChestName(GradeType g, bool open) {
  using G = GradeType;
  // Each closed chest has an odd number and its open form the next even one: Rare is 03 closed and
  // 04 open. A new grade needs an entry in both tables.
  if (open)
    return Pick(g, {{G::Rare, "ui_chest_04"}, {G::Unique, "ui_chest_06"}, {G::Legend, "ui_chest_08"}},
                "ui_chest_02");
  return Pick(g, {{G::Rare, "ui_chest_03"}, {G::Unique, "ui_chest_05"}, {G::Legend, "ui_chest_07"}},
              "ui_chest_01");
}

std::shared_ptr<engine::Sprite> ResourceManager::GetResourceSprite(ResourceType t) {
  return GetSprite(ResourceSpriteName(t));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetResourceIconSprite(ResourceType t) {
  return GetSprite(ResourceIconSpriteName(t));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteItemBg(GradeType g) {
  return GetSprite(ItemBgName(g));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteWeaponBg(GradeType g) {
  return GetSprite(WeaponBgName(g));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteBgByGrade(GradeType g) {
  return GetSprite(BgByGradeName(g));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteWeaponCategory(WeaponCategory c) {
  return GetSprite(WeaponCategoryName(c));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteCraftBg(GradeType g) {
  return GetSprite(CraftBgName(g));
}
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteByStar(int star) {
  return GetSprite(StarName(star));
}
// Legend with `open` set looks for "ui_chest_08". As with the getters above, the result is null if
// no indexed sprite has that name.
std::shared_ptr<engine::Sprite> ResourceManager::GetSpriteChest(GradeType g, bool open) {
  return GetSprite(ChestName(g, open));
}

namespace {
// Six hex digits with no leading mark and no alpha, so that GetGradeColorAlpha90 can append two
// more. Normal and None share the default.
const char* GradeColorText(GradeType g) {
  using G = GradeType;
  return Pick(g, {{G::Rare, "43A1FC"}, {G::Unique, "E625FD"}, {G::Legend, "F8D129"}}, "A4B2B7");
}
}  // namespace

engine::Color ResourceManager::GetTextColor(GradeType g) {
  return Util::ToHexColor(GradeColorText(g));
}

engine::Color ResourceManager::GetGradeColorAlpha90(GradeType g) {
  // E6 is 230, and 230 / 255 is about 0.90, hence the 90; for Rare the text becomes "43A1FCE6".
  // The std::string is needed because two character pointers cannot be joined with +.
  return Util::ToHexColor(std::string(GradeColorText(g)) + "E6");
}
