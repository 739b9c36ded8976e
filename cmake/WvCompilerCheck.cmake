# Refuses a compiler that miscompiles a coroutine whose co_await stands inside a condition
# (`if (co_await ...)`). The game's routines are full of such waits, and GCC 12 crashes on them at
# every optimisation level, so a build with such a compiler would pass configure and fail at run time.
include_guard(GLOBAL)

set(_wv_probe_dir "${CMAKE_BINARY_DIR}/compiler-probe")
file(WRITE "${_wv_probe_dir}/probe.cpp" [=[
#include <coroutine>
#include <cstdio>
#include <exception>
struct Ready {
  bool value;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept { h.resume(); }
  bool await_resume() const noexcept { return value; }
};
struct Routine {
  struct promise_type {
    int result = 0;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(int v) { result = v; }
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
  ~Routine() { handle.destroy(); }
};
Routine Probe(bool flag) {
  int hits = 0;
  for (int i = 0; i < 3; ++i) {
    if (co_await Ready{flag}) ++hits;
    if (!co_await Ready{!flag}) hits += 10;
  }
  co_return hits;
}
int main() {
  Routine a = Probe(true);
  Routine b = Probe(false);
  const bool ok = a.handle.promise().result == 33 && b.handle.promise().result == 0;
  std::puts(ok ? "ok" : "wrong");
  return ok ? 0 : 1;
}
]=])

foreach(_wv_opt IN ITEMS -O0 -O2)
  try_run(_wv_run_result _wv_compile_result
    SOURCES "${_wv_probe_dir}/probe.cpp"
    CMAKE_FLAGS "-DCMAKE_CXX_FLAGS=${_wv_opt}"
    CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
    COMPILE_OUTPUT_VARIABLE _wv_compile_out
    RUN_OUTPUT_VARIABLE _wv_run_out)
  if(NOT _wv_compile_result)
    message(FATAL_ERROR "The C++ compiler ${CMAKE_CXX_COMPILER} (${CMAKE_CXX_COMPILER_ID} "
      "${CMAKE_CXX_COMPILER_VERSION}) cannot compile a C++20 coroutine probe at ${_wv_opt}. "
      "Use clang 19 (Debian package clang-19), as the presets do.\n${_wv_compile_out}")
  endif()
  if(NOT _wv_run_result EQUAL 0)
    message(FATAL_ERROR "The C++ compiler ${CMAKE_CXX_COMPILER} (${CMAKE_CXX_COMPILER_ID} "
      "${CMAKE_CXX_COMPILER_VERSION}) miscompiles `if (co_await ...)` at ${_wv_opt} "
      "(probe result: ${_wv_run_result} ${_wv_run_out}). Use clang 19 (Debian package clang-19), "
      "as the presets do.")
  endif()
endforeach()
message(STATUS "Coroutine probe passed (${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION})")
