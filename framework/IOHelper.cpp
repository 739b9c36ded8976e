/*
 * Stores single values in files and reads them back, in two forms: a text file whose first line
 * carries a type tag, and the bytes of a binary serialization stream that holds one string.
 * Encode, WriteStored and WriteBytes form the way out for tagged values, ReadStored and Decode the
 * way back; EncodeNrbfString and DecodeNrbfString convert between a text and its stream. In the
 * readers a file that does not exist gives false, while one that is unreadable or damaged throws
 * with its path.
 */
#include "framework/IOHelper.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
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

// Record types of the binary serialization format that a single stored string uses.
constexpr uint8_t kRecordHeader = 0;
constexpr uint8_t kRecordObjectString = 6;
constexpr uint8_t kRecordMessageEnd = 11;
// Written both as the header's root id and as the string's object id; DecodeNrbfString demands
// that the two match and are positive.
constexpr int32_t kRootId = 1;

// Writes the low byte first on any machine. The unsigned copy keeps the shifts well defined for
// negatives: -1 becomes four 0xFF bytes.
void AppendInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (uint32_t shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFFu);
}

// Reads the stream front to back; every fault throws with the file's name.
struct NrbfReader {
  // References, not copies: both strings must outlive the reader.
  const std::string& bytes;
  const std::string& path;
  size_t at = 0;

  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("IOHelper: " + path + " holds no stored text: " + why);
  }
  uint8_t Byte() {
    if (at >= bytes.size()) Fail("it ends early");
    return static_cast<uint8_t>(bytes[at++]);
  }
  int32_t Int32() {
    uint32_t value = 0;
    for (uint32_t shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(Byte()) << shift;
    return static_cast<int32_t>(value);
  }
  // Compares with what is left instead of adding count to at, a sum that could wrap. The
  // subtraction cannot go below zero because at never passes the end.
  std::string Bytes(size_t count) {
    if (count > bytes.size() - at) Fail("it ends inside its string");
    std::string out = bytes.substr(at, count);
    at += count;
    return out;
  }
  bool AtEnd() const { return at == bytes.size(); }
};

// The lead byte gives the number of continuation bytes and the top bits, and each continuation
// adds six more. For E2 82 AC: 0x2, then 0x82, then 0x20AC, which is at least the 0x800 required
// of three bytes.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (lead < 0x80u) {
      ++i;
      continue;
    }
    if ((lead & 0xE0u) == 0xC0u) {
      extra = 1;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
      extra = 2;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
      extra = 3;
      code = lead & 0x07u;
    } else {
      return false;
    }
    // The lead at i and its extra bytes must all fit, or the loop below would read past the end.
    if (extra >= text.size() - i) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6u) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond the last code point are not UTF-8.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) return false;
    i += extra + 1;
  }
  return true;
}

// The whole payload must be the number: empty text, "12x" and a value too large for N all throw.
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
  // The explicit length 3 keeps the zero byte in the set; without it the view would end after the
  // backslash.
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

// The error_code overload does not throw for file system errors; these, like a directory at the
// path, count as no file.
bool IOHelper::IsExist(const std::string& fullPath) {
  std::error_code ec;
  return fs::is_regular_file(fullPath, ec);
}

// Best effort: a failed removal is not reported.
void IOHelper::DeleteData(const std::string& fullPath) {
  std::error_code ec;
  if (IsExist(fullPath)) fs::remove(fullPath, ec);
}

// Without a precision, fmt writes the shortest text that reads back as the same value, so Decode
// restores it exactly.
std::string IOHelper::Encode(float value) {
  return fmt::format("{}", value);
}
std::string IOHelper::Encode(double value) {
  return fmt::format("{}", value);
}

// The tag must hold no line break, since ReadStored ends it at the first one; the payload may.
void IOHelper::WriteStored(const std::string& fullPath, std::string_view tag, const std::string& payload) {
  WriteBytes(fullPath, std::string(kHeaderPrefix) + std::string(tag) + '\n' + payload);
}

// Writes a neighbouring .tmp file and renames it over the target, so a failed write leaves the old
// contents in place.
void IOHelper::WriteBytes(const std::string& fullPath, const std::string& bytes) {
  const fs::path target(fullPath);
  fs::path temporary = target;
  temporary += ".tmp";
  {
    // The block closes the stream before the rename, which some platforms refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("IOHelper: cannot write " + temporary.string());
    out << bytes;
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

bool IOHelper::ReadBytes(const std::string& fullPath, std::string& bytes) {
  if (!IsExist(fullPath)) return false;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw std::runtime_error("IOHelper: cannot read " + fullPath);
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

std::string IOHelper::EncodeNrbfString(const std::string& text) {
  if (text.size() > static_cast<size_t>(INT32_MAX))
    throw std::runtime_error("IOHelper: a text of more than 2^31 - 1 bytes cannot be stored");
  std::string out;
  // The framing takes at most 28 bytes: 17 for the header, 5 before the length, up to 5 for the
  // length and 1 at the end.
  out.reserve(text.size() + 32);
  out += static_cast<char>(kRecordHeader);
  AppendInt32(out, kRootId);
  AppendInt32(out, -1);  // header id
  AppendInt32(out, 1);   // major version
  AppendInt32(out, 0);   // minor version
  out += static_cast<char>(kRecordObjectString);
  AppendInt32(out, kRootId);
  // The byte length, seven bits at a time, low bits first; the top bit says another byte follows.
  auto length = static_cast<uint32_t>(text.size());
  // A length of 300 gives 0xAC (44 plus the top bit), then 0x02. The loop runs at least once, so
  // an empty text still gets its zero byte.
  do {
    auto byte = static_cast<uint8_t>(length & 0x7Fu);
    length >>= 7u;
    if (length != 0) byte |= 0x80u;
    out += static_cast<char>(byte);
  } while (length != 0);
  out += text;
  out += static_cast<char>(kRecordMessageEnd);
  return out;
}

// Reads the fields in the order EncodeNrbfString writes them and accepts nothing else, trailing
// bytes included.
std::string IOHelper::DecodeNrbfString(const std::string& bytes, const std::string& path) {
  NrbfReader in{bytes, path};
  if (in.Byte() != kRecordHeader) in.Fail("it does not start with a serialization header");
  const int32_t rootId = in.Int32();
  in.Int32();  // header id: not used by a single-object stream
  const int32_t major = in.Int32();
  const int32_t minor = in.Int32();
  if (major != 1 || minor != 0) in.Fail("its format version is not 1.0");
  if (in.Byte() != kRecordObjectString)
    in.Fail("its root is not a single string (no other records are read)");
  const int32_t objectId = in.Int32();
  if (objectId <= 0 || objectId != rootId) in.Fail("its string is not the root object");
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    const uint8_t byte = in.Byte();
    // Five bytes carry at most 31 bits: the fifth may use only its low three.
    if (i == 4 && byte > 0x07u) in.Fail("the length of its string is out of range");
    length |= static_cast<uint32_t>(byte & 0x7Fu) << (7u * static_cast<uint32_t>(i));
    if ((byte & 0x80u) == 0) break;
  }
  std::string text = in.Bytes(length);
  if (!IsValidUtf8(text)) in.Fail("its string is not valid UTF-8");
  if (in.Byte() != kRecordMessageEnd) in.Fail("a second record follows its string (only one is read)");
  if (!in.AtEnd()) in.Fail("bytes follow its end record");
  return text;
}

// When it returns false the payload is left untouched, so a caller can keep a default there. A
// different tag throws before any payload is read.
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

// Accepts exactly the two lower-case words; a trailing line break already counts as damage.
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
