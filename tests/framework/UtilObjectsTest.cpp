/*
 * Exercises the Util helpers that work on engine objects, with small hierarchies built afresh in
 * each test. The first test reads one tree and then edits it, so its steps depend on order:
 * searches and ancestry checks run before the layer, activity and instancing changes. The second
 * puts children under a moved, turned and scaled parent, so that a mix-up of world and local space
 * changes the numbers.
 */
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
  // The search covers descendants only, so the start's own name finds nothing.
  EXPECT_EQ(Util::FindChild(&root->transform(), "root"), nullptr);
  // The first argument is the possible descendant. A transform counts as in line with itself, a
  // cousin branch does not, and null gives false.
  EXPECT_TRUE(Util::IsDirectLine(&deep->transform(), &root->transform()));
  EXPECT_TRUE(Util::IsDirectLine(&deep->transform(), &deep->transform()));
  EXPECT_FALSE(Util::IsDirectLine(&deep->transform(), &b->transform()));
  EXPECT_FALSE(Util::IsDirectLine(nullptr, &b->transform()));

  Util::SetLayer(root, 5);
  EXPECT_EQ(deep->layer(), 5);
  // The check below reads the grandchild's own flag, so switching off the root alone would not
  // satisfy it.
  Util::SetActiveRecursively(root, false);
  EXPECT_FALSE(deep->activeSelf());
  Util::SetActive(static_cast<GameObject*>(nullptr), true);  // absent: nothing happens

  // The doubled suffix shows that every "(Clone)" goes, and the scale of 3 that instancing resets
  // it to one.
  GameObject* clone = GameObject::Create("Bullet(Clone)(Clone)");
  clone->transform().SetLocalScale({3, 3, 3});
  Util::SetInstancingObject(clone, &b->transform());
  EXPECT_EQ(clone->name(), "Bullet");
  EXPECT_EQ(clone->transform().parent(), &b->transform());
  EXPECT_EQ(clone->transform().localScale(), engine::Vector3::one());
}

TEST_F(UtilObjectsTest, TransformIdentitySetsWorldOrLocalPoseUnderTheNewParent) {
  GameObject* parent = GameObject::Create("parent");
  // With this pose a local point p lands at (10, 0, 0) plus p doubled and turned.
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
  parent->transform().SetLocalScale({2, 2, 2});
  const engine::Quaternion turned = engine::Quaternion::Euler(0, 0, 30);

  GameObject* world = GameObject::Create("world");
  world->transform().SetLocalScale({5, 5, 5});
  // The position and rotation are world values, so the parent's offset of 10 does not show in
  // them. The scale is local: it reads one although the parent doubles it.
  Util::TransformIdentity(&parent->transform(), &world->transform(), {1, 2, 0}, turned);
  EXPECT_EQ(world->transform().parent(), &parent->transform());
  EXPECT_EQ(world->transform().position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(world->transform().rotation(), turned);
  EXPECT_EQ(world->transform().localScale(), engine::Vector3::one());

  GameObject* local = GameObject::Create("local");
  Util::TransformIdentityLocal(&parent->transform(), &local->transform(), {1, 0, 0}, turned, {3, 3, 3});
  EXPECT_EQ(local->transform().localPosition(), engine::Vector3(1, 0, 0));
  EXPECT_EQ(local->transform().localRotation(), turned);
  EXPECT_EQ(local->transform().localScale(), engine::Vector3(3, 3, 3));
  // The parent's turn of 90 degrees and scale 2 place the local offset two units above it.
  EXPECT_EQ(local->transform().position(), engine::Vector3(10, 2, 0));
  // The offset of an engine object uses its transform's world axes.
  EXPECT_EQ(Util::GetOffset(*parent, {1, 0, 0}), engine::Vector3(0, 1, 0));
  Util::TransformIdentity(&parent->transform(), nullptr);  // absent: nothing happens
}

}  // namespace
