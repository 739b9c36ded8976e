/*
 * Gives each test a headless engine of its own, a record of what is logged and a temporary folder
 * for saved data, and takes them down afterwards. SetUp starts listening before it starts the
 * engine, so startup messages are recorded as well. The log queries read that record, which a
 * restart of the engine leaves as it is.
 */
#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <random>

#include "engine/core/Random.h"
#include "engine/store/Storage.h"
#include "engine/task/Task.h"

namespace wvtest {

void EngineTest::SetUp() {
  // Any value of WV_TEST_LOG, even an empty one, turns the output on.
  engine::Debug::SetStderrEnabled(std::getenv("WV_TEST_LOG") != nullptr);
  listener_ = engine::Debug::AddListener([this](const engine::LogMessage& m) { log_.push_back(m); });
  // An exception that escapes a forgotten task fails the test that let it escape.
  previousHandler_ = engine::SetUnobservedExceptionHandler([](std::exception_ptr e) {
    try {
      // An exception_ptr can't be read directly; rethrowing it is the way to reach its message.
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      ADD_FAILURE() << "unobserved task exception: " << ex.what();
    } catch (...) {
      ADD_FAILURE() << "unobserved task exception of unknown type";
    }
  });
  StartEngine();
  std::random_device rd;
  tempDir_ = std::filesystem::temp_directory_path() /
             ("wv-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(tempDir_);
  // Never touch the real player's folder from a test.
  engine::Storage::SetPersistentDataPath(tempDir_ / "persistent");
}

void EngineTest::StartEngine() {
  engine_ = std::make_unique<engine::Engine>();
  // The driver is built on the engine, so it is made after it and reset before it.
  driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
  // The fixed seed makes random results repeatable; a restart begins the same sequence again.
  engine::Random::InitState(12345);
}

// tempDir_ stays the same, so what was saved before the restart can be loaded after it.
void EngineTest::RestartEngine() {
  driver_.reset();
  engine_.reset();
  StartEngine();
  // The folder setting lives in the engine: the new one would use the real player's folder.
  engine::Storage::SetPersistentDataPath(tempDir_ / "persistent");
}

void EngineTest::TearDown() {
  driver_.reset();
  engine_.reset();
  // Put back only once the engine is gone, so a task exception reported during its destruction
  // still fails this test.
  engine::SetUnobservedExceptionHandler(std::move(previousHandler_));
  engine::Debug::RemoveListener(listener_);
  engine::Debug::SetStderrEnabled(true);
  // With an error code remove_all reports a failure there instead of throwing, so a leftover
  // folder doesn't fail the test.
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

std::vector<std::string> EngineTest::Errors() const {
  std::vector<std::string> out;
  for (const auto& m : log_) {
    if (m.type == engine::LogType::Error) out.push_back(m.text);
  }
  return out;
}

std::vector<std::string> EngineTest::Warnings() const {
  std::vector<std::string> out;
  for (const auto& m : log_) {
    if (m.type == engine::LogType::Warning) out.push_back(m.text);
  }
  return out;
}

// The type must match exactly but the text only in part; an empty fragment matches any message of
// that type.
bool EngineTest::Logged(engine::LogType type, const std::string& fragment) const {
  for (const auto& m : log_) {
    if (m.type == type && m.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace wvtest
