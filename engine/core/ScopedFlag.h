#pragma once

namespace engine {

// Sets a flag for as long as it lives and clears it when it goes, however the scope is left: a routine
// that must know it is running inside itself (a re-entered drain, a return that disables what it
// returns) marks so with one of these.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~ScopedFlag() { flag_ = false; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace engine
