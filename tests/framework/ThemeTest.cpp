/*
 * Checks that TamborelTheme takes its values from a JSON file under the resource root and falls
 * back to defaults for the rest. The fixture resets the shared instance around each test, so
 * values loaded by one test cannot leak into the next.
 */
#include <fstream>

#include "engine/res/Resources.h"
#include "framework/TamborelTheme.h"
#include "tests/support/EngineTest.h"

namespace {

class Theme : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tamborel::TamborelTheme::ResetInstance();
    engine::Resources::SetRoot(tempDir());
  }
  void TearDown() override {
    Tamborel::TamborelTheme::ResetInstance();
    EngineTest::TearDown();
  }
};

TEST_F(Theme, ReadsTheShippedFieldsAndKeepsDefaultsForTheRest) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first getter loads it.
  std::ofstream(tempDir() / "TamborelTheme.json") << R"({"buttonInDuration": 0.05, "fontAsset": "Fonts/X"})";
  EXPECT_FLOAT_EQ(Tamborel::TamborelTheme::ButtonInDuration(), 0.05f);
  EXPECT_EQ(Tamborel::TamborelTheme::FontAsset(), "Fonts/X");
  EXPECT_FLOAT_EQ(Tamborel::TamborelTheme::ButtonOutDuration(), 0.2f);
  EXPECT_FLOAT_EQ(Tamborel::TamborelTheme::ButtonInScale().x, 0.96f);
  EXPECT_NEAR(Tamborel::TamborelTheme::ButtonOutCurve().Evaluate(0.5f), 2.0f, 1e-6f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Theme, MissingAssetIsReportedAndAnswersWithDefaults) {
  EXPECT_FLOAT_EQ(Tamborel::TamborelTheme::ButtonOutDuration(), 0.2f);
  EXPECT_TRUE(Logged(engine::LogType::Error, "ScriptableObjectSingleton Is Null"));
}

}  // namespace
