#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Tamborel::Tools {

// The tools' preferences: the online spreadsheet service's client identifier and secret. They are kept
// in the user's configuration folder, never in the working tree: $XDG_CONFIG_HOME/wv-tools (an absolute
// XDG_CONFIG_HOME only), else ~/.config/wv-tools. The folder is made with mode 0700 and every file in it
// with 0600. No client identifier or secret is built in: a new instance is empty.
//
// Settings file: one stored text (IOHelper: a single binary-serialization string) holding the JSON
// object {"isInitialize": bool, "dbClientID": text, "dbSecret": text}, members in that order.
class TamborelPreference {
 public:
  static constexpr std::string_view FolderName = "TamborelSetting";
  static constexpr std::string_view SettingsFile = "TamborelSetting.asset";

  bool isInitialize = false;
  std::string dbClientID;
  std::string dbSecret;

  // The configuration folder of the tools (not created here).
  static std::filesystem::path ConfigFolder();
  // ConfigFolder() / "TamborelSetting.asset".
  static std::filesystem::path SettingsPath();
  // Where older tools kept the file: <working folder>/TamborelSetting/TamborelSetting.asset.
  static std::filesystem::path LegacySettingsPath();

  // The one instance, loaded on first use.
  static TamborelPreference& Instance();
  // Drops the loaded instance; the next use loads the file again.
  static void ResetInstance();

  // The instance of the settings file. Without one, a file left at the legacy path is moved here (read,
  // written to the configuration folder, removed); without either, the defaults are saved at once.
  // Throws std::runtime_error for a file that does not hold the settings as described.
  static TamborelPreference Load();
  // The settings as they stand, for showing them: the settings file, else the legacy file (left where it
  // is), else the defaults. Writes nothing; throws as Load does.
  static TamborelPreference Read();
  // Creates the folder when missing and replaces the file.
  void Save() const;

  std::string ToJson() const;
  // Throws std::runtime_error naming `source` for text that is not the settings object.
  static TamborelPreference FromJson(const std::string& json, const std::string& source);

  // The instance's values; a setter also saves the file.
  static bool IsInitialize();
  static void SetIsInitialize(bool value);
  static std::string DB_CLIENT_ID();
  static void SetDB_CLIENT_ID(std::string value);
  static std::string DB_SECRET();
  static void SetDB_SECRET(std::string value);

  // The secret as it may be shown: "(not set)", or "(set, N characters)"; never any of its characters.
  static std::string MaskSecret(std::string_view secret);

  // Makes the folder (and its parents) when missing and gives it mode 0700.
  static void MakePrivateFolder(const std::filesystem::path& folder);
  // Stores the text as IOHelper does, in a private folder, and gives the file mode 0600.
  static void SavePrivateText(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Tamborel::Tools
