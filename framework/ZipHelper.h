#pragma once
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
  // error. Throws ZipError for an unreadable archive or a file that cannot be written.
  static UnzipResult UnZip(const std::filesystem::path& archiveFile,
                           const std::filesystem::path& targetFolder);

  // Whether an entry name stays inside the folder it is extracted to.
  static bool IsSafeEntryName(const std::string& name);
};

}  // namespace Tamborel
