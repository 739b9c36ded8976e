#pragma once

// Told once for each user-data file that reached the disk (after the whole commit it was part of),
// when the scope that injected the object still resolves one. The analytics manager implements it to
// send its user properties again before its next event.
class IUserDataSaveListener {
 public:
  virtual ~IUserDataSaveListener() = default;
  virtual void OnUserDataSaved() = 0;
};
