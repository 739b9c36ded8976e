#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoreState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Link hops followed before giving up, as the kernel does for path lookup.
constexpr int kMaxLinkHops = 40;

constexpr std::string_view kTempPrefix = ".wv-tmp-";

// A process id is reused after a crash, so a name of the pid and a counter alone could meet a file that
// a killed process of the same id left: a random part drawn once per process sets runs apart.
uint64_t ProcessNonce() {
  static const uint64_t nonce = [] {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
  }();
  return nonce;
}

}  // namespace

std::optional<fs::path> FinalLinkTarget(const fs::path& path, std::string& error) {
  fs::path current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(current, ec);
    if (!fs::is_symlink(status)) return current;  // a file, a folder, or nothing yet
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) {
      error = "cannot read the link " + current.string() + ": " + ec.message();
      return std::nullopt;
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  error = "too many levels of symbolic links at " + path.string();
  return std::nullopt;
}

namespace store_detail {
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

void LogWriteFailure(std::string_view text) {
  if (Engine::HasCurrent() && State().quietWriteFailures > 0) return;
  Debug::LogError(text);
}
}  // namespace store_detail

QuietWriteFailures::QuietWriteFailures() {
  if (Engine::HasCurrent()) ++store_detail::State().quietWriteFailures;
}
QuietWriteFailures::~QuietWriteFailures() {
  if (Engine::HasCurrent()) --store_detail::State().quietWriteFailures;
}

void RemoveLeftoverTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->path().filename().string().starts_with(kTempPrefix)) continue;
    std::error_code removed;
    if (fs::is_regular_file(it->symlink_status(removed)) && fs::remove(it->path(), removed))
      Debug::LogWarning("removed " + it->path().string() + ", left by an interrupted save");
  }
}

WriteResult ReplaceFileAtomically(const fs::path& requested, std::string_view bytes,
                                  std::optional<fs::perms> newFileMode) {
  const auto fail = [&requested](const std::string& what) {
    WriteResult result{false, "cannot replace " + requested.string() + ": " + what};
    store_detail::LogWriteFailure(result.error);
    return result;
  };
  if (!requested.has_filename()) return fail("the path names no file");
  // A link stays a link: its final target is what gets replaced, in the target's own folder (a rename
  // cannot cross file systems, and replacing the link itself would cut it off from the data it names).
  std::string linkError;
  const std::optional<fs::path> resolved = FinalLinkTarget(requested, linkError);
  if (!resolved) return fail(linkError);
  const fs::path& path = *resolved;
  if (!path.has_filename()) return fail("the link names no file");
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

  // The old file's permission bits carry over (a 0600 file stays private); a new file gets the
  // process's default (0666 less the umask).
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // A short hidden name unique to this process and call, whatever the length of the target's name (a
  // name near the file system's limit must still be replaceable); O_EXCL so that nothing else's file is
  // reused. A name that is taken only moves the counter on: the folder holds finitely many files, so a
  // free name is always found.
  static uint64_t counter = 0;
  const std::string stem = std::string(kTempPrefix) + std::to_string(::getpid()) + '-' + [] {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(ProcessNonce()));
    return std::string(hex);
  }() + '-';
  fs::path temp;
  int fd = -1;
  do {
    temp = folder / (stem + std::to_string(counter++));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) return fail("cannot create a temporary file in " + folder.string() + ": " + ErrnoText(errno));

  const auto abandon = [&](const std::string& step) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return fail(step + ": " + ErrnoText(error));
  };
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
    return abandon("keeping the file's permissions failed");
  if (!replacing && newFileMode && ::fchmod(fd, static_cast<mode_t>(*newFileMode) & 07777) != 0)
    return abandon("setting the file's permissions failed");
  if (!store_detail::WriteAll(fd, bytes)) return abandon("writing the temporary file failed");
  if (::fsync(fd) != 0) return abandon("flushing the temporary file failed");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("closing the temporary file failed");
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("renaming the temporary file failed");

  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0 || ::fsync(folderFd) != 0) {
    Debug::LogWarning("replaced " + requested.string() +
                      " but could not flush its folder: " + ErrnoText(errno));
  }
  if (folderFd >= 0) ::close(folderFd);
  return WriteResult{true, {}};
}

}  // namespace engine
