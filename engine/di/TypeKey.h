#pragma once
#include <cstddef>
#include <string>
#include <typeinfo>

namespace engine::detail {

// A type's identity with its hash computed once per type, so a look-up walking several scopes hashes
// nothing.
struct TypeKey {
  const std::type_info* info;
  size_t hash;
  bool operator==(const TypeKey& o) const { return *info == *o.info; }
};

struct TypeKeyHash {
  size_t operator()(const TypeKey& k) const { return k.hash; }
};

template <class T>
const TypeKey& KeyOf() {
  static const TypeKey key{&typeid(T), typeid(T).hash_code()};
  return key;
}

// The readable (demangled) name of a type, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace engine::detail
