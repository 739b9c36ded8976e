#include "planet/SupportCapsule.h"

#include "engine/task/Tasks.h"

engine::Task<> SupportCapsule::StartCapsuleAsync(UnitManager* /*unitManager*/,
                                                 const Tamborel::Table::TableCapsuleData* /*capsuleData*/) {
  co_await engine::NextFrame(destroyCancellationToken());
}

engine::Task<> SupportCapsule::FadeOutAsync() {
  co_await engine::NextFrame(destroyCancellationToken());
}
