#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Tamborel::Table {
class TableArtifactData;
}

// The icon of an artifact picked in this battle, in the popover's artifact column ("ArtifactUI"); a tap
// on it shows the artifact's name and description as a tooltip.
class ArtifactUI : public engine::Behaviour {
 public:
  void Initialize(const Tamborel::Table::TableArtifactData* artifactData);
  // Bound to the icon's button; nothing before Initialize.
  void OnClickArtifact();
  const Tamborel::Table::TableArtifactData* ArtifactData() const { return _artifactData; }

  // Set by the template.
  engine::Ref<engine::Image> _iconImg;

 private:
  // Table rows live as long as the tables, which outlive every battle.
  const Tamborel::Table::TableArtifactData* _artifactData = nullptr;
};
