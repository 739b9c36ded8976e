/*
 * Simulates one character that wanders between random points of a polygon. SetSceneObjects has to
 * come before Initialize, which dresses the rig, picks a place and a first target, and lets Update
 * run. Update then derives scale and speed from the height on the floor, walks or idles, and draws
 * a new target when its timer runs out. GetTargetPos does more than choose a point: a target that
 * is too near also makes the character drop. The speech bubble is opened by a press and is placed,
 * timed and closed in Update.
 */
#include "ui/widgets/LobbyShooter.h"

#include <algorithm>

#include "app/LocalizeManager.h"
#include "app/ResourceManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tables/TableCharacterData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableCharacter.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {

constexpr const char* kDefaultSkin = "default";
constexpr const char* kLitSuffix = "_Lit";
// The rectangle the target search draws from.
constexpr float kSampleHalfWidth = 5.0f;
constexpr float kSampleBottom = -5.0f;
constexpr float kMinDirTime = 10.0f;
constexpr float kMaxDirTime = 20.0f;
// Walking speed in stage units per second: 0.48 for the farthest (scale 0.3), 1.12 for the nearest.
constexpr float kMinScale = 0.3f;
constexpr float kScaleSpan = 0.7f;
// t is the depth from 0 (far) to 1 (near). A scale of 0.65 gives t = 0.5 and a speed of (0.6 +
// 0.4) × 0.8 = 0.8.
float WalkSpeed(float t) {
  return (0.6f + 0.8f * t) * 0.8f;
}
// Squared distance below which the character has arrived.
constexpr float kArrivedSq = 0.1f;
constexpr float kBubbleScale = 0.1f;
constexpr float kBubbleHeight = 2.5f;

}  // namespace

void LobbyShooter::SetSceneObjects(SceneObjects objects) {
  _unitSkeletonAnimation = objects.unitSkeleton;
  _weaponSkeletonAnimation = objects.weaponSkeleton;
  _scaleCurve = std::move(objects.scaleCurve);
  _talkText = objects.talkText;
  _polygonCollider2D = objects.walkable;
}

engine::Vector2 LobbyShooter::Position() const {
  const engine::Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void LobbyShooter::SetPosition(engine::Vector2 position) {
  transform().SetLocalPosition({position.x, position.y, 0});
}

void LobbyShooter::UseLitMaterials(engine::SkeletonComponent& skeleton) {
  // Overrides are keyed by material name, so those of an earlier rig are cleared before the
  // current material's name is looked up.
  skeleton.ClearMaterialOverrides();
  const std::string& name = skeleton.sharedMaterial()->name();
  // A material without a lit counterpart is drawn as it is.
  if (auto lit = ResourceManager::GetMaterial(name + kLitSuffix))
    skeleton.SetMaterialOverride(name, std::move(lit));
}

void LobbyShooter::Initialize(const std::string& key) {
  _running = false;
  _unitKey = key;
  // Seeded before the first draw below, so the starting place already comes from the character's
  // own generator.
  _random.InitState(engine::Random::NextSeed());
  // This call may set the Dead state if the point lies near the old place; the reset to Idle
  // further down undoes it.
  SetPosition(GetTargetPos());
  engine::SkeletonComponent* body = _unitSkeletonAnimation.get();
  const auto* unit = Tamborel::Table::TableAccess::GetTableUnitData(key);
  if (body != nullptr) {
    const auto data = unit != nullptr ? ResourceManager::GetSkeleton(unit->skeleton()) : nullptr;
    if (data == nullptr) {
      engine::Debug::LogWarning("LobbyShooter: no rig for the unit \"" + key +
                                "\"; its character keeps the last one");
    } else if (body->skeletonData() != data) {
      body->SetSkeletonData(data);
    }
    UseLitMaterials(*body);
  }
  if (engine::SkeletonComponent* weapon = _weaponSkeletonAnimation.get()) UseLitMaterials(*weapon);
  if (body != nullptr) {
    // Rebuilds the skeleton and its animation state from the data set above, so the skin and the
    // animation have to be applied after it.
    body->Initialize(true);
    const auto* character = Tamborel::Table::TableAccess::GetTableCharacterData(key);
    const std::string skin =
        character != nullptr && !character->skin().empty() ? character->skin() : kDefaultSkin;
    if (engine::Skeleton* skeleton = body->skeleton(); skeleton != nullptr && !skeleton->SetSkin(skin)) {
      engine::Debug::LogWarning("LobbyShooter: the rig of \"" + key + "\" has no skin \"" + skin +
                                "\"; \"default\" is worn");
      skeleton->SetSkin(kDefaultSkin);
    }
    if (engine::Skeleton* skeleton = body->skeleton()) skeleton->SetSlotsToSetupPose();
    // The rebuilt state is empty: a fresh start idles.
    _actorState = ActorState::Idle;
    Util::PlayAnimation(body, "idle", true, 0);
    if (engine::SkeletonComponent* weapon = _weaponSkeletonAnimation.get())
      weapon->gameObject().SetActive(true);
    body->ApplyState();
  }
  // Measured from the new place, so a character can drop right at the start.
  _targetPos = GetTargetPos();
  _dirTimer = 0;
  _dirTime = _random.Range(kMinDirTime, kMaxDirTime);
  _running = true;
}

engine::Vector2 LobbyShooter::GetTargetPos() {
  const engine::PolygonCollider2D* walkable = _polygonCollider2D.get();
  const engine::Transform* stage = transform().parent();
  // Draws points in the rectangle until one falls inside the polygon. The draw and the result are
  // in stage space, while the overlap test needs world space.
  for (int attempt = 0; walkable != nullptr && stage != nullptr && attempt < kMaxTargetAttempts; ++attempt) {
    const engine::Vector2 point{_random.Range(-kSampleHalfWidth, kSampleHalfWidth),
                                _random.Range(kSampleBottom, 0.0f)};
    const engine::Vector3 world = stage->TransformPoint({point.x, point.y, 0});
    if (!walkable->OverlapPoint({world.x, world.y})) continue;
    // From (1,-2), a target at (1.3,-2.4) is 0.5 away, so the character drops and stays down until
    // a later target lies farther off.
    if ((point - Position()).magnitude() < kDeadDist) SetAnim(ActorState::Dead);
    return point;
  }
  engine::Debug::LogWarning("LobbyShooter: the walkable polygon misses the floor's rectangle; \"" + _unitKey +
                            "\" stays where it is");
  // The current position as target means distance 0: a standing character idles and a dropped one
  // stays down.
  return Position();
}

void LobbyShooter::SetAnim(ActorState state) {
  engine::SkeletonComponent* body = _unitSkeletonAnimation.get();
  // Update asks for a state every frame, so an unchanged one has to return here or the animation
  // would restart each time.
  if (body == nullptr || body->animationState() == nullptr || state == _actorState) return;
  if (state == ActorState::Dead) {
    Util::PlayAnimation(body, "die", false, 0);
  } else {
    // Only walking gets a dropped character up again.
    if (_actorState == ActorState::Dead && state != ActorState::Move) return;
    Util::PlayAnimation(body, state == ActorState::Move ? "move" : "idle", true, 0);
  }
  _actorState = state;
  // The weapon is hidden while the character lies down and comes back when it walks again.
  if (engine::SkeletonComponent* weapon = _weaponSkeletonAnimation.get())
    weapon->gameObject().SetActive(state != ActorState::Dead);
}

float LobbyShooter::GetDir() const {
  return Position().x > 0 ? 1.0f : -1.0f;
}

void LobbyShooter::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  engine::Text* text = _talkText.get();
  engine::Transform* bubble = text != nullptr ? text->transform().parent() : nullptr;
  // A press while the bubble is up changes nothing: the line stays and its time is not extended.
  if (bubble == nullptr || bubble->gameObject().activeSelf()) return;
  bubble->gameObject().SetActive(true);
  bubble->SetAsLastSibling();
  text->SetText(LocalizeManagerExtension::TalkLocalize(_actorState));
}

void LobbyShooter::Update() {
  if (!_running) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector2 position = Position();
  const float s = _scaleCurve.Evaluate(position.y);
  const engine::Vector2 toTarget = _targetPos - position;
  // The rig faces left at a positive x scale, so walking right mirrors it.
  transform().SetLocalScale({toTarget.x < 0 ? s : -s, s, s});
  const float t = std::clamp((s - kMinScale) / kScaleSpan, 0.0f, 1.0f);
  const float distSq = toTarget.x * toTarget.x + toTarget.y * toTarget.y;
  // distSq is a squared distance; kDeadDist is 1, its own square, so it serves as the limit here
  // too.
  if (_actorState == ActorState::Dead && distSq <= kDeadDist) {
    // Stays down in its "die" pose.
  } else if (distSq > kArrivedSq) {
    const engine::Vector2 step =
        toTarget.magnitude() < 0.00001f ? engine::Vector2{0, 0} : toTarget.normalized();
    SetPosition(position + step * (WalkSpeed(t) * dt));
    // A walking character passes within kDeadDist of its target without dropping, since only the
    // drawing of a target triggers that. It idles about 0.32 units away, the root of kArrivedSq.
    SetAnim(ActorState::Move);
  } else {
    SetAnim(ActorState::Idle);
  }
  // Runs whether or not the character has arrived, so a new target can turn it around midway.
  _dirTimer += dt;
  if (_dirTimer > _dirTime) {
    _targetPos = GetTargetPos();
    _dirTime = _random.Range(kMinDirTime, kMaxDirTime);
    _dirTimer = 0;
  }
  engine::Text* text = _talkText.get();
  engine::Transform* bubble = text != nullptr ? text->transform().parent() : nullptr;
  if (bubble == nullptr || !bubble->gameObject().activeSelf()) return;
  const float dir = GetDir();
  const float bubbleScale = kBubbleScale * s;
  bubble->SetLocalScale({bubbleScale * dir, bubbleScale, bubbleScale});
  // On the left half the bubble is mirrored; mirroring the text a second time keeps it readable.
  text->transform().SetLocalScale({dir < 0 ? -1.0f : 1.0f, 1, 1});
  // Read again after the step above, so the bubble does not trail the character by a frame. At
  // scale 0.5 it sits 2.5 × 0.5 = 1.25 units higher.
  const engine::Vector2 at = Position();
  if (const engine::Transform* stage = transform().parent())
    bubble->SetPosition(stage->TransformPoint({at.x, at.y + kBubbleHeight * s, 0}));
  // Counts only while the bubble is up and returns to 0 when it closes, so each line gets its full
  // time.
  _talkTimer += dt;
  if (_talkTimer > kTalkTime) {
    bubble->gameObject().SetActive(false);
    _talkTimer = 0;
  }
}
