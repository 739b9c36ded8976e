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

inline void WriteMidGamePlayerSaves() {
  for (const UserDataType type : kUserDataTypes) {
    const std::shared_ptr<IUserData> data = UserDataManager::GetUserDataType(type);
    auto* base = dynamic_cast<UserDataBase*>(data.get());
    if (!base) continue;
    base->InitData();
    if (type == UserDataType::Default) {
      base->PopulateFromJsonText(R"({"DV":13,"TC":true,"ML":12,"UL":18,"EP":240,"NG":[1,2,3,4,5,6,7,8]})");
      auto* profile = dynamic_cast<UserDataDefault*>(base);
      for (const LockContentType open :
           {LockContentType::Recruit, LockContentType::Unit, LockContentType::Shop,
            LockContentType::PlanetReward, LockContentType::Ability, LockContentType::Patrol}) {
        profile->UnLock(open);
      }
      profile->AddResource(ResourceType::Coin, 48250);
      profile->AddResource(ResourceType::Gem, 1320);
      profile->AddResource(ResourceType::Energy, 1'000'000);
    } else if (type == UserDataType::Planet) {
      base->PopulateFromJsonText(R"({"PL":3002,"CPNM":2,"CPLV":0})");
    }
    std::ofstream(base->FilePath(), std::ios::binary | std::ios::trunc)
        << UtilEncryption::Encrypt(base->ToJsonText());
  }
}

}  // namespace wvbench
