#pragma once
#include "engine/core/Component.h"
#include "engine/task/Task.h"

class UnitManager;

namespace Tamborel::Table {
class TableCapsuleData;
}  // namespace Tamborel::Table

// A support capsule taken from the world-object pool: it falls, lands, casts its landing skill
// and fades out.
class SupportCapsule : public engine::Behaviour {
 public:
  // Completes after the landing sequence.
  engine::Task<> StartCapsuleAsync(UnitManager* unitManager,
                                   const Tamborel::Table::TableCapsuleData* capsuleData);
  // Fades the capsule out and releases it.
  engine::Task<> FadeOutAsync();
};
