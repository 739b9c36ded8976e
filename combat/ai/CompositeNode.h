#pragma once
#include "combat/ai/Node.h"

// A node over an ordered list of children (the tree builders hand over complete lists).
class CompositeNode : public Node {
 public:
  explicit CompositeNode(NodeList children) : _children(std::move(children)) {}
  void AddChild(NodePtr child) { _children.push_back(std::move(child)); }

 protected:
  NodeList _children;
};

// Succeeds at the first child that succeeds; later children do not run. Empty: failure.
class SelectorNode : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;
  bool Execute() override;
};

// Fails at the first child that fails; later children do not run. Empty: success.
class SequenceNode : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;
  bool Execute() override;
};
