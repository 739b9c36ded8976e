#include "userdata/UserDataBase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/di/IObjectResolver.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/Storage.h"
#include "userdata/IUserDataSaveListener.h"
#include "userdata/JsonConverterHelper.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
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
  SetTableData();
  const std::filesystem::path path = FilePath();
  if (!std::filesystem::exists(path)) {
    InitData();
    return;
  }
  PopulateFromJsonText(UtilEncryption::Decrypt(ReadWholeFile(path)));
}

void UserDataBase::SaveData() {
  if (UserDataManager::IsSaveBlocked()) return;
  WriteFile();
}

void UserDataBase::WriteFile() {
  std::string bytes = UtilEncryption::Encrypt(ToJsonText());
  if (UserDataManager::IsValid()) {
    UserDataManager::Instance()->Save(_fileName, std::move(bytes), _container);
    return;
  }
  // A lone object. The atomic replace reports (and logs) its own failure; the game carries on with the
  // data it has.
  if (!engine::ReplaceFileAtomically(FilePath(), bytes)) return;
  if (engine::IObjectResolver* container = _container.get()) {
    if (auto* listener = container->TryResolve<IUserDataSaveListener>()) listener->OnUserDataSaved();
  }
}

void UserDataBase::Inject(engine::IObjectResolver& resolver) {
  _container = resolver.Handle();
  StartData();
}

std::string UserDataBase::ToJsonText() const {
  JsonConverterHelper::JsonWriter out;
  out.BeginObject();
  WriteJson(out);
  out.EndObject();
  return out.Take();
}

void UserDataBase::PopulateFromJsonText(const std::string& text) {
  const JsonConverterHelper::Json json = JsonConverterHelper::Parse(text);
  if (!json.is_object()) throw JsonConverterHelper::SaveFormatError("save data is not a JSON object");
  PopulateJson(json);
}
