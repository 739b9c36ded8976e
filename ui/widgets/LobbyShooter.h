#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One squad character walking about the lobby floor. Lives on a rect inside the floor's rect; the
// floor's size bounds its walk.
class LobbyShooter : public engine::Behaviour {
 public:
  // Scene data: the figure's body and its name plate.
  void SetSceneObjects(engine::Image* body, engine::Text* nameText);

  // Dresses the character as the unit `key`, puts it at a random point of the floor and lets it wander.
  void Initialize(const std::string& key);
  const std::string& UnitKey() const { return _unitKey; }

 protected:
  void Update() override;

 private:
  engine::Vector2 RandomFloorPoint() const;

  engine::Ref<engine::Image> _body;
  engine::Ref<engine::Text> _nameText;
  std::string _unitKey;
  engine::Vector2 _target;
  float _waitTime = 0;
};
