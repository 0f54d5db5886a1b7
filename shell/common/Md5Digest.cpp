/*
 * Wraps an OpenSSL digest context behind a hidden state, so the header needs no OpenSSL include.
 * Success is carried in one flag from construction through Update to Final, and callers learn of a
 * failure only from Final's empty result.
 */
#include "shell/common/Md5Digest.h"

#include "platform/core/Log.h"

#include <openssl/evp.h>

namespace orvel::shell {
namespace {

std::string Hex(const unsigned char* bytes, size_t size, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first, so byte 0x0a becomes "0a" and each byte gives exactly two digits.
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0f]);
    }
    return out;
}

} // namespace

struct Md5Digest::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    bool ok = false;
};

Md5Digest::Md5Digest() : m_state(std::make_unique<State>()) {
    m_state->ok = m_state->context && EVP_DigestInit_ex(m_state->context.get(), EVP_md5(), nullptr) == 1;
}

// Defaulted here because unique_ptr needs the complete State to delete it.
Md5Digest::~Md5Digest() = default;

void Md5Digest::Update(const char* data, size_t size) {
    // Once a step has failed, the flag stays false and the context, which may be null, is not
    // touched again.
    m_state->ok = m_state->ok && EVP_DigestUpdate(m_state->context.get(), data, size) == 1;
}

std::optional<std::string> Md5Digest::Final(bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    m_state->ok = m_state->ok && EVP_DigestFinal_ex(m_state->context.get(), digest, &length) == 1;
    if (!m_state->ok) {
        return std::nullopt;
    }
    return Hex(digest, length, upper);
}

std::string Md5Digest::Of(std::string_view bytes) {
    Md5Digest md5;
    md5.Update(bytes.data(), bytes.size());
    std::optional<std::string> digest = md5.Final(false);
    if (!digest) {
        platform::log::Error("{}the digest library failed", kFailure);
        return {};
    }
    return *digest;
}

} // namespace orvel::shell
