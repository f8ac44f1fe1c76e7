#pragma once
#include <optional>
#include <string>
#include <string_view>

// The cipher of the game's record files: AES-256, ECB, PKCS#7 padding, the result in
// Base64. The key is a build setting (BP_RECORD_CIPHER_KEY) so that it is not spelled
// in the code; its default is the key every existing record file was written with.
class RecordCipher {
  public:
    static constexpr size_t kKeySize = 32;

    // The configured key, 32 bytes.
    static std::string_view DefaultKey();

    // A key of the wrong length is logged and replaced by the default key.
    explicit RecordCipher(std::string_view key = DefaultKey());

    // UTF-8 text -> Base64 of the ciphertext; nothing (logged) if the cipher fails.
    std::optional<std::string> Encrypt(std::string_view text) const;
    // Base64 of the ciphertext -> text; nothing when the Base64, the length or the
    // padding is wrong.
    std::optional<std::string> Decrypt(std::string_view base64) const;

  private:
    std::string key_;
};
