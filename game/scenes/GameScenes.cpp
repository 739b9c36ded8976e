#include "game/scenes/GameScenes.h"

#include <vector>

#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/GameLifetimeScope.h"
#include "app/InGameLifetimeScope.h"
#include "app/InGameScene.h"
#include "app/LoadingScene.h"
#include "app/MainLifetimeScope.h"
#include "app/MainScene.h"
#include "app/ResourceManager.h"
#include "app/SceneLoader.h"
#include "app/SmallComponents.h"
#include "app/TitleScene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderResources.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "game/scenes/SceneUI.h"
#include "planet/BattleTemplates.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMapTemplates.h"
#include "popups/PopupTemplates.h"
#include "ui/screens/InGameUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/MainUI.h"
#include "ui/screens/TabUI.h"
#include "ui/widgets/EscapeUI.h"
#include "ui/widgets/LobbyShooter.h"
#include "ui/widgets/VirtualJoystick.h"

namespace wv::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The title has nothing of its own to register: its scope only injects the title's controller with
// the application scope's objects.
class TitleLifetimeScope final : public engine::LifetimeScope {};

const Color kInk{0.06f, 0.07f, 0.12f};
const Color kNight{0.09f, 0.10f, 0.20f};
const Color kPanel{0.16f, 0.18f, 0.30f};
const Color kAccent{0.98f, 0.56f, 0.22f};
const Color kMuted{0.72f, 0.76f, 0.88f};

void AddStars(engine::Transform& parent, int count, unsigned seed) {
  // Fixed positions (a small linear congruential walk) so every run draws the same sky.
  unsigned state = seed;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    const Vector2 position{next() * 1040 - 520, next() * 1880 - 940};
    const float size = 10 + next() * 18;
    AddImage(*AddRect("Star", parent, {0.5f, 0.5f}, position, {size, size}), "star",
             Color(1, 1, 1, 0.35f + next() * 0.5f))
        ->SetRaycastTarget(false);
  }
}

RectTransform* AddBalance(engine::Transform& bar, float x, const std::string& icon, engine::Text*& text) {
  RectTransform* chip = AddRect("Balance_" + icon, bar, {0.5f, 0.5f}, {x, 0}, {300, 96});
  AddImage(*chip, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f));
  AddImage(*AddRect("Icon", chip->transform(), {0, 0.5f}, {52, 0}, {72, 72}), icon, Color::white());
  text = AddText(*AddRect("Value", chip->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}), "0", 48,
                 Color::white(), true);
  return chip;
}

LoadingUI* AddLoadingScreen() {
  engine::Canvas* canvas = AddOverlayCanvas("LoadingCanvas", 100);
  RectTransform* screen = AddStretchedRect("LoadingUI", canvas->transform());
  AddImage(*screen, "", kInk);  // also takes every press while it is up
  AddStars(screen->transform(), 24, 23);
  RectTransform* actors = AddStretchedRect("Anim", screen->transform());
  AddImage(*AddRect("Capsule", actors->transform(), {0.5f, 0.5f}, {-180, 40}, {150, 250}), "capsule",
           Color::white())
      ->SetRaycastTarget(false);
  RectTransform* monster = AddRect("Monster", actors->transform(), {0.5f, 0.5f}, {180, 0}, {200, 160});
  AddImage(*monster, "monster", Color::white())->SetRaycastTarget(false);
  AddImage(*AddRect("EyeL", monster->transform(), {0.5f, 0.5f}, {-36, 18}, {40, 40}), "eye", Color::white());
  AddImage(*AddRect("EyeR", monster->transform(), {0.5f, 0.5f}, {36, 18}, {40, 40}), "eye", Color::white());
  AddLocalizedText(*AddRect("Label", screen->transform(), {0.5f, 0.5f}, {0, -300}, {800, 90}),
                   "Scene_Loading", 64, kMuted, true);
  auto* loadingUI = screen->gameObject().AddComponent<LoadingUI>();
  auto* animator = actors->gameObject().AddComponent<engine::Animator>();
  if (auto controller = engine::Resources::Load<engine::AnimatorController>("Anim/Scene/Loading"))
    animator->SetController(controller);
  actors->gameObject().AddComponent<AnimationCallback>()->_target = loadingUI;
  loadingUI->SetAnimator(animator);
  return loadingUI;
}

}  // namespace

void BuildBootScene(engine::Scene) {
  engine::EventSystem::Get();
  AddCamera("Main Camera", kInk);
  GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
  // The skeletons, effect clips and materials that the resource manager indexes at the title.
  GameObject::Create("ResourceManager")->AddComponent<ResourceManager>()->LoadSceneData();
  // After the scene loader, which it registers; it keeps itself across scene loads.
  GameObject::Create("GameLifetimeScope")->AddComponent<GameLifetimeScope>();
  GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildTitleScene(engine::Scene) {
  AddCamera("Main Camera", kNight);
  engine::Canvas* canvas = AddOverlayCanvas("TitleCanvas", 0);
  engine::Transform& root = canvas->transform();
  AddImage(*AddStretchedRect("Background", root), "", kNight)->SetRaycastTarget(false);
  AddStars(AddStretchedRect("Sky", root)->transform(), 40, 7);

  RectTransform* badge = AddRect("Logo", root, {0.5f, 0.5f}, {0, 260}, {620, 380});
  AddImage(*badge, "panel", kPanel);
  AddText(*AddRect("Title", badge->transform(), {0.5f, 0.5f}, {0, 40}, {600, 240}), "WV", 200, kAccent, true);
  AddLocalizedText(*AddRect("Subtitle", badge->transform(), {0.5f, 0.5f}, {0, -120}, {600, 80}),
                   "Scene_Title_Sub", 44, kMuted, true);
  RectTransform* capsule = AddRect("Capsule", root, {0.5f, 0.5f}, {0, -220}, {150, 250});
  AddImage(*capsule, "capsule", Color::white());

  RectTransform* track = AddRect("LoadingBar", root, {0.5f, 0}, {0, 300}, {840, 40});
  AddImage(*track, "pill", Color(0.05f, 0.05f, 0.09f));
  RectTransform* fill = AddRect("Fill", track->transform(), {0, 0.5f}, {0, 0}, {840, 40});
  fill->SetPivot({0, 0.5f});
  engine::Image* bar = AddImage(*fill, "pill", kAccent);
  RectTransform* iconRect = AddRect("Icon", track->transform(), {0, 0}, {0, 0}, {72, 72});
  engine::Image* icon = AddImage(*iconRect, "coin", Color::white());
  engine::Text* loadingText = AddLocalizedText(*AddRect("LoadingText", root, {0.5f, 0}, {0, 220}, {840, 60}),
                                               "Scene_Loading", 40, kMuted);

  GameObject* controller = GameObject::Create("TitleScene");
  controller->AddComponent<TitleScene>()->SetSceneObjects(bar, icon, loadingText);

  GameObject* scopeObject = GameObject::Create("TitleLifetimeScope");
  scopeObject->SetActive(false);
  scopeObject->AddComponent<TitleLifetimeScope>()->SetAutoInjectGameObjects(
      {engine::Ref<GameObject>(controller)});
  scopeObject->SetActive(true);
}

void BuildLobbyScene(engine::Scene) {
  AddCamera("Main Camera", kNight);
  engine::Canvas* canvas = AddOverlayCanvas("MainCanvas", 0);
  engine::Transform& root = canvas->transform();
  GameObject& canvasObject = canvas->gameObject();
  canvasObject.AddComponent<engine::CanvasGroup>();
  AddImage(*AddStretchedRect("Background", root), "", kNight)->SetRaycastTarget(false);
  AddStars(AddStretchedRect("Sky", root)->transform(), 28, 11);

  MainUI::SceneObjects screen;
  RectTransform* top = AddRect("TopBar", root, {0.5f, 1}, {0, -90}, {1080, 120});
  AddBalance(top->transform(), -340, "coin", screen.coinText);
  AddBalance(top->transform(), 0, "gem", screen.gemText);
  AddBalance(top->transform(), 340, "energy", screen.energyText);
  RectTransform* planet = AddRect("Planet", root, {0.5f, 1}, {0, -300}, {760, 130});
  AddImage(*planet, "panel", kPanel);
  screen.planetText = AddText(*AddStretchedRect("Label", planet->transform()), "", 60, Color::white(), true);
  RectTransform* inventory = AddRect("InventoryButton", root, {1, 1}, {-80, -300}, {130, 130});
  screen.inventoryButton = AddButton(*inventory, "Lobby_Inventory", 30, kPanel, "panel");

  RectTransform* floor = AddRect("Floor", root, {0.5f, 0.5f}, {0, 40}, {940, 760});
  AddImage(*floor, "panel", Color(0.20f, 0.23f, 0.38f, 0.6f))->SetRaycastTarget(false);
  std::vector<LobbyShooter*> shooters;
  for (int slot = 1; slot <= 5; ++slot) {
    RectTransform* figure =
        AddRect("Shooter" + std::to_string(slot), floor->transform(), {0.5f, 0.5f}, {0, 0}, {140, 260});
    engine::Image* body = AddImage(*AddRect("Body", figure->transform(), {0.5f, 0.5f}, {0, -10}, {90, 160}),
                                   "shooter", Color::white());
    AddImage(*AddRect("Head", figure->transform(), {0.5f, 0.5f}, {0, 90}, {76, 76}), "head", Color::white());
    engine::Text* name = AddText(*AddRect("Name", figure->transform(), {0.5f, 0.5f}, {0, -120}, {220, 44}),
                                 "", 30, Color::white(), true);
    auto* shooter = figure->gameObject().AddComponent<LobbyShooter>();
    shooter->SetSceneObjects(body, name);
    shooters.push_back(shooter);
  }

  RectTransform* play = AddRect("PlayButton", root, {0.5f, 0}, {0, 430}, {620, 180});
  screen.playButton = AddButton(*play, "Lobby_Play", 88, kAccent);

  RectTransform* tabBar = AddRect("TabBar", root, {0.5f, 0}, {0, 110}, {1080, 220});
  auto* tabGroup = tabBar->gameObject().AddComponent<engine::CanvasGroup>();
  AddImage(*tabBar, "", Color(0.05f, 0.06f, 0.10f, 0.95f));
  std::vector<engine::Button*> tabs;
  const char* tabIcons[] = {"coin", "gem", "disc", "energy", "star"};
  for (int i = 0; i < 5; ++i) {
    RectTransform* tab = AddRect("Tab" + std::to_string(i), tabBar->transform(), {0.5f, 0.5f},
                                 {-432.0f + 216.0f * i, 0}, {190, 180});
    engine::Button* button = AddButton(*tab, "", 0, i == 2 ? kPanel : Color(0.12f, 0.13f, 0.22f), "panel");
    AddImage(*AddRect("Icon", tab->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90}), tabIcons[i], Color::white())
        ->SetRaycastTarget(false);
    tabs.push_back(button);
  }

  auto* mainUI = canvasObject.AddComponent<MainUI>();
  mainUI->SetSceneObjects(screen);
  auto* tabUI = tabBar->gameObject().AddComponent<TabUI>();
  tabUI->SetSceneObjects(tabGroup, tabs);
  auto* animator = canvasObject.AddComponent<engine::Animator>();
  if (auto controller = engine::Resources::Load<engine::AnimatorController>("Anim/Scene/Lobby"))
    animator->SetController(controller);

  GameObject* controllerObject = GameObject::Create("MainScene");
  auto* mainScene = controllerObject->AddComponent<MainScene>();
  mainScene->SetLobbyShooters(shooters);

  GameObject* scopeObject = GameObject::Create("MainLifetimeScope");
  scopeObject->SetActive(false);
  auto* scope = scopeObject->AddComponent<MainLifetimeScope>();
  scope->SetSceneObjects(mainScene, mainUI, tabUI, animator);
  scope->SetAutoInjectGameObjects(
      {engine::Ref<GameObject>(controllerObject), engine::Ref<GameObject>(&canvasObject)});
  scopeObject->SetActive(true);
}

namespace {
// The battle's camera rig: the brain on the real camera blends it to the live virtual camera. The base
// camera (panned and zoomed by the player) sits at the rig's origin; the follow camera frames the squad's
// target group within the player's zoom range; the creation camera frames the planet's start. Only one
// of the last two is on at a time, for a second, and either outranks the base camera.
void AddBattleCameras(CameraManager& manager, engine::Camera& camera, engine::TargetGroup& targetGroup) {
  camera.gameObject().AddComponent<engine::CameraBrain>()->blendTime = 0.8f;
  GameObject* rig = GameObject::Create("VirtualCameras");
  rig->transform().SetPosition({0, 0, -10});
  const auto add = [&](const char* name, int priority, float lens) {
    auto* virtualCamera = GameObject::Create(name, &rig->transform())->AddComponent<engine::VirtualCamera>();
    virtualCamera->SetPriority(priority);
    virtualCamera->SetOrthographicSize(lens);
    return virtualCamera;
  };
  engine::VirtualCamera* base = add("BaseCamera", 10, camera.orthographicSize());
  engine::VirtualCamera* follow = add("FollowCamera", 20, camera.orthographicSize());
  follow->SetTargetGroup(&targetGroup);
  follow->minimumOrthoSize = manager._minZoom;
  follow->maximumOrthoSize = manager._maxZoom;
  follow->groupFramingSize = 0.6f;
  follow->damping = 0.3f;
  follow->gameObject().SetActive(false);
  engine::VirtualCamera* create = add("CreateCamera", 30, 8.0f);
  create->gameObject().SetActive(false);
  manager.SetCameras(base, follow, create, &camera);
}
}  // namespace

void BuildBattleScene(engine::Scene) {
  engine::Camera* camera = AddCamera("Main Camera", Color(0.16f, 0.22f, 0.18f));
  // Monsters the camera does not show walk without dodging each other.
  engine::NavMesh::SetDetailAreaSource(&engine::Camera::MainWorldView);
  InGameLifetimeScope::SceneObjects objects;
  GameObject* navMesh = GameObject::Create("NavMesh");
  objects.navMeshSurface =
      GameObject::Create("Surface", &navMesh->transform())->AddComponent<engine::NavMeshSurface>();
  objects.targetGroup = GameObject::Create("TargetGroup")->AddComponent<engine::TargetGroup>();
  GameObject* worldCanvas = GameObject::Create("WorldUICanvas");
  objects.worldUICanvas = worldCanvas->AddComponent<engine::Canvas>();
  objects.worldUICanvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);

  engine::Canvas* mainCanvas = AddOverlayCanvas("MainCanvas", 0);
  engine::Transform& root = mainCanvas->transform();
  InGameUI::SceneObjects screen;
  RectTransform* planet = AddRect("Planet", root, {0.5f, 1}, {0, -110}, {620, 120});
  AddImage(*planet, "panel", Color(0.05f, 0.06f, 0.10f, 0.8f));
  screen.planetText = AddText(*AddStretchedRect("Label", planet->transform()), "", 54, Color::white(), true);
  RectTransform* pause = AddRect("PauseButton", root, {1, 1}, {-110, -110}, {150, 150});
  screen.pauseButton = AddButton(*pause, "", 0, Color(0.30f, 0.36f, 0.50f), "disc");
  // Two bars: the pause sign.
  for (const float x : {-22.0f, 22.0f})
    AddImage(*AddRect("Bar", pause->transform(), {0.5f, 0.5f}, {x, 0}, {22, 70}), "", Color::white())
        ->SetRaycastTarget(false);
  RectTransform* escape = AddRect("EscapeUI", root, {1, 0}, {-200, 520}, {320, 140});
  auto* escapeUI = escape->gameObject().AddComponent<EscapeUI>();
  escapeUI->SetButton(
      AddButton(*AddStretchedRect("EscapeButton", escape->transform()), "InGame_Escape", 52, kAccent));

  RectTransform* stick = AddRect("Joystick", root, {0.5f, 0}, {0, 300}, {340, 340});
  AddImage(*stick, "ring", Color(1, 1, 1, 0.8f));
  RectTransform* knob = AddRect("Knob", stick->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
  AddImage(*knob, "disc", Color(1, 1, 1, 0.9f))->SetRaycastTarget(false);
  objects.joystick = stick->gameObject().AddComponent<VirtualJoystick>();
  objects.joystick->SetKnob(knob);

  objects.inGameUI = mainCanvas->gameObject().AddComponent<InGameUI>();
  objects.inGameUI->SetSceneObjects(screen);
  objects.mainCanvasObj = &mainCanvas->gameObject();
  objects.loadingUI = AddLoadingScreen();

  GameObject* cameraManager = GameObject::Create("CameraManager");
  AddBattleCameras(*cameraManager->AddComponent<CameraManager>(), *camera, *objects.targetGroup);
  GameObject* unitManager = GameObject::Create("UnitManager");
  // The active area: units inside it tick and look for targets. It covers the whole of a map (16 x 24
  // units) with a margin, so every monster of a wave fights wherever it stands.
  UnitManager::AddActiveArea(*unitManager, {20.0f, 28.0f});
  unitManager->AddComponent<UnitManager>();
  GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
  GameObject* controller = GameObject::Create("InGameScene");
  controller->AddComponent<InGameScene>();

  GameObject* scopeObject = GameObject::Create("InGameLifetimeScope");
  scopeObject->SetActive(false);
  auto* scope = scopeObject->AddComponent<InGameLifetimeScope>();
  scope->SetSceneObjects(objects);
  scope->SetAutoInjectGameObjects(
      {engine::Ref<GameObject>(controller), engine::Ref<GameObject>(cameraManager),
       engine::Ref<GameObject>(unitManager), engine::Ref<GameObject>(objects.mainCanvasObj)});
  scopeObject->SetActive(true);
}

std::string MissingContent(const std::filesystem::path& root) {
  static const char* const kHow =
      " (give --content-dir or WV_CONTENT_DIR, or build the wv_content target, which writes content/ "
      "next to wv)";
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec))
    return "the content folder is missing: there is no folder " + root.string() + kHow;
  for (const char* needed : {"UI/SceneAtlas.json", "TableDefine.json"}) {
    if (!std::filesystem::is_regular_file(root / needed, ec))
      return "the content folder is missing: " + root.string() + " holds no " + needed + kHow;
  }
  return {};
}

void RegisterContentLoaders() {
  engine::RegisterRenderResourceLoaders();
  engine::SkeletonData::RegisterResourceLoader();
  engine::RegisterAnimationLoaders();
  engine::RegisterUIAnimatorBindings();
}

void RegisterGameScenes(engine::SceneManager& scenes) {
  RegisterBattleTemplates();
  RegisterPopupTemplates();
  RegisterPlanetMapTemplates();
  scenes.RegisterScene(static_cast<int>(SceneIndex::Boot), "Boot", BuildBootScene);
  scenes.RegisterScene(static_cast<int>(SceneIndex::Title), "Title", BuildTitleScene);
  scenes.RegisterScene(static_cast<int>(SceneIndex::Lobby), "Lobby", BuildLobbyScene);
  scenes.RegisterScene(static_cast<int>(SceneIndex::Battle), "Battle", BuildBattleScene);
}

}  // namespace wv::scenes
