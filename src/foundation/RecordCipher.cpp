/*
 * Turns record text into Base64 ciphertext and back through OpenSSL's EVP interface. Encrypt runs
 * the cipher and then encodes; Decrypt decodes, checks the length and then runs the cipher in the
 * other direction. Both go through Run, which sets up a fresh context for each call, so calls
 * share nothing but the key held in key_. Failures come back as an empty optional, and only
 * Encrypt logs them.
 */
#include "foundation/RecordCipher.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/Log.h"
#include "foundation/Base64.h"

#ifndef BP_RECORD_CIPHER_KEY
#error "BP_RECORD_CIPHER_KEY must be set by the build"
#endif
// sizeof counts the literal's terminating NUL, so a 32-byte key measures 33.
static_assert(sizeof(BP_RECORD_CIPHER_KEY) == RecordCipher::kKeySize + 1, "the record key must be 32 bytes");

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// One cipher object per call, set up with the key, ECB and PKCS#7 padding.
CipherContext CreateContext(const std::string& key, bool encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                 encrypt ? 1 : 0) != 1) {
        ctx.reset();
    }
    return ctx;
}

std::optional<std::string> Run(const std::string& key, bool encrypt, std::string_view input) {
    const CipherContext ctx = CreateContext(key, encrypt);
    if (!ctx) return std::nullopt;
    // Output can outgrow the input by up to a block: 32 bytes encrypt to 48, since padding is
    // added even to whole blocks.
    std::string out(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::string_view RecordCipher::DefaultKey() {
    return BP_RECORD_CIPHER_KEY;
}

RecordCipher::RecordCipher(std::string_view key) : key_(key) {
    if (key_.size() != kKeySize) {
        engine::Log::Error("RecordCipher: a key must be 32 bytes; using the built-in key");
        key_ = std::string(DefaultKey());
    }
}

std::optional<std::string> RecordCipher::Encrypt(std::string_view text) const {
    const auto cipher = Run(key_, true, text);
    if (!cipher) {
        engine::Log::Error("RecordCipher: encryption failed");
        return std::nullopt;
    }
    return Base64::Encode(*cipher);
}

std::optional<std::string> RecordCipher::Decrypt(std::string_view base64) const {
    const auto cipher = Base64::Decode(base64);
    // Padding makes even empty text 16 bytes long, so input that is empty or not whole blocks
    // cannot have come from Encrypt.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    return Run(key_, false, *cipher);
}
