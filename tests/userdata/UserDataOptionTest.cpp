// The options: new-player switches, the linked music and effect switches, the language a save keeps.
#include <gtest/gtest.h>

#include "engine/store/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "userdata/UserDataOption.h"
#include "userdata/UtilEncryption.h"

namespace {

class UserDataOptionTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
  }
};

TEST_F(UserDataOptionTest, ToggleBgmSwitchesEffectsWithTheMusic) {
  UserDataOption option;
  option.LoadData();  // no file: a new player
  EXPECT_EQ(option.Language(), engine::SystemLanguage::English);
  EXPECT_TRUE(option.Bgm().Value() && option.Sfx().Value() && option.Haptic().Value());
  option.ToggleSfx();
  option.ToggleBgm();
  EXPECT_FALSE(option.Bgm().Value());
  EXPECT_FALSE(option.Sfx().Value());
  option.ToggleBgm();
  EXPECT_TRUE(option.Bgm().Value());
  EXPECT_TRUE(option.Sfx().Value());
}

TEST_F(UserDataOptionTest, SaveKeepsSwitchedOffValuesAndTheLanguage) {
  UserDataOption option;
  option.LoadData();
  option.ChangeLanguage(engine::SystemLanguage::Korean);
  option.ToggleBgm();
  option.ToggleHaptic();
  option.SaveData();
  EXPECT_EQ(option.ToJsonText(), R"({"L":23,"B":false,"S":false,"H":false})");

  UserDataOption loaded;
  loaded.LoadData();
  loaded.StartData();  // start-up does not put the language back to English
  EXPECT_EQ(loaded.Language(), engine::SystemLanguage::Korean);
  EXPECT_FALSE(loaded.Bgm().Value());
  EXPECT_FALSE(loaded.Haptic().Value());
}

}  // namespace
