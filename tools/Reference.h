#pragma once
#include <string>
#include <string_view>

namespace Tamborel::Tools {

enum class eRootType : int { AssetTamborel = 0, Tamborel = 1 };
enum class eLibraryType : int { DB = 0, Art = 1, Template = 2 };

// The authoring tools' folder names and sheet tokens.
struct Reference {
  static constexpr std::string_view PATH_ASSET = "Assets/";
  static constexpr std::string_view PATH_ASSET_TAMBOREL = "Assets/Tamborel/";
  static constexpr std::string_view PATH_TAMBOREL = "Tamborel/";
  static constexpr std::string_view PATH_DB = "DB/";
  static constexpr std::string_view PATH_ART = "Art/";
  static constexpr std::string_view PATH_TEMPLATE = "Template/";
  static constexpr std::string_view PATH_PREFAB = "Prefab/";
  static constexpr std::string_view PATH_RESOURCES = "Resources/";
  static constexpr std::string_view PATH_RESOURCE_DATA = "ResourceData/";
  static constexpr std::string_view PATH_MANAGER = "Manager/";
  static constexpr std::string_view IgnoreToken = "DB_IGNORE";
  static constexpr std::string_view SheetIgnoreToken = "&";
  static constexpr std::string_view SheetIgnoreToken2 = "IGNORE_";
  static constexpr std::string_view FieldNameToken = "DB_FIELD_NAMES";
  static constexpr std::string_view FieldTypeToken = "DB_FIELD_TYPES";
  static constexpr std::string_view ENUM_PREFIX = "enum_";
  static constexpr std::string_view LIST_PREFIX = "list_";
  static constexpr std::string_view LIST2D_PREFIX = "list2d_";

  // The folder of a kind; "" for a value that is no member.
  static std::string GetPath(eRootType root);
  static std::string GetPath(eLibraryType library);
  // root folder + library folder + path.
  static std::string GetPath(eRootType root, eLibraryType library, std::string_view path = {});
};

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

struct StringExtensions {
  // The name an asset below a "Resources" folder is loaded by: the folders after "Resources" and the
  // file name without its extension ("Assets/Tamborel/Resources/Data/TableUnit.asset" → "Data/TableUnit").
  // Without a "Resources" folder, the file name without extension; "" when the path ends at "Resources".
  static std::string StripAssetPath(std::string_view assetPath);
  // The text with its first character in upper case.
  static std::string UppercaseFirst(std::string_view text);
  // The first match of the search text, ignoring case, wrapped in "<color=colour>...</color>". A "Schema:"
  // label never matches. The text comes back unchanged for an empty search text or without a match.
  static std::string HighlightSubstring(std::string_view text, std::string_view search,
                                        std::string_view colour);
  // Whether the search text occurs in the text. True when either is empty: an empty filter lets every
  // line through, and an empty line is never hidden.
  static bool Contains(std::string_view text, std::string_view search, StringComparison comparison);
};

}  // namespace Tamborel::Tools
