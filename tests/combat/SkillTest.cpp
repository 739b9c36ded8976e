/*
 * Tests whole skills: availability, how often the timed kinds fire, cancelling, bad rows and
 * disposal. A skill row names an execute effect, the effect comes from a pool, and its component
 * counts each start, so the number of firings can be read from one static counter. Casts run as
 * tasks that advance with the frames. The template has to be registered before its pool is made,
 * and skills are disposed before their owner.
 */
#include <gtest/gtest.h>

#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "combat/effects/BaseEffect.h"
#include "combat/skills/BaseSkill.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Templates.h"
#include "engine/task/Tasks.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableEffect.h"
#include "tables/generated/TableSkill.h"
#include "tables/generated/TableSkillCondition.h"
#include "tables/generated/TableSkillExtension.h"
#include "tables/generated/TableSkillStat.h"
#include "tests/tables/TableTestSupport.h"

namespace {

// An effect that counts its starts: every firing of a skill plays its execute effect once.
class CountingEffect : public BaseEffect {
 public:
  void StartEffect(const EffectSkillData& request) override {
    ++starts;
    BaseEffect::StartEffect(request);
  }
  // Static because the pool makes the effects and a test has no handle on them. It outlives a
  // test, so SetUp sets it back to zero.
  static inline int starts = 0;
};

// A Player model with no mana at the start, so a skill that costs mana is refused until a test
// gives it some.
class Caster : public ActorModel {
 public:
  Caster() : ActorModel(Team::Player) { Init("Caster"); }
};

class SkillTest : public tablestest::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    CountingEffect::starts = 0;
    engine::Templates::Register("FxCount",
                                [](engine::GameObject& root) { root.AddComponent<CountingEffect>(); });
    PoolManager::EffectPool()->Create(PoolData("FxCount", 0));
    Write<Tamborel::Table::TableEffect>(
        "Effect",
        {"prefab", "duration", "speed", "loopType", "parentType", "posType", "bodyType", "paramBit"},
        {{"FxCount", "FxCount", "0", "1", "Once", "World", "Mine", "Body", "0"}});
    const std::vector<std::string> columns = {"icon",          "mp",       "atkMul",   "target",
                                              "conditions",    "duration", "interval", "startEffect",
                                              "executeEffect", "sound",    "castType", "actionType",
                                              "actions"};
    // Fills a Skill row in the order of the columns above, after the key. The fixed values leave
    // out icon, target, start effect, sound and actions, and give every row FxCount as execute
    // effect, so that any skill made here can be counted.
    const auto row = [](std::string key, std::string mp, std::string conditions, std::string duration,
                        std::string interval, std::string castType, std::string actionType) {
      return std::vector<std::string>{std::move(key),
                                      "",
                                      std::move(mp),
                                      "1",
                                      "",
                                      std::move(conditions),
                                      std::move(duration),
                                      std::move(interval),
                                      "",
                                      "FxCount",
                                      "",
                                      std::move(castType),
                                      std::move(actionType),
                                      ""};
    };
    // Channel25 has a duration that is no multiple of its interval, ZeroInterval has no interval
    // to fire by, and EmptyList asks for a list of actions but names none.
    Write<Tamborel::Table::TableSkill>("Skill", columns,
                                       {row("Instant", "10", "", "0", "0", "Instant", "None"),
                                        row("Cooled", "0", "Cool3", "0", "0", "Instant", "None"),
                                        row("Cast2", "0", "", "2", "0", "Casting", "None"),
                                        row("Channel3", "0", "", "3", "1", "Channeling", "None"),
                                        row("Channel25", "0", "", "2.5", "1", "Channeling", "None"),
                                        row("Aoe3", "0", "", "3", "1", "Aoe", "None"),
                                        row("ZeroInterval", "0", "", "3", "0", "Channeling", "None"),
                                        row("EmptyList", "0", "", "0", "0", "Instant", "List"),
                                        row("CycleA", "0", "", "0", "0", "Instant", "None"),
                                        row("CycleB", "0", "", "0", "0", "Instant", "None")});
    // Two rows that extend each other, so that following the extensions leads from CycleA to
    // CycleB and back.
    Write<Tamborel::Table::TableSkillExtension>(
        "SkillExtension", {"extenType", "targetSkill", "sub"},
        {{"ExtA", "End", "CycleA", "CycleB"}, {"ExtB", "End", "CycleB", "CycleA"}});
    Write<Tamborel::Table::TableSkillCondition>("SkillCondition",
                                                {"selectType", "types", "compares", "values"},
                                                {{"Cool3", "Or", "CoolTime", "GreaterEqual", "3"}});
    Write<Tamborel::Table::TableSkillStat>("SkillStat",
                                           {"targetType", "skillStatType", "addType", "addValue", "tgtBit"},
                                           {{"SS_Mp10", "Unit", "Mp", "Add", "10", "1"}});
    owner = std::make_shared<ActorViewModel>(std::make_shared<Caster>(), std::weak_ptr<IActorFactory>());
  }
  void TearDown() override {
    // Skills go before the owner they were made with. A test may have disposed one already, so
    // Dispose has to accept a second call.
    for (auto& skill : skills) skill->Dispose();
    skills.clear();
    owner->Dispose();
    engine::Templates::Clear();
    TableFixture::TearDown();
  }
  SkillPtr Make(const std::string& key) {
    SkillPtr skill = SkillFactory::CreateSkill(key, owner, nullptr);
    // A refused row gives null, which is not kept because TearDown calls Dispose on every entry.
    if (skill) skills.push_back(skill);
    return skill;
  }
  // Starts a cast at a point and keeps its task so that its answer can be read.
  engine::Task<bool> Cast(const SkillPtr& skill) {
    return skill->ExecuteSkill(engine::Vector2(1.0f, 1.0f), 1.0f, ConditionType::None);
  }
  // Sets mana directly through the owner's read-only view, without a skill or an actor call. The
  // cast is valid only while the object behind CurMpProperty really is a ReactiveProperty<float>.
  void SetMana(float mp) {
    auto& model = const_cast<engine::ReadOnlyReactiveProperty<float>&>(owner->CurMpProperty());
    static_cast<engine::ReactiveProperty<float>&>(model).SetValue(mp);
  }

  std::shared_ptr<ActorViewModel> owner;
  std::vector<SkillPtr> skills;
};

}  // namespace

TEST_F(SkillTest, AvailabilityByManaAndConditions) {
  const SkillPtr skill = Make("Instant");
  // NoneCheck passes over the mana test, as the owner has 0 of the 10 needed.
  EXPECT_TRUE(skill->IsAvailable(ConditionType::NoneCheck));
  EXPECT_FALSE(skill->IsAvailable(ConditionType::None));  // no mana
  SetMana(10.0f);
  EXPECT_TRUE(skill->IsAvailable(ConditionType::None));  // equal mana is enough
  SetMana(9.99f);
  EXPECT_FALSE(skill->IsAvailable(ConditionType::None));
  EXPECT_FALSE(skill->IsAvailable(ConditionType::Collision));  // no condition set: only None

  // Mp rows accumulate.
  const auto* mp10 = Tamborel::Table::TableAccess::GetTableSkillStatData("SS_Mp10");
  skill->AddStat(mp10, 1);
  skill->AddStat(mp10, 1);
  // The row's own 10 plus twice 10 from the stat.
  EXPECT_EQ(skill->Mp(), 30.0f);

  const SkillPtr cooled = Make("Cooled");
  EXPECT_TRUE(cooled->IsAvailable(ConditionType::None));
  Cast(cooled).Forget();
  // No frame has run since the cast, so the cool-time has to restart within the cast itself.
  EXPECT_FALSE(cooled->IsAvailable(ConditionType::None));  // its cool-time restarted
  // NoneCheck passes over the conditions as well as the mana.
  EXPECT_TRUE(cooled->IsAvailable(ConditionType::NoneCheck));
}

// With an interval of 1, a channel of 2.5 s fires three times, as often as one of 3 s. The area
// skill of 3 s fires a fourth time once its duration is reached, which is why it gets 300 frames
// (5 s) and the channels 200 (about 3.3 s).
TEST_F(SkillTest, TimedKindsFireAsOftenAsTheirTimesSay) {
  struct Case {
    const char* key;
    int frames;
    int firings;
  };
  for (const Case c : {Case{"Channel3", 200, 3}, Case{"Channel25", 200, 3}, Case{"Aoe3", 300, 4}}) {
    CountingEffect::starts = 0;
    const SkillPtr skill = Make(c.key);
    ASSERT_NE(skill, nullptr) << c.key;
    engine::Task<bool> cast = Cast(skill);
    RunFrames(c.frames);
    EXPECT_EQ(CountingEffect::starts, c.firings) << c.key;
  }
}

TEST_F(SkillTest, CastingEndsWithFalseWhenCancelledOrReplaced) {
  const SkillPtr skill = Make("Cast2");
  // Starts as true, so the false checked later can only come from the cast's answer.
  bool first = true;
  bool firstDone = false;
  // The lambda is a temporary that is gone before the coroutine ends, so it captures nothing and
  // takes all it needs as parameters, which live in the coroutine's own frame. The skill is passed
  // by value to keep it alive. The two references are fine because the test's locals outlast the
  // cast.
  [](SkillPtr s, bool& result, bool& done) -> engine::Task<> {
    result = co_await s->ExecuteSkill(engine::Vector2(1.0f, 1.0f), 1.0f, ConditionType::None);
    done = true;
  }(skill, first, firstDone)
                                                  .Forget();
  RunFrames(30);
  Cast(skill).Forget();  // a newer cast replaces the first one's timer
  RunFrames(1);
  EXPECT_TRUE(firstDone);
  EXPECT_FALSE(first);
  // With the frame above this makes 131 frames, about 2.2 s after the second cast. The first would
  // have been due by then too, so a count of 1 shows that it did not fire.
  RunFrames(130);
  EXPECT_EQ(CountingEffect::starts, 1);  // the second fired after its own two seconds
  EXPECT_FALSE(skill->IsPlaying());

  Cast(skill).Forget();
  EXPECT_TRUE(skill->IsPlaying());
  skill->CancelSkill();
  EXPECT_FALSE(skill->IsPlaying());
  // 150 frames are 2.5 s, past the two seconds at which the cancelled cast was due. The count must
  // still be 1.
  RunFrames(150);
  EXPECT_EQ(CountingEffect::starts, 1);
}

TEST_F(SkillTest, BadRowsAreRefusedOrReportedAtLoad) {
  // A channel without an interval is refused outright, while the empty list below still gives a
  // skill and only a report.
  EXPECT_EQ(Make("ZeroInterval"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "ZeroInterval"));
  ASSERT_NE(Make("EmptyList"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "EmptyList"));
  const SkillPtr cycle = Make("CycleA");
  ASSERT_NE(cycle, nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "CycleA -> CycleB -> CycleA"));
  const auto* base = dynamic_cast<BaseSkill*>(cycle.get());
  ASSERT_NE(base->ExtensionSkill(), nullptr);
  // The chain is cut before it closes: CycleA has CycleB as its extension, and that CycleB has
  // none. A closed chain of owning pointers would keep itself alive.
  EXPECT_EQ(dynamic_cast<BaseSkill*>(base->ExtensionSkill().get())->ExtensionSkill(), nullptr);
}

TEST_F(SkillTest, AutoDisposeWaitsForTheCast) {
  const SkillPtr skill = Make("Aoe3");
  Cast(skill).Forget();
  // Asked for in the middle of the cast, so the skill must go on firing until its timer runs out.
  skill->AutoDispose();
  RunFrames(120);
  const int firedBefore = CountingEffect::starts;
  EXPECT_GE(firedBefore, 1);
  // 420 frames in all, about 7 s, which is more than enough for the fourth firing that the same
  // row gives without AutoDispose.
  RunFrames(300);
  // Disposed once its timer reached the duration: the firing that would come after it does not.
  EXPECT_EQ(CountingEffect::starts, 3);
}

TEST_F(SkillTest, DisposedSkillLetsItsLastTargetGoAndCastsNoMore) {
  const SkillPtr skill = Make("Instant");
  SetMana(10.0f);
  auto target = std::make_shared<ActorViewModel>(std::make_shared<Caster>(), std::weak_ptr<IActorFactory>());
  // Sees whether anything still owns the target without keeping it alive itself.
  const std::weak_ptr<ActorViewModel> watched = target;
  skill->ExecuteSkill(target, 1.0f, ConditionType::None).Forget();
  // Lets the instant cast finish, so that no running coroutine holds the target when its owners
  // are counted below.
  RunFrames(2);
  ASSERT_EQ(CountingEffect::starts, 1);

  // Two units whose skills last hit each other hold each other only through these casts.
  skill->Dispose();
  target->Dispose();
  // Drops the test's own reference. If the skill still kept its last target, the weak pointer
  // would not expire.
  target.reset();
  EXPECT_TRUE(watched.expired());

  auto again = std::make_shared<ActorViewModel>(std::make_shared<Caster>(), std::weak_ptr<IActorFactory>());
  skill->ExecuteSkill(again, 1.0f, ConditionType::None).Forget();
  RunFrames(2);
  // The count stays at the one firing from before the disposal.
  EXPECT_EQ(CountingEffect::starts, 1);
  // The refused cast leaves no record behind, so the disposed skill does not take hold of the new
  // target either.
  EXPECT_EQ(dynamic_cast<BaseSkill*>(skill.get())->LastCast(), nullptr);
  again->Dispose();
}
