#pragma once
// catalog.json: the index of an asset folder, as tools/content_builder writes it.
//
//   {
//     "version": 1,
//     "assets": [
//       { "address": "Configs/PBItems", "file": "Configs/PBItems.pb", "type": "Orvel.Match3.Config.PBItems",
//         "labels": ["Preload"], "size": 1234, "sha256": "<64 lowercase hex digits>" },
//       { "address": "UI/UI_Login", "file": "UI/UI_Login.json", "labels": [], "size": 99, "sha256": "..." }
//     ]
//   }
//
// This file is the one place that knows the format; the built-in catalog, the downloaded one and the
// content server's all go through ParseCatalog.
//
// Addresses and file paths are relative, '/'-separated paths that cannot leave their folder: no backslash,
// no leading '/', no empty, "." or ".." part, no control character. An entry that breaks a rule (or lacks a
// field, or repeats an address) is dropped with one error line naming it; a text that is not a catalog at
// all gives no catalog.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::assets {

struct CatalogEntry {
    std::string address; // "Configs/PBItems"
    std::string file;    // relative to the asset folder
    std::string type{};  // full message name for converted tables, else empty
    std::vector<std::string> labels;
    uint64_t size = 0;  // bytes of the file
    std::string sha256; // of the file's bytes, 64 lowercase hex digits

    bool HasLabel(std::string_view label) const;
    bool operator==(const CatalogEntry&) const = default;
};

struct CatalogFile {
    static constexpr int kVersion = 1;

    int version = kVersion;
    std::vector<CatalogEntry> assets; // sorted by address, addresses unique

    // Binary search by address; null when absent.
    const CatalogEntry* Find(std::string_view address) const;
    bool operator==(const CatalogFile&) const = default;
};

struct CatalogParseResult {
    std::optional<CatalogFile> catalog; // nullopt: not a readable catalog (see errors)
    std::vector<std::string> errors;    // one line per dropped entry or fatal problem
};

// `origin` names the source in the error lines (a path or an address).
CatalogParseResult ParseCatalog(std::string_view json, std::string_view origin);

// Why `path` may not name an asset or a file in an asset folder ("holds a backslash", "is absolute", ...);
// empty when it may.
std::string_view PathProblem(std::string_view path);

bool IsSha256Hex(std::string_view text);

// The text with its control characters written as \xNN, so that an address from outside cannot break or
// forge a log line.
std::string Printable(std::string_view text);

} // namespace orvel::platform::assets
