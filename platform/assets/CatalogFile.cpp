#include "platform/assets/CatalogFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace orvel::platform::assets {
namespace {

using Json = nlohmann::json;

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Reads one entry; on a problem fills `why` and returns nullopt.
std::optional<CatalogEntry> ReadEntry(const Json& json, std::string& why) {
    if (!json.is_object()) {
        why = "is not an object";
        return std::nullopt;
    }
    CatalogEntry entry;
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = json.find(key);
        if (it == json.end()) {
            if (required) {
                why = fmt::format("has no \"{}\"", key);
            }
            return !required;
        }
        if (!it->is_string()) {
            why = fmt::format("has a \"{}\" that is not a text", key);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (!text("address", entry.address, true) || !text("file", entry.file, true) || !text("type", entry.type, false) ||
        !text("sha256", entry.sha256, true)) {
        return std::nullopt;
    }
    if (std::string_view problem = PathProblem(entry.address); !problem.empty()) {
        why = fmt::format("has an address that {}", problem);
        return std::nullopt;
    }
    if (std::string_view problem = PathProblem(entry.file); !problem.empty()) {
        why = fmt::format("has a file path that {}", problem);
        return std::nullopt;
    }
    if (!IsSha256Hex(entry.sha256)) {
        why = "has a \"sha256\" that is not 64 lowercase hex digits";
        return std::nullopt;
    }
    auto size = json.find("size");
    // The parser stores every non-negative whole number as unsigned.
    if (size == json.end() || !size->is_number_unsigned()) {
        why = "has no \"size\" that is a whole number of bytes";
        return std::nullopt;
    }
    entry.size = size->get<uint64_t>();
    if (auto labels = json.find("labels"); labels != json.end()) {
        if (!labels->is_array()) {
            why = "has \"labels\" that are not a list";
            return std::nullopt;
        }
        for (const Json& label : *labels) {
            if (!label.is_string()) {
                why = "has a label that is not a text";
                return std::nullopt;
            }
            entry.labels.push_back(label.get<std::string>());
        }
    }
    return entry;
}

} // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

const CatalogEntry* CatalogFile::Find(std::string_view address) const {
    auto it = std::lower_bound(assets.begin(), assets.end(), address,
                               [](const CatalogEntry& entry, std::string_view key) { return entry.address < key; });
    return it != assets.end() && it->address == address ? &*it : nullptr;
}

CatalogParseResult ParseCatalog(std::string_view json, std::string_view origin) {
    CatalogParseResult result;
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.errors.push_back(fmt::format("{}: not a JSON object", Printable(origin)));
        return result;
    }
    auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != CatalogFile::kVersion) {
        result.errors.push_back(
            fmt::format("{}: not a catalog of version {} (\"version\")", Printable(origin), CatalogFile::kVersion));
        return result;
    }
    auto assets = root.find("assets");
    if (assets == root.end() || !assets->is_array()) {
        result.errors.push_back(fmt::format("{}: \"assets\" is not a list", Printable(origin)));
        return result;
    }

    CatalogFile catalog;
    std::unordered_set<std::string> seen;
    size_t index = 0;
    for (const Json& item : *assets) {
        std::string why;
        std::optional<CatalogEntry> entry = ReadEntry(item, why);
        if (entry && !seen.insert(entry->address).second) {
            why = "repeats an address listed before";
            entry.reset();
        }
        if (!entry) {
            std::string name = item.is_object() && item.contains("address") && item["address"].is_string()
                                   ? item["address"].get<std::string>()
                                   : fmt::format("#{}", index);
            result.errors.push_back(
                fmt::format("{}: asset \"{}\" {}; dropped", Printable(origin), Printable(name), why));
        } else {
            catalog.assets.push_back(std::move(*entry));
        }
        ++index;
    }
    std::stable_sort(catalog.assets.begin(), catalog.assets.end(),
                     [](const CatalogEntry& a, const CatalogEntry& b) { return a.address < b.address; });
    result.catalog = std::move(catalog);
    return result;
}

std::string_view PathProblem(std::string_view path) {
    if (path.empty()) {
        return "is empty";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "holds a backslash";
    }
    if (path.front() == '/') {
        return "is absolute";
    }
    if (std::any_of(path.begin(), path.end(), IsControl)) {
        return "holds a control character";
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            return "has a \"..\" part";
        }
        if (part.empty() || part == ".") {
            return "has an empty or \".\" part";
        }
        start = end + 1;
    }
    return {};
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsControl(c)) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace orvel::platform::assets
