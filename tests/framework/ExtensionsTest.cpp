/*
 * Calls the list, array, dictionary, vector and transform helpers with ordinary and edge input.
 * Picks that find nothing give the element type's default value, except that the first or last
 * entry of an empty dictionary throws. Random picks are checked through properties that hold for
 * whichever elements come up, such as count and distinctness. The transform test alone needs a
 * running engine, because it creates game objects.
 */
#include "framework/Extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/OrderedDictionary.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Tamborel;

TEST(ListExtensions, PicksAtTheEdges) {
  const std::vector<int> empty;
  // An empty list gives 0, so a caller cannot tell this from a list whose first element is 0.
  EXPECT_EQ(ListExtensions::GetFirst(empty), 0);
  EXPECT_EQ(ListExtensions::GetLast(empty), 0);
  EXPECT_EQ(ListExtensions::Random(empty), 0);
  const std::array<std::string, 0> noStrings{};
  EXPECT_EQ(ArrayExtensions::GetFirst(noStrings), "");

  // GetLast with a predicate gives the last match: index 3 here, told apart by the pair's second.
  const std::vector<std::pair<int, char>> items = {{1, 'a'}, {2, 'b'}, {3, 'c'}, {2, 'd'}};
  EXPECT_EQ(ListExtensions::GetLast(items, [](const auto& p) { return p.first == 2; }).second, 'd');
  const std::array<int, 4> array = {1, 2, 3, 2};
  EXPECT_EQ(ArrayExtensions::GetLast(array, [](int v) { return v == 3; }), 3);
  EXPECT_TRUE(ArrayExtensions::Exist(array, [](int v) { return v == 2; }));
  // A single element matches, so the random result is fixed.
  EXPECT_EQ(ListExtensions::Random(std::vector<int>{1, 2, 3}, [](int v) { return v == 2; }), 2);
  EXPECT_EQ(ListExtensions::Random(std::vector<int>{1, 3}, [](int v) { return v == 2; }), 0);
}

TEST(ListExtensions, RandomRangeAndShuffleKeepTheElements) {
  std::vector<std::string> single = {"a"};
  // Asking for two out of one gives the one there is, without an error.
  EXPECT_EQ(ListExtensions::RandomRange(single, 2, false), (std::vector<std::string>{"a"}));

  std::vector<std::string> three = {"a", "b", "c"};
  // With true as the last argument the picks come from a copy and the source keeps its content;
  // with false the source itself is cut down.
  const std::vector<std::string> picked = ListExtensions::RandomRange(three, 2, true);
  EXPECT_EQ(three, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_EQ(picked.size(), 2u);
  // The three texts differ, so equal picks would mean that one element was drawn twice.
  EXPECT_NE(picked[0], picked[1]);

  std::vector<int> inPlace = {1, 2, 3, 4, 5};
  const std::vector<int> cut = ListExtensions::RandomRange(inPlace, 3, false);
  EXPECT_EQ(inPlace, cut);  // the list passed in was itself cut
  EXPECT_EQ(inPlace.size(), 3u);
  EXPECT_TRUE(ListExtensions::RandomRange(inPlace, 0, true).empty());

  std::vector<int> deck(20);
  for (int i = 0; i < 20; ++i) deck[static_cast<size_t>(i)] = i;
  std::vector<int> shuffled = deck;
  ListExtensions::Shuffle(shuffled);
  // For an even shuffle the chance of 20 elements landing in their old order is 1 in 20!, about 1
  // in 2.4 * 10^18, so this does not fail by luck.
  EXPECT_NE(shuffled, deck);
  // Sorting brings back the deck only if no element was lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, deck);
}

TEST(DictionayExtensions, SearchesInTheDictionaryOrder) {
  // The keys are out of alphabetical order on purpose: by key, "a" would come first and the search
  // for an even value would give 2 instead of 4.
  OrderedDictionary<std::string, int> rows{{"z", 4}, {"a", 2}, {"m", 6}, {"b", 3}};
  EXPECT_EQ(DictionayExtensions::Find(rows, [](int v) { return v % 2 == 0; }),
            4);  // first in order, not by key
  EXPECT_EQ(DictionayExtensions::Find(rows, [](int v) { return v > 10; }), 0);
  EXPECT_EQ(DictionayExtensions::FindAll(rows, [](int v) { return v % 2 == 0; }),
            (std::vector<int>{4, 2, 6}));
  EXPECT_TRUE(DictionayExtensions::FindAll(rows, [](int v) { return v > 10; }).empty());
  EXPECT_EQ(DictionayExtensions::ToList(rows), (std::vector<int>{4, 2, 6, 3}));
  EXPECT_EQ(DictionayExtensions::GetFirst(rows), 4);
  EXPECT_EQ(DictionayExtensions::GetLast(rows), 3);
  const OrderedDictionary<std::string, int> none;
  EXPECT_THROW(DictionayExtensions::GetFirst(none), std::out_of_range);
  EXPECT_THROW(DictionayExtensions::GetLast(none), std::out_of_range);
  // Unlike GetFirst and GetLast, a random pick from an empty dictionary gives the default value.
  EXPECT_EQ(DictionayExtensions::Random(none), 0);
  EXPECT_EQ(DictionayExtensions::Random(rows, [](int v) { return v == 6; }), 6);
  // The filter leaves 4, 2 and 6. Which two are drawn is open, so only the count is checked.
  const std::vector<int> two = DictionayExtensions::RandomRange(rows, 2, [](int v) { return v != 3; });
  EXPECT_EQ(two.size(), 2u);
}

TEST(VectorExtensions, ComponentEdits) {
  // A length this close to zero gives the zero vector rather than a blown-up direction.
  EXPECT_EQ(Vector3Extensions::NormalizeXY({0.000001f, 0, 5}), engine::Vector3::zero());
  // The length is taken from x and y alone: sqrt(9 + 16) = 5 gives 0.6 and 0.8, and z is dropped.
  EXPECT_EQ(Vector3Extensions::NormalizeXY({3, 4, 5}), engine::Vector3(0.6f, 0.8f, 0));
  EXPECT_EQ(Vector3Extensions::SetX({1, 2, 3}, 9), engine::Vector3(9, 2, 3));
  // The height is set to 0; z stays in its place and does not move into y.
  EXPECT_EQ(Vector3Extensions::ToXZ({1, 2, 3}), engine::Vector3(1, 0, 3));
  EXPECT_EQ(Vector2Extensions::AddY({1, 2}, 3), engine::Vector2(1, 5));
}

class TransformExtensionsTest : public wvtest::EngineTest {};

TEST_F(TransformExtensionsTest, IdentityLocalPlacesUnderTheParent) {
  engine::GameObject* parent = engine::GameObject::Create("canvas");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  engine::GameObject* popup = engine::GameObject::Create("popup");
  popup->transform().SetPosition({3, 4, 0});
  popup->transform().SetLocalScale({5, 5, 5});
  // The popup's old position and scale must not survive the new parent: its local values are
  // reset, so in the world it sits at the parent's origin, (10, 0, 0).
  TransformExtensions::IdentityLocal(popup->transform(), &parent->transform());
  EXPECT_EQ(popup->transform().parent(), &parent->transform());
  EXPECT_EQ(popup->transform().localPosition(), engine::Vector3::zero());
  EXPECT_EQ(popup->transform().localScale(), engine::Vector3::one());
  EXPECT_EQ(popup->transform().position(), engine::Vector3(10, 0, 0));

  // The position given here is a world position. Under a parent at x = 10 with scale 2, world (1,
  // 1, 0) is local (-4.5, 0.5, 0).
  TransformExtensions::Identity(popup->transform(), &parent->transform(), {1, 1, 0});
  EXPECT_EQ(popup->transform().position(), engine::Vector3(1, 1, 0));
}

}  // namespace
