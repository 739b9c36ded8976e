/*
 * Packs the files of one folder into a zip archive and unpacks an archive into a folder, using
 * libzip. Failures are thrown as ZipError, whereas an entry whose name is refused is logged,
 * listed in the result and skipped. UnZip passes each name through IsSafeEntryName before building
 * a path from it, and counts inflated bytes over the whole archive against one limit. Owning
 * pointers close the libzip handles when an exception leaves either method.
 */
#include "framework/ZipHelper.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace Tamborel {
namespace {

namespace fs = std::filesystem;

// A failed zip_open gives no archive to ask, only a code. The text is copied into a string before
// zip_error_fini releases the memory behind it.
std::string ArchiveErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Discarding closes the archive without writing pending changes, so an exception during Zip
// abandons the additions made so far.
struct ArchiveCloser {
  void operator()(zip_t* archive) const {
    if (archive) zip_discard(archive);
  }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
  void operator()(zip_file_t* file) const {
    if (file) zip_fclose(file);
  }
};

}  // namespace

// Refuses empty names, embedded nulls, a leading slash, a colon in second place, and any part that
// is exactly "..". So "a/../b" and "a\..\b" are refused, while "a..b" passes.
bool ZipHelper::IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  // Archives made elsewhere may use backslashes or drive letters; treat both as path syntax here.
  std::string normalised = name;
  std::replace(normalised.begin(), normalised.end(), '\\', '/');
  if (normalised.front() == '/') return false;
  if (normalised.size() >= 2 && normalised[1] == ':') return false;
  size_t start = 0;
  // The bound includes the size itself: after the slash of "m/", start equals the length, and
  // substr there yields an empty last part.
  while (start <= normalised.size()) {
    const size_t slash = normalised.find('/', start);
    const std::string part =
        normalised.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

void ZipHelper::Zip(const fs::path& archiveFile, const fs::path& sourceFolder) {
  std::error_code ec;
  // The error_code overload returns false on failure instead of throwing a filesystem error, so
  // callers see a ZipError.
  if (!fs::is_directory(sourceFolder, ec)) throw ZipError("Zip: no such folder: " + sourceFolder.string());
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceFolder)) {
    // Subfolders are not entered, so the bare file names used as entry names below cannot collide.
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting fixes the order of the entries.
  std::sort(files.begin(), files.end());

  int code = 0;
  ArchivePtr archive(zip_open(archiveFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) throw ZipError("Zip: cannot create " + archiveFile.string() + ": " + ArchiveErrorText(code));
  for (const fs::path& file : files) {
    // A length of 0 takes the file to its end.
    zip_source_t* source = zip_source_file(archive.get(), file.c_str(), 0, 0);
    if (!source) throw ZipError("Zip: cannot read " + file.string() + ": " + zip_strerror(archive.get()));
    const std::string name = file.filename().string();
    const zip_int64_t index =
        zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive takes ownership of the source only when the add succeeds; after a failure it
      // must be freed here.
      zip_source_free(source);
      throw ZipError("Zip: cannot add " + name + ": " + zip_strerror(archive.get()));
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  // Nothing reaches the disk before the archive is closed.
  if (zip_close(archive.get()) != 0) {
    throw ZipError("Zip: cannot write " + archiveFile.string() + ": " + zip_strerror(archive.get()));
  }
  // A successful zip_close has already freed the handle, and discarding it again would be a double
  // free. After a failed close the handle is still valid, so the pointer keeps it.
  archive.release();  // closed successfully, so nothing is left to discard
}

namespace {

// Folders as a zip error: an entry "m" followed by "m/" or "m/b" finds a file where a folder must go.
void CreateFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw ZipError("UnZip: cannot create the folder " + folder.string() + ": " + ec.message());
}

}  // namespace

// The limit covers all entries together, and reaching it exactly is allowed. When this throws, the
// result is lost, but entries completed earlier stay on disk.
UnzipResult ZipHelper::UnZip(const fs::path& archiveFile, const fs::path& targetFolder, uint64_t maxBytes) {
  int code = 0;
  ArchivePtr archive(zip_open(archiveFile.c_str(), ZIP_RDONLY, &code));
  if (!archive) throw ZipError("UnZip: cannot open " + archiveFile.string() + ": " + ArchiveErrorText(code));

  UnzipResult result;
  uint64_t written = 0;
  CreateFolders(targetFolder);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
    // An unreadable name becomes empty and is therefore refused, which also keeps name.back()
    // below valid.
    const std::string name = rawName ? rawName : "";
    if (!IsSafeEntryName(name)) {
      engine::Debug::LogError("UnZip: refused entry \"" + name + "\" of " + archiveFile.string() +
                              ": its name leaves the target folder");
      result.refused.push_back(name);
      continue;
    }
    const fs::path destination = targetFolder / fs::path(name).relative_path();
    if (name.back() == '/') {
      CreateFolders(destination);
      result.extracted.push_back(name);
      continue;
    }
    // An archive need not list its folders, so "a/b" may arrive with no entry for "a/".
    CreateFolders(destination.parent_path());
    std::error_code ec;
    if (fs::is_directory(destination, ec))
      throw ZipError("UnZip: cannot write " + destination.string() + ": a folder of that name exists");
    // Declared after the archive, so it is closed before the archive is discarded.
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), index, 0));
    if (!file) throw ZipError("UnZip: cannot read entry " + name + ": " + zip_strerror(archive.get()));
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) throw ZipError("UnZip: cannot write " + destination.string());
    char buffer[16384];
    zip_int64_t read = 0;
    while ((read = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
      // Counted as it inflates: the sizes an archive declares are not to be trusted.
      written += static_cast<uint64_t>(read);
      // Checked before the chunk is written: with a limit of 20000, a first read of 16384 passes,
      // and a second of 4000 makes 20384 and throws.
      if (written > maxBytes) {
        out.close();
        fs::remove(destination, ec);  // never leave a cut-off file behind
        throw ZipError("UnZip: " + archiveFile.string() + " inflates past " + std::to_string(maxBytes) +
                       " bytes (at entry " + name + ")");
      }
      out.write(buffer, read);
    }
    // zip_fread returns 0 at the end of the entry and a negative value on failure, and both end
    // the loop.
    if (read < 0) throw ZipError("UnZip: damaged entry " + name + ": " + zip_file_strerror(file.get()));
    out.close();
    // Tested after closing, because buffered bytes may fail to reach the disk only at that point.
    if (!out) throw ZipError("UnZip: cannot write " + destination.string());
    result.extracted.push_back(name);
  }
  return result;
}

}  // namespace Tamborel
