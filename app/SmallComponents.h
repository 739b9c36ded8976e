#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// Forwards an animation event to its target's object as the message "OnAnimationEnd".
class AnimationCallback : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> _target;
  void OnAnimationEnd();
  bool OnMessage(std::string_view name, const std::any& argument) override;
};

// A tile that tints its cell with RuleColor when it is placed. Our tile maps have no rule tiles, so the
// code that places such a tile calls StartUp for its cell.
struct ColorRuleTile : engine::Tile {
  engine::Color RuleColor = engine::Color::white();
  bool StartUp(engine::Vector3Int position, engine::Tilemap& tilemap) const;
};

// An editor marker: it names an icon and has no effect in the built game.
class GizmosIconView : public engine::Behaviour {
 public:
  std::string IconName;
};

// A text whose four corners cycle through the hues while its scale pulses.
class RainbowGradientText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> tmpText;
  float speed = 1.0f;
  float scaleSpeed = 2.0f;
  float scaleAmount = 0.05f;
  engine::VertexGradient gradient{engine::Color::clear(), engine::Color::clear(), engine::Color::clear(),
                                  engine::Color::clear()};
  engine::Vector3 initialScale;

  static engine::Color Hue(float h);

 protected:
  void Start() override;
  void Update() override;
};

// A sprite that is placed and then moves to a target; the base class arrives at once.
class SequenceObj : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> _sprite;
  void Initialize(const std::string& spriteName, engine::Vector3 startPos, engine::Vector3 endPos, int count,
                  std::function<void(int)> onComplete);
  virtual void Move(engine::Vector3 endPos, std::function<void(int)> onComplete);

 protected:
  int _count = 0;
};

// Jumps to its target and then goes back to the world-object pool.
class SequenceObjJump : public SequenceObj {
 public:
  float _jumpPower = 0.5f;
  int _numJumps = 1;
  float _duration = 0.5f;
  void Move(engine::Vector3 endPos, std::function<void(int)> onComplete) override;

 protected:
  void OnDestroy() override;
};

// A record row with a unit's and a weapon's icons.
class RecordUnit : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Image> _gunIcon;
  void Initialize(const std::string& unitKey, const std::string& gunKey);
};

// The game's marker component for text objects; it has no fields and no operations.
class TextObject : public engine::Behaviour {};
