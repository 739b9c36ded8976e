#include "framework/IOHelper.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/store/Storage.h"
#include "framework/Util.h"

namespace Tamborel {
namespace {

namespace fs = std::filesystem;

// The first line of every stored file names the type of the value that follows it.
constexpr std::string_view kHeaderPrefix = "wv-value ";

template <class N>
N ParseNumber(const std::string& payload, const std::string& path) {
  N value{};
  const char* begin = payload.data();
  const char* end = begin + payload.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc{} || stop != end) throw std::runtime_error("IOHelper: damaged value in " + path);
  return value;
}

}  // namespace

std::string IOHelper::GetDirectoryPath(ePathType type) {
  switch (type) {
    case ePathType::ResourceSprite:
    case ePathType::ResourceFont:
      return "Level";
  }
  return engine::Storage::PersistentDataPath();
}

bool IOHelper::IsValidFileName(std::string_view fileName) {
  if (fileName.empty() || fileName == "." || fileName == "..") return false;
  return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string IOHelper::GetFileFullPath(std::string_view folder, std::string_view fileName) {
  if (!IsValidFileName(fileName)) {
    throw std::invalid_argument("IOHelper: \"" + std::string(fileName) + "\" is not a plain file name");
  }
  return Util::GetString(folder, "/", fileName, ".", "txt");
}

std::string IOHelper::GetFileFullPath(ePathType type, std::string_view fileName) {
  return GetFileFullPath(GetDirectoryPath(type), fileName);
}

bool IOHelper::IsExist(const std::string& fullPath) {
  std::error_code ec;
  return fs::is_regular_file(fullPath, ec);
}

void IOHelper::DeleteData(const std::string& fullPath) {
  std::error_code ec;
  if (IsExist(fullPath)) fs::remove(fullPath, ec);
}

std::string IOHelper::Encode(float value) {
  return fmt::format("{}", value);
}
std::string IOHelper::Encode(double value) {
  return fmt::format("{}", value);
}

void IOHelper::WriteStored(const std::string& fullPath, std::string_view tag, const std::string& payload) {
  const fs::path target(fullPath);
  fs::path temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("IOHelper: cannot write " + temporary.string());
    out << kHeaderPrefix << tag << '\n' << payload;
    out.flush();
    if (!out) throw std::runtime_error("IOHelper: cannot write " + temporary.string());
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    throw std::runtime_error("IOHelper: cannot replace " + fullPath);
  }
}

bool IOHelper::ReadStored(const std::string& fullPath, std::string_view tag, std::string& payload) {
  if (!IsExist(fullPath)) return false;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw std::runtime_error("IOHelper: cannot read " + fullPath);
  std::string header;
  std::getline(in, header);
  if (header.rfind(kHeaderPrefix, 0) != 0)
    throw std::runtime_error("IOHelper: " + fullPath + " holds no stored value");
  const std::string_view storedTag = std::string_view(header).substr(kHeaderPrefix.size());
  if (storedTag != tag) {
    throw std::runtime_error("IOHelper: " + fullPath + " holds a " + std::string(storedTag) +
                             " value, not a " + std::string(tag));
  }
  std::ostringstream rest;
  rest << in.rdbuf();
  payload = rest.str();
  return true;
}

template <>
std::string IOHelper::Decode<std::string>(const std::string& payload, const std::string&) {
  return payload;
}
template <>
bool IOHelper::Decode<bool>(const std::string& payload, const std::string& path) {
  if (payload == "true") return true;
  if (payload == "false") return false;
  throw std::runtime_error("IOHelper: damaged value in " + path);
}
template <>
int32_t IOHelper::Decode<int32_t>(const std::string& payload, const std::string& path) {
  return ParseNumber<int32_t>(payload, path);
}
template <>
int64_t IOHelper::Decode<int64_t>(const std::string& payload, const std::string& path) {
  return ParseNumber<int64_t>(payload, path);
}
template <>
float IOHelper::Decode<float>(const std::string& payload, const std::string& path) {
  return ParseNumber<float>(payload, path);
}
template <>
double IOHelper::Decode<double>(const std::string& payload, const std::string& path) {
  return ParseNumber<double>(payload, path);
}

}  // namespace Tamborel
