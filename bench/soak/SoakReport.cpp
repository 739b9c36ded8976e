#include "bench/soak/SoakReport.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>

#include "app/Pool.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace soak {
namespace {

constexpr size_t kKeptTexts = 12;
constexpr size_t kKeptSlowFrames = 5;

void Count(std::map<std::string, int>& texts, const std::string& text) {
  if (auto it = texts.find(text); it != texts.end()) {
    ++it->second;
  } else if (texts.size() < kKeptTexts) {
    texts.emplace(text, 1);
  }
}

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "(not a std::exception)";
  }
}

// Growth that a run of this length shows beyond noise: the line rises by more than `floor` and by more
// than `share` of where it started over the samples after the warm-up.
// `battles` is how many battles the samples span: the trend is per battle, and a battle retried from its
// result popup never reaches the lobby, so there are fewer samples than battles.
bool Grows(const Trend& trend, size_t samples, int battles, double floor, double share) {
  if (samples < 3) return false;
  const double rise = trend.perBattle * static_cast<double>(battles);
  return rise > floor && rise > share * static_cast<double>(std::max<int64_t>(trend.first, 1));
}

}  // namespace

Trend FitTrend(const std::vector<BattleSample>& samples, int64_t BattleSample::*field) {
  Trend trend;
  if (samples.empty()) return trend;
  trend.first = samples.front().*field;
  trend.last = samples.back().*field;
  trend.min = trend.max = trend.first;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const BattleSample& s : samples) {
    const double x = s.battle, y = static_cast<double>(s.*field);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
    trend.min = std::min(trend.min, s.*field);
    trend.max = std::max(trend.max, s.*field);
  }
  const double n = static_cast<double>(samples.size());
  const double denominator = n * sxx - sx * sx;
  trend.perBattle = denominator != 0 ? (n * sxy - sx * sy) / denominator : 0;
  return trend;
}

void CountObjects(engine::SceneManager& scenes, const std::vector<const Pool*>& pools, BattleSample& sample) {
  // `held` is what the idle instance the object is part of counts into; null outside any.
  const std::function<void(engine::GameObject&, PooledCount*)> count = [&](engine::GameObject& object,
                                                                           PooledCount* held) {
    for (const Pool* pool : pools) {
      if (pool->HoldsIdle(object)) {
        held = &sample.pooledByTemplate[object.name()];
        ++held->instances;
        ++sample.pooledInstances;
        break;
      }
      // A taken instance has an owner, which may be gone: it counts as any other object, wherever it is.
      if (pool->IsTaken(object)) {
        held = nullptr;
        break;
      }
    }
    if (held) {
      ++held->objects;
      ++sample.pooledObjects;
    } else {
      ++sample.gameObjects;
      ++sample.objectsByName[object.name()];
    }
    for (const auto& child : object.childObjects()) count(*child, held);
  };
  scenes.ForEachRoot([&](engine::GameObject& root) { count(root, nullptr); });
}

int64_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t HeapInUseKiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
}

Watch::Watch(engine::PlayerLoop& loop) {
  for (size_t i = 0; i < phaseStart_.size(); ++i) {
    loop.AddSystem(static_cast<engine::LoopPhase>(i), std::numeric_limits<int>::min(),
                   [this, i] { phaseStart_[i] = std::chrono::steady_clock::now(); });
  }
  listener_ = engine::Debug::AddListener([this](const engine::LogMessage& message) {
    if (message.type == engine::LogType::Error) {
      ++errorCount_;
      Count(errors_, message.text);
    } else if (message.type == engine::LogType::Warning) {
      ++warningCount_;
      Count(warnings_, message.text);
    }
  });
  // Counted here rather than logged, so that an exception is not counted twice as an error too.
  previousHandler_ = engine::SetUnobservedExceptionHandler([this](std::exception_ptr error) {
    ++exceptionCount_;
    Count(exceptions_, Describe(error));
  });
}

Watch::~Watch() {
  engine::SetUnobservedExceptionHandler(previousHandler_);
  engine::Debug::RemoveListener(listener_);
}

void Watch::Frame(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end,
                  const std::string& where, int battle) {
  const double ms = std::chrono::duration<double, std::milli>(end - start).count();
  ++frames_;
  frameMsSum_ += ms;
  ++frameBuckets_[std::min(frameBuckets_.size() - 1, static_cast<size_t>(ms / kBucketMs))];
  if (slowest_.size() == kKeptSlowFrames && ms <= slowest_.back().ms) return;
  // Each phase runs from its mark to the next one's (the last to the frame's end).
  size_t heaviest = 0;
  std::chrono::steady_clock::duration longest{};
  for (size_t i = 0; i < phaseStart_.size(); ++i) {
    const auto until = i + 1 < phaseStart_.size() ? phaseStart_[i + 1] : end;
    if (until - phaseStart_[i] > longest) {
      longest = until - phaseStart_[i];
      heaviest = i;
    }
  }
  const Slow slow{ms, where, battle, frames_,
                  std::string(engine::LoopPhaseName(static_cast<engine::LoopPhase>(heaviest))) + " " +
                      std::to_string(std::chrono::duration<double, std::milli>(longest).count()) + " ms"};
  slowest_.insert(std::upper_bound(slowest_.begin(), slowest_.end(), slow,
                                   [](const Slow& a, const Slow& b) { return a.ms > b.ms; }),
                  slow);
  if (slowest_.size() > kKeptSlowFrames) slowest_.pop_back();
}

double Watch::Percentile(double fraction) const {
  const auto wanted = static_cast<int64_t>(std::ceil(fraction * static_cast<double>(frames_)));
  int64_t seen = 0;
  for (size_t i = 0; i < frameBuckets_.size(); ++i) {
    seen += frameBuckets_[i];
    if (seen >= wanted && seen > 0) return static_cast<double>(i + 1) * kBucketMs;
  }
  return static_cast<double>(frameBuckets_.size()) * kBucketMs;
}

bool Watch::Report(std::ostream& out, std::chrono::seconds ran, int warmUpBattles) const {
  out << std::fixed << std::setprecision(2);
  const int battles = samples_.empty() ? 0 : samples_.back().battle;
  out << "soak: " << ran.count() << " s of wall time, " << frames_ << " frames ("
      << static_cast<double>(frames_) / 60.0 << " s of game time), " << battles << " battles\n";

  out << "battles:";
  for (const auto& [what, count] : tally_) out << " " << what << " " << count << ";";
  out << "\n";
  out << "logged errors: " << errorCount_ << " (warnings: " << warningCount_ << ")\n";
  for (const auto& [text, count] : errors_) out << "  " << count << " x " << text << "\n";
  for (const auto& [text, count] : warnings_) out << "  warning: " << count << " x " << text << "\n";
  out << "unobserved task exceptions: " << exceptionCount_ << "\n";
  for (const auto& [text, count] : exceptions_) out << "  " << count << " x " << text << "\n";

  if (frames_ > 0) {
    out << "frame wall time (ms): mean " << frameMsSum_ / static_cast<double>(frames_) << ", p50 "
        << Percentile(0.5) << ", p99 " << Percentile(0.99) << ", p99.9 " << Percentile(0.999) << ", slowest "
        << slowest_.front().ms << "\n";
    out << "slowest frames:\n";
    for (const Slow& slow : slowest_) {
      out << "  " << slow.ms << " ms, frame " << slow.frame << ", battle " << slow.battle << ", "
          << slow.where << "; heaviest phase: " << slow.heaviestPhase << "\n";
    }
  }

  // The first battles fill the pools, the caches and the tables (a larger stage's pools take a few dozen
  // battles to reach what its waves need at once); growth is what comes after them.
  warmUpBattles = std::max(warmUpBattles, battles / 5);
  std::vector<BattleSample> settled;
  for (const BattleSample& s : samples_) {
    if (s.battle > warmUpBattles) settled.push_back(s);
  }
  bool growth = false;
  out << "after each battle, in the lobby (battles " << warmUpBattles + 1 << " to " << battles
      << "; the first " << warmUpBattles << " warm up):\n";
  struct Row {
    const char* name;
    int64_t BattleSample::*field;
    double floor;
    double share;
    bool judged = true;
  };
  // Live objects and tasks must come back to the same count each time; memory may move with the
  // allocator, so only a steady climb of more than a tenth counts. What the pools hold idle is shown
  // but judged by template below.
  for (const Row& row : {Row{"resident memory (KiB)", &BattleSample::rssKiB, 8192, 0.10},
                         Row{"heap in use (KiB)", &BattleSample::heapKiB, 8192, 0.10},
                         Row{"game objects (not held idle by a pool)", &BattleSample::gameObjects, 10, 0.02},
                         Row{"idle pooled instances", &BattleSample::pooledInstances, 0, 0, false},
                         Row{"objects of idle pooled instances", &BattleSample::pooledObjects, 0, 0, false},
                         Row{"live behaviours", &BattleSample::liveBehaviours, 10, 0.02},
                         Row{"live tasks", &BattleSample::liveTasks, 5, 0.05},
                         Row{"pending waits", &BattleSample::pendingWaits, 5, 0.05}}) {
    if (settled.empty()) break;
    const Trend trend = FitTrend(settled, row.field);
    const bool grows =
        row.judged &&
        Grows(trend, settled.size(), settled.back().battle - settled.front().battle, row.floor, row.share);
    growth = growth || grows;
    out << "  " << row.name << ": first " << trend.first << ", last " << trend.last << ", min " << trend.min
        << ", max " << trend.max << ", trend " << trend.perBattle << " per battle"
        << (grows ? "  <-- GROWS" : "") << "\n";
  }
  if (!settled.empty()) {
    // More idle instances of a template are what a larger wave than before left; more objects in each
    // are objects left under an instance while it was out, kept for as long as the pool keeps it.
    std::string larger;
    for (const auto& [name, now] : settled.back().pooledByTemplate) {
      const auto was = settled.front().pooledByTemplate.find(name);
      if (was == settled.front().pooledByTemplate.end() || was->second.instances == 0) continue;
      const PooledCount& before = was->second;
      if (now.objects * before.instances > before.objects * now.instances) {
        larger += " " + name + " " + std::to_string(before.objects) + " objects in " +
                  std::to_string(before.instances) + " -> " + std::to_string(now.objects) + " in " +
                  std::to_string(now.instances) + ";";
      }
    }
    if (!larger.empty()) {
      growth = true;
      out << "  idle pooled instances made of more objects at the end than after the warm-up:" << larger
          << "  <-- GROWS\n";
    }
  }
  if (settled.empty()) {
    out << "  (no battle after the warm-up)\n";
  } else {
    // What there is more of at the end than after the warm-up.
    const auto more = [&](std::map<std::string, int64_t> BattleSample::*field, const char* what) {
      const std::map<std::string, int64_t>& before = settled.front().*field;
      std::string grown;
      for (const auto& [name, count] : settled.back().*field) {
        const auto was = before.find(name);
        const int64_t had = was == before.end() ? 0 : was->second;
        if (count > had) grown += " " + name + " +" + std::to_string(count - had) + ";";
      }
      if (!grown.empty()) out << "  " << what << " more at the end than after the warm-up:" << grown << "\n";
    };
    more(&BattleSample::objectsByName, "game objects");
    std::string pooled;
    for (const auto& [name, now] : settled.back().pooledByTemplate) {
      const auto was = settled.front().pooledByTemplate.find(name);
      const int64_t had = was == settled.front().pooledByTemplate.end() ? 0 : was->second.instances;
      if (now.instances > had) pooled += " " + name + " +" + std::to_string(now.instances - had) + ";";
    }
    if (!pooled.empty())
      out << "  idle pooled instances more at the end than after the warm-up (not a leak):" << pooled << "\n";
    more(&BattleSample::waitsBySite, "pending waits");
  }
  if (!stuck_.empty()) out << "STUCK: " << stuck_ << "\n";

  const bool ok = errorCount_ == 0 && exceptionCount_ == 0 && stuck_.empty() && !growth;
  out << (ok ? "soak: OK" : "soak: FAILED") << "\n";
  return ok;
}

}  // namespace soak
