#pragma once

// Told after each user-data object has written its file, when the injecting scope resolves one. The
// analytics manager implements it to send its user properties again before its next event.
class IUserDataSaveListener {
 public:
  virtual ~IUserDataSaveListener() = default;
  virtual void OnUserDataSaved() = 0;
};
