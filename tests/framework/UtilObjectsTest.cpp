#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Util.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using Tamborel::Util;

class UtilObjectsTest : public wvtest::EngineTest {};

TEST_F(UtilObjectsTest, PathsSearchesAndHierarchyEdits) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* deep = GameObject::Create("target", &a->transform());
  GameObject* b = GameObject::Create("target", &root->transform());  // a later sibling of a

  EXPECT_EQ(Util::GetPathFromEngineObject(deep), "/root/a/target");
  // Depth first: a's subtree is searched before its later sibling b.
  EXPECT_EQ(Util::FindChild(&root->transform(), "target"), &deep->transform());
  EXPECT_EQ(Util::FindChild(&root->transform(), "root"), nullptr);
  EXPECT_TRUE(Util::IsDirectLine(&deep->transform(), &root->transform()));
  EXPECT_TRUE(Util::IsDirectLine(&deep->transform(), &deep->transform()));
  EXPECT_FALSE(Util::IsDirectLine(&deep->transform(), &b->transform()));
  EXPECT_FALSE(Util::IsDirectLine(nullptr, &b->transform()));

  Util::SetLayer(root, 5);
  EXPECT_EQ(deep->layer(), 5);
  Util::SetActiveRecursively(root, false);
  EXPECT_FALSE(deep->activeSelf());
  Util::SetActive(static_cast<GameObject*>(nullptr), true);  // absent: nothing happens

  GameObject* clone = GameObject::Create("Bullet(Clone)(Clone)");
  clone->transform().SetLocalScale({3, 3, 3});
  Util::SetInstancingObject(clone, &b->transform());
  EXPECT_EQ(clone->name(), "Bullet");
  EXPECT_EQ(clone->transform().parent(), &b->transform());
  EXPECT_EQ(clone->transform().localScale(), engine::Vector3::one());
}

}  // namespace
