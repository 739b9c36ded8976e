/*
 * Checks the storable counterparts of engine and date values, and the JSON form they are saved in.
 * The first tests convert values both ways and do arithmetic on them; the later ones write
 * containers to JSON, read them back and compare. Exact JSON strings are compared where member
 * names and order matter, so changing either breaks these tests. The last test covers input that
 * must throw instead of giving a partly filled dictionary.
 */
#include "framework/SerializeTypes.h"

#include <gtest/gtest.h>

#include "framework/Enums.h"
#include "framework/SerializeJson.h"

namespace {

using namespace Tamborel;

TEST(SerializeTypes, ConvertToAndFromEngineValues) {
  // Only x and y survive the trip through the two-component type, so z comes back as 0 instead of
  // 3.
  const SerializeVector2 flat = engine::Vector3(1, 2, 3);
  const engine::Vector3 back = flat;
  EXPECT_EQ(back, engine::Vector3(1, 2, 0));
  const SerializeColor colour = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
  const engine::Color colourBack = colour;
  EXPECT_EQ(colourBack, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(SerializeVector3::sqrMagnitude(SerializeVector3(1, 2, 2)), 9.0f);
  // The stored range's length field is spelled "langth"; it carries the engine range's length.
  const SerializeRengeInt range = engine::RangeInt{3, 4};
  EXPECT_EQ(range.langth, 4);
  EXPECT_EQ(static_cast<engine::RangeInt>(range), (engine::RangeInt{3, 4}));
}

TEST(SerializeDateTime, TicksReadAsDatesAndDurations) {
  const DateTime ten(10);
  const DateTime sum = ten + SerializeDateTime(5);
  EXPECT_EQ(sum.Ticks(), 15);
  // Subtracting gives a duration, read with count(), while adding gives a date, read with Ticks().
  EXPECT_EQ((ten - SerializeDateTime(4)).count(), 6);
  EXPECT_EQ((SerializeDateTime(20) - SerializeDateTime(5)).count(), 15);
  EXPECT_EQ((SerializeDateTime(20) + TimeSpan(3)).Ticks(), 23);

  const SerializeDateTime oneDay(DateTime::TicksPerDay);
  EXPECT_DOUBLE_EQ(oneDay.TotalHours(), 24.0);
  EXPECT_DOUBLE_EQ(oneDay.TotalMinutes(), 1440.0);
  EXPECT_DOUBLE_EQ(oneDay.TotalSeconds(), 86400.0);
  EXPECT_EQ(oneDay.Days(), 1);

  // 0001-01-01 was a Monday, 1970-01-01 a Thursday.
  EXPECT_EQ(SerializeDateTime(0).GetDayOfWeek(), DayOfWeek::Monday);
  // 1970-01-01 is 719162 days after day 0. That is 102737 whole weeks and 3 days, so Monday moves
  // on to Thursday; times 864000000000 ticks a day it gives the tick count expected next.
  EXPECT_EQ(DateTime::FromUnixSeconds(0).GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621355968000000000);

  EXPECT_THROW(static_cast<void>(SerializeDateTime(-1).GetDayOfWeek()), std::out_of_range);
  // MaxTicks is itself a valid date, so one tick more is the smallest step that must throw.
  EXPECT_THROW(DateTime(DateTime::MaxTicks) + TimeSpan(1), std::out_of_range);
  EXPECT_THROW(static_cast<void>(static_cast<DateTime>(SerializeDateTime(DateTime::MaxTicks + 1))),
               std::out_of_range);
}

TEST(KeyValueList, KeepsDuplicatesAndFindsTheFirst) {
  KeyValueList<std::string, int> pairs;
  pairs.Add("a", 1);
  pairs.Add("a", 2);
  EXPECT_EQ(pairs.GetValue("a"), 1);
  EXPECT_EQ(pairs.Count(), 2);
  // A missing key yields the value type's zero, which a caller cannot tell from a stored 0.
  EXPECT_EQ(pairs.GetValue("missing"), 0);
  EXPECT_EQ(pairs[1].Value, 2);
}

TEST(SerializeJson, DictionariesKeepTheStoredOrder) {
  SerializeDictionaryString<SerializeVector3> rows;
  rows["b"] = SerializeVector3(1, 2, 3);
  rows["a"] = SerializeVector3(4, 5, 6);
  const nlohmann::ordered_json j = rows;
  EXPECT_EQ(j.dump(), R"({"keys":["b","a"],"values":[{"x":1.0,"y":2.0,"z":3.0},{"x":4.0,"y":5.0,"z":6.0}]})");
  // Parsing into plain json sorts object members by name, but the row order lives in the keys
  // array and so survives.
  const auto back = nlohmann::json::parse(j.dump()).get<SerializeDictionaryString<SerializeVector3>>();
  EXPECT_EQ(back, rows);
  EXPECT_EQ(back.begin()->first, "b");

  SerializeDictionaryInt<SerializeList<std::string>> sheet;
  sheet[3] = {"x", "y"};
  sheet[1] = {"z"};
  const nlohmann::json sheetJson = sheet;
  EXPECT_EQ(sheetJson.get<decltype(sheet)>(), sheet);

  // Enumeration keys are written as member names, in insertion order.
  OrderedDictionary<ResourceType, int> balances{{ResourceType::Gem, 5}, {ResourceType::Coin, 100}};
  // Here the order is that of the object's members, so ordered_json is needed: plain json would
  // put Coin before Gem.
  const nlohmann::ordered_json balanceJson = balances;
  EXPECT_EQ(balanceJson.dump(), R"({"Gem":5,"Coin":100})");
  EXPECT_EQ((balanceJson.get<OrderedDictionary<ResourceType, int>>()), balances);

  const SerializeDateTime date(123456789);
  EXPECT_EQ(nlohmann::json(date).dump(), R"({"Ticks":123456789})");
  EXPECT_EQ(nlohmann::json(date).get<SerializeDateTime>(), date);
}

TEST(SerializeJson, MalformedStoredDictionariesAreRefused) {
  using Rows = SerializeDictionaryString<int>;
  EXPECT_THROW(nlohmann::json::parse(R"({"keys":["a","b"],"values":[1]})").get<Rows>(),
               std::invalid_argument);
  // The array lengths match here, so it is the repeated key alone that must be refused.
  EXPECT_THROW(nlohmann::json::parse(R"({"keys":["a","a"],"values":[1,2]})").get<Rows>(),
               std::invalid_argument);
  // An absent keys member surfaces as the JSON library's own exception type, unlike the other
  // cases.
  EXPECT_THROW(nlohmann::json::parse(R"({"values":[1]})").get<Rows>(), nlohmann::json::out_of_range);
  EXPECT_THROW((nlohmann::json::parse(R"({"Diamond":1})").get<OrderedDictionary<ResourceType, int>>()),
               std::invalid_argument);
}

}  // namespace
