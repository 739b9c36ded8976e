#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// The cipher of the save files: Base64 (standard alphabet, padded, one line) of a random 16-byte IV
// followed by AES-256-CBC with PKCS#7 padding of the UTF-8 text. The key is the SHA-256 digest of the
// device identifier followed by Key(), so a file only opens on the device that wrote it.
class UtilEncryption {
 public:
  // Raised for every file that cannot be decrypted: bad Base64, too short, a wrong key or damage.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The built-in 16-character constant of the key. Every build that must read the same saves keeps it.
  static constexpr std::string_view kDefaultKey = "Wv7kQ2mX9pL4sT8d";
  // The key's constant: the environment variable WV_SAVE_KEY when set and not empty, else kDefaultKey.
  static std::string Key();
  // The device identifier the key is bound to: the engine's (which WV_DEVICE_ID overrides).
  static std::string DeviceIdentifier();

  // SHA-256 of the UTF-8 bytes of the text.
  static std::array<uint8_t, 32> GenerateKey(std::string_view text);
  // Makes the key when the device identifier or the constant changed since it was last made.
  static void CheckKey();

  static std::string Encrypt(std::string_view jsonText);
  static std::string Decrypt(std::string_view loadData);

  static std::string ToBase64(std::string_view bytes);
  // Strict: only the standard alphabet, padded to a multiple of 4, "=" only at the end.
  static std::string FromBase64(std::string_view text);
};
