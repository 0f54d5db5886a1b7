#pragma once
// Helpers of the object-storage client, and the MD5 digests the rest of the game uses.
//
// MD5: GetMD5 of bytes is the digest callers use (the avatar picture cache keys its files with the digest of
// an avatar's appearance data). The file forms read in chunks, so large files cost no memory; they give
// nothing, after the error line "GetMD5HashFromFile() fail,error:<reason>", when the file cannot be read.
//
//   ObjectStorageUtils::GetMD5("abc")                      -> "900150983cd24fb0d6963f7d28e17f72"
//   ObjectStorageUtils::GetMD5HashFromFile(path)           -> the same digest of a file, lower case
//   ObjectStorageUtils::GetMD5(path, offset, size)         -> a slice of a file, UPPER case
//
// Requests: GetURL builds a bucket's address, SetHeaders signs a request (ObjectStorageDigest).

#include "platform/http/HttpRequest.h"
#include "shell/storage/ObjectStorageConfig.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class ObjectStorageUtils {
public:
    // Bytes per chunk when copying streams and digesting files.
    static constexpr size_t bufferLen = 32768;

    // --- requests ---
    // "http://" + bucket + suffix + "/" + the form-encoded key ("a b.png" -> "a%20b.png", "/" -> "%2f");
    // no "/" at all for an empty key.
    static std::string GetURL(std::string_view bucket, std::string_view key, std::string_view proxySuffix);
    // Sets the user agent, the content type (when `filePath` is given, by its extension), the method and the
    // Authorization signature, which is computed last, over the method and content type set here. False when
    // the HTTP client cannot send `method` (the request is still signed).
    static bool SetHeaders(platform::http::HttpRequest& request, const std::filesystem::path& filePath,
                           std::string_view bucket, std::string_view key, std::string_view method,
                           const ObjectStorageConfig& config);
    // The whole file as the request body; false (logged) when it cannot be read.
    static bool CopyFile(platform::http::HttpRequest& request, const std::filesystem::path& filePath);
    // The media type of the path's extension.
    static std::string GetMimeType(const std::filesystem::path& filePath);

    // --- streams ---
    // Copies up to `count` bytes in chunks of bufferLen, stopping early when the source ends; returns the
    // bytes copied. The source is put back where it was.
    static int64_t CopyNBit(std::ostream& destination, std::istream& source, int64_t count);
    // Copies the rest of the source, then puts it back where it was.
    static void Copy(std::ostream& destination, std::istream& source);

    // --- digests ---
    static std::string GetMD5(std::string_view bytes);
    static std::optional<std::string> GetMD5HashFromFile(const std::filesystem::path& filePath);
    // The file from `offset`: its next `size` bytes (fewer when it ends first), or all the rest when `size`
    // is 0. An offset past the end digests no bytes.
    static std::optional<std::string> GetMD5(const std::filesystem::path& filePath, int64_t offset, int64_t size);
    static std::optional<int64_t> GetContengLength(const std::filesystem::path& filePath);
};

} // namespace orvel::shell
