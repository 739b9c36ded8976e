/*
 * Checks the transform tree and the component lookups built on it: world poses through parents,
 * re-parenting, searches by path, name and type, and destruction of a subtree. Each test builds a
 * few objects, parented through the second argument of Create or through SetParent, and reads the
 * result back directly. A frame is run just where a delayed Destroy has to take effect, while weak
 * handles show whether an object is gone.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class Hierarchy : public wvtest::EngineTest {};

// Compares with a tolerance because poses pass through float rotations and scales, which rarely
// give exact results.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Hierarchy, WorldPoseThroughRotatedScaledParents) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  p->transform().SetLocalScale({2, 2, 1});
  GameObject* c = GameObject::Create("c", &p->transform());
  c->transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90 degrees to
  // (0,2,0) and moves to (10,2,0). In the next line (0,1,0) becomes (0,2,0), then (-2,0,0), then
  // (8,0,0).
  ExpectNear(c->transform().position(), {10, 2, 0});
  ExpectNear(p->transform().TransformPoint({0, 1, 0}), {8, 0, 0});
  ExpectNear(p->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  EXPECT_NEAR(c->transform().eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(c->transform().lossyScale(), {2, 2, 1});
}

TEST_F(Hierarchy, SetParentKeepsOrResetsTheWorldPose) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition({5, 5, 0});
  GameObject* a = GameObject::Create("a");
  a->transform().SetPosition({1, 1, 0});
  GameObject* b = GameObject::Create("b");
  b->transform().SetPosition({1, 1, 0});
  // With true the world position stays and the local one becomes (-4,-4,0). With false the local
  // (1,1,0) stays, so the world position becomes (6,6,0).
  a->transform().SetParent(&p->transform(), true);
  b->transform().SetParent(&p->transform(), false);
  ExpectNear(a->transform().position(), {1, 1, 0});
  ExpectNear(b->transform().position(), {6, 6, 0});
  EXPECT_EQ(p->transform().childCount(), 2);
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  // A cycle is refused.
  p->transform().SetParent(&a->transform());
  EXPECT_EQ(p->transform().parent(), nullptr);
  // With no second argument the world position is kept: a stays at (1,1,0) instead of jumping to
  // its local (-4,-4,0).
  a->transform().SetParent(nullptr);
  EXPECT_EQ(p->transform().childCount(), 1);
  ExpectNear(a->transform().position(), {1, 1, 0});
}

TEST_F(Hierarchy, FindByPathAndDepthFirstSearch) {
  GameObject* root = GameObject::Create("root");
  GameObject* body = GameObject::Create("Body", &root->transform());
  GameObject* arm = GameObject::Create("Arm", &body->transform());
  GameObject* gun = GameObject::Create("Gun", &arm->transform());
  // This second Gun is nearer the root but comes after Body, so a breadth-first search would
  // return it instead of the one under Arm.
  GameObject::Create("Gun", &root->transform());
  EXPECT_EQ(root->transform().Find("Body/Arm/Gun"), &gun->transform());
  EXPECT_EQ(root->transform().Find("Body/Leg"), nullptr);
  EXPECT_EQ(root->transform().Find(""), &root->transform());
  EXPECT_EQ(root->transform().FindDeepChild("Gun"), &gun->transform()) << "depth-first, sibling order";
  EXPECT_TRUE(gun->transform().IsChildOf(root->transform()));
  EXPECT_EQ(&gun->transform().root(), &root->transform());
}

// Not a component type itself, so finding a Gun through it shows that lookup works by interface as
// well as by class.
struct IShoot {
  virtual ~IShoot() = default;
  virtual int Power() const = 0;
};
class Gun : public engine::Behaviour, public IShoot {
 public:
  int Power() const override { return 7; }
};

TEST_F(Hierarchy, ComponentLookupByTypeAndInterface) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("c", &root->transform());
  GameObject* off = GameObject::Create("off", &root->transform());
  off->SetActive(false);
  off->AddComponent<Gun>();
  EXPECT_EQ(root->GetComponentInChildren<IShoot>(), nullptr) << "inactive objects are skipped by default";
  EXPECT_NE(root->GetComponentInChildren<IShoot>(true), nullptr);
  auto* gun = child->AddComponent<Gun>();
  EXPECT_EQ(root->GetComponentInChildren<IShoot>()->Power(), 7);
  // The search starts at the component's own object, so it finds the child's transform and not the
  // root's.
  EXPECT_EQ(gun->GetComponentInParent<engine::Transform>(), &child->transform());
  EXPECT_EQ(root->GetComponentsInChildren<Gun>(true).size(), 2u);
  // The handle is made from the interface base of Gun, yet it must still turn false when the
  // owning object is destroyed.
  engine::Ref<IShoot> asInterface(static_cast<IShoot*>(gun));
  EXPECT_TRUE(asInterface);
  engine::Object::DestroyImmediate(child);
  EXPECT_FALSE(asInterface);
}

TEST_F(Hierarchy, DestroyingAParentTakesItsChildren) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", &p->transform());
  engine::Ref<GameObject> rc(c);
  engine::Object::Destroy(p);
  // Destroy takes effect at the end of a frame, unlike DestroyImmediate, so one frame must run
  // before the child's handle is checked.
  RunFrames(1);
  EXPECT_FALSE(rc);
}

}  // namespace
