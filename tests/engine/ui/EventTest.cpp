/*
 * Sends scheduled pointer and keyboard input through the event system and checks which objects
 * hear it, then checks how rich text splits into runs. Pointer tests put images on the fixture's
 * canvas, schedule events and run frames; Probe components write what reaches them into one log,
 * in order of delivery. The raycast tests skip input and ask UISystem directly for the hits under
 * a point. Input and raycast positions are screen pixels, while element sizes are canvas units,
 * two to a pixel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITest.h"

namespace {
using engine::InputEvent;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vector2;

// Records the pointer events its object gets.
class Probe : public engine::Behaviour,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler {
 public:
  // Must be set before the object can get an event, since Add writes through it without a null
  // test. Target does this for its own probe; a probe added by hand needs it set by the test.
  std::vector<std::string>* log = nullptr;
  // Runs after the press is logged, so the entry is there whatever the callback destroys.
  std::function<void()> onDown;
  void OnPointerDown(PointerEventData&) override {
    Add("down");
    if (onDown) onDown();
  }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }

 private:
  void Add(const char* what) { log->push_back(gameObject().name() + ":" + what); }
};

class EventTest : public wvtest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    engine::EventSystem::Get();
  }
  // A probed image of 200x200 canvas units centred at a canvas point (canvas units are 2 per pixel).
  RectTransform* Target(const std::string& name, RectTransform& parent, Vector2 centreScreen) {
    RectTransform* rt = Element(name, parent, {200, 200});
    // With both anchors at the parent's lower-left corner, the position counts from there, and
    // doubling turns pixels into units. A centre of (100, 100) becomes (200, 200), and the
    // 200-unit square covers 50 to 150 pixels on both axes. This holds only for a parent whose
    // lower-left corner is the screen's.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition(centreScreen * 2.0f);
    ImageOn(*rt);
    rt->gameObject().AddComponent<Probe>()->log = &log;
    return rt;
  }
  void Tap(Vector2 screen) {
    auto& in = engine::InputSystem::Get();
    // The move brings the pointer over the target before the press, and three frames reach the
    // release at offset 2. The pointer then stays here, so a later tap starts from this point.
    in.Schedule(0, InputEvent::MouseMove(screen));
    in.Schedule(1, InputEvent::MouseDown(screen));
    in.Schedule(2, InputEvent::MouseUp(screen));
    RunFrames(3);
  }
  // Entries pile up over taps until a test clears it. Probes hold its address, so it is emptied in
  // place.
  std::vector<std::string> log;
};

TEST_F(EventTest, TopmostTargetWinsAndEventsComeInOrder) {
  Target("below", Root(), {100, 100});
  Target("above", Root(), {120, 100});  // drawn later, overlapping
  // The squares cover x from 50 to 150 and from 70 to 170, so 110 lies in both. The lower one must
  // hear nothing, not even an enter.
  Tap({110, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"above:enter", "above:down", "above:up", "above:click"}));
}

TEST_F(EventTest, CanvasSortingOrderDecidesAcrossCanvases) {
  auto* high = engine::GameObject::Create("HighCanvas")->AddComponent<engine::Canvas>();
  high->SetSortingOrder(10);
  high->FitToScreen();
  Target("onHigh", *high->GetComponent<RectTransform>(), {100, 100});
  Target("onLow", Root(), {100, 100});  // created later, but its canvas sorts lower
  Tap({100, 100});
  ASSERT_FALSE(log.empty());
  // Searching from position 0 backwards makes this a starts-with test, so a single entry from
  // onLow fails it.
  for (const auto& e : log) EXPECT_EQ(e.rfind("onHigh:", 0), 0u) << e;
  log.clear();
  high->SetSortingOrder(-1);
  Tap({100, 100});
  ASSERT_FALSE(log.empty());
  // Only the last entry is compared: the first tap left the pointer over onHigh, whose exit can
  // come ahead of onLow's events.
  EXPECT_EQ(log.back(), "onLow:click");
}

TEST_F(EventTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
  Target("below", Root(), {100, 100});
  // The panel fills the 1080x1920 canvas, so cover lands on the same pixels as below. It has no
  // graphic of its own that could be hit.
  RectTransform* panel = Element("panel", Root(), {1080, 1920});
  auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
  Target("cover", *panel, {100, 100});
  group->SetBlocksRaycasts(false);
  Tap({100, 100});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "below:click");
  log.clear();
  group->SetBlocksRaycasts(true);
  Tap({100, 100});
  EXPECT_EQ(log.back(), "cover:click");
}

// The names of the raycast targets under a screen point, topmost first.
std::vector<std::string> HitNames(Vector2 screen) {
  std::vector<engine::Graphic*> hits;
  engine::UISystem::Get().Raycast(screen, hits);
  std::vector<std::string> names;
  for (engine::Graphic* g : hits) names.push_back(g->gameObject().name());
  return names;
}

// The raycast reads the hierarchy as it is when asked: sibling moves, target flags, activity, a nested
// canvas that sorts on its own and destroyed graphics all show at once.
TEST_F(EventTest, RaycastFollowsTheDrawingOrderAsTheHierarchyChanges) {
  using Names = std::vector<std::string>;
  const Vector2 centre{270, 480};
  // Drawing goes depth first: a, then a1 and a2 over it, then b over that whole subtree. The hits
  // are this order reversed. The large squares reach 100 pixels from the centre and the small ones
  // 50, so the point lies in all four.
  RectTransform* a = Element("a", Root(), {400, 400});
  ImageOn(*a);
  engine::Image* a1 = ImageOn(*Element("a1", *a, {200, 200}));
  RectTransform* a2 = Element("a2", *a, {200, 200});
  ImageOn(*a2);
  RectTransform* b = Element("b", Root(), {400, 400});
  ImageOn(*b);
  EXPECT_EQ(HitNames(centre), (Names{"b", "a2", "a1", "a"}));

  a2->transform().SetAsFirstSibling();
  EXPECT_EQ(HitNames(centre), (Names{"b", "a1", "a2", "a"}));
  a1->SetRaycastTarget(false);
  EXPECT_EQ(HitNames(centre), (Names{"b", "a2", "a"}));
  // Each switch is put back before the next is tried, so a missing name has one cause.
  a1->SetRaycastTarget(true);
  b->gameObject().SetActive(false);
  EXPECT_EQ(HitNames(centre), (Names{"a1", "a2", "a"}));
  b->gameObject().SetActive(true);
  b->GetComponent<engine::Image>()->SetEnabled(false);
  EXPECT_EQ(HitNames(centre), (Names{"a1", "a2", "a"}));
  b->GetComponent<engine::Image>()->SetEnabled(true);

  // A nested canvas draws with its parent's until it sorts on its own, then above the whole root.
  RectTransform* nested = Element("nested", *a2, {200, 200});
  ImageOn(*nested);
  auto* nestedCanvas = nested->gameObject().AddComponent<engine::Canvas>();
  EXPECT_EQ(HitNames(centre), (Names{"b", "a1", "nested", "a2", "a"}));
  // Order 5 lifts nested out of its place between a1 and a2 and over b, which stays on the root
  // canvas.
  nestedCanvas->SetOverrideSorting(true);
  nestedCanvas->SetSortingOrder(5);
  EXPECT_EQ(HitNames(centre), (Names{"nested", "b", "a1", "a2", "a"}));

  const size_t targets = engine::UISystem::Get().raycastTargetCount();
  engine::Object::DestroyImmediate(&a2->gameObject());
  // Destroying a2 takes its child nested along, so two images leave the count.
  EXPECT_EQ(engine::UISystem::Get().raycastTargetCount(), targets - 2);
  EXPECT_EQ(HitNames(centre), (Names{"b", "a1", "a"}));
  EXPECT_TRUE(HitNames({20, 20}).empty());
}

TEST_F(EventTest, MasksClipTheirChildrenButNotTheirOwnGraphic) {
  using Names = std::vector<std::string>;
  RectTransform* m = Element("m", Root(), {200, 200});  // 50 screen pixels each side of the centre
  ImageOn(*m);
  auto* mask = m->gameObject().AddComponent<engine::Mask>();
  // The child reaches 150 pixels from the centre, the mask 50. The point x = 350 is 80 away,
  // inside wide but outside the mask, so it is hit only while the mask is off. The image of m does
  // not reach that far, which keeps m out of the list even then.
  RectTransform* wide = Element("wide", *m, {600, 600});
  ImageOn(*wide);
  EXPECT_EQ(HitNames({270, 480}), (Names{"wide", "m"}));
  EXPECT_TRUE(HitNames({350, 480}).empty());
  mask->SetEnabled(false);
  EXPECT_EQ(HitNames({350, 480}), (Names{"wide"}));
  // Under a group that does not block, neither is hit.
  mask->SetEnabled(true);
  m->gameObject().AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_TRUE(HitNames({270, 480}).empty());
}

TEST_F(EventTest, ButtonClicksOnlyWhileInteractable) {
  RectTransform* rt = Element("button", Root(), {200, 100});
  rt->SetAnchoredPosition({0, 0});  // screen centre (270, 480)
  ImageOn(*rt);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  const auto id = button->onClick().AddListener([&] { ++clicks; });
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({270, 480});
  // Click() needs no pointer, yet it has to respect the disabled state just as the tap does.
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);

  button->SetInteractable(true);
  // The button's own flag stays on here, so the group alone has to stop the click.
  auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  button->Click();
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  button->Click();
  EXPECT_EQ(clicks, 2);

  button->onClick().RemoveListener(id);
  button->Click();
  EXPECT_EQ(clicks, 2);
}

// Handlers on one object: one throws (a button's listener), one destroys the next at once. The others
// still hear every event, and the routing goes on.
TEST_F(EventTest, AHandlerThatThrowsOrDestroysAnotherLeavesTheRestOfTheRouting) {
  RectTransform* rt = Target("t", Root(), {100, 100});
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  const auto id = button->onClick().AddListener([] { throw std::runtime_error("click boom"); });
  // The object now holds Target's probe, the button and this probe, with last added below. The
  // enter reaches three probes. The press destroys this one before its turn, which leaves two
  // entries each for down, up and click. The listener's exception must end up in the log as an
  // error without keeping the click from last.
  auto* doomed = rt->gameObject().AddComponent<Probe>();
  doomed->log = &log;
  // DestroyImmediate takes effect while the press is still being handed out, so the routing must
  // notice that a handler it was about to call is gone.
  rt->gameObject().GetComponent<Probe>()->onDown = [doomed] { engine::Object::DestroyImmediate(doomed); };
  auto* last = rt->gameObject().AddComponent<Probe>();
  last->log = &log;
  Tap({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"t:enter", "t:enter", "t:enter", "t:down", "t:down", "t:up",
                                           "t:up", "t:click", "t:click"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "click boom"));
  button->onClick().RemoveListener(id);
}

TEST_F(EventTest, SliderFollowsTheDragInWholeNumbers) {
  // A 400x40 track centred on the screen: 200 screen pixels wide from x = 170 to 370.
  RectTransform* track = Element("slider", Root(), {400, 40});
  ImageOn(*track);
  auto* slider = track->gameObject().AddComponent<engine::Slider>();
  // The slider shows its value through the fill's right anchor: 5 in a range of 0 to 10 puts
  // anchorMax.x at 0.5.
  RectTransform* fill = Element("fill", *track, {0, 0});
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({0, 1});
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  std::vector<float> changes;
  slider->onValueChanged().AddListener([&](float v) { changes.push_back(v); });

  auto& in = engine::InputSystem::Get();
  in.Schedule(0, InputEvent::MouseDown({190, 480}));  // 10% along: 1
  in.Schedule(1, InputEvent::MouseMove({250, 480}));  // 40%: 4
  in.Schedule(2, InputEvent::MouseMove({500, 480}));  // past the end: clamped to 10
  // The drag outlives leaving the track: coming back from x = 500 still moves the value.
  in.Schedule(3, InputEvent::MouseMove({276, 490}));  // 53%: rounds to 5
  in.Schedule(4, InputEvent::MouseUp({276, 490}));
  RunFrames(6);
  // The release is at the last move's position and must add no fifth change.
  EXPECT_EQ(changes, (std::vector<float>{1, 4, 10, 5}));
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
}

TEST_F(EventTest, InputFieldTakesTypedTextAndSubmits) {
  RectTransform* rt = Element("field", Root(), {600, 80});
  ImageOn(*rt);
  auto* field = rt->gameObject().AddComponent<engine::InputField>();
  std::vector<std::string> events;
  field->onValueChanged().AddListener([&](const std::string& s) { events.push_back("changed " + s); });
  field->onSubmit().AddListener([&](const std::string& s) { events.push_back("submit " + s); });
  field->onEndEdit().AddListener([&](const std::string& s) { events.push_back("end " + s); });
  Tap({270, 480});
  EXPECT_TRUE(field->isFocused());
  auto& in = engine::InputSystem::Get();
  in.Schedule(0, InputEvent::Text("helo"));
  in.Schedule(1, InputEvent::KeyDown(engine::KeyCode::LeftArrow));
  // The arrow put the caret before the o without raising a change, so this letter lands there:
  // hel, l, o.
  in.Schedule(2, InputEvent::Text("l"));
  in.Schedule(3, InputEvent::KeyDown(engine::KeyCode::Return));
  RunFrames(5);
  EXPECT_EQ(events, (std::vector<std::string>{"changed helo", "changed hello", "submit hello", "end hello"}));
  EXPECT_FALSE(field->isFocused());
}

class ClickableCollider : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  int downs = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
};

TEST_F(EventTest, WorldObjectsWithCollidersGetPressesTheCanvasDoesNotTake) {
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Camera and box share x = y = 0, so the middle of the screen looks at the box.
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  auto* thing = engine::GameObject::Create("thing");
  thing->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  auto* probe = thing->AddComponent<ClickableCollider>();
  Tap({270, 480});  // the screen centre is the world origin
  EXPECT_EQ(probe->downs, 1);
  // An image now covers the same point, so the press stops at the canvas and the count stays 1.
  Target("ui", Root(), {270, 480});
  Tap({270, 480});
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(log.back(), "ui:click");
}

// Nested sizes multiply but stay finite and bounded, whatever the depth.
TEST(RichTextTest, NestedSizesAreHeldToTheLargestScale) {
  std::string text;
  // 10000% is a factor of 100. Twenty of them multiply to 1e40, past the largest float of about
  // 3.4e38, so an unbounded product would become infinite.
  for (int i = 0; i < 20; ++i) text += "<size=10000%>";
  const auto runs = engine::ParseRichText(text + "x");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sizeScale, 100.0f);
  EXPECT_EQ(engine::ParseRichText("<size=50%><size=50%>x")[0].sizeScale, 0.25f);
}

TEST(RichTextTest, TagsMakeRunsAndMalformedTagsStayText) {
  using engine::Color;
  using engine::Color32;
  using engine::ParseRichText;
  const Color red = Color32(255, 0, 0), halfGreen = Color32(0, 255, 0, 128);
  {
    const auto runs = ParseRichText("Cost <color=#FF0000>12</color> <size=50%><b>x</b></size><sprite=3>!");
    // The space between the two styled parts is a run of its own, the adjacent size and bold tags
    // leave no empty run between them, and the sprite counts as one: six in all.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Cost ");
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_EQ(runs[1].color, red);
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "x");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FLOAT_EQ(runs[3].sizeScale, 0.5f);
    EXPECT_EQ(runs[4].sprite, 3);
    EXPECT_EQ(runs[5].text, "!");
  }
  EXPECT_EQ(ParseRichText("<color=#00FF0080>a</color>")[0].color, halfGreen);
  EXPECT_EQ(ParseRichText("<color=red>a</color>")[0].color, red);
  // Malformed: each comes back as the literal text, in one plain run.
  for (const char* bad :
       {"<color=#GG0000>a", "<colour=#FF0000>a", "a</color>", "<size=big>a", "<b a", "<sprite=-1>",
        "<sprite=x>", "a < b > c", "<color=#FF00>x", "<color=Red>x", "<<b>", "<>", "<", "</b>"}) {
    SCOPED_TRACE(bad);
    const auto runs = ParseRichText(bad);
    std::string all;
    for (const auto& r : runs) {
      all += r.text;
      EXPECT_EQ(r.sprite, -1);
    }
    // The second < opens a real bold tag, which is consumed, so only the first one is left as
    // text.
    if (std::string(bad) == "<<b>") {
      EXPECT_EQ(all, "<");
    } else {
      EXPECT_EQ(all, bad);
    }
  }
  // An unclosed tag lasts to the end; a wrongly nested close is text.
  const auto runs = ParseRichText("<b>x<color=#FF0000>y</b>z");
  // The </b> arrives while the colour tag is still the innermost open one, so it closes nothing:
  // its letters join the text and the run stays bold.
  EXPECT_TRUE(runs.back().bold);
  EXPECT_EQ(runs.back().text, "y</b>z");
}

}  // namespace
