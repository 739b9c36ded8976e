/*
 * Creates one object and runs two frames, to show that the engine fixture works.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {
class Smoke : public wvtest::EngineTest {};
TEST_F(Smoke, CreatesAnObject) {
  engine::GameObject* go = engine::GameObject::Create("a");
  EXPECT_TRUE(go->activeInHierarchy());
  RunFrames(2);
}
}  // namespace
