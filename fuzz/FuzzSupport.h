#pragma once
// Shared by the fuzz programs (one per loader of outside data). Each program reads one input per call
// and must end every input in an answer or a clear error: a crash, a sanitizer report, an uncaught
// exception or a broken property (FUZZ_CHECK) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace wvfuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Silences the engine log on stderr (the loaders report every bad input, and the fuzzer's own output
// must stay readable and fast). Call once, from LLVMFuzzerInitialize.
void Quiet();

// A folder of this process for inputs that loaders only take as files; emptied on every call.
std::filesystem::path FreshScratchFolder();
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// The source tree's content folder, compiled in.
std::filesystem::path SourceContent();

[[noreturn]] inline void PropertyBroken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz property broken at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace wvfuzz

// A property every accepted input must keep; aborting makes libFuzzer keep the input as a crash.
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::wvfuzz::PropertyBroken(#condition, __FILE__, __LINE__))
