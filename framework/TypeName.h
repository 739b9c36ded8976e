#pragma once
#include <string>
#include <typeinfo>

namespace Tamborel {

// The readable name of a type with its namespaces ("Tamborel::TamborelTheme", "PoolManager").
std::string FullTypeName(const std::type_info& type);
// The name without namespaces ("TamborelTheme").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Tamborel
