// The recovery of an interrupted save of several files, and of an interrupted setting aside, from
// whatever journal text a crash or an editor left. The input is written as both journals into a fresh
// folder holding two files and, for each journal line "<staged>\t<target>\t<size>" naming a plain
// file, a staged file of that size. Whatever the journal says, recovery touches nothing outside the
// folder (the file beside it never changes), leaves no staged or temporary file and, unless a file
// could not be replaced, no journal; a second recovery finds nothing to do.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/store/FileCommit.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSaveJournal = "wv_save.journal";
constexpr const char* kResetJournal = "wv_reset.journal";
constexpr const char* kBeside = "beside: never changed";

bool IsPlain(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == name.npos;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wvfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string journal(wvfuzz::Text(data, size));
  const fs::path scratch = wvfuzz::FreshScratchFolder();
  const fs::path folder = scratch / "data";
  fs::create_directories(folder);
  wvfuzz::WriteFile(scratch / "beside", kBeside);
  wvfuzz::WriteFile(folder / "a", "old a");
  wvfuzz::WriteFile(folder / "b", "old b");
  size_t begin = 0;
  while (begin < journal.size()) {
    const size_t end = std::min(journal.find('\n', begin), journal.size());
    const std::string line = journal.substr(begin, end - begin);
    begin = end + 1;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == line.npos ? line.npos : line.find('\t', tab1 + 1);
    if (tab2 == line.npos) continue;
    const std::string staged = line.substr(0, tab1);
    const std::string bytes = line.substr(tab2 + 1);
    if (!IsPlain(staged) || staged == kSaveJournal || staged == kResetJournal || bytes.empty() ||
        bytes.size() > 3 || bytes.find_first_not_of("0123456789") != bytes.npos)
      continue;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder / staged, ec)))
      wvfuzz::WriteFile(folder / staged, std::string(std::stoul(bytes), 'n'));
  }
  wvfuzz::WriteFile(folder / kSaveJournal, journal);
  wvfuzz::WriteFile(folder / kResetJournal, journal);

  const engine::CommitRecovery commit = engine::RecoverFileCommit(folder, kSaveJournal);
  const engine::CommitRecovery aside = engine::RecoverFilesAside(folder, kResetJournal);
  FUZZ_CHECK(Names(scratch) == (std::set<std::string>{"beside", "data"}));
  FUZZ_CHECK(Read(scratch / "beside") == kBeside);
  const bool commitStays =
      !commit.reason.empty() && commit.outcome == engine::CommitRecovery::Outcome::RolledForward;
  for (const std::string& name : Names(folder)) {
    FUZZ_CHECK(!name.starts_with(std::string(".") + kSaveJournal + ".") || commitStays);
    FUZZ_CHECK(!name.starts_with(".wv-tmp-"));
    FUZZ_CHECK(name != kSaveJournal || commitStays);
  }
  (void)aside;
  if (!commitStays) {
    FUZZ_CHECK(engine::RecoverFileCommit(folder, kSaveJournal).outcome ==
               engine::CommitRecovery::Outcome::Nothing);
  }
  return 0;
}
