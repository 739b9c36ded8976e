#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"

namespace wvtest {

// The shared test fixture: a fresh engine with a fixed 1/60 s step, a seeded random source, a fresh
// temporary folder, and the log captured (errors are kept for assertions; stderr stays quiet).
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine() { return *engine_; }
  engine::HeadlessDriver& driver() { return *driver_; }
  void RunFrames(int n) { driver_->RunFrames(n); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return driver_->RunUntil(done, maxFrames);
  }

  // Ends the running engine and starts a fresh one, as a new process of the game would start: the
  // folders (and so the saves) stay.
  void RestartEngine();

  // A fresh folder removed after the test.
  const std::filesystem::path& tempDir() const { return tempDir_; }

  // Every message logged since SetUp (or the last ClearLog).
  const std::vector<engine::LogMessage>& log() const { return log_; }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Warnings() const;
  void ClearLog() { log_.clear(); }
  // True when some message of the type contains `fragment`.
  bool Logged(engine::LogType type, const std::string& fragment) const;

 private:
  void StartEngine();

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessDriver> driver_;
  std::filesystem::path tempDir_;
  std::vector<engine::LogMessage> log_;
  engine::LogListenerId listener_ = 0;
  engine::UnobservedExceptionHandler previousHandler_;
};

}  // namespace wvtest
