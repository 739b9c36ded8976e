#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tamborel {

// A failure of the zip library (an unreadable archive, a file that cannot be written), with its text.
class ZipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct UnzipResult {
  std::vector<std::string> extracted;  // entry names written below the target folder
  std::vector<std::string> refused;    // entry names that would have escaped it (absolute or "..")
};

// Packs a folder's own files into a zip archive and unpacks an archive into a folder.
class ZipHelper {
 public:
  // Every regular file directly inside `sourceFolder` (subfolders are not entered), stored under its
  // file name. An existing archive is replaced. Throws ZipError.
  static void Zip(const std::filesystem::path& archiveFile, const std::filesystem::path& sourceFolder);
  // Extracts every entry below `targetFolder`, creating folders as needed. An entry whose name is
  // absolute or climbs out with ".." is never written: it is listed in `refused` and logged as an
  // error. Throws ZipError for an unreadable archive, a file or folder that cannot be written (an entry
  // "m" then "m/" or "m/b"), or entries that inflate past `maxBytes` in total (the entry being written
  // then is removed; the ones before it stay).
  static constexpr uint64_t kDefaultMaxUnzipBytes = 64ull << 20;
  static UnzipResult UnZip(const std::filesystem::path& archiveFile,
                           const std::filesystem::path& targetFolder,
                           uint64_t maxBytes = kDefaultMaxUnzipBytes);

  // Whether an entry name stays inside the folder it is extracted to.
  static bool IsSafeEntryName(const std::string& name);
};

}  // namespace Tamborel
