#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Writes all of `bytes`, continuing after short writes and interruptions; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // a regular file never does this; treat it as a full device rather than loop forever
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

WriteResult ReplaceFileAtomically(const fs::path& path, std::string_view bytes) {
  const auto fail = [&path](const std::string& what) {
    WriteResult result{false, "cannot replace " + path.string() + ": " + what};
    Debug::LogError(result.error);
    return result;
  };
  if (!path.has_filename()) return fail("the path names no file");
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

  // A hidden name unique to this process and call; O_EXCL so that nothing else's file is reused.
  static uint64_t counter = 0;
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // Appended piece by piece: `"." + std::string` trips a false -Wrestrict in g++ 12 at -O2.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    temp = folder / name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("cannot create a temporary file in " + folder.string() + ": " + ErrnoText(errno));

  const auto abandon = [&](const std::string& step) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return fail(step + ": " + ErrnoText(error));
  };
  if (!WriteAll(fd, bytes)) return abandon("writing the temporary file failed");
  if (::fsync(fd) != 0) return abandon("flushing the temporary file failed");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("closing the temporary file failed");
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("renaming the temporary file failed");

  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0 || ::fsync(folderFd) != 0) {
    Debug::LogWarning("replaced " + path.string() + " but could not flush its folder: " + ErrnoText(errno));
  }
  if (folderFd >= 0) ::close(folderFd);
  return WriteResult{true, {}};
}

}  // namespace engine
