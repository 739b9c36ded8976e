/*
 * Builds the game's four scenes in code: each builder creates the objects, components and
 * references that the rest of the game then drives. RegisterGameScenes hands the builders to the
 * scene manager, which runs one when its scene is loaded; the resource loaders have to be
 * registered before that, since builders load rigs and animator controllers. The lobby and the
 * battle collect their interface pieces in SceneObjects structs and pass these to the screen
 * components. Title, lobby and battle end by switching on a lifetime scope that was configured
 * while inactive. Later siblings are drawn over earlier ones, so the order of creation matters.
 */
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
#include "engine/core/Templates.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderResources.h"
#include "engine/render/TargetGroup.h"
#include "engine/render/VirtualCamera.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonCanvasGraphic.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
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
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"
#include "ui/cells/StatisticCell.h"
#include "ui/screens/InGameUI.h"
#include "ui/screens/LoadingUI.h"
#include "ui/screens/MainUI.h"
#include "ui/screens/TabUI.h"
#include "ui/widgets/ArtifactToastUI.h"
#include "ui/widgets/ContentLockBtn.h"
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

// The palette is shared, so a change here shows in several places: kInk, for one, is the boot
// camera's background, the loading screen's background and the colour of the lobby's bubble texts.
const Color kInk{0.06f, 0.07f, 0.12f};
const Color kNight{0.09f, 0.10f, 0.20f};
const Color kPanel{0.16f, 0.18f, 0.30f};
const Color kAccent{0.98f, 0.56f, 0.22f};
const Color kMuted{0.72f, 0.76f, 0.88f};

// Scatters faint stars around the centre of `parent`. Each star takes four draws from the walk, in
// the order x, y, size, opacity; another draw in between, or another order, moves every star after
// it. The same seed and count give the same sky again.
void AddStars(engine::Transform& parent, int count, unsigned seed) {
  // Fixed positions (a small linear congruential walk) so every run draws the same sky.
  unsigned state = seed;
  // Steps the walk and returns a value from 0 to 1, both included. The low 8 bits are dropped
  // because they repeat after short cycles in such a generator; the next 16 are scaled by 65535.
  // The unsigned arithmetic wraps on overflow, which the walk relies on.
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < count; ++i) {
    // x runs from -520 to 520 and y from -940 to 940. A braced list is evaluated from left to
    // right, so x is drawn before y with every compiler; as arguments of a plain function call the
    // order would be open.
    const Vector2 position{next() * 1040 - 520, next() * 1880 - 940};
    const float size = 10 + next() * 18;
    // Opacity runs from 0.35 to 0.85. Stars take no presses, so they never stand in the way of a
    // control behind them.
    AddImage(*AddRect("Star", parent, {0.5f, 0.5f}, position, {size, size}), "star",
             Color(1, 1, 1, 0.35f + next() * 0.5f))
        ->SetRaycastTarget(false);
  }
}

// Creates a currency chip at `x` from the bar's centre and hands its figure out through `text`,
// which the caller's screen keeps updating. The chip itself is returned so that the caller can add
// to it, as the lobby does to make the energy chip a button.
RectTransform* AddBalance(engine::Transform& bar, float x, const std::string& icon, engine::Text*& text) {
  RectTransform* chip = AddRect("Balance_" + icon, bar, {0.5f, 0.5f}, {x, 0}, {300, 96});
  AddImage(*chip, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f));
  AddImage(*AddRect("Icon", chip->transform(), {0, 0.5f}, {52, 0}, {72, 72}), icon, Color::white());
  text = AddText(*AddRect("Value", chip->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}), "0", 48,
                 Color::white(), true);
  return chip;
}

// Shared by the player's power bar and the unit purchase button; kAlarm likewise ties together the
// enemy's bar, the boss notice and the sell frame.
const Color kCall{0.30f, 0.62f, 0.95f};
const Color kAlarm{0.92f, 0.26f, 0.24f};

// A chip of the battle screen: a dark pill with a text over it.
engine::Text* AddChip(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                      Vector2 size, int fontSize) {
  // Only the text is returned. Code that wants to show or hide the whole chip has to go through
  // the text's parent, the pill.
  RectTransform* chip = AddRect(name, parent, anchor, position, size);
  AddImage(*chip, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f))->SetRaycastTarget(false);
  return AddText(*AddStretchedRect("Value", chip->transform()), "", fontSize, Color::white(), true);
}

// A power bar: its track, the fill and the figure over it.
void AddPowerBar(const std::string& name, engine::Transform& parent, float x, Color color,
                 engine::Text*& text, engine::Image*& fill) {
  // The two bars share this height and differ in x: 470 wide at -265 and 265, they span -500 to
  // -30 and 30 to 500, which leaves 60 between them.
  RectTransform* track = AddRect(name, parent, {0.5f, 1}, {x, -420}, {470, 56});
  AddImage(*track, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f))->SetRaycastTarget(false);
  fill = AddImage(*AddStretchedRect("Fill", track->transform()), "pill", color);
  // A filled image is drawn in part, by its fill amount, so the rect stays stretched over the
  // track while the power changes.
  fill->SetType(engine::Image::Type::Filled);
  fill->SetRaycastTarget(false);
  text = AddText(*AddStretchedRect("Value", track->transform()), "0", 36, Color::white(), true);
}

// A purchase button with its label and its price below.
engine::Button* AddPurchaseButton(const std::string& name, engine::Transform& parent, float x, Vector2 size,
                                  const std::string& label, Color color, engine::Text*& price) {
  // The button gets an empty label of its own because it carries two lines, the name above the
  // centre and the price below it. Everything laid over it is taken out of the raycast, so that a
  // press on the text or the coin still lands on the button.
  RectTransform* rect = AddRect(name, parent, {0.5f, 0}, {x, 210}, size);
  engine::Button* button = AddButton(*rect, "", 0, color, "disc");
  AddLocalizedText(*AddRect("Label", rect->transform(), {0.5f, 0.5f}, {0, 30}, {size.x, 70}), label, 44,
                   Color::white(), true)
      ->SetRaycastTarget(false);
  // The price row scales with the button: at a width of 250 it is 200 wide and its figure 150, at
  // 210 it is 168 and 126.
  RectTransform* cost = AddRect("Price", rect->transform(), {0.5f, 0.5f}, {0, -40}, {size.x * 0.8f, 60});
  AddImage(*AddRect("Coin", cost->transform(), {0, 0.5f}, {20, 0}, {44, 44}), "coin", Color::white())
      ->SetRaycastTarget(false);
  price = AddText(*AddRect("Value", cost->transform(), {0.5f, 0.5f}, {20, 0}, {size.x * 0.6f, 60}), "", 40,
                  Color::white(), true);
  price->SetRaycastTarget(false);
  return button;
}

// The battle screen's heads-up display: the wave, the speed steps, the countdown or the monsters
// left, the boss notice and the two power bars along the top; the squad cells, the currency with its
// interest pips, the capacity and the purchase and start buttons in the bottom panel; and the sell
// frame over the bottom fifth while a unit is held.
void AddBattleHud(engine::Transform& root, InGameUI::SceneObjects& screen) {
  // Fills the fields of `screen` as it goes and attaches no behaviour; AddBattleScreen passes the
  // filled struct to InGameUI afterwards. Pieces for the top hang from the root's upper edge,
  // those for the purchases from the bottom panel, so that hiding the panel hides them together.
  RectTransform* wave = AddRect("WaveBtn", root, {0, 1}, {170, -110}, {280, 100});
  screen.waveBtn = AddButton(*wave, "", 0, Color(0.05f, 0.06f, 0.10f, 0.85f));
  screen.stageText = AddText(*AddStretchedRect("Value", wave->transform()), "", 44, Color::white(), true);
  screen.stageText->SetRaycastTarget(false);

  RectTransform* speed = AddRect("SpeedBtn", root, {0, 1}, {170, -225}, {280, 90});
  screen.speedBtn = AddButton(*speed, "", 0, Color(0.05f, 0.06f, 0.10f, 0.85f));
  // The steps stand at x -70, 0 and 70 and are pushed from left to right, so an index in speedImg
  // is also the position on screen.
  for (int i = 0; i < 3; ++i) {
    // A dim socket under each step, so the steps not taken still show.
    RectTransform* socket = AddRect("Socket" + std::to_string(i), speed->transform(), {0.5f, 0.5f},
                                    {-70.0f + 70.0f * static_cast<float>(i), 0}, {56, 56});
    AddImage(*socket, "disc", Color(1, 1, 1, 0.18f))->SetRaycastTarget(false);
    engine::Image* step =
        AddImage(*AddStretchedRect("Speed" + std::to_string(i), socket->transform()), "disc", kAccent);
    step->SetRaycastTarget(false);
    screen.speedImg.push_back(step);
  }

  // The countdown's text sits in its own frame (the frame shows and hides with the phase).
  screen.timeText = AddChip("Countdown", root, {0.5f, 1}, {0, -235}, {300, 90}, 52);
  // Stands in the same place as the countdown, since only one of the two is meant to show at a
  // time.
  screen.monsterText =
      AddText(*AddRect("MonstersLeft", root, {0.5f, 1}, {0, -235}, {360, 90}), "", 48, Color::white(), true);
  RectTransform* boss = AddRect("BossFrame", root, {0.5f, 1}, {0, -325}, {360, 70});
  AddImage(*boss, "pill", kAlarm)->SetRaycastTarget(false);
  AddLocalizedText(*AddStretchedRect("Label", boss->transform()), "InGame_Boss", 38, Color::white(), true);
  screen.bossFrame = &boss->gameObject();

  AddPowerBar("PlayerPower", root, -265, kCall, screen.playerPowerText, screen.playerPowerImg);
  AddPowerBar("EnemyPower", root, 265, kAlarm, screen.enemyPowerText, screen.enemyPowerImg);

  // The damage ranking during a fight: its fixed rows, best first.
  RectTransform* ranking = AddRect("StatisticFrame", root, {1, 0.5f}, {-190, 200}, {340, 600});
  // The frame is kept as an object of its own so that the ranking can be shown and hidden as a
  // whole.
  screen.statisticFrame = &ranking->gameObject();
  for (int i = 0; i < 5; ++i) {
    // The template is looked up by name, so it has to be registered before this scene is built.
    // The result and both components are checked: a row that lacks one is passed over.
    engine::GameObject* row =
        engine::Templates::InstantiateByName(CellTemplates::kStatisticCell, &ranking->transform());
    auto* rect = row != nullptr ? row->GetComponent<RectTransform>() : nullptr;
    auto* cell = row != nullptr ? row->GetComponent<StatisticCellView>() : nullptr;
    // A skipped row leaves a gap on screen but none in statisticCellViews, which then holds fewer
    // than five cells. Readers should go by its size.
    if (rect == nullptr || cell == nullptr) continue;
    // Anchored to the top centre of the frame, so the offsets below count down from its upper
    // edge.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    // The list's row, shrunk to the ranking's column.
    rect->transform().SetLocalScale({0.38f, 0.38f, 1.0f});
    // Rows are 72 apart: the first sits at -40 and the fifth at -328, inside the frame's height of
    // 600. The rows are pushed in this order, so index 0 is the top place.
    rect->SetAnchoredPosition({0, -40.0f - 72.0f * static_cast<float>(i)});
    screen.statisticCellViews.push_back(cell);
  }

  // 620 high and centred at 310, so the panel rests on the lower edge of the screen. Controls
  // outside it, such as the escape button at 720, are placed to clear its top.
  RectTransform* bottom = AddRect("BottomPanel", root, {0.5f, 0}, {0, 310}, {1080, 620});
  // Presses between the panel's controls reach the stick below.
  AddImage(*bottom, "panel", Color(0.06f, 0.07f, 0.12f, 0.92f))->SetRaycastTarget(false);
  screen.bottomObj = &bottom->gameObject();
  engine::Transform& panel = bottom->transform();
  auto* cells = AddRect("BattleInfoFrame", panel, {0.5f, 0}, {0, 485}, {1040, 240})
                    ->gameObject()
                    .AddComponent<DynamicGridLayout>();
  cells->_cnt = 6;
  cells->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  screen.battleInfoFrame = cells;

  // The capacity, the currency and the interest pips form one column at x -400, from -510 to -290,
  // left of the purchase buttons.
  screen.capacityText = AddChip("Capacity", panel, {0.5f, 0}, {-400, 300}, {220, 70}, 40);
  RectTransform* currency = AddRect("Currency", panel, {0.5f, 0}, {-400, 205}, {220, 84});
  AddImage(*currency, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f))->SetRaycastTarget(false);
  AddImage(*AddRect("Coin", currency->transform(), {0, 0.5f}, {40, 0}, {60, 60}), "coin", Color::white())
      ->SetRaycastTarget(false);
  screen.costText = AddText(*AddRect("Value", currency->transform(), {0.5f, 0.5f}, {25, 0}, {150, 70}), "0",
                            44, Color::white(), true);
  // The interest pips: the button is the frame the pips' row sits in.
  RectTransform* interest = AddRect("IntrsBtn", panel, {0.5f, 0}, {-400, 125}, {220, 50});
  // The button has no label: its face is the dark frame, and the pips lie over it.
  screen.intrsBtn = AddButton(*interest, "", 0, Color(0.05f, 0.06f, 0.10f, 0.85f));
  RectTransform* pips = AddStretchedRect("Pips", interest->transform());
  // Pips of 30 at steps of 40 run from x -80 to 80. Their outer edges are at -95 and 95, within
  // the frame's 220. intrsImg is filled from left to right, so the first n entries are the first n
  // pips.
  for (int i = 0; i < 5; ++i) {
    engine::Image* pip = AddImage(*AddRect("Pip" + std::to_string(i), pips->transform(), {0.5f, 0.5f},
                                           {-80.0f + 40.0f * static_cast<float>(i), 0}, {30, 30}),
                                  "disc", Color(1.0f, 0.82f, 0.25f));
    // Without this a press on a pip would stop there instead of reaching the interest button under
    // it.
    pip->SetRaycastTarget(false);
    screen.intrsImg.push_back(pip);
  }

  // The row is laid out by hand: capacity covers x -235 to -25, the unit button 10 to 260 and
  // start 290 to 510. Widening one of them means moving its neighbours.
  screen.capacityBtn = AddPurchaseButton("CapacityBtn", panel, -130, {210, 210}, "InGame_Capacity",
                                         Color(0.36f, 0.42f, 0.58f), screen.capacityCostText);
  screen.unitBtn =
      AddPurchaseButton("UnitBtn", panel, 135, {250, 250}, "InGame_Call", kCall, screen.unitCostText);
  screen.startBtn =
      AddButton(*AddRect("StartBtn", panel, {0.5f, 0}, {400, 210}, {220, 140}), "InGame_Start", 46, kAccent);

  // Created after the bottom panel so that it is drawn over it. Centred at 192 with a height of
  // 384, it rests on the lower edge; 384 is a fifth of a canvas 1920 high.
  RectTransform* sell = AddRect("SellFrame", root, {0.5f, 0}, {0, 192}, {1080, 384});
  AddImage(*sell, "panel", Color(kAlarm.r, kAlarm.g, kAlarm.b, 0.85f))->SetRaycastTarget(false);
  screen.sellText = AddText(*AddStretchedRect("Value", sell->transform()), "", 60, Color::white(), true);
  screen.sellFrame = &sell->gameObject();
}

// A skeleton drawn in the interface, standing on the bottom centre of `parent` at `pixelsPerUnit`
// canvas units to one of its own.
engine::SkeletonGraphic* AddCanvasSkeleton(const std::string& name, engine::Transform& parent,
                                           const std::string& rig, float pixelsPerUnit) {
  // Returns the skeleton, not its object, because callers store it or hang a weapon on it. The rig
  // is loaded here, so the skeleton loader has to be registered before the call.
  GameObject* figure = GameObject::Create(name, &parent);
  auto* rect = figure->AddComponent<RectTransform>();
  // An empty rect on the parent's lower edge: the size on screen comes from the scale alone, and
  // the rig's origin stands on that edge.
  rect->SetPlacement({0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
  // Scales multiply down the hierarchy. A figure hung under another one passes 1 here to keep the
  // units of its parent.
  rect->transform().SetLocalScale({pixelsPerUnit, pixelsPerUnit, 1});
  auto* skeleton = figure->AddComponent<engine::SkeletonGraphic>();
  skeleton->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>(rig));
  figure->AddComponent<engine::SkeletonCanvasGraphic>()->SetRaycastTarget(false);
  return skeleton;
}

// The loading screen's little scene: a capsule lands behind a unit that shoots down a hopping monster.
// The screen's own clip moves the actors and, by its events, tells the screen when each act starts.
LoadingUI* AddLoadingScreen() {
  // Order 100 lifts this canvas above the battle's main canvas, which has order 0, so the loading
  // screen hides the battle while it gets ready.
  engine::Canvas* canvas = AddOverlayCanvas("LoadingCanvas", 100);
  RectTransform* screen = AddStretchedRect("LoadingUI", canvas->transform());
  AddImage(*screen, "", kInk);  // also takes every press while it is up
  AddStars(screen->transform(), 24, 23);
  RectTransform* actors = AddStretchedRect("Anim", screen->transform());
  // RegisterContentLoaders normally has done this already; the check keeps a builder usable
  // without it and avoids a second registration.
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  // Wired while inactive, so that its first showing starts its scene with every actor in place.
  screen->gameObject().SetActive(false);
  // The component is added to an inactive object, and its graphics and animator are set before the
  // object is switched on at the end. Moving the activation up would start the scene with
  // references still empty.
  auto* loadingUI = screen->gameObject().AddComponent<LoadingUI>();
  RectTransform* capsule = AddRect("Capsule", actors->transform(), {0.5f, 0.5f}, {-220, 40}, {220, 230});
  loadingUI->CapsuleGraphic = AddCanvasSkeleton("Skeleton", capsule->transform(), "Skeleton/Capsule", 180);
  RectTransform* unit = AddRect("Unit", actors->transform(), {0.5f, 0.5f}, {-10, -10}, {120, 190});
  engine::SkeletonGraphic* body = AddCanvasSkeleton("Skeleton", unit->transform(), "Skeleton/shooter", 170);
  body->transform().SetLocalScale({-170, 170, 1});  // the rigs face left: the unit turns to the monster
  loadingUI->UnitGraphic = body;
  // Hung under the body at scale 1, the weapon takes over the body's scale of 170 and its
  // mirroring in x. Placed beside the body it would need both again.
  engine::SkeletonGraphic* weapon = AddCanvasSkeleton("Weapon", body->transform(), "Skeleton/weapon", 1);
  // Keeps the weapon on the body's "gun" bone, so it moves with the hand through every animation
  // of the body.
  auto* grip = weapon->gameObject().AddComponent<engine::BoneFollower>();
  grip->SetSkeleton(body);
  grip->SetBone("gun");
  loadingUI->WeaponGraphic = weapon;
  RectTransform* monster = AddRect("Monster", actors->transform(), {0.5f, 0.5f}, {200, 0}, {200, 160});
  loadingUI->MonsterGraphic = {AddCanvasSkeleton("Skeleton", monster->transform(), "Skeleton/monster", 230)};
  AddLocalizedText(*AddRect("Label", screen->transform(), {0.5f, 0.5f}, {0, -300}, {800, 90}),
                   "Scene_Loading", 64, kMuted, true);
  // On the screen itself, so that every event of its clip reaches the screen.
  auto* animator = screen->gameObject().AddComponent<engine::Animator>();
  // If the controller does not load, the animator stays without one. No clip then plays, and the
  // events that announce the acts do not come.
  if (auto controller = engine::Resources::Load<engine::AnimatorController>("Anim/Scene/Loading"))
    animator->SetController(controller);
  loadingUI->SetAnimator(animator);
  // Last on purpose: everything the screen needs has been set by now.
  screen->gameObject().SetActive(true);
  return loadingUI;
}

// The lobby floor: a stage of kStageUnit pixels per unit whose origin is the floor's far edge, the
// walkable polygon inside the [-5, 5] x [-5, 0] rectangle the characters draw their targets from, the
// depth curve (far characters small) and one character per squad slot with its weapon and bubble.
std::vector<LobbyShooter*> AddLobbyFloor(engine::Transform& root) {
  // The scale fits the stage to the floor's picture. 10 units across make 860 pixels, the floor's
  // width; 5 units deep make 430, its height of 440 less the 10 by which the stage is lowered.
  // Changing one of these numbers calls for changing the others.
  constexpr float kStageUnit = 86.0f;
  RectTransform* floor = AddRect("Floor", root, {0.5f, 0.5f}, {0, -40}, {860, 440});
  // The floor reaches 430 to either side and so overlaps the side buttons, whose inner edges are
  // at 375. As it takes no presses, the buttons still react in the overlap.
  AddImage(*floor, "panel", Color(0.20f, 0.23f, 0.38f, 0.6f))->SetRaycastTarget(false);
  // A rect without size at the floor's upper edge. y is 0 at the far edge and falls to -5 at the
  // near one, which is what the depth curve below counts on.
  RectTransform* stage = AddRect("Stage", floor->transform(), {0.5f, 1}, {0, -10}, {0, 0});
  stage->transform().SetLocalScale({kStageUnit, kStageUnit, 1});
  auto* walkable = stage->gameObject().AddComponent<engine::PolygonCollider2D>();
  // A trapezoid that narrows with distance, from 4.8 to either side at the near edge to 4.2 at y
  // -0.6. It lies inside the rectangle of targets, so a drawn point can fall outside the polygon,
  // for example (4.7, -1).
  walkable->SetPoints({{-4.8f, -5.0f}, {4.8f, -5.0f}, {4.2f, -0.6f}, {-4.2f, -0.6f}});
  // A trigger only marks an area and pushes nothing, which is all the characters need of it.
  walkable->SetIsTrigger(true);
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  // Loaded once and shared by all five weapons. The bodies get no rig here, since which one they
  // show depends on the squad.
  const auto weaponRig = engine::Resources::Load<engine::SkeletonData>("Skeleton/weapon");
  // The bubbles' layer: a bubble's own scale (a tenth of its character's) makes one of its units a pixel.
  RectTransform* bubbles = AddRect("Bubbles", floor->transform(), {0.5f, 1}, {0, -10}, {0, 0});
  const float bubbleUnit = 10.0f;
  // The layer is a later sibling of the stage, so a bubble is drawn over all the characters and
  // not only over its own. It has the stage's origin but not its scale.
  bubbles->transform().SetLocalScale({bubbleUnit, bubbleUnit, 1});
  std::vector<LobbyShooter*> shooters;
  // Slots count from 1 and the result from 0: the character of slot 3 is shooters[2]. The order is
  // the one in which MainScene receives them.
  for (int slot = 1; slot <= 5; ++slot) {
    GameObject* figure = GameObject::Create("Shooter" + std::to_string(slot), &stage->transform());
    auto* rect = figure->AddComponent<RectTransform>();
    // The size is in stage units: 1.2 by 1.9 makes about 103 by 163 pixels at full scale.
    rect->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {1.2f, 1.9f}, {0, 0});
    // With the pivot at the feet, the depth scaling shrinks a character towards the point it
    // stands on. A centred pivot would make it float as it walks away.
    rect->SetPivot({0.5f, 0});
    auto* body = figure->AddComponent<engine::SkeletonGraphic>();
    // Tied to the scaled clock, so the figure stands still while the time scale is 0; the weapon
    // is set the same way to stay in step with the body.
    body->SetUnscaledTime(false);
    figure->AddComponent<engine::SkeletonCanvasGraphic>();

    GameObject* weapon = GameObject::Create("Weapon", &figure->transform());
    weapon->AddComponent<RectTransform>();
    auto* weaponSkeleton = weapon->AddComponent<engine::SkeletonGraphic>();
    weaponSkeleton->SetUnscaledTime(false);
    weaponSkeleton->SetSkeletonData(weaponRig);
    // Only the body answers to presses. Otherwise the weapon, drawn on top, would catch those
    // meant for the character.
    weapon->AddComponent<engine::SkeletonCanvasGraphic>()->SetRaycastTarget(false);
    auto* grip = weapon->AddComponent<engine::BoneFollower>();
    grip->SetSkeleton(body);
    grip->SetBone("gun");

    RectTransform* bubble =
        AddRect("Bubble" + std::to_string(slot), bubbles->transform(), {0.5f, 0.5f}, {0, 0}, {360, 100});
    // Pivot at the lower edge, so that the bubble grows upwards from the point where it is placed.
    bubble->SetPivot({0.5f, 0});
    AddImage(*bubble, "pill", Color(1, 1, 1, 0.95f))->SetRaycastTarget(false);
    engine::Text* talk = AddText(*AddStretchedRect("Talk", bubble->transform()), "", 28, kInk, true);
    // Starts hidden; LobbyShooter gets the text and through it can reach the bubble.
    bubble->gameObject().SetActive(false);

    auto* shooter = figure->AddComponent<LobbyShooter>();
    LobbyShooter::SceneObjects objects;
    objects.unitSkeleton = body;
    objects.weaponSkeleton = weaponSkeleton;
    // Scale by stage y: 1 at the near edge (-5), 0.55 at the far edge (0), and 0.775 halfway at
    // -2.5.
    objects.scaleCurve = engine::AnimationCurve::Linear(-5.0f, 1.0f, 0.0f, 0.55f);
    objects.talkText = talk;
    objects.walkable = walkable;
    // Handed over in one piece after both skeletons, the bubble and the walkable area exist, so
    // the character never holds half a set.
    shooter->SetSceneObjects(std::move(objects));
    shooters.push_back(shooter);
  }
  return shooters;
}

}  // namespace

// Creates the camera, the scene loader, the resource manager, the application's scope and the
// loading step, in that order. The steps lean on each other: the scope registers the scene loader,
// and the later scenes take their sprites from the resource manager.
void BuildBootScene(engine::Scene) {
  // Called for its effect alone; the result is not needed here.
  engine::EventSystem::Get();
  AddCamera("Main Camera", kInk);
  GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
  // The skeletons, effect clips and materials that the resource manager indexes at the title.
  GameObject::Create("ResourceManager")->AddComponent<ResourceManager>()->LoadSceneData();
  // After the scene loader, which it registers; it keeps itself across scene loads.
  GameObject::Create("GameLifetimeScope")->AddComponent<GameLifetimeScope>();
  GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
}

// Builds the title picture and its loading bar, then the controller that moves the bar, and last
// the scope that injects the controller.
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
  // Anchor and pivot are both at the left end, so a change of width moves only the right end and
  // the bar fills from left to right. It is created at its full width of 840.
  RectTransform* fill = AddRect("Fill", track->transform(), {0, 0.5f}, {0, 0}, {840, 40});
  fill->SetPivot({0, 0.5f});
  engine::Image* bar = AddImage(*fill, "pill", kAccent);
  // Anchored to the track's lower left corner, so its x is a distance along the bar from the
  // start.
  RectTransform* iconRect = AddRect("Icon", track->transform(), {0, 0}, {0, 0}, {72, 72});
  engine::Image* icon = AddImage(*iconRect, "coin", Color::white());
  engine::Text* loadingText = AddLocalizedText(*AddRect("LoadingText", root, {0.5f, 0}, {0, 220}, {840, 60}),
                                               "Scene_Loading", 40, kMuted);

  GameObject* controller = GameObject::Create("TitleScene");
  // The controller receives its three pieces before the scope is switched on, so they are in place
  // when the injection reaches it.
  controller->AddComponent<TitleScene>()->SetSceneObjects(bar, icon, loadingText);

  GameObject* scopeObject = GameObject::Create("TitleLifetimeScope");
  // Adding the scope to an active object would start it before its list of objects is set. All
  // four steps, off, add, configure and on, have to keep this order; the lobby and the battle
  // repeat it.
  scopeObject->SetActive(false);
  scopeObject->AddComponent<TitleLifetimeScope>()->SetAutoInjectGameObjects(
      {engine::Ref<GameObject>(controller)});
  scopeObject->SetActive(true);
}

namespace {

// A square button with an icon and a caption under it, for the lobby's side columns.
engine::Button* AddSideButton(engine::Transform& parent, const std::string& name, Vector2 position,
                              const std::string& icon, const std::string& caption,
                              engine::Image** iconImage = nullptr) {
  // Builds the button, its icon and its caption. `iconImage` is optional: when it is given, the
  // icon's image is also handed out, for buttons whose screen needs to reach the icon later.
  RectTransform* rect = AddRect(name, parent, {0.5f, 0.5f}, position, {150, 150});
  engine::Button* button = AddButton(*rect, "", 0, kPanel, "panel");
  // The child's name "Icon" matters, as AddContentLock finds the image by it. The image starts
  // without a sprite because this one comes from the resource manager and not through AddImage's
  // name.
  engine::Image* image =
      AddImage(*AddRect("Icon", rect->transform(), {0.5f, 0.5f}, {0, 14}, {96, 96}), "", Color::white());
  image->SetSprite(ResourceManager::GetSprite(icon));
  image->SetRaycastTarget(false);
  if (iconImage) *iconImage = image;
  AddLocalizedText(*AddRect("Caption", rect->transform(), {0.5f, 0}, {0, 18}, {170, 36}), caption, 26, kMuted,
                   true);
  return button;
}

// Puts a hidden dot on the upper right corner of `parent` and returns it for the screen to switch
// on. Its centre lies 14 inside the corner and its half width is 20, so it sticks out by 6.
GameObject* AddRedDot(engine::Transform& parent) {
  RectTransform* dot = AddRect("RedDot", parent, {1, 1}, {-14, -14}, {40, 40});
  engine::Image* image = AddImage(*dot, "", Color::white());
  image->SetSprite(ResourceManager::GetSprite("Icon_RedDot"));
  image->SetRaycastTarget(false);
  dot->gameObject().SetActive(false);
  return &dot->gameObject();
}

// The overlay of a feature that is still locked: its icon dimmed under a lock, a tap answered by a toast.
void AddContentLock(engine::Transform& button, LockContentType content) {
  // The overlay covers the whole button and its panel takes the presses, so the feature under it
  // cannot be opened by a tap while the overlay is up.
  RectTransform* overlay = AddStretchedRect("ContentLock", button);
  AddImage(*overlay, "panel", Color(0.05f, 0.06f, 0.10f, 0.92f));
  auto* lock = overlay->gameObject().AddComponent<ContentLockBtn>();
  engine::Image* dimmed = AddImage(*AddRect("Icon", overlay->transform(), {0.5f, 0.5f}, {0, 14}, {96, 96}),
                                   "", Color(1, 1, 1, 0.35f));
  dimmed->SetRaycastTarget(false);
  engine::Image* mark =
      AddImage(*AddRect("Lock", overlay->transform(), {0.5f, 0.5f}, {0, 14}, {72, 72}), "", Color::white());
  mark->SetSprite(ResourceManager::GetSprite("Icon_Lock"));
  mark->SetRaycastTarget(false);
  lock->_lockImg = dimmed;
  // `button` must have a child "Icon" with an Image: the result of the search is used unchecked.
  // Buttons from AddSideButton have one.
  lock->_targetImg = button.Find("Icon")->gameObject().GetComponent<engine::Image>();
  lock->_lockContentType = content;
  lock->_lockType = LockType::Lock;
  auto* tap = overlay->gameObject().AddComponent<engine::Button>();
  // The listener holds a reference that can be asked whether the lock still exists, not the bare
  // pointer. A tap that arrives after the lock is destroyed then does nothing.
  const engine::Ref<ContentLockBtn> self(lock);
  tap->onClick().AddListener([self] {
    if (ContentLockBtn* alive = self.get()) alive->OnClickLock();
  });
}

}  // namespace

// Builds the lobby from back to front: the sky, the bars at the top, the side columns, the floor
// with its characters, the start button and the tab bar. `screen` and `bar` gather the references
// on the way, and the components get them only when they are complete. The resource manager has to
// be ready, since the icons are fetched while building.
void BuildLobbyScene(engine::Scene) {
  AddCamera("Main Camera", kNight);
  engine::Canvas* canvas = AddOverlayCanvas("MainCanvas", 0);
  engine::Transform& root = canvas->transform();
  GameObject& canvasObject = canvas->gameObject();
  canvasObject.AddComponent<engine::CanvasGroup>();
  AddImage(*AddStretchedRect("Background", root), "", kNight)->SetRaycastTarget(false);
  AddStars(AddStretchedRect("Sky", root)->transform(), 28, 11);

  MainUI::SceneObjects screen;
  // Three chips of 300 at -340, 0 and 340 leave gaps of 40 and stay inside the bar's 1080.
  RectTransform* top = AddRect("TopBar", root, {0.5f, 1}, {0, -80}, {1080, 110});
  AddBalance(top->transform(), -340, "coin", screen.coinText);
  AddBalance(top->transform(), 0, "gem", screen.gemText);
  RectTransform* energy = AddBalance(top->transform(), 340, "energy", screen.energyText);
  // The chip's pill still takes presses, so adding a Button to the same object is enough to make
  // the whole chip react.
  screen.energyBtn = energy->gameObject().AddComponent<engine::Button>();

  // The player's level with the experience bar, and the squad's power.
  RectTransform* profile = AddRect("Profile", root, {0.5f, 1}, {-250, -200}, {520, 100});
  AddImage(*profile, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f));
  RectTransform* level = AddRect("Level", profile->transform(), {0, 0.5f}, {56, 0}, {90, 90});
  AddImage(*level, "disc", kAccent);
  screen.levelText = AddText(*AddStretchedRect("Value", level->transform()), "1", 44, Color::white(), true);
  RectTransform* track = AddRect("ExpBar", profile->transform(), {0, 0.5f}, {310, 0}, {380, 28});
  AddImage(*track, "pill", Color(0.12f, 0.13f, 0.22f));
  engine::Image* fill =
      AddImage(*AddStretchedRect("Fill", track->transform()), "pill", Color(0.55f, 0.85f, 0.35f));
  // As with the battle's power bars, the share of experience is shown by the fill amount while the
  // rect stays as it is.
  fill->SetType(engine::Image::Type::Filled);
  screen.expImg = fill;
  RectTransform* power = AddRect("Power", root, {0.5f, 1}, {280, -200}, {440, 100});
  AddImage(*power, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f));
  AddLocalizedText(*AddRect("Label", power->transform(), {0, 0.5f}, {110, 0}, {200, 60}), "Lobby_Power", 34,
                   kMuted, true);
  screen.powerText = AddText(*AddRect("Value", power->transform(), {1, 0.5f}, {-120, 0}, {220, 70}), "0", 48,
                             Color::white(), true);

  RectTransform* planet = AddRect("Planet", root, {0.5f, 1}, {0, -360}, {760, 170});
  AddImage(*planet, "panel", kPanel);
  screen.planetNameText = AddText(*AddRect("Name", planet->transform(), {0.5f, 0.5f}, {0, 30}, {740, 80}), "",
                                  58, Color::white(), true);
  screen.planetWaveText = AddText(*AddRect("Wave", planet->transform(), {0.5f, 0.5f}, {0, -45}, {740, 56}),
                                  "", 38, kMuted, false);

  // The side columns: missions and options on the left, offers and the inventory on the right.
  RectTransform* side = AddStretchedRect("Side", root);
  // Both columns step by 170 from 470 down to -40, which leaves 20 between buttons of 150. A
  // further row would start at -210, beside the floor.
  engine::Transform& sideRoot = side->transform();
  screen.masterLevelBtn =
      AddSideButton(sideRoot, "MasterLevelButton", {-450, 470}, "Icon_Exp", "Lobby_MasterLevel");
  screen.masterLvRedDotObj = AddRedDot(screen.masterLevelBtn->transform());
  // Added after the red dot, so that the lock also covers the dot while the feature is closed.
  AddContentLock(screen.masterLevelBtn->transform(), LockContentType::MasterLevel);
  screen.rewardBtn = AddSideButton(sideRoot, "RewardButton", {-450, 300}, "Icon_PlanetReward",
                                   "PlanetRewardPopup000", &screen.rewardImg);
  screen.planetRewardRedDotObj = AddRedDot(screen.rewardBtn->transform());
  screen.patrolBtn = AddSideButton(sideRoot, "PatrolButton", {-450, 130}, "Icon_Patrol", "PatrolPopup000",
                                   &screen.patrolImg);
  screen.optionBtn = AddSideButton(sideRoot, "OptionButton", {-450, -40}, "Icon_Key0001", "Lobby_Option");
  screen.firstPackageBtn =
      AddSideButton(sideRoot, "FirstPackageButton", {450, 470}, "Icon_Box0001", "Lobby_Package");
  screen.privilegeBtn = AddSideButton(sideRoot, "PrivilegeButton", {450, 300}, "Icon_Gem", "Lobby_Privilege");
  screen.shopBtn = AddSideButton(sideRoot, "ShopButton", {450, 130}, "Icon_Coin", "UIMain004");
  screen.inventoryBtn =
      AddSideButton(sideRoot, "InventoryButton", {450, -40}, "Icon_DrawBox0001", "Lobby_Inventory");

  const std::vector<LobbyShooter*> shooters = AddLobbyFloor(root);

  // The master-level mission over the start button, the previous stage beside it.
  RectTransform* mission = AddRect("Mission", root, {0.5f, 0}, {0, 610}, {860, 80});
  AddImage(*mission, "pill", Color(0.05f, 0.06f, 0.10f, 0.85f));
  screen.masterMissionText = AddText(*AddStretchedRect("Text", mission->transform()), "", 34, kMuted, false);
  RectTransform* play = AddRect("PlayButton", root, {0.5f, 0}, {0, 440}, {560, 200});
  screen.startBtn = AddButton(*play, "", 0, kAccent);
  AddLocalizedText(*AddRect("Label", play->transform(), {0.5f, 0.5f}, {0, 26}, {540, 100}), "Lobby_Play", 84,
                   Color::white(), true);
  screen.energyCostText = AddText(*AddRect("Cost", play->transform(), {0.5f, 0.5f}, {0, -56}, {540, 56}), "",
                                  40, Color::white(), true);
  RectTransform* prev = AddRect("PrevChapterButton", root, {0.5f, 0}, {-410, 440}, {200, 150});
  screen.prevChapterBtn = AddButton(*prev, "Lobby_PrevChapter", 30, kPanel, "panel");
  RectTransform* prevLock = AddStretchedRect("Lock", prev->transform());
  // The dark cover takes no presses, so a tap on the locked button still reaches the button itself
  // and the screen can answer it.
  AddImage(*prevLock, "panel", Color(0.05f, 0.06f, 0.10f, 0.75f))->SetRaycastTarget(false);
  engine::Image* prevLockIcon =
      AddImage(*AddRect("Icon", prevLock->transform(), {0.5f, 0.5f}, {0, 0}, {80, 80}), "", Color::white());
  prevLockIcon->SetSprite(ResourceManager::GetSprite("Icon_Lock"));
  prevLockIcon->SetRaycastTarget(false);
  screen.prevChapterLockObj = &prevLock->gameObject();

  // Centred at half its own height, the bar stands on the lower edge whatever value kBarHeight
  // has.
  RectTransform* tabBar =
      AddRect("TabBar", root, {0.5f, 0}, {0, TabUI::kBarHeight / 2}, {1080, TabUI::kBarHeight});
  TabUI::SceneObjects bar;
  bar.canvasGroup = tabBar->gameObject().AddComponent<engine::CanvasGroup>();
  AddImage(*tabBar, "", Color(0.05f, 0.06f, 0.10f, 0.95f));
  const char* tabIcons[] = {"Icon_DrawCost", "Icon_Unit0001", "Icon_Planet0", "Icon_Ability0001",
                            "Icon_Coin"};
  const char* tabNames[] = {"UIMain000", "UIMain001", "UIMain002", "UIMain003", "UIMain004"};
  // Maps a tab to its place in the lists of locks and red dots, which have four entries for five
  // tabs. The middle tab has -1 because it is never locked; tab 3, for example, uses entry 2. The
  // three arrays run in parallel and must each cover kTabCount entries.
  const int lockOf[] = {0, 1, -1, 2, 3};
  // The list is written by index below, so it needs its full size first.
  bar.redDotObjList.assign(4, nullptr);
  for (int i = 0; i < TabUI::kTabCount; ++i) {
    // Each tab takes a fifth of the 1080, so the centres are 216 apart: -432, -216, 0, 216 and
    // 432.
    RectTransform* tab = AddRect("Tab" + std::to_string(i), tabBar->transform(), {0.5f, 0.5f},
                                 {-432.0f + 216.0f * i, 0}, {190, 190});
    engine::Button* button = AddButton(*tab, "", 0, Color::white());
    button->targetGraphic()->SetColor(Color::white());
    // The cast is unchecked and relies on AddButton using an Image as the button's target graphic.
    static_cast<engine::Image*>(button->targetGraphic())
        ->SetSprite(ResourceManager::GetSprite(TabUI::kIdleSprite));
    engine::Image* icon =
        AddImage(*AddRect("Icon", tab->transform(), {0.5f, 0.5f}, {0, 18}, {100, 100}), "", Color::white());
    icon->SetSprite(ResourceManager::GetSprite(tabIcons[i]));
    icon->SetRaycastTarget(false);
    AddLocalizedText(*AddRect("Name", tab->transform(), {0.5f, 0}, {0, 26}, {190, 40}), tabNames[i], 28,
                     Color::white(), true);
    bar.tabBtn.push_back(button);
    bar.tabImg.push_back(icon);
    if (lockOf[i] >= 0) {
      // The dot comes before the lock, so a locked tab shows its dot only dimmed under the cover.
      bar.redDotObjList[lockOf[i]] = AddRedDot(tab->transform());
      RectTransform* lock = AddStretchedRect("Lock", tab->transform());
      // Takes no presses: a tap on a locked tab goes to the tab's button, which can then react to
      // it.
      AddImage(*lock, "", Color(0.03f, 0.04f, 0.07f, 0.7f))->SetRaycastTarget(false);
      engine::Image* lockIcon =
          AddImage(*AddRect("Icon", lock->transform(), {0.5f, 0.5f}, {0, 10}, {84, 84}), "", Color::white());
      lockIcon->SetSprite(ResourceManager::GetSprite("Icon_Lock"));
      lockIcon->SetRaycastTarget(false);
      bar.lockObj[lockOf[i]] = &lock->gameObject();
    }
  }

  auto* mainUI = canvasObject.AddComponent<MainUI>();
  // TabUI and MainUI are set up before the scope below is given them, so both already hold their
  // references when it starts.
  mainUI->SetSceneObjects(screen);
  auto* tabUI = tabBar->gameObject().AddComponent<TabUI>();
  tabUI->SetSceneObjects(bar);
  auto* animator = canvasObject.AddComponent<engine::Animator>();
  // A controller that fails to load leaves the animator empty, and the lobby is built without its
  // clip.
  if (auto controller = engine::Resources::Load<engine::AnimatorController>("Anim/Scene/Lobby"))
    animator->SetController(controller);

  GameObject* controllerObject = GameObject::Create("MainScene");
  auto* mainScene = controllerObject->AddComponent<MainScene>();
  mainScene->SetLobbyShooters(shooters);

  // The same order as in the title: the scope stays off until it has its references and the list
  // of objects to inject, and it is switched on when everything else in the scene exists.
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
  // `manager` has to carry its zoom limits before the call, as they are copied into the follow
  // camera here. The cameras are handed back to it at the end, and it decides which one is on.
  camera.gameObject().AddComponent<engine::CameraBrain>()->blendTime = 0.8f;
  GameObject* rig = GameObject::Create("VirtualCameras");
  rig->transform().SetPosition({0, 0, -10});
  // The active virtual camera with the highest priority wins: 20 for the squad and 30 for the
  // planet's start, both above the base camera's 10.
  const auto add = [&](const char* name, int priority, float lens) {
    auto* virtualCamera = GameObject::Create(name, &rig->transform())->AddComponent<engine::VirtualCamera>();
    virtualCamera->SetPriority(priority);
    virtualCamera->SetOrthographicSize(lens);
    return virtualCamera;
  };
  // Base and follow take over the real camera's lens, so the picture does not jump when the brain
  // first takes control.
  engine::VirtualCamera* base = add("BaseCamera", 10, camera.orthographicSize());
  engine::VirtualCamera* follow = add("FollowCamera", 20, camera.orthographicSize());
  follow->SetTargetGroup(&targetGroup);
  follow->minimumOrthoSize = manager._minZoom;
  follow->maximumOrthoSize = manager._maxZoom;
  follow->groupFramingSize = 0.6f;
  follow->damping = 0.3f;
  // Off at the start, like the creation camera below, so the base camera is the live one until the
  // manager switches another on.
  follow->gameObject().SetActive(false);
  engine::VirtualCamera* create = add("CreateCamera", 30, 8.0f);
  create->gameObject().SetActive(false);
  manager.SetCameras(base, follow, create, &camera);
}
}  // namespace

// Builds the battle's interface on `mainCanvas` and returns its InGameUI, which is added to the
// canvas object itself. That component comes last, after `screen` has been filled here and by
// AddBattleHud.
InGameUI* AddBattleScreen(engine::Canvas& mainCanvas) {
  engine::Transform& root = mainCanvas.transform();
  InGameUI::SceneObjects screen;
  RectTransform* planet = AddRect("Planet", root, {0.5f, 1}, {0, -110}, {400, 110});
  AddImage(*planet, "panel", Color(0.05f, 0.06f, 0.10f, 0.8f));
  screen.planetText = AddText(*AddStretchedRect("Label", planet->transform()), "", 48, Color::white(), true);
  RectTransform* pause = AddRect("PauseButton", root, {1, 1}, {-110, -110}, {150, 150});
  screen.pauseButton = AddButton(*pause, "", 0, Color(0.30f, 0.36f, 0.50f), "disc");
  // Two bars: the pause sign.
  for (const float x : {-22.0f, 22.0f})
    AddImage(*AddRect("Bar", pause->transform(), {0.5f, 0.5f}, {x, 0}, {22, 70}), "", Color::white())
        ->SetRaycastTarget(false);
  AddBattleHud(root, screen);
  // The artifact toast: the icon on the left, the name and the effect beside it.
  RectTransform* toast = AddRect("ArtifactToast", root, {0.5f, 1}, {30, -400}, {820, 230});
  AddImage(*toast, "panel", Color(0.05f, 0.06f, 0.10f, 0.9f))->SetRaycastTarget(false);
  auto* artifactToast = toast->gameObject().AddComponent<ArtifactToastUI>();
  artifactToast->_artifactIcon =
      AddImage(*AddRect("Icon", toast->transform(), {0, 0.5f}, {115, 0}, {160, 160}), "", Color::white());
  artifactToast->_artifactIcon->SetRaycastTarget(false);
  artifactToast->_artifactNameText =
      AddText(*AddRect("Name", toast->transform(), {0, 0.5f}, {520, 50}, {580, 80}), "", 50, kAccent, true);
  artifactToast->_artifactDescText = AddText(
      *AddRect("Desc", toast->transform(), {0, 0.5f}, {520, -40}, {580, 100}), "", 38, Color::white());
  // Both texts start at the same left edge, next to the icon, whatever their length; centred they
  // would wander with each name.
  for (engine::Text* text :
       {artifactToast->_artifactNameText.get(), artifactToast->_artifactDescText.get()}) {
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
  }
  screen.artifactToastUI = artifactToast;
  auto* inGameUI = mainCanvas.gameObject().AddComponent<InGameUI>();
  inGameUI->SetSceneObjects(screen);
  return inGameUI;
}

// Builds the battle in dependency order: the skeletons, the camera and navigation, then the
// interface, the loading screen over it, the managers, and last the scope. `objects` collects what
// the scope gets, so each of its fields has to be set before the scope is switched on.
void BuildBattleScene(engine::Scene) {
  // Any unit or building may spawn in the fight: their skeletons are read now, behind the loading.
  if (ResourceManager* resources = ResourceManager::Instance()) resources->LoadListedSkeletons();
  engine::Camera* camera = AddCamera("Main Camera", Color(0.16f, 0.22f, 0.18f));
  // Monsters the camera does not show walk without dodging each other.
  engine::NavMesh::SetDetailAreaSource(&engine::Camera::MainWorldView);
  InGameLifetimeScope::SceneObjects objects;
  GameObject* navMesh = GameObject::Create("NavMesh");
  objects.navMeshSurface =
      GameObject::Create("Surface", &navMesh->transform())->AddComponent<engine::NavMeshSurface>();
  // One group for two users: the scope receives it, and the follow camera frames whatever is in
  // it.
  objects.targetGroup = GameObject::Create("TargetGroup")->AddComponent<engine::TargetGroup>();
  GameObject* worldCanvas = GameObject::Create("WorldUICanvas");
  objects.worldUICanvas = worldCanvas->AddComponent<engine::Canvas>();
  // World space, so what hangs on this canvas stands among the units and moves with the view,
  // unlike the main canvas.
  objects.worldUICanvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);

  engine::Canvas* mainCanvas = AddOverlayCanvas("MainCanvas", 0);
  engine::Transform& root = mainCanvas->transform();
  // Under the battle screen: the bottom panel covers it while a wave is prepared.
  RectTransform* stick = AddRect("Joystick", root, {0.5f, 0}, {0, 300}, {340, 340});
  // The ring takes the presses for the stick. It lies on the object that carries VirtualJoystick,
  // while the knob is left out so as not to catch them first.
  AddImage(*stick, "ring", Color(1, 1, 1, 0.8f));
  RectTransform* knob = AddRect("Knob", stick->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150});
  AddImage(*knob, "disc", Color(1, 1, 1, 0.9f))->SetRaycastTarget(false);
  objects.joystick = stick->gameObject().AddComponent<VirtualJoystick>();
  objects.joystick->SetKnob(knob);
  objects.inGameUI = AddBattleScreen(*mainCanvas);
  // Spans 650 to 790 above the lower edge and so clears the bottom panel, which ends at 620.
  RectTransform* escape = AddRect("EscapeUI", root, {1, 0}, {-200, 720}, {320, 140});
  auto* escapeUI = escape->gameObject().AddComponent<EscapeUI>();
  escapeUI->SetButton(
      AddButton(*AddStretchedRect("EscapeButton", escape->transform()), "InGame_Escape", 52, kAccent));

  objects.mainCanvasObj = &mainCanvas->gameObject();
  // The loading screen switches itself on inside this call, so its scene is already running while
  // the objects below are created.
  objects.loadingUI = AddLoadingScreen();

  GameObject* cameraManager = GameObject::Create("CameraManager");
  // The camera manager is added first, because the rig reads its zoom limits.
  AddBattleCameras(*cameraManager->AddComponent<CameraManager>(), *camera, *objects.targetGroup);
  GameObject* unitManager = GameObject::Create("UnitManager");
  // The active area: units inside it tick and look for targets. It covers the whole of a map (16 x 24
  // units) with a margin, so every monster of a wave fights wherever it stands.
  UnitManager::AddActiveArea(*unitManager, {20.0f, 28.0f});
  // Added after the active area, so that the area is already on the object when the manager
  // starts.
  unitManager->AddComponent<UnitManager>();
  GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
  GameObject* controller = GameObject::Create("InGameScene");
  controller->AddComponent<InGameScene>();

  GameObject* scopeObject = GameObject::Create("InGameLifetimeScope");
  scopeObject->SetActive(false);
  auto* scope = scopeObject->AddComponent<InGameLifetimeScope>();
  scope->SetSceneObjects(objects);
  // These four objects get their dependencies from the scope. They must all exist by now, since
  // the list holds references to objects and not names to look up.
  scope->SetAutoInjectGameObjects(
      {engine::Ref<GameObject>(controller), engine::Ref<GameObject>(cameraManager),
       engine::Ref<GameObject>(unitManager), engine::Ref<GameObject>(objects.mainCanvasObj)});
  scopeObject->SetActive(true);
}

// Returns an empty string when the content is there, otherwise a message that also says how to
// supply it; main logs the message and stops. Two files stand for the whole folder, so an empty
// result does not prove that every other file is present.
std::string MissingContent(const std::filesystem::path& root) {
  static const char* const kHow =
      " (give --content-dir or WV_CONTENT_DIR, or build the wv_content target, which writes content/ "
      "next to wv)";
  // With an error code the checks do not throw: a folder that cannot be read counts as missing and
  // gets the same message.
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec))
    return "the content folder is missing: there is no folder " + root.string() + kHow;
  // The first file not found ends the search, so a folder that lacks both is reported with the
  // atlas only.
  for (const char* needed : {"UI/SceneAtlas.json", "TableDefine.json"}) {
    if (!std::filesystem::is_regular_file(root / needed, ec))
      return "the content folder is missing: " + root.string() + " holds no " + needed + kHow;
  }
  return {};
}

// Has to run before a scene is built, since the builders load skeletons and animator controllers
// straight away. main calls it once the content folder has been found.
void RegisterContentLoaders() {
  engine::RegisterRenderResourceLoaders();
  engine::SkeletonData::RegisterResourceLoader();
  engine::RegisterAnimationLoaders();
  engine::RegisterUIAnimatorBindings();
}

// Registers templates first and then the scenes, so that anything a scene instantiates from them
// is known before it can be loaded. Nothing is built here: the scene manager keeps the builders
// and calls one when its index is loaded. The indices come from SceneIndex, which main also uses
// to recognise the lobby.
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
