#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "framework/SerializeTypes.h"
#include "framework/Singletons.h"

// The art and audio the game looks up by name, filled once while the title shows its progress, and the
// fixed tables from grades, resource kinds, weapon categories and stars to sprite names and colours.
// Names from tables reach the file system only through the engine's resource path checks.
class ResourceManager : public Tamborel::MonoSingletonDontDestory<ResourceManager> {
 public:
  // Scene data.
  Tamborel::SerializeDictionaryString<std::shared_ptr<const engine::SkeletonData>> _skeletonDictionary;
  std::vector<std::shared_ptr<engine::SpriteAtlas>> _spriteAtlas;
  std::vector<std::shared_ptr<engine::Sprite>> _sprite;
  std::vector<std::shared_ptr<engine::Material>> _materials;
  Tamborel::SerializeDictionaryString<std::shared_ptr<engine::AudioClip>> _clipDictionary;

  // The game's own atlases under "Sprites/": every name of the tables below and every icon column of
  // the shipped rows is drawn in one of them.
  static const std::vector<std::string>& SceneAtlasPaths();

  // Fills the scene data from the content folder: the clips of the Sound rows (music excepted: it loads
  // on demand), the sprites under "Sprites/" that `atlasPaths` lists, the two interface materials and
  // the lobby's lit skeleton material. The skeletons the Unit and Building rows name are only listed:
  // parsing them all is a third of a start, and the lobby shows a few, so each is read at its first
  // `GetSkeleton` and the rest by `LoadListedSkeletons` when a battle is built.
  void LoadSceneData(const std::vector<std::string>& atlasPaths = SceneAtlasPaths());
  // Reads every listed skeleton not read yet (a battle spawns any of them mid-fight, where a parse
  // would cost a frame).
  void LoadListedSkeletons();

  engine::Task<> Initialize();

  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
  static std::shared_ptr<const engine::SkeletonData> GetSkeleton(const std::string& name);
  static std::shared_ptr<engine::Material> GetMaterial(const std::string& name);
  static std::shared_ptr<engine::AudioClip> GetSound(const std::string& clipName);
  static std::shared_ptr<engine::Sprite> GetIllustratorSprite(const std::string& illustName);

  static std::shared_ptr<engine::Sprite> GetResourceSprite(ResourceType resourceType);
  static std::shared_ptr<engine::Sprite> GetResourceIconSprite(ResourceType resourceType);
  static std::shared_ptr<engine::Sprite> GetSpriteItemBg(GradeType gradeType);
  static std::shared_ptr<engine::Sprite> GetSpriteWeaponBg(GradeType gradeType);
  static std::shared_ptr<engine::Sprite> GetSpriteBgByGrade(GradeType gradeType);
  static std::shared_ptr<engine::Sprite> GetSpriteWeaponCategory(WeaponCategory weaponCategory);
  static std::shared_ptr<engine::Sprite> GetSpriteCraftBg(GradeType gradeType);
  static std::shared_ptr<engine::Sprite> GetSpriteByStar(int star);
  static std::shared_ptr<engine::Sprite> GetSpriteChest(GradeType gradeType, bool open);
  static engine::Color GetTextColor(GradeType gradeType);
  static engine::Color GetGradeColorAlpha90(GradeType gradeType);

  // The sprite names of the tables above (what the sprite operations look up).
  static const char* ResourceSpriteName(ResourceType resourceType);
  static const char* ResourceIconSpriteName(ResourceType resourceType);
  static const char* ItemBgName(GradeType gradeType);
  static const char* WeaponBgName(GradeType gradeType);
  static const char* BgByGradeName(GradeType gradeType);
  static const char* WeaponCategoryName(WeaponCategory weaponCategory);
  static const char* CraftBgName(GradeType gradeType);
  static const char* StarName(int star);
  static const char* ChestName(GradeType gradeType, bool open);

  static void InitSprite(const engine::SpriteAtlas& atlas,
                         std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& dict);
  static void InitSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                         std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& dict);
  void InitMaterial(const std::vector<std::shared_ptr<engine::Material>>& materials);

 private:
  // Reads `name` into the skeleton dictionary when it is listed and not read yet.
  std::shared_ptr<const engine::SkeletonData> LoadListedSkeleton(const std::string& name);

  // The skeleton names the rows gave that have not been read yet, in row order.
  std::vector<std::string> _listedSkeletons;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> _atlasDictionary;
  std::unordered_map<std::string, std::shared_ptr<engine::Material>> _materialDictionary;
};
