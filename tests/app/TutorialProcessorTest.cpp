// The battle's tutorial step counter: which step is the escape step and when the tutorial is over.
#include <gtest/gtest.h>

#include "app/TutorialProcessor.h"

namespace {

TEST(TutorialProcessorTest, EscapeStepIsThreeAndTheTutorialEndsAfterIt) {
  struct Case {
    int steps;
    bool escape;
    bool finished;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false},
                        {3, true, false},  {4, false, true},  {5, false, true}};
  for (const Case& c : cases) {
    TutorialProcessor tutorial;
    for (int i = 0; i < c.steps; ++i) tutorial.NextStep();
    EXPECT_EQ(tutorial.IsEscapeStep(), c.escape) << "step " << c.steps;
    EXPECT_EQ(tutorial.IsFinished(), c.finished) << "step " << c.steps;
  }
  TutorialProcessor tutorial;
  for (int i = 0; i < 4; ++i) tutorial.NextStep();
  tutorial.Reset();
  EXPECT_EQ(tutorial.CurrentStep(), 0);
}

}  // namespace
