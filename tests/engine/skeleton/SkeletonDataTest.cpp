/*
 * Checks that rig JSON becomes the expected skeleton data and that faulty JSON yields no asset
 * plus a message that locates the fault. The first two tests work on text in memory: one reads
 * back values from the shared rig, the other runs a table of broken inputs through the parser. The
 * last test writes files to a temporary folder and loads them by resource name, where a failure
 * shows as a null result and a logged error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestRig.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SkeletonData;

TEST(SkeletonDataTest, ReadsTheRig) {
  const auto data = skeletontest::LoadRig();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name(), "testrig");
  EXPECT_EQ(data->bones().size(), 4u);
  // Parents are indices into the bone list: root is 0 and arm is 1, so the hand hangs from the
  // arm.
  EXPECT_EQ(data->FindBone("hand")->parent, 1);
  // The rig writes this colour as "ff0000ff", two hex digits per channel with alpha last.
  EXPECT_EQ(data->FindSlot("hand")->color, engine::Color(1, 0, 0, 1));
  ASSERT_TRUE(data->FindSkin("gun02"));
  // Skin entries are looked up by slot index and attachment name; slot 1 is "hand", the second
  // slot of the rig.
  EXPECT_EQ(data->FindSkin("gun02")->Find(1, "alt")->type, engine::AttachmentType::Line);
  const engine::Animation* attack = data->FindAnimation("attack");
  ASSERT_TRUE(attack);
  // The rig gives "attack" no duration, so the length comes from its last key, at time 1.
  EXPECT_FLOAT_EQ(attack->duration, 1.0f);
  ASSERT_EQ(attack->events.size(), 3u);
  // Key values override the declared defaults, which fill in the rest.
  EXPECT_EQ(attack->events[0].intValue, 7);
  // The key at 0.25 sets only "int": 2, so 1.5 and "bang" come from the declaration of "shoot".
  EXPECT_EQ(attack->events[1].intValue, 2);
  EXPECT_FLOAT_EQ(attack->events[1].floatValue, 1.5f);
  EXPECT_EQ(attack->events[1].stringValue, "bang");
  EXPECT_FLOAT_EQ(data->FindAnimation("walk")->duration, 0.5f);
  EXPECT_EQ(data->FindAnimation("missing"), nullptr);
}

struct BadCase {
  const char* json;
  const char* fragment;  // part of the message that locates the fault
};

TEST(SkeletonDataTest, BadDataGivesNoAssetAndSaysWhere) {
  // Some rows sit just past a limit: "12345" has five hex digits, [0, 0, 1, 1] is only two points,
  // and 18446744073709551615 is 2^64 - 1, too big for any signed 64-bit integer. The four-point
  // polygon is dented at (1, 0.2), where the outline turns the other way. In the 1e999 row, column
  // 31 is where the number starts, counting from 1.
  const BadCase cases[] = {
      {R"({"bones": [)", "rig.json"},
      {R"([])", "must be an object"},
      {R"({"bones": []})", "\"bones\" must be a non-empty array"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "bones[1]: parent \"zz\""},
      {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "defined twice"},
      {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone"},
      {R"({"bones": [{"name": "a", "x": "1"}]})", "\"x\" must be a number"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "q"}]})", "slots[0]: bone \"q\""},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "12345"}]})",
       "6 or 8 hex"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz0000"}]})", "non-hex"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "nope"}]})",
       "\"nope\" is in no skin"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"type": "star"}}}}})",
       "skins.default.s.x: \"type\" must be"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"type": "circle", "radius": 0}}}}})",
       "\"radius\" must be above 0"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"type": "polygon", "vertices": [0, 0, 1, 1]}}}}})",
       "at least 3"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
           "skins": {"default": {"s": {"x": {"type": "polygon", "vertices": [0, 0, 2, 0, 1, 0.2, 1, 2]}}}}})",
       "must be convex"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"ghost": {}}}})", "slot \"ghost\""},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "animations.x.bones.a.rotate[1]: key times must increase"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": [{"time": 0}]}}}}})",
       "rotate, translate or scale"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"b": {}}}}})", "animations.x.bones.b"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
       "event \"boom\" is not declared"},
      {R"({"bones": [{"name": "a"}], "events": {"e": {"int": 1.5}}})", "\"int\" must be an integer"},
      {R"({"bones": [{"name": "a"}], "events": {"e": {"int": 18446744073709551615}}})",
       "\"int\" is out of range"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"duration": 0.1, "bones": {"a": {"rotate": [{"time": 0.5}]}}}}})",
       "shorter than its last key"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
       "linear or stepped"},
      {R"({"bones": [{"name": "a", "x": 1e999}]})", "line 1, column 31"},  // beyond a double
  };
  for (const BadCase& c : cases) {
    std::string error;
    // The text comes from the row; "rig.json" is just the label the message must carry. EXPECT
    // lets the remaining rows run after one fails.
    EXPECT_EQ(SkeletonData::Parse(c.json, "rig.json", error), nullptr) << c.json;
    EXPECT_NE(error.find("rig.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos)
        << "message: " << error << "\nexpected: " << c.fragment;
  }
}

class SkeletonResourceTest : public wvtest::EngineTest {};

TEST_F(SkeletonResourceTest, LoadsThroughResourcesAndReportsBadFiles) {
  // Registered before the first Load below, which depends on it to turn a file into SkeletonData.
  SkeletonData::RegisterResourceLoader();
  engine::Resources::SetRoot(tempDir());
  // An ofstream creates no folders, so this must come before the writes.
  std::filesystem::create_directories(tempDir() / "Skeleton");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Load reads it.
  std::ofstream(tempDir() / "Skeleton" / "rig.json") << skeletontest::kRigJson;
  // This is well-formed JSON, so it gets past the syntax stage and fails on the type of "name".
  std::ofstream(tempDir() / "Skeleton" / "broken.json") << R"({"bones": [{"name": 3}]})";
  // The name is relative to the root set above and leaves out the ".json" extension.
  const auto data = engine::Resources::Load<SkeletonData>("Skeleton/rig");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->FindAnimation("walk")->name, "walk");
  EXPECT_EQ(engine::Resources::Load<SkeletonData>("Skeleton/broken"), nullptr);
  // Load hands back no error text, so the reason is looked for in the log.
  EXPECT_TRUE(Logged(engine::LogType::Error, "\"name\" must be a string"));
}

}  // namespace
