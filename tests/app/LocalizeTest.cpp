/*
 * Checks the text lookups, number and time formatting and label component that share the
 * LocalizeManager singleton. The fixture hands the manager freshly initialised settings before
 * each test, and the expected texts start out in English. Tests then switch language through the
 * manager and read the result through the static helpers or from a label on a game object. Quest
 * and shop texts are built from real table rows, so those expectations depend on the table data as
 * well as on the code.
 */
#include "app/LocalizeManager.h"
#include "app/WVUtil.h"
#include "tables/TableQuestData.h"
#include "tables/generated/TableAccess_TableQuest.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "tests/support/EngineTest.h"
#include "userdata/UserDataOption.h"

namespace {

class LocalizeTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    option = std::make_shared<UserDataOption>();
    option->InitData();
    LocalizeManager::Instance()->SetUserDataOption(option);
  }
  // Held by the fixture too, so the settings outlive every lookup in the test body, whatever the
  // manager keeps.
  std::shared_ptr<UserDataOption> option;
};

TEST_F(LocalizeTest, LookupsFallBackToTheKeyAndFollowTheLanguage) {
  using L = LocalizeManagerExtension;
  EXPECT_EQ(L::Localize(""), "");
  EXPECT_EQ(L::Localize("NoSuchKey_123"), "NoSuchKey_123");
  // The repeat matters: two misses must leave one warning in the list below, and the empty key
  // above must leave none.
  EXPECT_EQ(L::Localize("NoSuchKey_123"), "NoSuchKey_123");
  // A text never written is said once.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"no text for the key \"NoSuchKey_123\""});
  EXPECT_EQ(L::Localize("CommonType001"), "Unit");
  LocalizeManager::Instance()->ChangeLanguage(engine::SystemLanguage::Korean);
  EXPECT_EQ(L::Localize("CommonType001"), "유닛");
  // Coming from Korean, the English result shows a fall back to a fixed language, not to the last
  // one used.
  LocalizeManager::Instance()->ChangeLanguage(static_cast<engine::SystemLanguage>(14));  // any third language
  EXPECT_EQ(L::Localize("CommonType001"), "Unit");
  // The enum's type picks the overload: Mp has no text as a StatType but has one as a
  // SkillStatType.
  EXPECT_EQ(L::Localize(StatType::Mp), "");
  EXPECT_EQ(L::Localize(SkillStatType::Mp), "Mp");
  // Comparing with a key's lookup, not with literal text, pins which row an enum value maps to and
  // lets the wording change.
  EXPECT_EQ(L::Localize(WeaponCategory::Blaze), L::Localize("WeaponCategory000"));
  EXPECT_EQ(L::Localize(WeaponCategory::Kinetic), L::Localize("WeaponCategory004"));
  EXPECT_EQ(L::Localize(StatType::Rps), L::Localize("StatWeapon005"));
  EXPECT_EQ(L::Localize(MissionType::None),
            "<color=#E2BFFF>" + L::Localize("MissionMonster000") + "</color>");
}

TEST_F(LocalizeTest, ASettingsObjectOfAScopeThatGoesIsNotKeptByTheManager) {
  {
    // Settings that no user-data manager owns, registered by a scope that ends before the next lookup.
    auto scoped = std::make_unique<UserDataOption>();
    scoped->InitData();
    // Korean makes a wrong adoption visible: the lookup after the scope would then not give
    // "Unit".
    scoped->ChangeLanguage(engine::SystemLanguage::Korean);
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*scoped);
    const std::unique_ptr<engine::Container> container = builder.Build();
    LocalizeManager::Instance()->Inject(*container);
  }
  EXPECT_EQ(LocalizeManagerExtension::Localize("CommonType001"), "Unit");  // the settings it had
}

TEST_F(LocalizeTest, NumbersTimeSpansAndIconTags) {
  using L = LocalizeManagerExtension;
  // A unit takes over only at ten of it, and the rest is cut, not rounded: 9,999,999 / 1000 =
  // 9999.999 gives "9999K".
  const std::pair<uint64_t, const char*> numbers[] = {{9'999, "9999"},
                                                      {10'000, "10K"},
                                                      {9'999'999, "9999K"},
                                                      {10'000'000, "10M"},
                                                      {1'000'000'000'000, "1000B"},
                                                      {10'000'000'000'000, "10T"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(L::FormatNumber(value), text) << value;
  EXPECT_EQ(L::LocalizeHMS(59), "00m 59s");
  EXPECT_EQ(L::LocalizeHMS(3600), "1h 00m");
  // 86399 is one second short of a day: 23h 59m 59s, with the seconds dropped. 90000 = 86400 +
  // 3600 crosses into days.
  EXPECT_EQ(L::LocalizeDHM(86399), "23h 59m");
  EXPECT_EQ(L::LocalizeDHM(90000), "1d 01h");
  // Minutes run past 60 here, as 3725 = 62 * 60 + 5; the next call carries them into an hour.
  EXPECT_EQ(L::LocalizeFullMS(3725), "62:05");
  EXPECT_EQ(L::LocalizeFullHMS(3725), "1:02:05");
  EXPECT_EQ(L::LocalizeDay(172800), "2 days");
  EXPECT_EQ(L::Localize(ResourceType::Coin, 100), "<sprite=0>100");
  EXPECT_EQ(L::Localize(ResourceType::Exp), "");
  const auto* gemRow = Tamborel::Table::TableAccess::GetTableShopData("Shop0003");  // 50 gems
  ASSERT_NE(gemRow, nullptr);
  EXPECT_EQ(L::CostLocalize(*gemRow), "<sprite=1>50");
  EXPECT_EQ(L::Format("{0} of {1:D2} {2}", {"3", "12"}), "3 of 12 {2}");
  // An index past the arguments stays as written, however long (2^64 and 2^64 + 1 once wrapped to the
  // first and second arguments); leading zeros name the argument they spell.
  const std::pair<const char*, const char*> items[] = {
      {"{18446744073709551616}", "{18446744073709551616}"},
      {"{18446744073709551617:D2}", "{18446744073709551617:D2}"},
      {"{000000000000000000000001}", "b"},
      {"{1}{0}{2}", "ba{2}"},
  };
  for (const auto& [format, expected] : items) EXPECT_EQ(L::Format(format, {"a", "b"}), expected) << format;
  using Tamborel::Table::TableAccess::GetTableQuestData;
  // The goal 1002 is shown as two numbers, 1 and 2.
  EXPECT_EQ(WVUtil::GetQuestDesc(*GetTableQuestData("Quest0001")), "Clear planet 1-2");  // 1002
  EXPECT_EQ(WVUtil::GetQuestDesc(*GetTableQuestData("Quest0003")), "Own 3 units of level 5");
}

TEST_F(LocalizeTest, LocalizeTextRelabelsOnLanguageChangeOnlyWithAManager) {
  engine::GameObject* o = engine::GameObject::Create("Label");
  // Kept inactive while it is put together, so the key is set before activation makes the label
  // replace the scene text.
  o->SetActive(false);
  auto* text = o->AddComponent<engine::Text>();
  text->SetText("scene text");
  auto* label = o->AddComponent<LocalizeText>();
  label->_key = "CommonType002";
  o->SetActive(true);
  EXPECT_EQ(text->text(), "Weapon");
  LocalizeManager::Instance()->ChangeLanguage(engine::SystemLanguage::Korean);
  EXPECT_EQ(text->text(), "무기");
  // Destroyed at once, since no frame runs before the next label is added and a deferred destroy
  // would still be pending.
  engine::Object::DestroyImmediate(&LocalizeManager::Instance()->gameObject());
  engine::GameObject* later = engine::GameObject::Create("Later");
  auto* laterText = later->AddComponent<engine::Text>();
  laterText->SetText("scene text");
  later->AddComponent<LocalizeText>()->_key = "CommonType002";
  EXPECT_EQ(laterText->text(), "scene text");
}

}  // namespace
