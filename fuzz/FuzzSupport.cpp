/*
 * Prepares what the fuzz programs share: a silent log, an emptied scratch folder, raw file writes
 * and the content path. WriteFile opens a file without creating its parent, so FreshScratchFolder
 * has to run first.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

#ifndef WV_SOURCE_CONTENT_DIR
#define WV_SOURCE_CONTENT_DIR "content"
#endif

namespace wvfuzz {

void Quiet() {
  engine::Debug::SetStderrEnabled(false);
}

std::filesystem::path FreshScratchFolder() {
  // Fixed at the first call. Process 4711 gets "wv-fuzz-4711", so fuzzers running side by side
  // never empty each other's folder.
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wv-fuzz-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  return folder;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path SourceContent() {
  return WV_SOURCE_CONTENT_DIR;
}

}  // namespace wvfuzz
