#pragma once
#include <string_view>

namespace Tamborel::Tools {

// The fixed texts of the table class generator: the mark every generated file starts with, the
// include lines a file may need, the file-name extensions and the indentation levels.
struct CodeGenConstants {
  // The generator's mark; "{0}" is replaced by the overwrite flag ("True" or "False").
  static constexpr std::string_view kMarkLine = "// ===================================";
  static constexpr std::string_view kMarkTitle = "// Tamborel Code Gen";
  static constexpr std::string_view kMarkOverWrite = "// OverWrite : {0}";

  // Include lines a generated file may need: engine values, standard types, containers, the game's
  // enumerations and the stored value types.
  static constexpr std::string_view kIncludeEngine =
      "#include \"engine/core/Color.h\"\n#include \"engine/core/Vector4.h\"";
  static constexpr std::string_view kIncludeSystem = "#include <cstdint>\n#include <string>";
  static constexpr std::string_view kIncludeCollections =
      "#include <span>\n#include <string>\n#include <vector>";
  static constexpr std::string_view kIncludeFramework = "#include \"framework/Enums.h\"";
  static constexpr std::string_view kIncludeSerialize = "#include \"framework/SerializeTypes.h\"";

  static constexpr std::string_view kHeaderExtension = ".h";
  static constexpr std::string_view kSourceExtension = ".cpp";

  static constexpr std::string_view kNamespace = "Tamborel::Table";
  // The folder below the output root that holds every file the generator may overwrite.
  static constexpr std::string_view kGeneratedFolder = "generated";
  // The include path of the output root ("tables/" in this project).
  static constexpr std::string_view kIncludeRoot = "tables";

  static constexpr int kIndent1 = 4;
  static constexpr int kIndent2 = 8;
  static constexpr int kIndent3 = 12;
  static constexpr int kIndent4 = 16;
};

}  // namespace Tamborel::Tools
