/*
 * Turns object-storage keys and files into the parts of an HTTP request: URL, headers, body and
 * MD5 digests. SetHeaders fills in the request before it asks ObjectStorageDigest for the
 * signature, so later changes to the signed parts would not be covered by it. Both file digests
 * run through DigestFile, and files and streams are moved in blocks of bufferLen bytes. No state
 * is kept between calls; failures to read a file are logged and come back as an empty optional or
 * false.
 */
#include "shell/storage/ObjectStorageUtils.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "shell/common/Md5Digest.h"
#include "shell/storage/MimeTypeMap.h"
#include "shell/storage/ObjectStorageDigest.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <system_error>

namespace orvel::shell {
namespace {

namespace http = platform::http;

// The methods the HTTP client can send, by the name the signature uses.
std::optional<http::HttpMethod> ClientMethod(std::string_view method) {
    // The comparison is exact, so "get" or "DELETE" gives nothing and SetHeaders then returns
    // false.
    if (method == "GET") {
        return http::HttpMethod::Get;
    }
    if (method == "POST") {
        return http::HttpMethod::Post;
    }
    if (method == "PUT") {
        return http::HttpMethod::Put;
    }
    return std::nullopt;
}

// Digest of the file from `offset`, `size` bytes at most (0: the rest); nothing, logged, on failure.
std::optional<std::string> DigestFile(const std::filesystem::path& path, int64_t offset, int64_t size, bool upper) {
    if (offset < 0 || size < 0) {
        platform::log::Error("{}offset {} and size {} cannot be negative", Md5Digest::kFailure, offset, size);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        platform::log::Error("{}{}: {}", Md5Digest::kFailure, path.string(), std::strerror(errno));
        return std::nullopt;
    }
    Md5Digest md5;
    file.seekg(offset, std::ios::beg);
    if (file) {
        std::array<char, ObjectStorageUtils::bufferLen> buffer;
        // -1 stands for "until the end": it is not counted down, so the loop then stops at the
        // first empty read. A size of 40000 reads 32768 bytes, then 7232, and leaves at 0.
        int64_t left = size == 0 ? -1 : size;
        while (left != 0) {
            const auto want = static_cast<std::streamsize>(
                left < 0 ? buffer.size() : std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
            file.read(buffer.data(), want);
            const std::streamsize got = file.gcount();
            if (got <= 0) {
                break;
            }
            md5.Update(buffer.data(), static_cast<size_t>(got));
            if (left > 0) {
                left -= got;
            }
        }
        // Reaching the end sets eofbit and failbit, which is normal here; badbit alone marks a
        // real read error, whose partial digest must not be returned.
        if (file.bad()) {
            platform::log::Error("{}{}: read failed", Md5Digest::kFailure, path.string());
            return std::nullopt;
        }
    }
    auto digest = md5.Final(upper);
    if (!digest) {
        platform::log::Error("{}the digest library failed", Md5Digest::kFailure);
    }
    return digest;
}

// Form encoding: letters, digits and -_.!*() stay, a blank becomes "+", every other byte "%xx".
std::string FormEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::strchr("-_.!*()", c) != nullptr;
        // strchr also finds the terminating zero of its list, so a zero byte counts as kept and
        // has to be excluded here; it becomes "%00".
        if (c != 0 && kept) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // The high half of the byte comes first: "/" is 0x2f and gives "%2f". The unsigned
            // loop variable keeps bytes from 0x80 up inside the digit table.
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 0x0f]);
        }
    }
    return out;
}

} // namespace

std::string ObjectStorageUtils::GetURL(std::string_view bucket, std::string_view key, std::string_view proxySuffix) {
    // "a b+c" leaves FormEncode as "a+b%2bc" and ends as "a%20b%2bc".
    std::string encoded = FormEncode(key);
    // Only blanks became "+" (a "+" of the key itself is "%2b" by now).
    for (size_t at = encoded.find('+'); at != std::string::npos; at = encoded.find('+', at)) {
        encoded.replace(at, 1, "%20");
    }
    std::string url = "http://";
    url.append(bucket).append(proxySuffix);
    if (!encoded.empty()) {
        url.append("/").append(encoded);
    }
    return url;
}

bool ObjectStorageUtils::SetHeaders(http::HttpRequest& request, const std::filesystem::path& filePath,
                                    std::string_view bucket, std::string_view key, std::string_view method,
                                    const ObjectStorageConfig& config) {
    request.SetHeader("User-Agent", ObjectStorageConfig::GetUserAgent());
    if (!filePath.empty()) {
        request.SetHeader("Content-Type", GetMimeType(filePath));
    }
    const std::optional<http::HttpMethod> sendable = ClientMethod(method);
    // For a method that cannot be sent, request.method keeps its earlier value, while the
    // signature below still uses the name passed in.
    if (sendable) {
        request.method = *sendable;
    }
    request.SetHeader("Authorization", ObjectStorageDigest::SignRequst(
                                           method, request, RequestHeadType::HEAD_FIELD_CHECK, bucket, key, config));
    return sendable.has_value();
}

bool ObjectStorageUtils::CopyFile(http::HttpRequest& request, const std::filesystem::path& filePath) {
    std::optional<std::string> bytes = platform::ReadWholeFile(filePath);
    // On failure the request keeps the body it had.
    if (!bytes) {
        platform::log::Error("[ObjectStorage] cannot read {}", filePath.string());
        return false;
    }
    request.body = std::move(*bytes);
    return true;
}

std::string ObjectStorageUtils::GetMimeType(const std::filesystem::path& filePath) {
    return MimeTypeMap::GetMimeType(filePath.extension().string());
}

int64_t ObjectStorageUtils::CopyNBit(std::ostream& destination, std::istream& source, int64_t count) {
    const std::streampos start = source.tellg();
    std::array<char, bufferLen> buffer;
    int64_t copied = 0;
    while (copied < count) {
        // The last chunk is cut to what remains: a count of 70000 is read as 32768, 32768 and 4464
        // bytes. A count of zero or less skips the loop and returns 0.
        const auto want = static_cast<std::streamsize>(std::min<int64_t>(count - copied, bufferLen));
        source.read(buffer.data(), want);
        const std::streamsize got = source.gcount();
        if (got <= 0) {
            break;
        }
        destination.write(buffer.data(), got);
        copied += got;
    }
    // A read that met the end leaves failbit set, and seekg does nothing on a failed stream, so
    // the flags are cleared before the position is restored.
    source.clear();
    source.seekg(start);
    return copied;
}

void ObjectStorageUtils::Copy(std::ostream& destination, std::istream& source) {
    const std::streampos start = source.tellg();
    std::array<char, bufferLen> buffer;
    // The last, shorter block makes read report failure although bytes arrived; gcount lets that
    // block through. The read after it extracts nothing and ends the loop.
    while (source.read(buffer.data(), buffer.size()) || source.gcount() > 0) {
        destination.write(buffer.data(), source.gcount());
    }
    source.clear();
    source.seekg(start);
}

std::string ObjectStorageUtils::GetMD5(std::string_view bytes) {
    return Md5Digest::Of(bytes);
}

std::optional<std::string> ObjectStorageUtils::GetMD5HashFromFile(const std::filesystem::path& filePath) {
    // Offset 0 and size 0 cover the whole file, in lower case unlike the slice form below.
    return DigestFile(filePath, 0, 0, false);
}

std::optional<std::string> ObjectStorageUtils::GetMD5(const std::filesystem::path& filePath, int64_t offset,
                                                      int64_t size) {
    return DigestFile(filePath, offset, size, true);
}

std::optional<int64_t> ObjectStorageUtils::GetContengLength(const std::filesystem::path& filePath) {
    std::error_code error;
    // The overload with an error code reports a missing file without throwing; its return value
    // means nothing until the error has been checked.
    const auto size = std::filesystem::file_size(filePath, error);
    if (error) {
        platform::log::Error("[ObjectStorage] no length of {}: {}", filePath.string(), error.message());
        return std::nullopt;
    }
    return static_cast<int64_t>(size);
}

} // namespace orvel::shell
