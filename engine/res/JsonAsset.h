#pragma once
// Only the .cpp files that read JSON include this header: it pulls in nlohmann/json.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A parsed JSON document (".json"), members in document order.
class JsonAsset {
 public:
  JsonAsset(nlohmann::ordered_json document, std::filesystem::path file)
      : document_(std::move(document)), file_(std::move(file)) {}

  const nlohmann::ordered_json& Json() const { return document_; }
  // The file it was read from, for the consumer's own error messages.
  const std::filesystem::path& File() const { return file_; }

 private:
  nlohmann::ordered_json document_;
  std::filesystem::path file_;
};

// Parses `text` read from `file`. On bad JSON gives nothing and sets `error` to a message that names the
// file and the place ("line L, column C (byte B)"). For loaders of JSON-based asset kinds.
std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, const std::filesystem::path& file,
                                                    std::string& error);

}  // namespace engine
