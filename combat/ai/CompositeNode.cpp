/*
 * Both nodes walk their children in order until one decides; a null child counts as failed.
 */
#include "combat/ai/CompositeNode.h"

bool SelectorNode::Execute() {
  for (const NodePtr& child : _children) {
    if (child && child->Execute()) return true;
  }
  return false;
}

bool SequenceNode::Execute() {
  for (const NodePtr& child : _children) {
    if (!child || !child->Execute()) return false;
  }
  return true;
}
