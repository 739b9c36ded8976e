# Refuses a compiler that miscompiles a coroutine whose co_await stands inside a condition
# (`if (co_await ...)`). The game's routines are full of such waits, and GCC 12 crashes on them at
# every optimisation level, so a build with such a compiler would pass configure and fail at run time.
include_guard(GLOBAL)

set(_wv_probe_dir "${CMAKE_BINARY_DIR}/compiler-probe")
file(WRITE "${_wv_probe_dir}/probe.cpp" [=[
// A routine suspends at `if (co_await ...)` and is resumed later from outside, the way the engine's
// scheduler resumes a wait in a later frame. A compiler with the fault crashes or takes the wrong
// branch at the resumption; `bool ok = co_await ...;` is not affected, so the probe uses the condition.
#include <coroutine>
#include <cstdio>
#include <exception>
struct Wait {
  std::coroutine_handle<> handle;
  bool canceled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  bool await_resume() const noexcept { return !canceled; }
};
static Wait* g_waiting = nullptr;
void Wait::await_suspend(std::coroutine_handle<> h) noexcept {
  handle = h;
  g_waiting = this;
}
struct Routine {
  struct promise_type {
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};
static int g_completed = 0;
static int g_canceled = 0;
Routine Probe() {
  if (co_await Wait{}) ++g_completed;
  if (!co_await Wait{}) ++g_canceled;
}
int main() {
  Routine r = Probe();
  if (r.handle.done() || !g_waiting) return 2;
  g_waiting->handle.resume();  // the first wait completes
  if (r.handle.done() || !g_waiting) return 3;
  g_waiting->canceled = true;  // the second one is cancelled
  g_waiting->handle.resume();
  const bool ok = r.handle.done() && g_completed == 1 && g_canceled == 1;
  r.handle.destroy();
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
