// Controls.h comes first, alone: the header must compile without Graphic.h before it.
#include "engine/ui/Controls.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UITest.h"

namespace {

using ControlsTest = wvtest::UITest;

TEST_F(ControlsTest, InputFieldPlaceholderShowsOnlyWhileTheTextIsEmpty) {
  engine::RectTransform* rt = Element("field", Root(), {600, 80});
  auto* field = rt->gameObject().AddComponent<engine::InputField>();
  engine::Image* placeholder = ImageOn(*Element("placeholder", *rt));
  field->SetPlaceholder(placeholder);
  EXPECT_EQ(field->placeholder(), placeholder);

  // Both checks read the placeholder's enabled flag straight after SetText with no frame run
  // between, so the field must update it inside the call. Setting the empty string must turn it
  // back on.
  field->SetText("name");
  EXPECT_FALSE(placeholder->enabled());
  field->SetText("");
  EXPECT_TRUE(placeholder->enabled());
}

}  // namespace
