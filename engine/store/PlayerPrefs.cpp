/*
 * Forwards each static call to the current engine's one PrefsStore, fetched anew through Store(),
 * so no state lives here and the loading, typing and saving rules are the store's.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/store/Storage.h"
#include "engine/store/StoreState.h"

namespace engine {
namespace {

PrefsStore& Store() {
  PrefsStore& prefs = store_detail::State().prefs;
  // Unbound on first use and again after Storage::SetPersistentDataPath, which binds an empty
  // path. The next call, even a getter, then resolves the folder and binds there; a changed
  // environment variable alone does not move a bound store.
  if (!prefs.IsBound())
    prefs.Bind(std::filesystem::path(Storage::PersistentDataPath()) / PlayerPrefs::kFileName);
  return prefs;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t fallback) {
  return Store().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  return Store().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  Store().DeleteAll();
}
void PlayerPrefs::RefuseSaves(std::string reason) {
  Store().RefuseSaves(std::move(reason));
}
WriteResult PlayerPrefs::Save() {
  return Store().Save();
}

}  // namespace engine
