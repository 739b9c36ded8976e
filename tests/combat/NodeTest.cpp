/*
 * Checks behaviour tree nodes by running small trees and comparing both the answer of Execute and
 * a string to which each leaf appends its letter. The string shows which children ran and in what
 * order, which the answer alone can't. The last test applies the same check to trees built inside
 * a NodePack and released at different times.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/ai/ActionNode.h"
#include "combat/ai/ActorNode.h"
#include "combat/ai/BuildingNode.h"
#include "combat/ai/CompositeNode.h"
#include "combat/ai/ConditionNode.h"
#include "combat/ai/Decorator.h"
#include "combat/ai/Node.h"

namespace {

// Leaves that answer fixed results and write their name when they run.
NodeList Leaves(std::string& ran, const std::string& results) {
  // Leaf i is named 'a' + i and succeeds where results[i] is '1', so "011" gives a failing, b and
  // c succeeding. The leaves hold a reference to ran, which must outlive any run of the tree.
  NodeList children;
  for (size_t i = 0; i < results.size(); ++i) {
    const char name = static_cast<char>('a' + i);
    const bool result = results[i] == '1';
    children.push_back(
        std::make_unique<ActionNode>([&ran, name] { ran += name; }, [result] { return result; }));
  }
  return children;
}

}  // namespace

TEST(NodeTest, CompositesStopAtTheirDecidingChild) {
  struct Case {
    bool selector;
    const char* results;
    const char* ran;
    bool answer;
  };
  // A selector stops at its first success: with "011", a fails, b succeeds and c never runs,
  // leaving "ab". A sequence stops at its first failure. With no children, a selector answers
  // false and a sequence true.
  const Case cases[] = {
      {true, "011", "ab", true},   {true, "00", "ab", false}, {true, "", "", false},
      {false, "101", "ab", false}, {false, "11", "ab", true}, {false, "", "", true},
  };
  for (const Case& c : cases) {
    std::string ran;
    NodePtr node = c.selector ? NodePtr(std::make_unique<SelectorNode>(Leaves(ran, c.results)))
                              : NodePtr(std::make_unique<SequenceNode>(Leaves(ran, c.results)));
    EXPECT_EQ(node->Execute(), c.answer) << c.selector << " " << c.results;
    EXPECT_EQ(ran, c.ran) << c.selector << " " << c.results;
  }
}

TEST(NodeTest, LeavesAndDecorator) {
  std::string ran;
  bool open = false;
  Decorator decorator(std::make_unique<ActionNode>([&] { ran += "child"; }, [] { return true; }),
                      [&] { return open; });
  // The condition is asked on each Execute, and while it is false the child must not run at all.
  EXPECT_FALSE(decorator.Execute());
  EXPECT_EQ(ran, "");
  open = true;
  EXPECT_TRUE(decorator.Execute());
  EXPECT_EQ(ran, "child");

  // The result is read after the action, so it can report on it.
  int count = 0;
  ActionNode counting([&] { ++count; }, [&] { return count == 1; });
  EXPECT_TRUE(counting.Execute());
  ActionNode noAction(nullptr, [] { return true; });
  EXPECT_TRUE(noAction.Execute());
  EXPECT_TRUE(ConditionNode([] { return true; }).Execute());

  // A null actor makes these nodes answer false.
  EXPECT_FALSE(ActorNode(nullptr).Execute());
  EXPECT_FALSE(UnitNode(nullptr).Execute());
  EXPECT_FALSE(BuildingNode(nullptr, 1.0f).Execute());
}

TEST(NodeTest, PackedTreesOutliveTheirPackAndFreeInAnyOrder) {
  // Trees built in a pack are used and destroyed after it closes, in any order, one of them large
  // enough to go on past its first block; a nested pack and a node made outside any pack mix in.
  std::string ran;
  NodePtr small;
  NodePtr large;
  NodePtr nested;
  {
    const NodePack pack;
    small = std::make_unique<SequenceNode>(Leaves(ran, "11"));
    NodeList many;
    for (int i = 0; i < 200; ++i) many.push_back(std::make_unique<SelectorNode>(Leaves(ran, "01")));
    many.push_back(std::make_unique<ActionNode>([&ran] { ran += "!"; }, [] { return true; }));
    large = std::make_unique<SequenceNode>(std::move(many));
    {
      const NodePack inner;
      nested =
          std::make_unique<Decorator>(std::make_unique<SelectorNode>(Leaves(ran, "1")), [] { return true; });
    }
  }
  const NodePtr loose = std::make_unique<SelectorNode>(Leaves(ran, "01"));
  for (const Node* root : {small.get(), large.get(), nested.get(), loose.get()}) NodePack::Prefetch(*root);

  EXPECT_TRUE(small->Execute());
  EXPECT_EQ(ran, "ab");
  ran.clear();
  EXPECT_TRUE(large->Execute());
  // Each of the 200 selectors fails on a and succeeds on b, adding two letters; the final action
  // adds "!", so 200 x 2 + 1 = 401.
  EXPECT_EQ(ran.size(), 401u);
  EXPECT_EQ(ran.substr(ran.size() - 3), "ab!");
  ran.clear();
  // Freed while the other trees are still to run: nested then adds "a" and loose "ab".
  large.reset();
  EXPECT_TRUE(nested->Execute());
  EXPECT_TRUE(loose->Execute());
  EXPECT_EQ(ran, "aab");
  small.reset();
  nested.reset();
}
