#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Tamborel::Table {
class TableArtifactData;
}

// The battle screen's announcement of each artifact that joins the battle: its icon, name and
// description grow in, stay and shrink away, one artifact at a time; an artifact pushed while the toast
// is idle shows at once, and those that queue behind it show the latest first. Shown and
// hidden only through the object's scale (zero while idle). The waits count game time, so a toast
// stands still while the game does.
class ArtifactToastUI : public engine::Behaviour {
 public:
  static constexpr int kGrowMs = 500;
  static constexpr int kStayMs = 2000;
  static constexpr int kShrinkMs = 500;

  // Queues the artifact of the key (an empty key or one without an Artifact row is ignored) and
  // starts the display loop unless it runs.
  void PushArtifact(const std::string& artifactKey);
  // Shows the queued artifacts until none is left; true when it ended with the queue empty.
  engine::Task<bool> ArtifactAsync();
  // Drops the queued artifacts; the one on screen finishes.
  void Dispose() { _popupStack.clear(); }

  bool IsPlay() const { return _isPlay; }
  size_t WaitingCount() const { return _popupStack.size(); }
  // The artifact on screen (or last shown); null before the first.
  const Tamborel::Table::TableArtifactData* Shown() const { return _shown; }

  // Set by the scene object.
  engine::Ref<engine::Image> _artifactIcon;
  engine::Ref<engine::Text> _artifactNameText;
  engine::Ref<engine::Text> _artifactDescText;

 protected:
  void Awake() override;

 private:
  // Table rows live as long as the tables, which outlive every battle.
  std::vector<const Tamborel::Table::TableArtifactData*> _popupStack;
  const Tamborel::Table::TableArtifactData* _shown = nullptr;
  bool _isPlay = false;
};
