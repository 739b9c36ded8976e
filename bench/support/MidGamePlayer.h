#pragma once
// The saves of a player well into the game, for the programs that play it: past the tutorial with every
// lobby feature open and every guide done, on stage 2-1 (every stage open; its boss wave before the
// last offers artifacts), with energy for every battle of a long run (a play costs 5). Written through
// the game's own classes, in the current engine's persistent folder.
#include <fstream>
#include <memory>

#include "userdata/UserDataBase.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace wvbench {

// What a written player's saves hold beyond a new player's values.
struct PlayerSaves {
  const char* profile;  // the Default save's JSON
  const char* planet;   // the Planet save's JSON
  int extraEnergy = 0;
};

// Writes every save of the player, in the current engine's persistent folder, through the game's own
// classes: the lobby features open, the coins and gems of a few weeks of play, and `saves`.
inline void WritePlayerSaves(const PlayerSaves& saves) {
  for (const UserDataType type : kUserDataTypes) {
    const std::shared_ptr<IUserData> data = UserDataManager::GetUserDataType(type);
    auto* base = dynamic_cast<UserDataBase*>(data.get());
    if (!base) continue;
    base->InitData();
    if (type == UserDataType::Default) {
      base->PopulateFromJsonText(saves.profile);
      auto* profile = dynamic_cast<UserDataDefault*>(base);
      for (const LockContentType open :
           {LockContentType::Recruit, LockContentType::Unit, LockContentType::Shop,
            LockContentType::PlanetReward, LockContentType::Ability, LockContentType::Patrol}) {
        profile->UnLock(open);
      }
      profile->AddResource(ResourceType::Coin, 48250);
      profile->AddResource(ResourceType::Gem, 1320);
      if (saves.extraEnergy > 0) profile->AddResource(ResourceType::Energy, saves.extraEnergy);
    } else if (type == UserDataType::Planet) {
      base->PopulateFromJsonText(saves.planet);
    }
    std::ofstream(base->FilePath(), std::ios::binary | std::ios::trunc)
        << UtilEncryption::Encrypt(base->ToJsonText());
  }
}

inline void WriteMidGamePlayerSaves() {
  WritePlayerSaves({R"({"DV":13,"TC":true,"ML":12,"UL":18,"EP":240,"NG":[1,2,3,4,5,6,7,8]})",
                    R"({"PL":3002,"CPNM":2,"CPLV":0})", 1'000'000});
}

}  // namespace wvbench
