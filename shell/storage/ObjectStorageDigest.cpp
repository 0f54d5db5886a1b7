/*
 * Builds the Authorization value of a storage request. The method, selected headers, bucket and
 * key are joined into one text, which is signed with HMAC-SHA1 under the private key and encoded
 * as Base64. The headers are read at the moment of signing, so they must already be on the request
 * and must not change afterwards, or the signature no longer fits what is sent. Nothing is kept
 * between calls.
 */
#include "shell/storage/ObjectStorageDigest.h"

#include "platform/core/Log.h"
#include "shell/text/AsciiLower.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace orvel::shell {
namespace {

// Base64 of HMAC-SHA1(key, text); empty when the crypto library fails.
std::string HmacSha1Base64(std::string_view key, std::string_view text) {
    // Large enough for any OpenSSL digest; SHA-1 fills 20 bytes, and macLength receives that
    // count.
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t macLength = 0;
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, key.data(), key.size(),
                  reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, sizeof mac,
                  &macLength) == nullptr) {
        platform::log::Error("[ObjectStorage] the request signature cannot be computed");
        return {};
    }
    // Base64 turns each started group of 3 bytes into 4 characters: 20 bytes give 4 * (22 / 3) =
    // 28. EVP_EncodeBlock also writes a closing zero byte, which falls on the string's own
    // terminator.
    std::string encoded(4 * ((macLength + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(macLength));
    // The returned length leaves out the closing zero; a negative result is clamped to 0 so that
    // the cast cannot turn it into a huge size.
    encoded.resize(static_cast<size_t>(std::max(written, 0)));
    return encoded;
}

} // namespace

std::string ObjectStorageDigest::SignRequst(std::string_view method, const platform::http::HttpRequest& request,
                                            RequestHeadType kind, std::string_view bucket, std::string_view key,
                                            const ObjectStorageConfig& config) {
    (void)kind; // the header field is the only kind
    const std::string signature =
        HmacSha1Base64(config.privateKey.Reveal(), StringToSign(method, request, bucket, key));
    return "UCloud " + std::string(config.publicKey.Reveal()) + ":" + signature;
}

std::string ObjectStorageDigest::StringToSign(std::string_view method, const platform::http::HttpRequest& request,
                                              std::string_view bucket, std::string_view key) {
    std::string text;
    text.append(method).append("\n");
    text.append(request.Header("Content-MD5")).append("\n");
    text.append(request.Header("Content-Type")).append("\n");
    // The line feed stays although the date is empty, because each part is recognised by its
    // position in the text.
    text.append("\n"); // the date line
    text.append(CanonicalizedUCloudHeaders(request.headers));
    text.append(CanonicalizedResource(bucket, key));
    return text;
}

std::string ObjectStorageDigest::CanonicalizedResource(std::string_view bucket, std::string_view key) {
    std::string resource = "/";
    resource.append(bucket).append("/").append(key);
    return resource;
}

std::string ObjectStorageDigest::CanonicalizedUCloudHeaders(const std::vector<platform::http::HttpHeader>& headers) {
    constexpr std::string_view kPrefix = "x-ucloud-";
    // The map supplies the ordering by name, while values of one name keep the order of the
    // headers. The values are views into the caller's headers and are used only within this call.
    std::map<std::string, std::vector<std::string_view>> byName;
    for (const auto& header : headers) {
        std::string name = AsciiLower(header.name);
        // compare cuts the range to the name's length, so a name shorter than the prefix simply
        // differs.
        if (name.compare(0, kPrefix.size(), kPrefix) == 0) {
            byName[std::move(name)].push_back(header.value);
        }
    }
    std::string text;
    for (const auto& [name, values] : byName) {
        text.append(name).append(":");
        for (size_t i = 0; i < values.size(); ++i) {
            // Two headers "X-UCloud-A: 1" and "x-ucloud-a: 2" give the single line
            // "x-ucloud-a:1,2".
            text.append(i == 0 ? "" : ",").append(values[i]);
        }
        text.append("\n");
    }
    return text;
}

} // namespace orvel::shell
