#pragma once
// Small asset folders written straight into a temporary folder: files plus a catalog.json in the format the
// content builder writes, with sizes and hashes computed from the bytes.

#include <filesystem>
#include <string>
#include <vector>

namespace orvel::test {

struct FixtureAsset {
    std::string address;
    std::string bytes;
    std::vector<std::string> labels = {};
    std::string file = {}; // empty: the address with ".bin"
    std::string type = {};

    std::string File() const { return file.empty() ? address + ".bin" : file; }
};

// catalog.json listing `assets`.
std::string CatalogJson(const std::vector<FixtureAsset>& assets);
// Writes every asset's file and the catalog into `folder`.
void WriteAssetFolder(const std::filesystem::path& folder, const std::vector<FixtureAsset>& assets);
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// Names of the files directly in `folder` (none when it does not exist), sorted.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

} // namespace orvel::test
