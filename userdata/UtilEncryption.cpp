/*
 * Turns save text into one line of Base64 and back, using AES-256-CBC from OpenSSL. Both
 * directions first make sure the cached key matches the current device identifier and constant,
 * then read that key from one process-wide cache. Encryption puts a new random IV in front of the
 * ciphertext and encodes the two together; decryption decodes, splits the IV off and undoes the
 * cipher. Failures detected here are thrown as UtilEncryption::Error, so callers never get a
 * partial result.
 */
#include "userdata/UtilEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <memory>

#include "engine/store/SystemInfo.h"

namespace {

constexpr int kBlockSize = 16;

// The key belongs to the source stored beside it and is meaningful only once made is true.
struct KeyCache {
  std::string source;  // device identifier followed by the constant
  std::array<uint8_t, 32> key{};
  bool made = false;
};

KeyCache& Cache() {
  static KeyCache cache;
  return cache;
}

std::string EnvOr(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  if (value != nullptr && *value != '\0') return value;
  return fallback;
}

// Lets the context be freed on every way out, including the throws in Encrypt and Decrypt.
struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// Fetched once: looking the algorithm up on every call costs more than encrypting a save.
const EVP_CIPHER* Aes256Cbc() {
  // The static keeps whatever the first fetch returned, null included, so after a failed fetch
  // each later call throws as well.
  static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  if (cipher == nullptr) throw UtilEncryption::Error("AES-256-CBC is not available");
  return cipher;
}

CipherPtr NewCipher() {
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw UtilEncryption::Error("cannot create a cipher context");
  return ctx;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of kAlphabet: gives 0 to 63, or -1 for a character outside it. '=' also gives -1, so the
// caller has to deal with padding first.
int DecodeChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string UtilEncryption::Key() {
  return EnvOr("WV_SAVE_KEY", std::string(kDefaultKey));
}

std::string UtilEncryption::DeviceIdentifier() {
  return engine::SystemInfo::DeviceUniqueIdentifier();
}

std::array<uint8_t, 32> UtilEncryption::GenerateKey(std::string_view text) {
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size())
    throw Error("SHA-256 failed");
  return digest;
}

void UtilEncryption::CheckKey() {
  // The identifier and the constant are settings, so the key follows them; it is made again only
  // when they change (once per process in the game).
  std::string source = DeviceIdentifier() + Key();
  KeyCache& cache = Cache();
  if (cache.made && cache.source == source) return;
  // The key is made before source and made are updated, so if hashing throws, the cache still
  // holds its previous matching pair.
  cache.key = GenerateKey(source);
  cache.source = std::move(source);
  cache.made = true;
}

std::string UtilEncryption::Encrypt(std::string_view jsonText) {
  CheckKey();
  const KeyCache& cache = Cache();
  // Room for the IV, the text and up to one block of padding. A 20-byte text gets 52 bytes, of
  // which 48 are used: 16 of IV and 32 of ciphertext.
  std::string buffer(kBlockSize + jsonText.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(buffer.data());
  // The IV goes straight into the front of the output, where Decrypt looks for it. Being new on
  // each call, it makes equal texts encrypt differently.
  if (RAND_bytes(out, kBlockSize) != 1) throw Error("no random bytes for the initialisation vector");

  const CipherPtr ctx = NewCipher();
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptInit_ex(ctx.get(), Aes256Cbc(), nullptr, cache.key.data(), out) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out + kBlockSize, &written,
                        reinterpret_cast<const unsigned char*>(jsonText.data()),
                        static_cast<int>(jsonText.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + kBlockSize + written, &finalWritten) != 1)
    throw Error("encryption failed");
  // Drops the unused tail; otherwise its zero bytes would be encoded as ciphertext.
  buffer.resize(static_cast<size_t>(kBlockSize + written + finalWritten));
  return ToBase64(buffer);
}

std::string UtilEncryption::Decrypt(std::string_view loadData) {
  CheckKey();
  const KeyCache& cache = Cache();
  const std::string bytes = FromBase64(loadData);
  // An IV and at least one block; anything shorter cannot hold a padded text.
  if (bytes.size() < 2 * kBlockSize) throw Error("save data too short to decrypt");
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());

  std::string text(bytes.size() - kBlockSize + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(text.data());
  const CipherPtr ctx = NewCipher();
  int written = 0;
  int finalWritten = 0;
  if (EVP_DecryptInit_ex(ctx.get(), Aes256Cbc(), nullptr, cache.key.data(), in) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &written, in + kBlockSize,
                        static_cast<int>(bytes.size() - kBlockSize)) != 1)
    throw Error("decryption failed");
  // With padding on, the update holds back the last block until this call checks and strips its
  // padding. A ciphertext that is not a whole number of blocks fails here too.
  if (EVP_DecryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
    throw Error("decryption failed (wrong key or damaged data)");
  text.resize(static_cast<size_t>(written + finalWritten));
  return text;
}

std::string UtilEncryption::ToBase64(std::string_view bytes) {
  // Filled with '=' up front, so the tail step below writes only the real characters and the
  // padding is already in place.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  char* out = text.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, out += 4) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    out[0] = kAlphabet[(v >> 18) & 63];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left. The single byte 0x4D gives the values 19 and 16, hence "TQ==".
    uint32_t v = uint32_t{in[i]} << 16;
    if (rest == 2) v |= uint32_t{in[i + 1]} << 8;
    out[0] = kAlphabet[(v >> 18) & 63];
    out[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) out[2] = kAlphabet[(v >> 6) & 63];
  }
  return text;
}

std::string UtilEncryption::FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw Error("invalid Base64 (length)");
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    // Padding is accepted only in the final group and only in its last two places.
    const bool last = i + 4 == text.size();
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        values[k] = 0;
        ++padding;
        continue;
      }
      // Nothing may follow a padding character.
      if (padding > 0) throw Error("invalid Base64 (padding)");
      values[k] = DecodeChar(c);
      if (values[k] < 0) throw Error("invalid Base64 (character)");
    }
    const uint32_t v = (uint32_t(values[0]) << 18) | (uint32_t(values[1]) << 12) |
                       (uint32_t(values[2]) << 6) | uint32_t(values[3]);
    bytes += static_cast<char>((v >> 16) & 0xFF);
    // Each '=' stands for one byte fewer: "TQ==" has padding 2 and yields just 0x4D.
    if (padding < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
    if (padding < 1) bytes += static_cast<char>(v & 0xFF);
  }
  return bytes;
}
