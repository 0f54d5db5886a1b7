/*
 * Turns catalog text into a sorted, checked list of entries in two passes. First, CatalogReader
 * takes the JSON parser's events and fills raw entries, noting wrong kinds of value instead of
 * stopping at them. Then ParseCatalog hands each raw entry to ReadEntry, which yields a finished
 * entry or the reason for dropping it. Problems with the root, the version or the list end the
 * parse without a catalog, while a bad entry costs only itself. PathProblem, IsSha256Hex and
 * Printable supply the rules for paths, hashes and log text.
 */
#include "platform/assets/CatalogFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace orvel::platform::assets {
namespace {

using Json = nlohmann::json;

bool IsControl(char c) {
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control
    // character: 0xc3 is -61, below 0x20. The cast keeps UTF-8 text acceptable.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// One entry's fields as the reader met them, before they are checked.
struct RawEntry {
    // Absent and present with the wrong kind are kept apart, because ReadEntry lets an optional
    // field be missing but not be of another kind.
    struct Text {
        bool present = false;
        bool isText = false;
        std::string value;
    };
    bool object = true;
    Text address, file, type, sha256;
    bool hasSize = false;
    bool sizeIsWhole = false; // a non-negative whole number
    uint64_t size = 0;
    bool hasLabels = false;
    bool labelsAreList = false;
    bool labelNotText = false;
    std::vector<std::string> labels;
};

// Reads the catalog as JSON events into raw entries: no document is built for its thousands of fields.
// Depths: 1 the root's fields, 2 the assets list's items, 3 an entry's fields, 4 its labels.
class CatalogReader final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(Kind::Other); }
    bool boolean(bool) override { return Value(Kind::Other); }
    bool number_integer(number_integer_t value) override {
        m_number = value;
        return Value(Kind::Integer);
    }
    bool number_unsigned(number_unsigned_t value) override {
        m_whole = value;
        // A value above the signed range wraps to a negative one, so it cannot be taken for the
        // version; m_whole keeps the full value for sizes.
        m_number = static_cast<int64_t>(value);
        return Value(Kind::Whole);
    }
    bool number_float(number_float_t, const string_t&) override { return Value(Kind::Other); }
    bool binary(binary_t&) override { return Value(Kind::Other); }
    bool string(string_t& text) override {
        // Points at the string the parser passed in, so Value must use it before this call
        // returns.
        m_text = &text;
        return Value(Kind::Text);
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override {
        --m_depth;
        // The depth is lowered first: closing an entry comes back to 2, while an object nested in
        // an entry comes back to 3 or deeper and does not end it.
        if (m_depth == 2 && m_inEntry) {
            entries.push_back(std::move(m_entry));
            m_inEntry = false;
        }
        return true;
    }
    bool end_array() override {
        --m_depth;
        if (m_depth == 1 && m_rootField == RootField::Assets) {
            m_inAssets = false;
        }
        return true;
    }
    bool key(string_t& text) override {
        // Keys at other depths are ignored, so an "address" inside an object nested in an entry
        // cannot replace the entry's own.
        if (m_depth == 1) {
            m_rootField = text == "version" ? RootField::Version : text == "assets" ? RootField::Assets : RootField::Other;
        } else if (m_depth == 3 && m_inEntry) {
            m_field = text == "address"  ? &m_entry.address
                      : text == "file"   ? &m_entry.file
                      : text == "type"   ? &m_entry.type
                      : text == "sha256" ? &m_entry.sha256
                                         : nullptr;
            m_entryField = m_field != nullptr ? EntryField::Text
                           : text == "size"   ? EntryField::Size
                           : text == "labels" ? EntryField::Labels
                                              : EntryField::Other;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
        rootIsObject = false;
        return false;
    }

    bool rootIsObject = false;
    bool versionMatches = false;
    bool assetsAreList = false;
    std::vector<RawEntry> entries;

private:
    enum class Kind { Text, Whole, Integer, Other, Container };
    enum class RootField { Other, Version, Assets };
    enum class EntryField { Other, Text, Size, Labels };

    bool Open(bool object) {
        if (m_depth == 0) {
            rootIsObject = object;
        } else if (m_depth == 1 && m_rootField == RootField::Assets) {
            // The last "assets" counts.
            assetsAreList = !object;
            m_inAssets = !object;
            entries.clear();
        } else if (m_depth == 2 && m_inAssets && object) {
            m_entry = RawEntry{};
            m_inEntry = true;
        } else if (m_depth == 3 && m_inEntry && m_entryField == EntryField::Labels && !object) {
            // A repeated "labels" starts afresh, so the last one counts and an earlier bad label
            // is forgotten.
            m_entry.hasLabels = true;
            m_entry.labelsAreList = true;
            m_entry.labelNotText = false;
            m_entry.labels.clear();
        } else {
            // An object or list where a plain value belongs is recorded as a value of the wrong
            // kind: "size": [] leaves sizeIsWhole false. Its contents then match no branch and are
            // skipped.
            Value(Kind::Container);
        }
        ++m_depth;
        return true;
    }

    bool Value(Kind kind) {
        if (m_depth == 1 && m_rootField == RootField::Version) {
            // The number must be written whole: 1 matches, while 1.0 arrives as a float and "1" as
            // a text, and neither does.
            versionMatches = (kind == Kind::Whole || kind == Kind::Integer) && m_number == CatalogFile::kVersion;
        } else if (m_depth == 1 && m_rootField == RootField::Assets) {
            assetsAreList = false;
            entries.clear();
        } else if (m_depth == 2 && m_inAssets) {
            RawEntry notObject;
            notObject.object = false;
            entries.push_back(std::move(notObject));
        } else if (m_depth == 3 && m_inEntry) {
            EntryValue(kind);
        } else if (m_depth == 4 && m_inEntry && m_entryField == EntryField::Labels && m_entry.labelsAreList) {
            if (kind == Kind::Text) {
                m_entry.labels.push_back(std::move(*m_text));
            } else {
                m_entry.labelNotText = true;
            }
        }
        return true;
    }

    // Later values overwrite earlier ones, so with a repeated key the last counts, even when it is
    // of the wrong kind.
    void EntryValue(Kind kind) {
        switch (m_entryField) {
        case EntryField::Text:
            m_field->present = true;
            m_field->isText = kind == Kind::Text;
            m_field->value = kind == Kind::Text ? std::move(*m_text) : std::string();
            break;
        case EntryField::Size:
            m_entry.hasSize = true;
            m_entry.sizeIsWhole = kind == Kind::Whole;
            m_entry.size = kind == Kind::Whole ? m_whole : 0;
            break;
        case EntryField::Labels:
            m_entry.hasLabels = true;
            m_entry.labelsAreList = false;
            m_entry.labels.clear();
            break;
        case EntryField::Other:
            break;
        }
    }

    int m_depth = 0;
    RootField m_rootField = RootField::Other;
    bool m_inAssets = false;
    bool m_inEntry = false; // an object item of the assets list
    RawEntry m_entry;
    EntryField m_entryField = EntryField::Other;
    RawEntry::Text* m_field = nullptr;
    string_t* m_text = nullptr;
    int64_t m_number = 0;
    uint64_t m_whole = 0;
};

// Checks one entry; on a problem fills `why` and returns nullopt.
std::optional<CatalogEntry> ReadEntry(RawEntry& raw, std::string& why) {
    if (!raw.object) {
        why = "is not an object";
        return std::nullopt;
    }
    CatalogEntry entry;
    // Moves a text out of the raw entry, or returns false with `why` set. A missing "type" is fine
    // and leaves `out` empty, but "type": null is present without being a text and drops the
    // entry.
    auto text = [&](const char* key, RawEntry::Text& field, std::string& out, bool required) {
        if (!field.present) {
            if (required) {
                why = fmt::format("has no \"{}\"", key);
            }
            return !required;
        }
        if (!field.isText) {
            why = fmt::format("has a \"{}\" that is not a text", key);
            return false;
        }
        out = std::move(field.value);
        return true;
    };
    if (!text("address", raw.address, entry.address, true) || !text("file", raw.file, entry.file, true) ||
        !text("type", raw.type, entry.type, false) || !text("sha256", raw.sha256, entry.sha256, true)) {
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
    if (!raw.hasSize || !raw.sizeIsWhole) {
        why = "has no \"size\" that is a whole number of bytes";
        return std::nullopt;
    }
    entry.size = raw.size;
    if (raw.hasLabels) {
        if (!raw.labelsAreList) {
            why = "has \"labels\" that are not a list";
            return std::nullopt;
        }
        if (raw.labelNotText) {
            why = "has a label that is not a text";
            return std::nullopt;
        }
        entry.labels = std::move(raw.labels);
    }
    return entry;
}

} // namespace

bool CatalogEntry::HasLabel(std::string_view label) const {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

const CatalogEntry* CatalogFile::Find(std::string_view address) const {
    // Lands on the first address not below the key, so an absent one gives a neighbour: looking
    // for "b" among "a" and "c" stops at "c", and the comparison turns it into null. The pointer
    // is good only while `assets` is unchanged.
    auto it = std::lower_bound(assets.begin(), assets.end(), address,
                               [](const CatalogEntry& entry, std::string_view key) { return entry.address < key; });
    return it != assets.end() && it->address == address ? &*it : nullptr;
}

CatalogParseResult ParseCatalog(std::string_view json, std::string_view origin) {
    CatalogParseResult result;
    CatalogReader reader;
    if (!Json::sax_parse(json, &reader) || !reader.rootIsObject) {
        result.errors.push_back(fmt::format("{}: not a JSON object", Printable(origin)));
        return result;
    }
    if (!reader.versionMatches) {
        result.errors.push_back(
            fmt::format("{}: not a catalog of version {} (\"version\")", Printable(origin), CatalogFile::kVersion));
        return result;
    }
    if (!reader.assetsAreList) {
        result.errors.push_back(fmt::format("{}: \"assets\" is not a list", Printable(origin)));
        return result;
    }

    CatalogFile catalog;
    catalog.assets.reserve(reader.entries.size());
    std::unordered_set<std::string> seen;
    size_t index = 0;
    // The name is copied before ReadEntry runs, because that moves the address out. An item
    // without a text address goes by its zero-based position, dropped items included: the third
    // one is "#2".
    for (RawEntry& raw : reader.entries) {
        // Named by its address when it has one as a text.
        std::string name = raw.address.isText ? raw.address.value : fmt::format("#{}", index);
        std::string why;
        std::optional<CatalogEntry> entry = ReadEntry(raw, why);
        // Only entries that passed ReadEntry are remembered: the first good one wins, and one
        // dropped for a bad field does not block a later entry with the same address.
        if (entry && !seen.insert(entry->address).second) {
            why = "repeats an address listed before";
            entry.reset();
        }
        if (!entry) {
            result.errors.push_back(
                fmt::format("{}: asset \"{}\" {}; dropped", Printable(origin), Printable(name), why));
        } else {
            catalog.assets.push_back(std::move(*entry));
        }
        ++index;
    }
    // Find's binary search relies on this order, and both compare addresses with the same <.
    std::stable_sort(catalog.assets.begin(), catalog.assets.end(),
                     [](const CatalogEntry& a, const CatalogEntry& b) { return a.address < b.address; });
    result.catalog = std::move(catalog);
    return result;
}

// Returns the first problem found, as a view of a literal that never expires. The empty test has
// to come before front(), which needs a character.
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
    // The <= lets a trailing slash be seen: "a/" has size 2, start becomes 2 after "a", and the
    // empty last part is refused. Plain "a" moves start to 2, past size 1, and ends the loop.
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
            // A newline becomes the four characters \x0a, so the output can be longer than the
            // input; bytes from 0x80 up go through unchanged.
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace orvel::platform::assets
