/*
 * Turns a list of in-memory assets into a folder on disk with a matching catalog.json, and offers
 * the small file helpers this needs. File names, sizes and hashes all come from the same
 * FixtureAsset values, so the catalog agrees with the files written beside it.
 */
#include "support/AssetFixture.h"

#include "platform/core/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvel::test {

std::string CatalogJson(const std::vector<FixtureAsset>& assets) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FixtureAsset& asset : assets) {
        nlohmann::ordered_json entry;
        entry["address"] = asset.address;
        entry["file"] = asset.File();
        // An empty type leaves the key out of the entry altogether.
        if (!asset.type.empty()) {
            entry["type"] = asset.type;
        }
        entry["labels"] = asset.labels;
        entry["size"] = asset.bytes.size();
        entry["sha256"] = platform::Sha256Hex(asset.bytes);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json catalog;
    catalog["version"] = 1;
    catalog["assets"] = std::move(list);
    return catalog.dump(2);
}

void WriteAssetFolder(const std::filesystem::path& folder, const std::vector<FixtureAsset>& assets) {
    for (const FixtureAsset& asset : assets) {
        WriteFile(folder / asset.File(), asset.bytes);
    }
    WriteFile(folder / "catalog.json", CatalogJson(assets));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as an empty string, just like an empty one.
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Addresses may contain folders: a/b is written to a/b.bin below the folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<std::string> ListFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads do not throw; an error just ends the listing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace orvel::test
