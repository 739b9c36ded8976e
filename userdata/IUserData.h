#pragma once
#include "framework/Enums.h"

// The contract of one user-data object (the profile, shop, options, quests, planet progress and
// inventory), owned by the user-data manager.
class IUserData {
 public:
  virtual ~IUserData() = default;

  // Gives the object its new-player values.
  virtual void InitData() = 0;
  // Start-up work after loading (catch-up of time-based state, loops).
  virtual void StartData() = 0;
  // Fills the object from its file, or gives it new-player values when there is no file. Throws on a
  // file that cannot be read.
  virtual void LoadData() = 0;
  // Writes the object to its file.
  virtual void SaveData() = 0;
  // Applies a periodic reset; does not save (the manager saves afterwards).
  virtual void ResetData(ResetType resetType) = 0;
};
