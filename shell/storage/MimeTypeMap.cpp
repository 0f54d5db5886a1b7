/*
 * Finds the media type for a file extension in a fixed table that is sorted at compile time and
 * never changes at run time. An extension is first brought to the table's spelling, lower case
 * with a leading dot, and then looked up by binary search; when there is no exact match the
 * default type is returned. The look-up keeps no state between calls.
 */
#include "shell/storage/MimeTypeMap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orvel::shell {
namespace {

// Sorted by extension (lower case, with the dot) for the binary search below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 96> kTypes = {{
    {".3gp", "video/3gpp"},
    {".7z", "application/x-7z-compressed"},
    {".aac", "audio/aac"},
    {".ai", "application/postscript"},
    {".aif", "audio/x-aiff"},
    {".aiff", "audio/x-aiff"},
    {".apk", "application/vnd.android.package-archive"},
    {".asf", "video/x-ms-asf"},
    {".atlas", "text/plain"},
    {".avi", "video/x-msvideo"},
    {".avif", "image/avif"},
    {".bin", "application/octet-stream"},
    {".bmp", "image/bmp"},
    {".bz2", "application/x-bzip2"},
    {".css", "text/css"},
    {".csv", "text/csv"},
    {".dll", "application/x-msdownload"},
    {".doc", "application/msword"},
    {".docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {".dtd", "application/xml-dtd"},
    {".eot", "application/vnd.ms-fontobject"},
    {".eps", "application/postscript"},
    {".epub", "application/epub+zip"},
    {".exe", "application/octet-stream"},
    {".flac", "audio/flac"},
    {".flv", "video/x-flv"},
    {".gif", "image/gif"},
    {".gz", "application/x-gzip"},
    {".heic", "image/heic"},
    {".htm", "text/html"},
    {".html", "text/html"},
    {".ico", "image/x-icon"},
    {".ics", "text/calendar"},
    {".jar", "application/java-archive"},
    {".jpe", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".js", "application/javascript"},
    {".json", "application/json"},
    {".m3u", "audio/x-mpegurl"},
    {".m3u8", "application/vnd.apple.mpegurl"},
    {".m4a", "audio/mp4"},
    {".m4v", "video/x-m4v"},
    {".md", "text/markdown"},
    {".mid", "audio/midi"},
    {".midi", "audio/midi"},
    {".mkv", "video/x-matroska"},
    {".mov", "video/quicktime"},
    {".mp2", "audio/mpeg"},
    {".mp3", "audio/mpeg"},
    {".mp4", "video/mp4"},
    {".mpeg", "video/mpeg"},
    {".mpg", "video/mpeg"},
    {".oga", "audio/ogg"},
    {".ogg", "audio/ogg"},
    {".ogv", "video/ogg"},
    {".otf", "font/otf"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".ppt", "application/vnd.ms-powerpoint"},
    {".pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {".ps", "application/postscript"},
    {".psd", "image/vnd.adobe.photoshop"},
    {".qt", "video/quicktime"},
    {".rar", "application/x-rar-compressed"},
    {".rtf", "application/rtf"},
    {".svg", "image/svg+xml"},
    {".swf", "application/x-shockwave-flash"},
    {".tar", "application/x-tar"},
    {".tga", "image/x-tga"},
    {".tgz", "application/x-compressed"},
    {".tif", "image/tiff"},
    {".tiff", "image/tiff"},
    {".ts", "video/mp2t"},
    {".tsv", "text/tab-separated-values"},
    {".ttf", "font/ttf"},
    {".txt", "text/plain"},
    {".wasm", "application/wasm"},
    {".wav", "audio/wav"},
    {".weba", "audio/webm"},
    {".webm", "video/webm"},
    {".webp", "image/webp"},
    {".wma", "audio/x-ms-wma"},
    {".wmv", "video/x-ms-wmv"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".xhtml", "application/xhtml+xml"},
    {".xls", "application/vnd.ms-excel"},
    {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {".xml", "text/xml"},
    {".yaml", "application/x-yaml"},
    {".yml", "application/x-yaml"},
    {".z", "application/x-compress"},
    {".zip", "application/x-zip-compressed"},
    {".zst", "application/zstd"},
    {".zstd", "application/zstd"},
}};
// The check also guards the array's declared size. With one row too few, the last element would be
// an empty pair, which sorts before ".zstd" and stops the build; one row too many does not compile
// either. A new row therefore needs its sorted place and a larger size. Digits sort before
// letters, and a prefix before the longer name, as with ".m3u" and ".m3u8".
static_assert(std::is_sorted(kTypes.begin(), kTypes.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }),
              "the look-up is a binary search");

} // namespace

// Expects a bare extension, not a file name: "photo.png" becomes ".photo.png", matches no row and
// gets the default type.
std::string MimeTypeMap::GetMimeType(std::string_view extension) {
    std::string key;
    key.reserve(extension.size() + 1);
    // The empty test must come first, since front() on an empty view is undefined. Empty input
    // becomes "." and ends at the default type.
    if (extension.empty() || extension.front() != '.') {
        key.push_back('.');
    }
    for (char c : extension) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 have where char is signed.
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Gives the first row not less than the key, which need not be equal to it: for ".mp5" it
    // stops at ".mpeg".
    const auto it = std::lower_bound(kTypes.begin(), kTypes.end(), key,
                                     [](const auto& entry, const std::string& k) { return entry.first < k; });
    // The end test guards the dereference: a key that sorts after ".zstd" has no row to compare
    // with.
    if (it != kTypes.end() && it->first == key) {
        return std::string(it->second);
    }
    return std::string(kDefaultType);
}

} // namespace orvel::shell
