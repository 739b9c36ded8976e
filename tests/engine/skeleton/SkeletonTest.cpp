#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "TestRig.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonPrimitives.h"

namespace {

using engine::Skeleton;

constexpr float kEps = 1e-4f;

TEST(SkeletonTest, BoneWorldTransformsFollowParentRotationAndMirroring) {
  Skeleton skeleton(skeletontest::LoadRig());
  struct Case {
    float rootRotation, scaleX, scaleY;
    float handX, handY, gunX, gunY, armAngle;
  };
  // arm sits at (1, 0) rotated 90: hand is 2 along the arm's x (up), gun_point 0.5 further.
  const Case cases[] = {
      {0, 1, 1, 1, 2, 1, 2.5f, 90},
      {-90, 1, 1, 2, -1, 2.5f, -1, 0},   // the whole rig turned a quarter right
      {0, -1, 1, -1, 2, -1, 2.5f, 90},   // mirrored: x flips, the up arm stays up
      {0, 1, -1, 1, -2, 1, -2.5f, -90},  // flipped vertically
      {0, 2, 2, 2, 4, 2, 5, 90},         // uniform scale
  };
  for (const Case& c : cases) {
    skeleton.SetToSetupPose();
    skeleton.bones()[0].rotation = c.rootRotation;
    skeleton.scaleX = c.scaleX;
    skeleton.scaleY = c.scaleY;
    skeleton.UpdateWorldTransform();
    const engine::Bone* hand = skeleton.FindBone("hand");
    const engine::Bone* gun = skeleton.FindBone("gun_point");
    EXPECT_NEAR(hand->worldX(), c.handX, kEps) << c.rootRotation << " " << c.scaleX << " " << c.scaleY;
    EXPECT_NEAR(hand->worldY(), c.handY, kEps);
    EXPECT_NEAR(gun->worldX(), c.gunX, kEps);
    EXPECT_NEAR(gun->worldY(), c.gunY, kEps);
    EXPECT_NEAR(skeleton.FindBone("arm")->worldRotationX(), c.armAngle, kEps);
  }
  EXPECT_EQ(skeleton.FindBone("nope"), nullptr);
}

// A skeleton posed again and again keeps what it can of earlier passes (each bone's cosine and sine):
// after every edit its bones must match, to the bit, a fresh skeleton given the same local values.
TEST(SkeletonTest, RepeatedUpdatesMatchAFreshPoseAfterEveryEdit) {
  const auto rig = skeletontest::LoadRig();
  Skeleton kept(rig);
  using engine::Bone;
  // A bone's local values, which a fresh skeleton is given too.
  constexpr float Bone::*kLocal[] = {&Bone::x, &Bone::y, &Bone::rotation, &Bone::scaleX, &Bone::scaleY};
  struct Edit {
    const char* bone;           // empty: the edit is to the skeleton's own scale
    float Bone::*boneField;     // set when `bone` is named
    float Skeleton::*ownField;  // set otherwise
    float value;
  };
  const Edit edits[] = {
      {"gun_point", &Bone::rotation, nullptr, 30},      // a leaf alone
      {"gun_point", &Bone::rotation, nullptr, 30},      // the same again: nothing to redo
      {"arm", &Bone::x, nullptr, 1.5f},                 // a parent moves its children
      {"hand", &Bone::scaleY, nullptr, 2},              // scale of a middle bone
      {"root", &Bone::rotation, nullptr, -0.0f},        // -0 and +0 are different bits
      {"root", &Bone::rotation, nullptr, 0.0f},         //
      {"", nullptr, &Skeleton::scaleX, -1},             // mirroring reaches every bone
      {"", nullptr, &Skeleton::scaleY, 0.5f},           //
      {"hand", &Bone::y, nullptr, 0.25f},               //
      {"arm", &Bone::scaleX, nullptr, 0.0f},            // a degenerate parent
      {"arm", &Bone::scaleX, nullptr, 1},               // and back
      {"", nullptr, &Skeleton::scaleX, 1},              //
      {"gun_point", &Bone::x, nullptr, std::nanf("")},  // a NaN is recomputed as it comes
  };
  kept.UpdateWorldTransform();
  for (size_t step = 0; step < std::size(edits); ++step) {
    const Edit& e = edits[step];
    if (e.boneField)
      kept.FindBone(e.bone)->*e.boneField = e.value;
    else
      kept.*e.ownField = e.value;
    kept.UpdateWorldTransform();
    Skeleton fresh(rig);
    fresh.scaleX = kept.scaleX;
    fresh.scaleY = kept.scaleY;
    for (size_t i = 0; i < kept.bones().size(); ++i) {
      for (float Bone::*field : kLocal) fresh.bones()[i].*field = kept.bones()[i].*field;
    }
    fresh.UpdateWorldTransform();
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (size_t i = 0; i < kept.bones().size(); ++i) {
      const engine::Bone& k = kept.bones()[i];
      const engine::Bone& f = fresh.bones()[i];
      const float keptValues[] = {k.a(), k.b(), k.c(), k.d(), k.worldX(), k.worldY()};
      const float freshValues[] = {f.a(), f.b(), f.c(), f.d(), f.worldX(), f.worldY()};
      for (size_t v = 0; v < std::size(keptValues); ++v)
        EXPECT_EQ(bits(keptValues[v]), bits(freshValues[v]))
            << "after edit " << step << " (to " << e.value << " on '" << e.bone << "'): bone " << k.name()
            << " value " << v;
    }
  }
}

TEST(SkeletonTest, SkinSwitchKeepsAttachmentNamesAndSetupPoseRestores) {
  Skeleton skeleton(skeletontest::LoadRig());
  engine::Slot& hand = *skeleton.FindSlot("hand");
  // The gun lives only in weapon skins: nothing to draw until one is chosen.
  EXPECT_EQ(hand.attachmentName(), "gun");
  EXPECT_EQ(hand.attachment(), nullptr);
  ASSERT_TRUE(skeleton.SetSkin("gun01"));
  ASSERT_TRUE(hand.attachment());
  EXPECT_EQ(hand.attachment()->type, engine::AttachmentType::Circle);
  ASSERT_TRUE(skeleton.SetSkin("gun02"));
  EXPECT_EQ(hand.attachment()->type, engine::AttachmentType::Box);
  // Default-skin attachments stay visible under any skin.
  ASSERT_TRUE(skeleton.FindSlot("body")->attachment());
  EXPECT_FALSE(skeleton.SetSkin("gun99"));
  EXPECT_EQ(skeleton.skin()->name, "gun02");

  EXPECT_TRUE(skeleton.SetAttachment(1, "alt"));
  EXPECT_EQ(hand.attachment()->type, engine::AttachmentType::Line);
  EXPECT_FALSE(skeleton.SetAttachment(1, "nothing-like-it"));
  hand.color = engine::Color::blue();
  skeleton.FindBone("arm")->rotation = 12;
  skeleton.SetSlotsToSetupPose();
  EXPECT_EQ(hand.attachmentName(), "gun");
  EXPECT_EQ(hand.color, engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 12);  // only the slots were reset
  skeleton.SetBonesToSetupPose();
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90);
}

TEST(SkeletonTest, PrimitivesFollowDrawOrderColourAndFill) {
  Skeleton skeleton(skeletontest::LoadRig());
  skeleton.SetSkin("gun01");
  skeleton.color = {1, 1, 1, 0.5f};
  skeleton.UpdateWorldTransform();
  std::vector<engine::SkeletonPrimitive> out;
  const engine::Affine2D shift{1, 0, 0, 1, 10, 20};
  engine::BuildSkeletonPrimitives(skeleton, shift, {}, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].shape, engine::PrimitiveShape::Box);
  ASSERT_EQ(out[0].points.size(), 4u);
  EXPECT_NEAR(out[0].points[0].x, 9.5f, kEps);
  EXPECT_NEAR(out[0].points[0].y, 19, kEps);
  EXPECT_EQ(out[1].shape, engine::PrimitiveShape::Circle);
  EXPECT_NEAR(out[1].points[0].x, 11, kEps);
  EXPECT_NEAR(out[1].points[0].y, 22, kEps);
  EXPECT_NEAR(out[1].radius, 0.25f, kEps);
  EXPECT_EQ(out[1].color, engine::Color(1, 0, 0, 0.5f));
  // A full fill paints the shape in the fill colour and keeps its alpha.
  out.clear();
  engine::BuildSkeletonPrimitives(skeleton, shift, {1.0f, engine::Color(0, 0, 1, 1)}, out);
  EXPECT_EQ(out[1].color, engine::Color(0, 0, 1, 0.5f));
  skeleton.color.a = 0;
  out.clear();
  engine::BuildSkeletonPrimitives(skeleton, shift, {}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
