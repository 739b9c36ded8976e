// The layout aids and pointer relays, each on a few plain interface objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/AnchorOverride.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/PointerRelays.h"
#include "ui/widgets/RandomSiblingOrder.h"
#include "ui/widgets/SetAsAnchorTarget.h"

namespace {

using SmallWidgetsTest = wvtest::EngineTest;

std::vector<std::string> ChildNames(const engine::GameObject& parent) {
  std::vector<std::string> names;
  for (const auto& child : parent.childObjects()) names.push_back(child->name());
  return names;
}

TEST_F(SmallWidgetsTest, RandomSiblingOrderDrawsEachChildAPlaceUpToAThousand) {
  // Each child in turn draws a place from 0 to 999: in a small group nearly every draw is past the end
  // and puts the child last, so the order mostly stays; in a large one it shuffles.
  struct Case {
    int children;
    bool shuffled;
  };
  for (const Case c : {Case{5, false}, Case{1500, true}}) {
    engine::GameObject* group = engine::GameObject::Create("Group");
    std::vector<std::string> before;
    for (int i = 0; i < c.children; ++i) {
      before.push_back(std::to_string(i));
      engine::GameObject::Create(before.back(), &group->transform());
    }
    auto* order = group->AddComponent<RandomSiblingOrder>();
    order->RandomizeSiblingOrder();  // no parent set: its own children
    EXPECT_EQ(order->parent.get(), &group->transform());
    std::vector<std::string> after = ChildNames(*group);
    EXPECT_EQ(after != before, c.shuffled) << c.children;
    std::sort(after.begin(), after.end());
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before);
  }
}

TEST_F(SmallWidgetsTest, AnAnchorTargetPinsTheOverrideToTheChosenRect) {
  engine::GameObject* pinned = engine::GameObject::Create("Pinned");
  pinned->AddComponent<engine::RectTransform>();
  auto* anchor = pinned->AddComponent<engine::AnchorOverride>();
  auto* setter = pinned->AddComponent<SetAsAnchorTarget>();
  setter->affectedObject = anchor;
  setter->SetTarget(nullptr);  // no anchor set yet: nothing to point
  anchor->anchorSets().push_back({engine::AnchorOverride::Anchor{nullptr, {10, 5}}});

  engine::GameObject* target = engine::GameObject::Create("Target");
  auto* rect = target->AddComponent<engine::RectTransform>();
  target->transform().SetPosition({100, 200, 0});
  setter->SetTarget(rect);
  RunFrames(1);
  EXPECT_EQ(pinned->transform().position(), engine::Vector3(110, 205, 0));
  target->transform().SetPosition({300, 50, 0});  // followed after each frame's updates
  RunFrames(1);
  EXPECT_EQ(pinned->transform().position(), engine::Vector3(310, 55, 0));
  engine::Object::DestroyImmediate(target);
  RunFrames(1);
  EXPECT_EQ(pinned->transform().position(), engine::Vector3(310, 55, 0));  // stays where it was
}

TEST_F(SmallWidgetsTest, RelaysPassPressesOnAndSkipWhatIsNotSet) {
  struct Counting : BasePointerDownHandler {
    int presses = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++presses; }
  };
  engine::GameObject* object = engine::GameObject::Create("Relay");
  auto* counting = object->AddComponent<Counting>();
  auto* catcher = object->AddComponent<ButtonClickCatcher>();
  engine::PointerEventData press;
  catcher->OnPointerDown(press);  // no handler yet
  catcher->_pointerDownHandler = counting;
  catcher->OnPointerDown(press);
  EXPECT_EQ(counting->presses, 1);

  auto* collider = object->AddComponent<UICollider>();
  collider->OnPointerDown(press);  // before Init: every callback skipped
  std::vector<std::string> calls;
  collider->Init(
      nullptr, nullptr, [&](engine::PointerEventData&) { calls.push_back("down"); },
      [&](engine::PointerEventData&) { calls.push_back("up"); });
  collider->OnPointerDown(press);
  collider->OnPointerUp(press);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
