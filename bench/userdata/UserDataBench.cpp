#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/res/Resources.h"
#include "engine/store/Storage.h"
#include "engine/store/SystemInfo.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tools/TablePipeline.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataOption.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UtilEncryption.h"

namespace {

namespace fs = std::filesystem;
using JsonConverterHelper::Json;
using JsonConverterHelper::Read;
using JsonConverterHelper::Write;

// A roster-like record: a few small integers under short keys.
struct Unit {
  int32_t level = 0;
  int32_t upgrade = 0;
  int32_t copies = 0;
  int32_t slot = 0;
  void WriteJson(JsonConverterHelper::JsonWriter& out) const {
    Write(out, "LV", level);
    Write(out, "UL", upgrade);
    Write(out, "C", copies);
    Write(out, "S", slot);
  }
  void PopulateJson(const Json& in) {
    Read(in, "LV", level);
    Read(in, "UL", upgrade);
    Read(in, "C", copies);
    Read(in, "S", slot);
  }
};

// A mid-game user-data object of about `units` records, an item dictionary, a reactive resource
// dictionary and a list of codes, in the forms the save files use.
class Payload : public UserDataBase {
 public:
  Payload(std::string fileName, int units) {
    _fileName = std::move(fileName);
    for (int i = 0; i < units; ++i) {
      units_.insert_or_assign("Unit" + std::to_string(1000 + i), Unit{i % 30, i % 5, i % 7, i % 6});
      items_.insert_or_assign("Item" + std::to_string(2000 + i), 10 + i);
      codes_.push_back(1000 + i * 7);
    }
    for (const ResourceType type : {ResourceType::Coin, ResourceType::Gem, ResourceType::Energy})
      resources_.try_emplace(type).first->second.SetValue(12345);
    level_.SetValue(17);
  }

 protected:
  void WriteJson(JsonConverterHelper::JsonWriter& out) const override {
    Write(out, "UL", level_);
    Write(out, "RD", resources_);
    Write(out, "SD", units_);
    Write(out, "IT", items_);
    Write(out, "CL", codes_);
  }
  void PopulateJson(const Json& in) override {
    Read(in, "UL", level_);
    Read(in, "RD", resources_);
    Read(in, "SD", units_);
    Read(in, "IT", items_);
    Read(in, "CL", codes_);
  }

 private:
  engine::ReactiveProperty<int32_t> level_{0};
  Tamborel::OrderedDictionary<ResourceType, engine::ReactiveProperty<int32_t>> resources_;
  Tamborel::OrderedDictionary<std::string, Unit> units_;
  Tamborel::OrderedDictionary<std::string, int32_t> items_;
  std::vector<int32_t> codes_;
};

// Serialising and encrypting one user-data object of about 10 KB of JSON (target: 100 µs).
void BM_EncodeEncrypt10KB(benchmark::State& state) {
  engine::Engine engine;
  engine::SystemInfo::SetDeviceUniqueIdentifierOverride("bench-device");
  const Payload payload("bench", 180);
  const size_t jsonSize = payload.ToJsonText().size();
  for (auto _ : state) benchmark::DoNotOptimize(UtilEncryption::Encrypt(payload.ToJsonText()));
  state.counters["json_bytes"] = static_cast<double>(jsonSize);
}
BENCHMARK(BM_EncodeEncrypt10KB)->Unit(benchmark::kMicrosecond);

// Start-up load of all six files of a mid-game player: read, decrypt, populate (target: 3 ms). The
// profile and options are the game's classes; the four other kinds stand in with payloads of their
// files' size (roster and inventory largest).
void BM_LoadSixFiles(benchmark::State& state) {
  engine::Engine engine;
  std::random_device rd;
  const fs::path folder = fs::temp_directory_path() / ("wv-bench-userdata-" + std::to_string(rd()));
  engine::Storage::SetPersistentDataPath(folder);
  engine::SystemInfo::SetDeviceUniqueIdentifierOverride("bench-device");
  UserDataManager::SetUserDataFactory([](UserDataType type) -> std::shared_ptr<IUserData> {
    const std::string name = UserDataManager::FileName(type);
    switch (type) {
      case UserDataType::Default:
        return std::make_shared<UserDataDefault>();
      case UserDataType::Option:
        return std::make_shared<UserDataOption>();
      case UserDataType::Item:
        return std::make_shared<Payload>(name, 150);
      case UserDataType::Planet:
        return std::make_shared<Payload>(name, 80);
      default:
        return std::make_shared<Payload>(name, 40);
    }
  });
  UserDataManager* manager = UserDataManager::Instance();
  manager->InitAllData();
  manager->SaveAllData();
  size_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) bytes += entry.file_size();
  for (auto _ : state) manager->Initialize();
  state.counters["file_bytes"] = static_cast<double>(bytes);
  UserDataManager::SetUserDataFactory({});
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadSixFiles)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The shipped sheets imported once into a folder of table assets.
const fs::path& ShippedAssets() {
  static const fs::path dir = [] {
    const fs::path out = fs::temp_directory_path() / "wv_bench_userdata_tables";
    fs::create_directories(out);
    Tamborel::Tools::ImportSheets(WV_SHEETS_DIR, out);
    return out;
  }();
  return dir;
}

// The same start-up load with the game's six classes over the shipped tables: every unit owned, every
// item held, resources, levels and planet progress.
void BM_LoadSixFilesOfTheGame(benchmark::State& state) {
  engine::Engine engine;
  engine::Resources::SetRoot(ShippedAssets());
  std::random_device rd;
  const fs::path folder = fs::temp_directory_path() / ("wv-bench-userdata-game-" + std::to_string(rd()));
  engine::Storage::SetPersistentDataPath(folder);
  engine::SystemInfo::SetDeviceUniqueIdentifierOverride("bench-device");
  UserDataManager* manager = UserDataManager::Instance();
  manager->Initialize();
  const auto items = manager->GetUserData<UserDataItem>(UserDataType::Item);
  const auto profile = manager->GetUserData<UserDataDefault>(UserDataType::Default);
  for (const auto& [key, row] : *Tamborel::Table::TableAccess::GetTableItemDictionary()) {
    if (row.itemType() == ItemType::Unit) {
      items->AddShooter(row.itemKey());
    } else {
      items->AddItem(key, 7);
    }
  }
  for (const ResourceType type : {ResourceType::Coin, ResourceType::Gem, ResourceType::PromoteCost,
                                  ResourceType::DrawConvert, ResourceType::InGameCost})
    profile->AddResource(type, 4321);
  profile->AddExp(1234);
  manager->GetUserData<UserDataPlanet>(UserDataType::Planet)->SetPlanetLv(3, 2);
  manager->SaveAllData();
  size_t bytes = 0;
  for (const UserDataType type : kUserDataTypes)
    bytes += fs::file_size(folder / UserDataManager::FileName(type));
  for (auto _ : state) manager->Initialize();
  state.counters["file_bytes"] = static_cast<double>(bytes);
  fs::remove_all(folder);
}
BENCHMARK(BM_LoadSixFilesOfTheGame)->Unit(benchmark::kMillisecond);

}  // namespace
