#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/MainThreadQueue.h"

namespace engine {

enum class RewardedAdEventType {
  Initialized,  // the service is ready to load
  Loaded,
  LoadFailed,
  Displayed,
  DisplayFailed,
  Clicked,
  RevenuePaid,
  Hidden,  // the advert was closed
  RewardReceived,
};

const char* RewardedAdEventName(RewardedAdEventType type);

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  std::string format = "REWARDED";
  double revenue = 0.0;
};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

struct RewardedAdEvent {
  RewardedAdEventType type = RewardedAdEventType::Initialized;
  AdInfo info;
  AdError error;    // LoadFailed, DisplayFailed
  AdReward reward;  // RewardReceived
};

// A rewarded-advert service. Providers report what happens through Emit, from any thread; the
// notifications reach subscribers on the main thread (see RewardedAdService).
class RewardedAdProvider {
 public:
  virtual ~RewardedAdProvider() = default;
  virtual std::string Name() const = 0;
  virtual void Initialize() = 0;
  virtual void Load(const std::string& adUnitId) = 0;
  virtual bool IsReady(const std::string& adUnitId) const = 0;
  virtual void Show(const std::string& adUnitId) = 0;
  // The service's own diagnostic screen.
  virtual void ShowDiagnostics() = 0;

 protected:
  void Emit(RewardedAdEvent event) const;

 private:
  friend class RewardedAdService;
  std::function<void(RewardedAdEvent)> emit_;
};

using RewardedAdSubscription = uint64_t;

// The current engine's rewarded-advert provider (SimulatedRewardedAds unless replaced) and the
// delivery of its notifications: queued, and handed to subscribers on the main thread in the Update
// phase (before component updates), never inside the call that caused them. Subscribers of one kind
// are called in the order they subscribed.
class RewardedAdService final : public EngineService {
 public:
  RewardedAdService();
  ~RewardedAdService() override;

  static RewardedAdService& Current() { return Engine::Current().GetService<RewardedAdService>(); }

  RewardedAdProvider& Provider();
  void SetProvider(std::unique_ptr<RewardedAdProvider> provider);

  void Initialize() { Provider().Initialize(); }
  void Load(const std::string& adUnitId) { Provider().Load(adUnitId); }
  bool IsReady(const std::string& adUnitId) { return Provider().IsReady(adUnitId); }
  void Show(const std::string& adUnitId) { Provider().Show(adUnitId); }
  void ShowDiagnostics() { Provider().ShowDiagnostics(); }

  RewardedAdSubscription Subscribe(RewardedAdEventType type,
                                   std::function<void(const RewardedAdEvent&)> handler);
  void Unsubscribe(RewardedAdSubscription subscription);

 private:
  void Attach(RewardedAdProvider& provider);
  void Deliver(const RewardedAdEvent& event);

  struct Subscriber {
    RewardedAdSubscription id;
    RewardedAdEventType type;
    std::function<void(const RewardedAdEvent&)> handler;
  };
  std::unique_ptr<RewardedAdProvider> provider_;
  std::vector<Subscriber> subscribers_;
  RewardedAdSubscription next_ = 1;
  // Shared with the providers' emit functions, which may be called from their own threads.
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
  LoopSystemId system_ = 0;
};

}  // namespace engine
