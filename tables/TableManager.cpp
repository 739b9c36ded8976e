/*
 * Turns a table class name into its registry key, or into a new table made by the generated
 * registry.
 */
#include "tables/TableManager.h"

#include "tables/generated/TableRegistry.h"

namespace Tamborel::Table {

std::string TableManager::RegistryKey(std::string_view className) {
  std::string key(className);
  // Each search restarts at the front, so a "Table" formed by closing a gap is removed too:
  // "TaTableble" ends up empty.
  for (size_t pos; (pos = key.find("Table")) != std::string::npos;) key.erase(pos, 5);
  return key;
}

std::unique_ptr<ITable> TableManager::GetType(std::string_view name) {
  // A namespace-qualified name is accepted too.
  const size_t colon = name.rfind("::");
  const std::string_view shortName = colon == std::string_view::npos ? name : name.substr(colon + 2);
  for (const TableRegistration& r : TableRegistry()) {
    if (r.className == shortName) return r.create();
  }
  return nullptr;
}

}  // namespace Tamborel::Table
