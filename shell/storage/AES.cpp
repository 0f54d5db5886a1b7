/*
 * Runs AES-128-ECB over whole strings through OpenSSL's EVP interface. Encrypt and Decrypt check
 * the key first, Decrypt also the length, and both then go through Run, where only a direction
 * flag differs. Failure is an empty optional; Decrypt leaves reporting its reason to the caller.
 */
#include "shell/storage/AES.h"

#include "platform/core/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace orvel::shell {
namespace {

namespace log = platform::log;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void SetCipherError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// One whole pass of the cipher; nothing when the library refuses (for decipherment: a bad padding).
std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
    // The smart pointer frees the context on every early return below.
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        return std::nullopt;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // OpenSSL takes the key without a length and reads 16 bytes from it, so callers must test
    // HasValidKey first.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // One spare block makes room for the padding: 20 bytes in give a 36-byte buffer, Update writes
    // 16, Final another 16, and the resize leaves 32.
    std::string output(input.size() + AES::kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // Final emits the block Update held back, so it writes right behind it. When deciphering, the
    // padding is checked here.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + last));
    return output;
}

} // namespace

AES::AES(platform::device::Secret key) : m_key(std::move(key)) {
    if (!HasValidKey()) {
        log::Error("AES: the key has {} bytes instead of {}; nothing can be enciphered", m_key.Size(), kKeySize);
    }
}

std::optional<std::string> AES::Encrypt(std::string_view plain) const {
    if (!HasValidKey()) {
        return std::nullopt;
    }
    std::optional<std::string> cipher = Run(m_key.Reveal(), plain, true);
    if (!cipher) {
        log::Error("AES: the cipher library failed to encipher {} bytes", plain.size());
    }
    return cipher;
}

std::optional<std::string> AES::Decrypt(std::string_view cipher, std::string* error) const {
    if (!HasValidKey()) {
        SetCipherError(error, "no usable key");
        return std::nullopt;
    }
    if (cipher.empty() || cipher.size() % kBlockSize != 0) {
        SetCipherError(error, "length " + std::to_string(cipher.size()) + " is not a whole number of 16-byte blocks");
        return std::nullopt;
    }
    std::optional<std::string> plain = Run(m_key.Reveal(), cipher, false);
    if (!plain) {
        SetCipherError(error, "the padding does not check out (damaged, or enciphered with another key)");
    }
    return plain;
}

} // namespace orvel::shell
