#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "userdata/IUserData.h"

namespace engine {
class IObjectResolver;
}
namespace JsonConverterHelper {
class JsonWriter;
}

// The base of the six user-data objects: loading and saving through the save-file codec, and the
// injection that runs StartData.
//
// A subclass's constructor creates every list, dictionary and reactive value at its type's default and
// sets _fileName; loading fills that constructed object in place, so a key missing from the file
// leaves the member as the constructor made it. The subclass writes and reads its saved members in
// WriteJson and PopulateJson (with the helpers of JsonConverterHelper.h, in its .cpp).
class UserDataBase : public IUserData, public engine::IInjectable {
 public:
  ~UserDataBase() override = default;

  void InitData() override;
  void StartData() override {}
  void LoadData() override;
  // Writes nothing while a save of a newer program is loaded (see UserDataManager::IsSaveBlocked).
  void SaveData() override;
  void ResetData(ResetType) override {}

  // Fills _container, then runs StartData.
  void Inject(engine::IObjectResolver& resolver) override;

  const std::string& FileName() const { return _fileName; }
  // The full path of the file in the persistent data folder.
  std::string FilePath() const;

  // The object's compact JSON text, and the reverse: populating this object from such a text (throws
  // on text that is not a JSON object or a value that does not fit its member).
  std::string ToJsonText() const;
  void PopulateFromJsonText(const std::string& text);

 protected:
  // Hook for table-derived state; runs before loading and at the start of InitData.
  virtual void SetTableData() {}

  // Writes the saved members (inside the object's braces).
  virtual void WriteJson(JsonConverterHelper::JsonWriter& out) const = 0;
  virtual void PopulateJson(const nlohmann::ordered_json& in) = 0;

  // The encrypted write of this object, without the newer-save guard (for overrides that make their
  // own check first). Goes through the user-data manager when there is one, so that it joins the
  // commit of a SaveTogether.
  void WriteFile();

  std::string _fileName;
  // The resolver of the scope that injected this object (the application scope). Empty before
  // injection and once that scope is disposed: check it at each use.
  engine::ResolverRef _container;
};
