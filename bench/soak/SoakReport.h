#pragma once
// What the soak watches while it plays: logged errors, task exceptions nobody awaited, each frame's wall
// time, and a sample of memory and live objects each time a battle is over and the lobby has settled.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

class Pool;
namespace engine {
class SceneManager;
}

namespace soak {

// What the pools hold idle of one template: the instances, and the objects they are made of.
struct PooledCount {
  int64_t instances = 0;
  int64_t objects = 0;
};

// Taken in the lobby after each battle, once its scene has settled.
struct BattleSample {
  int battle = 0;
  int64_t rssKiB = 0;
  int64_t heapKiB = 0;  // what the allocator has handed out and not had back
  // In every loaded scene, the popups' canvas included, but for the instances the pools hold idle: a pool
  // keeps what it once had out at once, so a wave larger than any before leaves the pools with more.
  int64_t gameObjects = 0;
  int64_t pooledInstances = 0;  // held idle by the pools
  int64_t pooledObjects = 0;    // those instances are made of
  int64_t liveBehaviours = 0;
  int64_t liveTasks = 0;
  int64_t pendingWaits = 0;
  // Game objects by name, to say what grew.
  std::map<std::string, int64_t> objectsByName;
  // What the pools hold idle, by template.
  std::map<std::string, PooledCount> pooledByTemplate;
  // Pending waits by where they were made ("file:line"), to say which task outlived its battle.
  std::map<std::string, int64_t> waitsBySite;
};

// A straight line through (battle, value) by least squares, over the samples after the warm-up.
struct Trend {
  double perBattle = 0;
  int64_t first = 0;
  int64_t last = 0;
  int64_t min = 0;
  int64_t max = 0;
};
Trend FitTrend(const std::vector<BattleSample>& samples, int64_t BattleSample::*field);

// Counts the game objects of every loaded scene into `sample`: an instance that one of `pools` holds
// idle, with its parts, apart by template; everything else (an instance taken from a pool included)
// by name.
void CountObjects(engine::SceneManager& scenes, const std::vector<const Pool*>& pools, BattleSample& sample);

class Watch {
 public:
  // Marks the start of every phase of `loop`, so that a slow frame can name the phase that took it.
  explicit Watch(engine::PlayerLoop& loop);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // `where` says what the player was doing (scene, battle state), kept with the slowest frames.
  // The frame ran from `start` to `end`.
  void Frame(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end,
             const std::string& where, int battle);
  void Sample(const BattleSample& sample) { samples_.push_back(sample); }
  void Stuck(const std::string& why) { stuck_ = why; }
  // How a battle went, or what the player did in it ("revived", "gave up", the result's title).
  void Tally(const std::string& what) { ++tally_[what]; }

  int Errors() const { return errorCount_; }
  int UnobservedExceptions() const { return exceptionCount_; }
  const std::vector<BattleSample>& Samples() const { return samples_; }

  // Writes the figures; true when nothing went wrong (no error, no exception, not stuck, no growth of
  // live objects or tasks beyond what the warm-up already reached). The warm-up is at least
  // `warmUpBattles`, and the first fifth of the battles. The pools may hold more idle instances as
  // larger waves come, but not larger ones: objects left under an idle instance are growth too.
  bool Report(std::ostream& out, std::chrono::seconds ran, int warmUpBattles) const;

 private:
  struct Slow {
    double ms = 0;
    std::string where;
    int battle = 0;
    int64_t frame = 0;
    std::string heaviestPhase;
  };
  std::array<std::chrono::steady_clock::time_point, static_cast<size_t>(engine::LoopPhase::Count)>
      phaseStart_{};
  engine::LogListenerId listener_ = 0;
  engine::UnobservedExceptionHandler previousHandler_;
  int errorCount_ = 0;
  int warningCount_ = 0;
  int exceptionCount_ = 0;
  // Distinct texts with how often each came, the first few only.
  std::map<std::string, int> errors_;
  std::map<std::string, int> exceptions_;
  std::map<std::string, int> warnings_;
  // Frame times in buckets of 10 us up to 100 ms (the last bucket holds every slower frame), made once:
  // a list of every frame's time would itself grow by a battle's worth of frames each battle.
  static constexpr double kBucketMs = 0.01;
  std::vector<int64_t> frameBuckets_ = std::vector<int64_t>(10'001, 0);
  int64_t frames_ = 0;
  double frameMsSum_ = 0;
  // The frame time under which `fraction` of the frames fall (to the bucket's upper edge).
  double Percentile(double fraction) const;
  std::vector<Slow> slowest_;  // the five slowest, slowest first
  std::vector<BattleSample> samples_;
  std::string stuck_;
  std::map<std::string, int> tally_;
};

// The resident set of this process in KiB (from /proc/self/statm), 0 where it cannot be read.
int64_t ResidentKiB();
// The bytes in use in the C allocator's heap, in KiB: unlike the resident set it does not count memory
// that the allocator keeps after it was freed.
int64_t HeapInUseKiB();

}  // namespace soak
