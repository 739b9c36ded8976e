/*
 * Disposes the base model first, then the reload-time property added here.
 */
#include "actors/PlayerModel.h"

void PlayerModel::Dispose() {
  BaseUnitModel::Dispose();
  _reloadTime.Dispose();
}
