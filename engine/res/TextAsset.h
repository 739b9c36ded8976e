#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The contents of a text file (".txt" or ".json"), as text and as the same bytes.
class TextAsset {
 public:
  explicit TextAsset(std::string contents) : contents_(std::move(contents)) {}

  const std::string& text() const { return contents_; }
  std::span<const std::byte> bytes() const {
    return std::as_bytes(std::span(contents_.data(), contents_.size()));
  }

 private:
  std::string contents_;
};

}  // namespace engine
