/*
 * Turns type_info names into readable ones through the C++ ABI demangler; ShortTypeName cuts the
 * namespaces off what FullTypeName returns.
 */
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tamborel {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so std::free has to release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Drop template arguments before looking for the last namespace separator.
  const size_t angle = full.find('<');
  const std::string head = angle == std::string::npos ? full : full.substr(0, angle);
  const size_t colon = head.rfind("::");
  // Template arguments stay whole: a::Box<b::Item> gives Box<b::Item>.
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Tamborel
