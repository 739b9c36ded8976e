#pragma once
#include <string>
#include <utility>

namespace engine {

// A shared library opened at its first use rather than at the process's start. The SDL satellites
// (mixer, fonts, images) bring some forty libraries of their own, whose loading and symbol binding cost
// a fresh start more than its own work up to the lobby, while a headless run may use none of them.
// Not thread-safe: the engine opens them from its main thread.
class LazyLibrary {
 public:
  // `soname` is the file name the loader looks for ("libSDL2_mixer-2.0.so.0"); `package` names what
  // to install when it is missing, for the error.
  LazyLibrary(std::string soname, std::string package);
  ~LazyLibrary();
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // Sets `function` to the library's `name`, opening the library first; false (with `error()`) when
  // the library or the name is missing. `function` is a pointer declared with the header's own type,
  // e.g. `decltype(&::Mix_PlayChannel)`, so a changed signature fails to compile.
  template <class Function>
  bool Bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(Find(name));
    return function != nullptr;
  }
  const std::string& error() const { return error_; }

 private:
  void* Find(const char* name);

  std::string soname_;
  std::string package_;
  void* handle_ = nullptr;
  bool tried_ = false;
  std::string error_;
};

// A library's table of functions (`Api`, a struct of function pointers), bound by `bind` at the first
// Get(): each user keeps one as a function-local static, so the library is opened only when asked for.
template <class Api>
class LazyApi {
 public:
  using Binder = bool (*)(LazyLibrary& library, Api& api);
  LazyApi(std::string soname, std::string package, Binder bind)
      : library_(std::move(soname), std::move(package)), bind_(bind) {}
  // The bound table, or null (with `error`, when given) when the library or a function is missing.
  const Api* Get(std::string* error = nullptr) {
    if (!tried_) {
      tried_ = true;
      bound_ = bind_(library_, api_);
    }
    if (!bound_ && error) *error = library_.error();
    return bound_ ? &api_ : nullptr;
  }

 private:
  LazyLibrary library_;
  Api api_{};
  Binder bind_;
  bool tried_ = false;
  bool bound_ = false;
};

}  // namespace engine
