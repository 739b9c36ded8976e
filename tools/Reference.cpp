#include "tools/Reference.h"

#include <cctype>
#include <vector>

#include "framework/Util.h"

namespace Tamborel::Tools {

std::string Reference::GetPath(eRootType root) {
  switch (root) {
    case eRootType::AssetTamborel:
      return std::string(PATH_ASSET_TAMBOREL);
    case eRootType::Tamborel:
      return std::string(PATH_TAMBOREL);
  }
  return {};
}

std::string Reference::GetPath(eLibraryType library) {
  switch (library) {
    case eLibraryType::DB:
      return std::string(PATH_DB);
    case eLibraryType::Art:
      return std::string(PATH_ART);
    case eLibraryType::Template:
      return std::string(PATH_TEMPLATE);
  }
  return {};
}

std::string Reference::GetPath(eRootType root, eLibraryType library, std::string_view path) {
  return Util::GetString(GetPath(root), GetPath(library), path);
}

std::string StringExtensions::StripAssetPath(std::string_view assetPath) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= assetPath.size()) {
    const size_t slash = assetPath.find('/', start);
    const size_t end = slash == std::string_view::npos ? assetPath.size() : slash;
    parts.push_back(assetPath.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const auto withoutExtension = [](std::string_view file) {
    const size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] != "Resources") continue;
    if (i + 1 == parts.size()) return {};
    std::string folders;
    for (size_t k = i + 1; k + 1 < parts.size(); ++k) {
      if (!folders.empty()) folders += '/';
      folders += parts[k];
    }
    if (!folders.empty()) folders += '/';
    return folders + withoutExtension(parts.back());
  }
  return withoutExtension(parts.back());
}

std::string StringExtensions::UppercaseFirst(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace Tamborel::Tools
