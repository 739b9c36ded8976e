/*
 * Moves one user-data object between memory and its encrypted file. Saving turns the members into
 * JSON text, encrypts it and gives the bytes to the manager, or writes the file directly when no
 * manager exists. Loading runs the same steps backwards, and a missing file leads to new-player
 * values. Derived classes supply the members through WriteJson and PopulateJson, and Inject stores
 * the scope handle that saves use to reach the listener.
 */
#include "userdata/UserDataBase.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/di/IObjectResolver.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/Storage.h"
#include "userdata/IUserDataSaveListener.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace {

std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

// The whole file; what keeps it from being read names the file and the cause (a folder in its place,
// no permission), so that the log says which file is wrong and how.
std::string ReadWholeFile(const std::filesystem::path& path, const std::filesystem::file_status status) {
  // Something other than a regular file under this name is an error and not a new player, so
  // LoadData throws instead of starting afresh.
  if (!std::filesystem::is_regular_file(status))
    throw std::runtime_error(path.string() + " is not a file (" +
                             (std::filesystem::is_directory(status) ? "a folder" : "something else") +
                             " has its name)");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string() + ": " + ErrnoText());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path.string() + ": " + ErrnoText());
  return std::move(text).str();
}

}  // namespace

void UserDataBase::InitData() {
  SetTableData();
}

std::string UserDataBase::FilePath() const {
  return (std::filesystem::path(engine::Storage::PersistentDataPath()) / _fileName).string();
}

void UserDataBase::LoadData() {
  // Table data is set before the saved values are applied, so the file's values go on top of it.
  SetTableData();
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  // The overload with an error code reports failure through its result instead of throwing.
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    InitData();
    return;
  }
  PopulateFromJsonText(UtilEncryption::Decrypt(ReadWholeFile(path, status)));
}

void UserDataBase::SaveData() {
  // The block is tested only here; WriteFile itself does not look at it.
  if (UserDataManager::IsSaveBlocked()) return;
  WriteFile();
}

void UserDataBase::WriteFile() {
  // The complete bytes exist before any file is touched, so an exception while building them
  // leaves the old save as it was.
  std::string bytes = UtilEncryption::Encrypt(ToJsonText());
  if (UserDataManager::IsValid()) {
    // The manager receives the container handle along with the bytes, and the listener is not
    // called from here on this path.
    UserDataManager::Instance()->Save(_fileName, std::move(bytes), _container);
    return;
  }
  // A lone object. The atomic replace reports (and logs) its own failure; the game carries on with the
  // data it has.
  if (!engine::ReplaceFileAtomically(FilePath(), bytes)) return;
  // The handle yields null when no scope was injected; the file is then written without telling
  // anyone.
  if (engine::IObjectResolver* container = _container.get()) {
    if (auto* listener = container->TryResolve<IUserDataSaveListener>()) listener->OnUserDataSaved();
  }
}

void UserDataBase::Inject(engine::IObjectResolver& resolver) {
  // Stored before StartData, so a save made during the start-up work already has the handle.
  _container = resolver.Handle();
  StartData();
}

std::string UserDataBase::ToJsonText() const {
  JsonConverterHelper::JsonWriter out;
  out.BeginObject();
  // WriteJson adds only the members; the enclosing braces come from here.
  WriteJson(out);
  out.EndObject();
  return out.Take();
}

void UserDataBase::PopulateFromJsonText(const std::string& text) {
  const JsonConverterHelper::Json json = JsonConverterHelper::Parse(text);
  // Valid JSON may also be a bare value such as 5 or [], which has no keys to populate from.
  if (!json.is_object()) throw JsonConverterHelper::SaveFormatError("save data is not a JSON object");
  PopulateJson(json);
}
