#include "engine/core/LazyLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

LazyLibrary::LazyLibrary(std::string soname, std::string package)
    : soname_(std::move(soname)), package_(std::move(package)) {}

// The library stays loaded for the process: its functions may be reachable from callbacks (a mixer's
// audio thread) until the very end, and unloading it saves nothing.
LazyLibrary::~LazyLibrary() = default;

void* LazyLibrary::Find(const char* name) {
  if (!tried_) {
    tried_ = true;
    // Lazy binding: only the functions called are resolved, which is the point of opening it late.
    handle_ = dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) {
      const char* why = dlerror();
      error_ = "cannot open " + soname_ + " (install " + package_ + "): " + (why ? why : "unknown error");
    }
  }
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, name);
  if (!found) error_ = soname_ + " has no " + name + " (a version older than the one built against?)";
  return found;
}

}  // namespace engine
