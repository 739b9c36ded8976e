/*
 * Sets the time scale from the player's planet data, preferring the container's copy to the saved
 * one.
 */
#include "popups/GuidePopupTime.h"

#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"

void GuidePopupTime::Restore(engine::IObjectResolver* container) {
  const UserDataPlanet* planet = container ? container->TryResolve<UserDataPlanet>() : nullptr;
  // Declared outside the block so that the data planet points to stays owned until its speed is
  // read.
  std::shared_ptr<UserDataPlanet> saved;
  if (planet == nullptr && UserDataManager::IsValid()) {
    saved = UserDataManager::Instance()->GetUserData<UserDataPlanet>(UserDataType::Planet);
    planet = saved.get();
  }
  engine::Time::SetTimeScale(planet ? planet->PlanetSpeedValue() : 1.0f);
}
