#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The constant-value asset "Data/ConstValue", loaded on first use (a failed load is tried again on the
// next use).
class ConstValue {
 public:
  int32_t NiceScore = 5;
  int32_t GreatScore = 10;
  int32_t ExcellentScore = 15;
  int32_t CharacterSortingLayer = 0;  // the "Character" sorting layer unless the asset says otherwise
  int32_t DefaultSortingLayer = 0;
  std::vector<int32_t> StreakScore = {1, 5, 10, 25, 100};

  ConstValue();
  static ConstValue* Instance();
  // Entry streak - 1 of StreakScore, or its last entry for any other streak (0 when it is empty).
  int32_t Bonus(int32_t streak) const;
  // Registers the asset's loader with the resources (done by Instance on first use).
  static void RegisterLoader();
  static void ResetInstance();

 private:
  static std::shared_ptr<ConstValue>& _instance();
};
