#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/SerializeTypes.h"
#include "framework/TypeName.h"
#include "tables/ITable.h"

namespace Tamborel::Table {

// A folder picked in the authoring tools (a path relative to the project).
struct FolderField {
  std::string path;
};

// The authoring tools' settings: where table assets and classes go, the name prefixes, and the tables
// by registry key (the class name with every "Table" removed: "Unit" for TableUnit).
//
// The sign-in tokens of the online spreadsheet service live in memory only: they are never written
// with these settings, so they cannot end up in the repository.
class TableManager {
 public:
  std::string spreadSheetName;
  FolderField assetFolder;
  FolderField scriptFolder;
  std::string code;
  std::string corePrefixName;
  std::string prefixName;
  bool forceUpdate = false;
  SerializeDictionaryString<std::shared_ptr<ITable>> tables;

  std::string accessToken;
  std::string refreshToken;
  std::string accessTokenTimeout;

  // "Unit" for "TableUnit".
  static std::string RegistryKey(std::string_view className);

  // Logs T's name and its registry key, then gives the table kept under that key when it is a T.
  template <class T>
  std::shared_ptr<T> GetSchema() const {
    const std::string name = ShortTypeName<T>();
    engine::Debug::Log(name);
    const std::string key = RegistryKey(name);
    engine::Debug::Log(key);
    const auto* found = tables.TryGet(key);
    return found ? std::dynamic_pointer_cast<T>(*found) : nullptr;
  }
  const SerializeDictionaryString<std::shared_ptr<ITable>>& GetSchemaAll() const { return tables; }

  // A new, empty table of the generated class of that name ("TableUnit"), or none. The program's
  // classes are known through the generated table registry.
  static std::unique_ptr<ITable> GetType(std::string_view name);
};

}  // namespace Tamborel::Table
