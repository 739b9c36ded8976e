#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

// The per-engine list of virtual cameras and brains. In LoopPhase::LateUpdate at order 200 (after
// component late updates and the tasks that wait on them) it updates every virtual camera, then
// every brain.
class CameraRig : public EngineService {
 public:
  CameraRig();
  ~CameraRig() override;
  static CameraRig& Get() { return Engine::Current().GetService<CameraRig>(); }

  void Update();
  // The live (highest priority, then most recently enabled) virtual camera, or null.
  VirtualCamera* LiveCamera() const;

  void Add(VirtualCamera* c);
  void Remove(VirtualCamera* c);
  void Add(CameraBrain* b);
  void Remove(CameraBrain* b);
  uint64_t NextActivation() { return ++activations_; }

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  uint64_t activations_ = 0;
  LoopSystemId system_ = 0;
};

}  // namespace engine
