#pragma once
#include "combat/ai/Node.h"

class IBuildingViewModel;

// The base of leaves that work for a building (no tree of the game holds one yet). The radius is
// taken but not kept. Used directly it always fails.
class BuildingNode : public Node {
 public:
  BuildingNode(IBuildingViewModel* buildingViewModel, float /*radius*/)
      : _buildingViewModel(buildingViewModel) {}
  bool Execute() override { return false; }

 protected:
  IBuildingViewModel* _buildingViewModel;
};
