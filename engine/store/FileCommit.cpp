#include "engine/store/FileCommit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoreState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHeader = "wv-commit 1";
constexpr std::string_view kAsideHeader = "wv-aside 1";

void Step() {
  if (!Engine::HasCurrent()) return;
  // A copy: the hook may clear itself.
  const std::function<void()> hook = store_detail::State().commitStepHook;
  if (hook) hook();
}

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\t\n\r", 0) == name.npos &&
         name.find('\0') == name.npos;
}

// Staged files all start so (the atomic replace's own temporaries are ".wv-tmp-*", removed apart).
bool IsStagedName(const std::string& name, std::string_view journalName) {
  const std::string prefix = "." + std::string(journalName) + ".";
  return name.starts_with(prefix) || name.starts_with("." + prefix);
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0)
    Debug::LogWarning("could not flush the folder " + folder.string() + ": " + ErrnoText(errno));
  if (fd >= 0) ::close(fd);
}

struct JournalEntry {
  std::string staged;
  std::string target;
  uintmax_t size = 0;
};

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text(kJournalHeader);
  text += '\n';
  text += std::to_string(entries.size()) + '\n';
  for (const JournalEntry& e : entries)
    text += e.staged + '\t' + e.target + '\t' + std::to_string(e.size) + '\n';
  text += "end\n";
  return text;
}

// Reads a journal's line that must be exactly `expected`.
bool ReadLine(std::istream& in, std::string_view expected, const char* missing, std::string& reason) {
  std::string line;
  if (std::getline(in, line) && line == expected) return true;
  reason = missing;
  return false;
}

// Reads a journal's count of files: up to six digits.
bool ReadCount(std::istream& in, size_t& count, std::string& reason) {
  std::string line;
  if (!std::getline(in, line) || line.empty() || line.size() > 6 ||
      line.find_first_not_of("0123456789") != line.npos) {
    reason = "no file count";
    return false;
  }
  count = std::stoul(line);
  return true;
}

// The entries of a complete journal; false (with the reason) for anything else. Only staged files are
// ever moved, and only onto plain files of the folder, whatever a damaged journal says.
bool ParseJournal(const std::string& text, std::string_view journalName, std::vector<JournalEntry>& entries,
                  std::string& reason) {
  std::istringstream in(text);
  size_t count = 0;
  if (!ReadLine(in, kJournalHeader, "no journal header", reason) || !ReadCount(in, count, reason))
    return false;
  std::string line;
  for (size_t i = 0; i < count; ++i) {
    if (!std::getline(in, line)) {
      reason = "fewer files than announced";
      return false;
    }
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos) {
      reason = "a damaged file line";
      return false;
    }
    JournalEntry e{line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), 0};
    const std::string size = line.substr(tab2 + 1);
    if (!IsPlainName(e.staged) || !IsStagedName(e.staged, journalName) || !IsPlainName(e.target) ||
        e.target == journalName || IsStagedName(e.target, journalName) || size.empty() || size.size() > 18 ||
        size.find_first_not_of("0123456789") != size.npos) {
      reason = "a damaged file line";
      return false;
    }
    e.size = std::stoull(size);
    entries.push_back(std::move(e));
  }
  return ReadLine(in, "end", "no end line", reason);
}

void RemoveStagedFiles(const fs::path& folder, std::string_view journalName) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == journalName || !IsStagedName(name, journalName)) continue;
    std::error_code removed;
    fs::remove(it->path(), removed);
  }
}

// Puts one staged file in its target's place. A target that is a symbolic link keeps its link: the
// link's final target is replaced as a save of one file would replace it, then the staged file goes
// (repeating this after a crash writes the same bytes again).
bool PutInPlace(const fs::path& staged, const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(target, ec))) {
    if (::rename(staged.c_str(), target.c_str()) == 0) return true;
    store_detail::LogWriteFailure("cannot replace " + target.string() + ": " + ErrnoText(errno));
    return false;
  }
  std::ifstream in(staged, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    store_detail::LogWriteFailure("cannot read the staged save " + staged.string());
    return false;
  }
  if (!ReplaceFileAtomically(target, bytes)) return false;
  fs::remove(staged, ec);
  return true;
}

// Checks every staged file that is still there before any is moved: one of the wrong size (flushed
// before the journal was written, so this is damage) discards the whole commit, so that it is never
// half applied. False (with the reason) then.
bool StagedFilesIntact(const fs::path& folder, const std::vector<JournalEntry>& entries,
                       std::string& reason) {
  for (const JournalEntry& e : entries) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(folder / e.staged, ec);
    if (ec) continue;  // renamed already, before an interruption
    if (size != e.size) {
      reason = "the staged " + e.target + " has " + std::to_string(size) + " bytes instead of " +
               std::to_string(e.size);
      return false;
    }
  }
  return true;
}

// A staged file is a new name that nothing reads before the journal names it: written and flushed in
// place (no temporary file and no folder flush of its own; the commit flushes the folder once for all of
// them). A failure removes the part; an interruption leaves one that no journal names, which recovery
// removes.
WriteResult WriteStagedFile(const fs::path& path, std::string_view bytes) {
  const auto fail = [&path](const std::string& what, int error) {
    WriteResult result{false, "cannot stage " + path.string() + ": " + what + ": " + ErrnoText(error)};
    store_detail::LogWriteFailure(result.error);
    return result;
  };
  // O_EXCL: a name that is taken (even by a link) is never written through.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail("creating it failed", errno);
  const char* failedStep = nullptr;
  int error = 0;
  if (!store_detail::WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    failedStep = "writing it failed";
    error = errno;
  }
  if (::close(fd) != 0 && failedStep == nullptr) {
    failedStep = "closing it failed";
    error = errno;
  }
  if (failedStep == nullptr) return WriteResult{true, {}};
  // A part is never left for a later commit to meet.
  ::unlink(path.c_str());
  return fail(failedStep, error);
}

// Moves the journal's staged files over their targets; false when one could not be moved.
bool RollForward(const fs::path& folder, const std::vector<JournalEntry>& entries,
                 std::vector<std::string>& replaced) {
  bool complete = true;
  for (const JournalEntry& e : entries) {
    const fs::path staged = folder / e.staged;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(staged, ec))) continue;  // moved already, before the interruption
    if (!PutInPlace(staged, folder / e.target)) {
      complete = false;
      continue;
    }
    replaced.push_back(e.target);
    Step();
  }
  SyncFolder(folder);
  return complete;
}

// Removes the journal once its replacements are all in place.
void EndJournal(const fs::path& journal) {
  std::error_code ec;
  fs::remove(journal, ec);
  if (ec) Debug::LogError("cannot remove " + journal.string() + ": " + ec.message());
  SyncFolder(journal.parent_path());
  Step();
}

std::string NewCommitId() {
  static uint64_t counter = 0;
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  return std::to_string(::getpid()) + "-" + std::to_string(nanos) + "-" + std::to_string(counter++);
}

// The journal of a move aside: the header, the subfolder, the count, one name a line, "end".
struct AsideJournal {
  std::string folder;
  std::vector<std::string> names;
};

std::string AsideJournalText(const AsideJournal& journal) {
  std::string text(kAsideHeader);
  text += '\n' + journal.folder + '\n' + std::to_string(journal.names.size()) + '\n';
  for (const std::string& name : journal.names) text += name + '\n';
  return text + "end\n";
}

bool ParseAsideJournal(const std::string& text, std::string_view journalName, AsideJournal& journal,
                       std::string& reason) {
  std::istringstream in(text);
  if (!ReadLine(in, kAsideHeader, "no journal header", reason)) return false;
  if (!std::getline(in, journal.folder) || !IsPlainName(journal.folder) || journal.folder == journalName) {
    reason = "no folder name";
    return false;
  }
  size_t count = 0;
  if (!ReadCount(in, count, reason)) return false;
  std::string line;
  for (size_t i = 0; i < count; ++i) {
    if (!std::getline(in, line) || !IsPlainName(line) || line == journalName || line == journal.folder) {
      reason = "a damaged file line";
      return false;
    }
    journal.names.push_back(line);
  }
  return ReadLine(in, "end", "no end line", reason);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Moves every named file that is still in `folder` into the subfolder; false (with the reason) at the
// first that cannot go.
bool MoveAllAside(const fs::path& folder, const AsideJournal& journal, std::string& reason) {
  const fs::path aside = folder / journal.folder;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(aside, ec))) {
    if (!fs::create_directory(aside, ec) || ec) {
      reason = "cannot create the folder " + aside.string() + ": " +
               (ec ? ec.message() : std::string("something else has its name"));
      return false;
    }
    Step();
  }
  for (const std::string& name : journal.names) {
    const fs::path from = folder / name;
    const fs::path to = aside / name;
    if (!Exists(from)) continue;  // not there, or moved before an interruption
    if (Exists(to)) {
      reason = "the folder " + aside.string() + " already holds a " + name;
      return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
      reason = "cannot move " + from.string() + " into " + aside.string() + ": " + ErrnoText(errno);
      return false;
    }
    Step();
  }
  SyncFolder(aside);
  SyncFolder(folder);
  return true;
}

// Puts back what MoveAllAside moved; false when one file could not go back (the journal then stays, so
// the next start tries again).
bool MoveAllBack(const fs::path& folder, const AsideJournal& journal) {
  const fs::path aside = folder / journal.folder;
  bool complete = true;
  for (const std::string& name : journal.names) {
    const fs::path from = aside / name;
    const fs::path to = folder / name;
    if (!Exists(from) || Exists(to)) continue;
    if (::rename(from.c_str(), to.c_str()) != 0) {
      Debug::LogError("cannot move " + from.string() + " back: " + ErrnoText(errno));
      complete = false;
      continue;
    }
    Step();
  }
  SyncFolder(folder);
  // The folder goes too when it is empty (it was made for this move); anything else in it stays.
  std::error_code ec;
  if (complete && fs::is_directory(fs::symlink_status(aside, ec)) && fs::is_empty(aside, ec) &&
      fs::remove(aside, ec))
    Step();
  return complete;
}

// Moves the journal's files aside, or back when that fails; the journal goes once either is whole.
WriteResult FinishAside(const fs::path& folder, const fs::path& journalPath, const AsideJournal& journal) {
  std::string reason;
  if (MoveAllAside(folder, journal, reason)) {
    EndJournal(journalPath);
    return WriteResult{true, {}};
  }
  WriteResult failed{false, "cannot set the files aside: " + reason};
  store_detail::LogWriteFailure(failed.error + "; they stay where they were");
  if (MoveAllBack(folder, journal)) EndJournal(journalPath);
  return failed;
}

}  // namespace

WriteResult MoveFilesAside(const fs::path& folder, std::string_view journalName, std::string_view asideName,
                           const std::vector<std::string>& names) {
  const auto fail = [](const std::string& what) {
    WriteResult result{false, "cannot set the files aside: " + what};
    store_detail::LogWriteFailure(result.error);
    return result;
  };
  if (!IsPlainName(journalName) || !IsPlainName(asideName) || asideName == journalName)
    return fail("\"" + std::string(asideName) + "\" is no folder name of its own");
  AsideJournal journal{std::string(asideName), {}};
  for (const std::string& name : names) {
    if (!IsPlainName(name) || name == journalName || name == asideName)
      return fail("\"" + name + "\" is no file name of its own");
    if (std::find(journal.names.begin(), journal.names.end(), name) != journal.names.end())
      return fail("\"" + name + "\" is named twice");
    if (Exists(folder / name)) journal.names.push_back(name);
  }
  if (journal.names.empty()) return WriteResult{true, {}};
  const fs::path journalPath = folder / journalName;
  // An earlier setting aside is finished (or undone) first; one that cannot be keeps its journal, which
  // must not be overwritten.
  if (Exists(journalPath)) (void)RecoverFilesAside(folder, journalName);
  if (Exists(journalPath)) return fail("an earlier setting aside in " + folder.string() + " is unfinished");
  const WriteResult journaled = ReplaceFileAtomically(journalPath, AsideJournalText(journal));
  if (!journaled) return journaled;
  Step();
  return FinishAside(folder, journalPath, journal);
}

CommitRecovery RecoverFilesAside(const fs::path& folder, std::string_view journalName) {
  CommitRecovery result;
  const fs::path journalPath = folder / journalName;
  if (!Exists(journalPath)) return result;
  std::ifstream in(journalPath, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  AsideJournal journal;
  if (in.bad() || !ParseAsideJournal(text, journalName, journal, result.reason)) {
    if (result.reason.empty()) result.reason = "unreadable";
    result.outcome = CommitRecovery::Outcome::Discarded;
    Debug::LogWarning("discarded the unfinished setting aside " + journalPath.string() + " (" +
                      result.reason + "); the files stay where they are");
    std::error_code ec;
    fs::remove(journalPath, ec);
    SyncFolder(folder);
    Step();
    return result;
  }
  const WriteResult finished = FinishAside(folder, journalPath, journal);
  result.outcome = finished ? CommitRecovery::Outcome::RolledForward : CommitRecovery::Outcome::Discarded;
  if (finished) {
    result.replaced = journal.names;
    Debug::LogWarning("finished setting the files aside in " + (folder / journal.folder).string());
  } else {
    result.reason = finished.error;
  }
  return result;
}

CommitRecovery RecoverFileCommit(const fs::path& folder, std::string_view journalName) {
  CommitRecovery result;
  const fs::path journal = folder / journalName;
  std::error_code ec;
  if (fs::exists(journal, ec)) {
    std::ifstream in(journal, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<JournalEntry> entries;
    if (in.bad() || !ParseJournal(text, journalName, entries, result.reason) ||
        !StagedFilesIntact(folder, entries, result.reason)) {
      if (result.reason.empty()) result.reason = "unreadable";
      result.outcome = CommitRecovery::Outcome::Discarded;
      Debug::LogWarning("discarded the unfinished save " + journal.string() + " (" + result.reason +
                        "); the files keep their earlier contents");
      fs::remove(journal, ec);
      SyncFolder(folder);
      Step();
    } else {
      result.outcome = CommitRecovery::Outcome::RolledForward;
      if (!RollForward(folder, entries, result.replaced)) {
        result.reason = "a file could not be replaced";
        return result;  // the journal stays for the next try; its staged files with it
      }
      std::string names;
      for (const std::string& name : result.replaced) names += (names.empty() ? "" : ", ") + name;
      Debug::LogWarning("finished the interrupted save " + journal.string() + ": replaced " +
                        (names.empty() ? std::string("nothing more") : names));
      EndJournal(journal);
    }
  }
  RemoveStagedFiles(folder, journalName);
  RemoveLeftoverTemporaries(folder);
  return result;
}

WriteResult CommitFiles(const fs::path& folder, std::string_view journalName,
                        const std::vector<CommitFile>& files) {
  const auto fail = [](const std::string& what) {
    WriteResult result{false, "cannot save: " + what};
    store_detail::LogWriteFailure(result.error);
    return result;
  };
  if (!IsPlainName(journalName))
    return fail("the journal name \"" + std::string(journalName) + "\" is no file name");
  std::set<std::string_view> names;
  for (const CommitFile& file : files) {
    if (!IsPlainName(file.name) || file.name == journalName || IsStagedName(file.name, journalName))
      return fail("\"" + file.name + "\" is no file name of its own");
    if (!names.insert(file.name).second) return fail("\"" + file.name + "\" is named twice");
  }
  if (files.empty()) return WriteResult{true, {}};

  // What an earlier, interrupted commit left comes first, so it never lands over newer contents.
  const fs::path journal = folder / journalName;
  std::error_code ec;
  if (fs::exists(journal, ec)) (void)RecoverFileCommit(folder, journalName);
  if (files.size() == 1 && !fs::exists(journal, ec)) {
    WriteResult written = ReplaceFileAtomically(folder / files[0].name, files[0].bytes);
    if (written) Step();
    return written;
  }

  const std::string id = NewCommitId();
  std::vector<JournalEntry> entries;
  const auto abandon = [&](const std::string& what) {
    for (const JournalEntry& e : entries) fs::remove(folder / e.staged, ec);
    return WriteResult{false, what};
  };
  for (size_t i = 0; i < files.size(); ++i) {
    JournalEntry e{"." + std::string(journalName) + "." + id + "-" + std::to_string(i), files[i].name,
                   files[i].bytes.size()};
    const WriteResult staged = WriteStagedFile(folder / e.staged, files[i].bytes);
    if (!staged) return abandon(staged.error);
    entries.push_back(std::move(e));
    Step();
  }
  // One flush of the folder makes every staged name durable before the journal can name it.
  SyncFolder(folder);
  const WriteResult journaled = ReplaceFileAtomically(journal, JournalText(entries));
  if (!journaled) return abandon(journaled.error);
  Step();

  // Staged files were flushed before the journal was written, so checked by size only at recovery.
  std::vector<std::string> replaced;
  if (!RollForward(folder, entries, replaced)) {
    return fail("not every file of " + journal.string() +
                " could be replaced; the next save or start finishes it");
  }
  EndJournal(journal);
  return WriteResult{true, {}};
}

void SetFileCommitStepHook(std::function<void()> hook) {
  store_detail::State().commitStepHook = std::move(hook);
}

}  // namespace engine
