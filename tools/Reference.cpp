#include "tools/Reference.h"

#include <cctype>
#include <vector>

#include "framework/TextCompare.h"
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

namespace {

// Where `search` first occurs in `text`; npos when it does not.
size_t Find(std::string_view text, std::string_view search, StringComparison comparison) {
  if (comparison == StringComparison::Ordinal) return text.find(search);
  if (search.size() > text.size()) return std::string_view::npos;
  for (size_t at = 0; at + search.size() <= text.size(); ++at) {
    if (EqualsIgnoreCase(text.substr(at, search.size()), search)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string StringExtensions::HighlightSubstring(std::string_view text, std::string_view search,
                                                 std::string_view colour) {
  if (search.empty()) return std::string(text);
  // The label is blanked out letter for letter so that positions in the copy match the text.
  std::string searched(text);
  constexpr std::string_view label = "Schema:";
  for (size_t at = searched.find(label); at != std::string::npos;
       at = searched.find(label, at + label.size()))
    searched.replace(at, label.size(), std::string(label.size(), ' '));
  const size_t at = Find(searched, search, StringComparison::OrdinalIgnoreCase);
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + "<color=" + std::string(colour) + ">" +
         std::string(text.substr(at, search.size())) + "</color>" +
         std::string(text.substr(at + search.size()));
}

bool StringExtensions::Contains(std::string_view text, std::string_view search, StringComparison comparison) {
  if (text.empty() || search.empty()) return true;
  return Find(text, search, comparison) != std::string_view::npos;
}

std::string StringExtensions::UppercaseFirst(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace Tamborel::Tools
