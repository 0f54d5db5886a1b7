/*
 * Turns a folder of authored content into an output folder: config tables become protobuf
 * binaries, art folders become atlases or pictures, other files are copied, and a catalog and a
 * bundle map list the result. BuildContent runs one ContentBuild, whose steps gather Asset records
 * and error lines in memory and write once the checks have passed. A cache matched by input hashes
 * lets a table or atlas skip conversion; such an asset carries no bytes, just its file's hash and
 * size. Order matters: hashes must be known before the catalog is made, and stale files are found
 * through the old catalog before it is replaced.
 */
#include "tools/content_builder/ContentBuilder.h"

#include "platform/assets/PixelPack.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Sha256.h"
#include "schema/MessageCodec.h"
#include "schema/OrderedMap.h"
#include "tools/content_builder/ArtAtlas.h"
#include "tools/content_builder/ContentManifest.h"
#include "tools/content_builder/SvgRasterizer.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace orvel::tools {
namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;
using Json = nlohmann::ordered_json;

constexpr int CatalogVersion = 1;
// Bump when the conversion itself changes, so that cached outputs are rebuilt.
constexpr int CacheVersion = 1;
// This name and BundleMapName are refused for files at the top of the source folder, since a
// copied asset would land on the file the build itself writes there.
constexpr std::string_view CatalogName = "catalog.json";
// Left out of the assets at the top of the source folder; a file of the same name in a subfolder
// is an ordinary asset.
constexpr std::string_view ManifestName = "manifest.json";
constexpr std::string_view ConfigFolder = "Configs";
constexpr std::string_view ProtobufExtension = ".pb";
// The package's copies of remote files, listed by name and hash in the built-in bundle map; the names must
// match the asset catalog's and the content update's.
constexpr std::string_view BundleFolder = "Bundles";
constexpr std::string_view BundleMapName = "builtInAssetBundleMap.txt";

// Folds text into one line for the error list: a run of line breaks becomes one space, leading
// breaks vanish and trailing spaces are cut. "a\r\nb\n" gives "a b": the \r adds a space, the \n
// after it finds one there already, and the space from the last \n is trimmed.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ')
                line.push_back(' ');
        } else {
            line.push_back(c);
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and what.
std::string JsonError(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    size_t end = what.find("] ");
    return OneLine(end == std::string_view::npos ? what : what.substr(end + 2));
}

// Parses just to learn whether the text is JSON and drops the value; nullopt means it parsed. This
// parse throws, which is what yields a message to show, while the other parses here turn
// exceptions off and get a discarded value instead.
std::optional<std::string> SyntaxError(std::string_view text) {
    try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        (void)parsed;
    } catch (const nlohmann::json::exception& e) {
        return "bad JSON: " + JsonError(e);
    }
    return std::nullopt;
}

// Identifies the schema a message is read with: its file and every file it imports.
class SchemaFingerprints {
public:
    // Walks the message's file and its imports with an explicit stack, then hashes their
    // descriptors together, so a change in an imported file changes the fingerprint too. The
    // result is kept per message type. The returned reference stays good while more types are
    // added, because std::map does not move its nodes.
    const std::string& Of(const pb::Descriptor* descriptor) {
        auto [it, added] = m_byType.try_emplace(descriptor->full_name());
        if (!added)
            return it->second;
        // Keyed by file name, so the hash takes the files in name order, whatever order the
        // imports were walked in.
        std::map<std::string, const pb::FileDescriptor*> files;
        std::vector<const pb::FileDescriptor*> pending{descriptor->file()};
        while (!pending.empty()) {
            const pb::FileDescriptor* file = pending.back();
            pending.pop_back();
            // A file reached twice, as when A imports B and C and both import D, is walked once.
            if (!files.emplace(file->name(), file).second)
                continue;
            for (int i = 0; i < file->dependency_count(); ++i)
                pending.push_back(file->dependency(i));
        }
        std::string all = descriptor->full_name() + '\n' + std::to_string(CacheVersion) + '\n';
        for (const auto& [name, file] : files) {
            pb::FileDescriptorProto proto;
            file->CopyTo(&proto);
            // The same schema must give the same bytes from run to run, or unchanged tables would
            // miss the cache.
            all += name + '\n' + schema::SerializeDeterministic(proto);
        }
        it->second = platform::Sha256Hex(all);
        return it->second;
    }

private:
    std::map<std::string, std::string> m_byType;
};

// One catalog entry in the making. Either bytes is set and WriteAssets fills in sha256 and size,
// or bytes is empty and the code that took the file from the cache has set both.
struct Asset {
    std::string address;
    std::string source; // relative to the source folder
    std::string file;   // relative to the output folder
    std::string type;   // full message name; empty for a copied file
    std::vector<std::string> labels;
    std::optional<std::string> bytes; // nullopt: the output from the cache is already right
    std::string sha256;
    size_t size = 0;
};

// What one conversion was made from and what it gave. For a table, source is the hash of its text,
// schema the fingerprint plus the caller's stepsVersion, and output the hash of the .pb file. For
// an atlas, source hashes the art inputs, schema is ArtStepVersion, and output lists the files
// made.
struct CacheEntry {
    std::string source;
    std::string type;
    std::string schema;
    std::string output;
};

// Entries are keyed by the source's relative path, or by "Art/<Atlas>" for an atlas. An empty path
// or an unreadable file gives an empty map, so tables and atlases are converted afresh.
std::map<std::string, CacheEntry> ReadCache(const fs::path& path) {
    std::map<std::string, CacheEntry> entries;
    if (path.empty())
        return entries;
    std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text)
        return entries;
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || json.value("version", 0) != CacheVersion || !json.contains("entries") ||
        !json["entries"].is_object())
        return entries; // a cache is only a shortcut: anything odd means a full build
    for (const auto& [source, entry] : json["entries"].items()) {
        if (!entry.is_object())
            continue;
        // A missing source hash reads as "", which equals no SHA-256 hex string, so an incomplete
        // entry is simply a miss.
        entries[source] = CacheEntry{entry.value("source", ""), entry.value("type", ""), entry.value("schema", ""),
                                     entry.value("output", "")};
    }
    return entries;
}

// Bump when the art step writes other bytes for the same sources.
constexpr std::string_view ArtStepVersion = "art-1";

// An atlas the cache could not supply. The source pointer leads into BuildArt's map of atlases,
// which outlives the drawing; the entry's output stays empty until the files are drawn.
struct PendingAtlas {
    const AtlasSource* source;
    std::string key;
    CacheEntry entry;
};

// The result slot of one atlas. It has its own error list so that the drawing threads do not share
// one; BuildArt joins the lists afterwards in folder order.
struct DrawnAtlas {
    std::optional<AtlasBuild> build;
    std::vector<std::string> errors;
};

// The style sheet and the atlas folders' sources; a file out of place is an error.
void ReadArtSources(const fs::path& source, const std::vector<std::string>& artFiles, std::vector<std::string>& errors,
                    std::string& styleSheet, std::map<std::string, AtlasSource>& atlases) {
    const auto where = [&](const std::string& relative) { return (source / relative).generic_string(); };
    for (const std::string& relative : artFiles) {
        std::optional<std::string> text = platform::ReadWholeFile(source / relative);
        if (!text) {
            // The remaining files are still read, so one run can list the problems of the whole
            // folder.
            errors.push_back(where(relative) + ": cannot read");
            continue;
        }
        const fs::path path(relative);
        std::vector<std::string> parts;
        for (const fs::path& part : path)
            parts.push_back(part.string());
        // The style sheet's path has two parts, so it must be recognised before the three-part
        // test below, which would refuse it.
        if (relative == kArtStyleSheet) {
            if (std::string problem = ExternalReferenceProblem(*text); !problem.empty())
                errors.push_back(where(relative) + ": " + problem);
            styleSheet = std::move(*text);
            continue;
        }
        // "Art/Icons/Home.svg" splits into Art, Icons and Home.svg and passes as sprite "Home" of
        // atlas "Icons". "Art/Home.svg" has two parts and "Art/Icons/old/Home.svg" four, so both
        // are refused: atlas folders do not nest.
        if (parts.size() != 3 || (path.extension() != ".svg" && parts[2] != kAtlasDataName)) {
            errors.push_back(where(relative) + ": only <Atlas>/<Sprite>.svg, <Atlas>/" + std::string(kAtlasDataName) +
                             " and style.css belong under " + std::string(kArtFolder) + "/");
            continue;
        }
        AtlasSource& atlas = atlases[parts[1]];
        atlas.name = parts[1];
        atlas.location = where((path.parent_path()).generic_string());
        if (parts[2] == kAtlasDataName)
            atlas.atlasData = std::move(*text);
        else
            atlas.sprites[path.stem().string()] = std::move(*text);
    }
}

// The atlas `name` as the cache remembers it, when its inputs are the same and its files still intact: its
// assets and sprite names filed, true.
bool ReuseAtlas(const fs::path& output, const std::string& name, const std::string& key, const CacheEntry& entry,
                const std::map<std::string, CacheEntry>& cache, std::map<std::string, CacheEntry>& newCache,
                std::vector<Asset>& assets, std::map<std::string, std::vector<std::string>>& namesByAtlas) {
    // The cache's "output" lists the atlas's files as "address file sha256" lines.
    const auto cached = cache.find(key);
    if (cached == cache.end() || cached->second.source != entry.source || cached->second.schema != entry.schema) {
        return false;
    }
    // Gathered locally and filed at the end, so an atlas found damaged halfway leaves nothing
    // behind in assets or namesByAtlas before it is drawn again.
    std::vector<Asset> reused;
    std::vector<std::string> names;
    // A folder of pictures has no document: its files are "<folder>/<name>".
    std::string keyFolder = name;
    std::vector<std::string> pictureNames;
    bool hasDocument = false;
    std::istringstream lines(cached->second.output);
    std::string address, file, sha;
    bool intact = true;
    while (intact && lines >> address >> file >> sha) {
        std::optional<std::string> existing = platform::ReadWholeFile(output / file);
        // Hashing the file on disk catches one edited or deleted since the last build. One
        // mismatch gives up the whole atlas, as its document and pages belong together.
        intact = existing && platform::Sha256Hex(*existing) == sha;
        if (!intact)
            break;
        // For pictures, "MakeUp/Lips" gives folder "MakeUp" and name "Lips". An atlas's document
        // and pages pass through the same split, but their names go unused once a document is
        // found.
        if (const size_t slash = address.find('/'); slash != std::string::npos) {
            keyFolder = address.substr(0, slash);
            pictureNames.push_back(address.substr(slash + 1));
        }
        // The cache does not hold an atlas's sprite names, so they are read back from its
        // document; the sprite index and the sprite checks need them just as for a freshly drawn
        // atlas.
        if (address == name + "/" + name) {
            hasDocument = true;
            Json document = Json::parse(*existing, nullptr, false);
            if (document.is_object() && document.contains("sprites") && document["sprites"].is_array())
                for (const Json& sprite : document["sprites"])
                    names.push_back(sprite.value("name", ""));
        }
        // The bytes stay unset: the file is already in place, and WriteAssets passes over such an
        // asset.
        Asset asset;
        asset.address = address;
        asset.source = key;
        asset.file = file;
        asset.sha256 = sha;
        asset.size = existing->size();
        reused.push_back(std::move(asset));
    }
    // An entry that lists no files counts as a miss, or an empty output would pass for an intact
    // atlas.
    if (intact && !reused.empty()) {
        namesByAtlas[hasDocument ? name : keyFolder] = hasDocument ? std::move(names) : std::move(pictureNames);
        for (Asset& asset : reused)
            assets.push_back(std::move(asset));
        newCache[key] = cached->second;
        return true;
    }
    return false;
}

// Atlases are independent: they are drawn on several threads, and their results taken in folder order.
std::vector<DrawnAtlas> DrawAtlases(const std::vector<PendingAtlas>& pending, const std::string& styleSheet,
                                    const ArtOptions& art) {
    // Sized before the threads start, so no slot moves while they write, and a slot is written by
    // the one thread that claimed its index.
    std::vector<DrawnAtlas> results(pending.size());
    // Hands out the indices: fetch_add gives a different one to each call, so a thread done with a
    // small atlas goes straight on to the next.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < pending.size();)
            results[i].build = BuildAtlas(*pending[i].source, styleSheet, results[i].errors, art);
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    // With 3 atlases on 16 cores, min(8, 16) is 8 and min(3, 8) is 3. With nothing pending the
    // result is 0 and the direct call of work below finds no index to take.
    const size_t threads =
        std::min<size_t>(pending.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread takes a share itself: three threads means two
    // workers.
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    // The join also makes the workers' writes visible to this thread before the results are read.
    for (std::thread& worker : workers)
        worker.join();
    return results;
}

// The atlases of the Art folder, plus the sprite index. An atlas whose sources, style sheet and step are as
// the cache remembers, and whose files are still intact, is taken as it is without rasterizing again.
void BuildArt(const fs::path& source, const fs::path& output, const std::vector<std::string>& artFiles,
              const ArtOptions& art, const std::map<std::string, CacheEntry>& cache,
              std::map<std::string, CacheEntry>& newCache, std::vector<Asset>& assets, std::vector<std::string>& errors,
              size_t& rasterized, std::map<std::string, std::vector<std::string>>& namesByAtlas) {
    if (artFiles.empty())
        return;
    std::string styleSheet;
    std::map<std::string, AtlasSource> atlases;
    ReadArtSources(source, artFiles, errors, styleSheet, atlases);
    std::vector<PendingAtlas> pending;
    for (const auto& [name, atlas] : atlases) {
        const std::string key = std::string(kArtFolder) + "/" + name;
        // The text that stands for the atlas's inputs: step, scale, page format, style sheet,
        // atlas.json, and the name and SVG hash of each sprite. Renaming a sprite therefore
        // changes it as much as redrawing one. The map holds sprites in name order, so listing
        // order has no effect.
        std::string inputs = std::string(ArtStepVersion) + " scale " + fmt::format("{}", art.scale) +
                             (art.packedPages ? " packed" : "") + '\n' + platform::Sha256Hex(styleSheet) + '\n' +
                             platform::Sha256Hex(atlas.atlasData.value_or("")) + '\n';
        for (const auto& [sprite, svg] : atlas.sprites)
            inputs += sprite + '=' + platform::Sha256Hex(svg) + '\n';
        CacheEntry entry{platform::Sha256Hex(inputs), "SpriteAtlas", std::string(ArtStepVersion), ""};

        if (ReuseAtlas(output, name, key, entry, cache, newCache, assets, namesByAtlas)) {
            continue;
        }

        pending.push_back({&atlas, key, std::move(entry)});
    }

    std::vector<DrawnAtlas> results = DrawAtlases(pending, styleSheet, art);
    // Counts the atlases handed to the rasterizer, refused ones included, and not those reused.
    rasterized += pending.size();

    for (size_t i = 0; i < pending.size(); ++i) {
        errors.insert(errors.end(), results[i].errors.begin(), results[i].errors.end());
        // The other atlases are still taken, so that their names reach the sprite checks even
        // though the errors will stop the build.
        if (!results[i].build)
            continue;
        AtlasBuild& build = *results[i].build;
        CacheEntry& entry = pending[i].entry;
        namesByAtlas[build.keyFolder] = build.spriteNames;
        for (AtlasFile& file : build.files) {
            Asset asset;
            asset.address = file.address;
            asset.source = pending[i].key;
            asset.file = file.file;
            asset.bytes = std::move(file.bytes);
            // Address, file and hash in the order ReuseAtlas reads them back. The hash is taken
            // from asset.bytes because file.bytes has just been moved from.
            entry.output += asset.address + ' ' + asset.file + ' ' + platform::Sha256Hex(*asset.bytes) + '\n';
            assets.push_back(std::move(asset));
        }
        newCache[pending[i].key] = entry;
    }
    // This list also holds what earlier steps found, so one bad table is enough to skip the index;
    // Run stops before writing in that case anyway.
    if (!errors.empty())
        return;
    std::vector<std::string> ambiguous;
    // The index has no cache entry: it is made again on a run with art, from drawn and reused
    // atlases alike, and WriteAssets leaves the file alone when the text comes out the same.
    Asset index;
    index.address = std::string(kSpriteIndexAddress);
    index.source = std::string(kArtFolder);
    index.file = std::string(kSpriteIndexFile);
    index.bytes = SpriteIndexJson(namesByAtlas, ambiguous);
    assets.push_back(std::move(index));
}

// The width and height a page's header names (PNG or packed pixels); 0 x 0 for anything else.
std::pair<int, int> PageSize(std::string_view png) {
    // Packed pages hold width and height as little-endian 32-bit numbers at offsets 4 and 8: bytes
    // 00 02 00 00 give 2 << 8, which is 512. The cast to unsigned char keeps bytes above 127 from
    // being sign-extended into the upper bits.
    if (platform::assets::IsPackedPixels(png)) {
        const auto little = [&](size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i)
                value |= static_cast<uint32_t>(static_cast<unsigned char>(png[at + i])) << (8 * i);
            return static_cast<int>(value);
        };
        return {little(4), little(8)};
    }
    // A PNG begins with an 8-byte signature, then the length and name of its IHDR chunk, so the
    // big-endian width and height lie at offsets 16 and 20, and 24 bytes are the least that hold
    // both.
    if (png.size() < 24 || png.substr(1, 3) != "PNG")
        return {0, 0};
    const auto big = [&](size_t at) {
        return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3])));
    };
    return {big(16), big(20)};
}

// One line per atlas page: its address, size, decoded bytes and the UI prefabs (screens) that name one of
// its sprites, by key ("Atlas/Sprite") or by its unique bare name.
std::string PageReport(const std::vector<Asset>& assets, const fs::path& output) {
    // The report is made before the assets are written, so fresh ones are read from memory and
    // cached ones from the output folder.
    const auto bytesOf = [&](const Asset& asset) -> std::string {
        if (asset.bytes)
            return *asset.bytes;
        return platform::ReadWholeFile(output / asset.file).value_or("");
    };
    std::map<std::string, const Asset*> byAddress;
    for (const Asset& asset : assets)
        byAddress[asset.address] = &asset;
    // Sprite key and bare name to its page address.
    std::map<std::string, std::string> pageOfKey;
    // A list, since one bare name may occur in several atlases; a name with more than one entry is
    // not resolved to a page.
    std::map<std::string, std::vector<std::string>> pageOfName;
    std::vector<std::string> pages;
    for (const Asset& asset : assets) {
        // An atlas document is known by an address whose two halves are equal, such as
        // "Icons/Icons". Its page "Icons/Icons_page0" fails this test, and so does a picture like
        // "MakeUp/Lips".
        const size_t slash = asset.address.find('/');
        if (slash == std::string::npos || asset.address.substr(slash + 1) != asset.address.substr(0, slash) ||
            !asset.file.starts_with("Atlases/"))
            continue;
        const Json doc = Json::parse(bytesOf(asset), nullptr, false);
        if (!doc.is_object() || !doc.contains("pages") || !doc["pages"].is_array() || !doc.contains("sprites"))
            continue;
        for (const Json& page : doc["pages"])
            pages.push_back(page.get<std::string>());
        for (const Json& sprite : doc["sprites"]) {
            // A page number past the end of the list skips the sprite. A negative one does too, as
            // it turns into a huge size_t.
            const size_t page = sprite.value("page", 0);
            if (page >= doc["pages"].size())
                continue;
            const std::string name = sprite.value("name", "");
            pageOfKey[asset.address.substr(0, slash) + "/" + name] = doc["pages"][page];
            pageOfName[name].push_back(doc["pages"][page]);
        }
    }
    std::map<std::string, std::set<std::string>> screens;
    for (const Asset& asset : assets) {
        if (!asset.address.starts_with("UI/") || !asset.file.ends_with(".json"))
            continue;
        const std::string screen = asset.address.substr(3);
        // Walks the whole prefab with a stack instead of recursion. A string value that equals a
        // sprite key counts as a use whatever field holds it; object keys are not looked at. Text
        // that does not parse gives a discarded value, which adds nothing.
        std::vector<Json> pending{Json::parse(bytesOf(asset), nullptr, false)};
        while (!pending.empty()) {
            Json value = std::move(pending.back());
            pending.pop_back();
            if (value.is_structured()) {
                for (Json& child : value)
                    pending.push_back(std::move(child));
            } else if (value.is_string()) {
                const std::string text = value.get<std::string>();
                // The full key is tried first. A bare name counts when a single atlas sprite has
                // it, the same uniqueness the sprite index asks for.
                if (auto key = pageOfKey.find(text); key != pageOfKey.end())
                    screens[key->second].insert(screen);
                else if (auto name = pageOfName.find(text); name != pageOfName.end() && name->second.size() == 1)
                    screens[name->second[0]].insert(screen);
            }
        }
    }
    std::string report;
    for (const std::string& page : pages) {
        auto asset = byAddress.find(page);
        // A page the document names but the build does not hold is reported as 0 x 0.
        const auto [width, height] = asset != byAddress.end() ? PageSize(bytesOf(*asset->second)) : std::pair{0, 0};
        // Four bytes to a pixel: a 2048 x 2048 page takes 16777216. The product is formed in 64
        // bits so that large sizes do not overflow int.
        report += fmt::format("{} {} x {} {} bytes; screens:", page, width, height,
                              static_cast<int64_t>(width) * height * 4);
        const auto& users = screens[page];
        if (users.empty())
            report += " none named (drawn from code)";
        for (const std::string& screen : users)
            report += " " + screen;
        report += "\n";
    }
    return report;
}

// The files an earlier catalog in the output folder listed.
std::set<std::string> PreviousFiles(const fs::path& output) {
    // Stays empty when the catalog is missing or malformed, and then nothing is removed. The
    // catalog has to be read before WriteCatalog replaces it.
    std::set<std::string> files;
    std::optional<std::string> text = platform::ReadWholeFile(output / CatalogName);
    if (!text)
        return files;
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array())
        return files;
    for (const Json& asset : json["assets"])
        if (asset.is_object() && asset.contains("file") && asset["file"].is_string())
            files.insert(asset["file"].get<std::string>());
    return files;
}

// Only plain relative paths inside the output folder may be removed.
bool IsSafeRelative(const std::string& file) {
    fs::path path(file);
    // The root name is tested as well because a Windows path like "C:x" has one without being
    // absolute.
    if (file.empty() || path.is_absolute() || path.has_root_name())
        return false;
    // "Bundles/../../x" is refused for its ".." part, without asking the file system where the
    // path would lead.
    for (const fs::path& part : path)
        if (part == ".." || part == ".")
            return false;
    return true;
}

// Compares resolved paths part by part, so symbolic links and ".." do not hide a nesting, and
// "/w/content2" is not taken to lie in "/w/content". weakly_canonical accepts a path whose tail
// does not exist yet, as on a first build. Equal paths count as inside.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(inner, ec);
    if (ec)
        return false;
    fs::path b = fs::weakly_canonical(outer, ec);
    if (ec)
        return false;
    // The answer is yes when the outer path runs out of parts without a difference: "/w/content"
    // against "/w/content/out" matches to its end, so end equals b.end().
    auto [end, _] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

// Json is the ordered kind, so keys come out in the order they were set and the same data gives
// the same text. WriteIfChanged and WriteCache rely on that when they compare with the file on
// disk.
std::string DumpJson(const Json& json) {
    return json.dump(2) + "\n";
}

// Enum fields holding a number their enum does not name ("field cells[3].type: 99 is no value of EChipType"):
// protobuf JSON takes any number for an open enum, which the game would then meet as no known value.
void UnknownEnumValues(const pb::Message& message, const std::string& path, std::vector<std::string>& problems) {
    const pb::Reflection* reflection = message.GetReflection();
    std::vector<const pb::FieldDescriptor*> fields;
    // ListFields gives just the fields that are set. A map field appears as a repeated message, so
    // its entries are walked like list items.
    reflection->ListFields(message, &fields);
    for (const pb::FieldDescriptor* field : fields) {
        const std::string name = path.empty() ? field->json_name() : path + "." + field->json_name();
        const int count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i) {
            // The path grows on the way down: the field "cells" gives "cells[3]", and the
            // recursive call extends that to "cells[3].type".
            const std::string at = field->is_repeated() ? name + "[" + std::to_string(i) + "]" : name;
            if (field->type() == pb::FieldDescriptor::TYPE_ENUM) {
                const int value = field->is_repeated() ? reflection->GetRepeatedEnumValue(message, field, i)
                                                       : reflection->GetEnumValue(message, field);
                if (field->enum_type()->FindValueByNumber(value) == nullptr)
                    problems.push_back("field " + at + ": " + std::to_string(value) + " is no value of " +
                                       field->enum_type()->name());
            } else if (field->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
                UnknownEnumValues(field->is_repeated() ? reflection->GetRepeatedMessage(message, field, i)
                                                       : reflection->GetMessage(message, field),
                                  at, problems);
            }
        }
    }
}

// Packed pages (.pxz) do not count, so their addresses are not sprite keys.
bool IsImageFile(const std::string& file) {
    const std::string extension = fs::path(file).extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// The sprites the build holds, as the game's asset loader finds a sprite key: an image asset by its address,
// a bare name through the sprite index (names of one atlas only), "<Atlas>/<Name>" in its atlas.
class SpriteKeys {
public:
    // A bare name is counted once for each atlas that has it. With "Close" in both Icons and Shop,
    // "Icons/Close" and "Shop/Close" are keys but "Close" is not; a count of 1 makes the bare name
    // a key as well.
    SpriteKeys(const std::vector<Asset>& assets, const std::map<std::string, std::vector<std::string>>& namesByAtlas) {
        for (const Asset& asset : assets)
            if (IsImageFile(asset.file))
                m_keys.insert(asset.address);
        std::map<std::string, int> bare;
        for (const auto& [atlas, names] : namesByAtlas) {
            for (const std::string& name : names) {
                m_keys.insert(atlas + "/" + name);
                ++bare[name];
            }
        }
        for (const auto& [name, atlases] : bare)
            if (atlases == 1)
                m_keys.insert(name);
    }
    bool Has(const std::string& key) const { return m_keys.contains(key); }

private:
    std::set<std::string> m_keys;
};

// The components whose "sprite" is a sprite key (a script's field of that name is a node reference).
bool DrawsASprite(const Json& type) {
    // A type that is not a string compares unequal, so the caller need not test for that first.
    return type == "Image" || type == "SpriteRenderer" || type == "SpriteMask" || type == "ParticleSystem";
}

// The sprite keys of a prefab's components ({"type": "Image", "sprite": KEY}) that name no sprite of the build.
void MissingSprites(const Json& node, const SpriteKeys& sprites, std::set<std::string>& missing) {
    if (node.is_object()) {
        // Reports an object that has a drawing type and a non-empty string naming no known sprite.
        // Whatever the outcome, its values are searched afterwards, since nodes nest. The set
        // keeps a key used many times to one error line per file.
        if (const auto type = node.find("type"), sprite = node.find("sprite");
            type != node.end() && DrawsASprite(*type) && sprite != node.end() && sprite->is_string() &&
            !sprite->get_ref<const std::string&>().empty() && !sprites.Has(sprite->get<std::string>()))
            missing.insert(sprite->get<std::string>());
        for (const auto& [key, value] : node.items())
            MissingSprites(value, sprites, missing);
    } else if (node.is_array()) {
        for (const Json& value : node)
            MissingSprites(value, sprites, missing);
    }
}

// One build of the content folder, in steps. A step that returns false has logged why in the result's errors
// and the build stops there.
class ContentBuild {
public:
    // Keeps references to the paths and options, so the caller's objects must live until Run
    // returns.
    ContentBuild(const fs::path& source, const fs::path& output, const BuildOptions& options)
        : m_source(source), m_output(output), m_options(options) {}

    // To be called once per object, since it moves m_result out. From AddFile to
    // LabelAndCheckAddresses the steps collect problems instead of stopping, so one run reports as
    // many as it can.
    BuildResult Run() {
        if (!CheckFolders() || !ReadManifest() || !ListFiles()) {
            return std::move(m_result);
        }
        // Loaded before the files are added, because AddTable and BuildArt look their sources up
        // in it.
        m_cache = ReadCache(m_options.cacheFile);
        for (const std::string& relative : m_files) {
            AddFile(relative);
        }
        std::map<std::string, std::vector<std::string>> namesByAtlas;
        BuildArt(m_source, m_output, m_artFiles,
                 ArtOptions{.scale = m_options.artScale, .packedPages = m_options.packedPages}, m_cache, m_newCache,
                 m_assets, m_result.errors, m_result.rasterized, namesByAtlas);
        CheckSprites(namesByAtlas);
        CheckTables();
        LabelAndCheckAddresses();
        // The dividing line of the build: the steps above only read the output folder, so refused
        // content leaves the previous output as it was.
        if (!m_result.errors.empty()) {
            return std::move(m_result);
        }
        m_result.pageReport = PageReport(m_assets, m_output);
        if (!WriteAssets()) {
            return std::move(m_result);
        }
        // Comes after the new files are written, so a failed write removes nothing, and before
        // WriteCatalog, because the old catalog says what was there.
        RemoveStaleFiles();
        // Files were added in path order with art after them; sorting by address settles the order
        // of both the catalog and the bundle map.
        std::sort(m_assets.begin(), m_assets.end(),
                  [](const Asset& a, const Asset& b) { return a.address < b.address; });
        if (!WriteCatalog() || !WriteBundleMap()) {
            return std::move(m_result);
        }
        // Comes last, so a build that stopped earlier keeps the old cache file. Its output hashes
        // are compared with the disk on the next run, so entries that no longer fit are misses.
        WriteCache();
        m_result.assets = m_assets.size();
        m_result.ok = true;
        return std::move(m_result);
    }

private:
    void Fail(std::string line) { m_result.errors.push_back(std::move(line)); }
    std::string Where(const std::string& relative) const { return (m_source / relative).generic_string(); }

    bool CheckFolders() {
        std::error_code ec;
        if (!fs::is_directory(m_source, ec)) {
            Fail(m_source.generic_string() + ": not a folder");
            return false;
        }
        // Otherwise the build's own output would be listed as content on the next run.
        if (IsInside(m_output, m_source)) {
            Fail(m_output.generic_string() + ": the output folder must not lie inside the source folder");
            return false;
        }
        return true;
    }

    bool ReadManifest() {
        // Having no readable manifest is not an error: the default-constructed one stays in use.
        // One that is read but does not parse stops the build.
        if (std::optional<std::string> text = platform::ReadWholeFile(m_source / ManifestName)) {
            std::string error;
            std::optional<ContentManifest> parsed = ContentManifest::Parse(*text, error);
            if (!parsed) {
                Fail(Where(std::string(ManifestName)) + ": " + OneLine(error));
                return false;
            }
            m_manifest = std::move(*parsed);
        }
        return true;
    }

    // The assets' files, sorted, without hidden ones; art sources apart, as they are not assets themselves:
    // each atlas folder becomes its atlas (see ArtAtlas.h).
    bool ListFiles() {
        std::error_code ec;
        // An iteration error ends the loop, and the test after it fails the build. Going on with a
        // partial list would make RemoveStaleFiles delete the outputs of files that were merely
        // not seen.
        for (auto it = fs::recursive_directory_iterator(m_source, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (!name.empty() && name[0] == '.') {
                // Keeps the iterator out of a hidden folder; skipping the entry alone would still
                // list the files inside it.
                if (it->is_directory())
                    it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file())
                continue;
            std::string relative = fs::relative(it->path(), m_source).generic_string();
            if (relative == ManifestName)
                continue;
            m_files.push_back(relative);
        }
        if (ec) {
            Fail(m_source.generic_string() + ": cannot list: " + ec.message());
            return false;
        }
        // Directory order differs between file systems. Sorting keeps the order of error lines and
        // the owner of a disputed address the same between runs.
        std::sort(m_files.begin(), m_files.end());
        std::erase_if(m_files, [&](const std::string& relative) {
            // Compares the first path part whole, so "ArtNotes/x.txt" stays an ordinary asset
            // where a prefix test would take it.
            if (fs::path(relative).begin()->string() != kArtFolder)
                return false;
            m_artFiles.push_back(relative);
            return true;
        });
        return true;
    }

    static std::unique_ptr<pb::Message> NewTable(const pb::Descriptor* descriptor) {
        // The prototype belongs to protobuf's factory; New makes a separate message that the
        // caller owns. The descriptor must come from the generated pool, as it does in AddTable.
        return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
    }

    // One file of the source folder: converted, taken as it is, or parsed as a config table or level file.
    void AddFile(const std::string& relative) {
        fs::path path(relative);
        Asset asset;
        asset.source = relative;
        // The address drops the last extension, so "UI/Shop.json" and "UI/Shop.png" both become
        // "UI/Shop". The files come sorted, so the .json owns the address and the .png is
        // reported.
        asset.address = path.has_extension() ? (path.parent_path() / path.stem()).generic_string() : relative;
        if (auto [owner, added] = m_addressOwner.emplace(asset.address, relative); !added) {
            Fail(Where(relative) + ": same address \"" + asset.address + "\" as " + Where(owner->second));
            return;
        }
        if (relative == CatalogName) {
            Fail(Where(relative) + ": the name " + std::string(CatalogName) + " is kept for the catalog");
            return;
        }
        if (relative == BundleMapName) {
            Fail(Where(relative) + ": the name " + std::string(BundleMapName) + " is kept for the bundle map");
            return;
        }
        asset.labels = m_manifest.LabelsFor(asset.address);

        std::optional<std::string> text = platform::ReadWholeFile(m_source / relative);
        if (!text) {
            Fail(Where(relative) + ": cannot read");
            return;
        }
        const bool inConfigs = path.begin()->string() == ConfigFolder;
        // Converters are found by bare file name and apply under Configs alone. They run on each
        // build without the cache, and their results are not among the tables handed to the game's
        // checks.
        if (auto converter = m_options.converters.find(path.filename().string());
            inConfigs && converter != m_options.converters.end()) {
            std::string error;
            std::optional<std::string> bytes = converter->second.build(*text, error);
            if (!bytes) {
                Fail(Where(relative) + ": " + OneLine(error));
                return;
            }
            asset.type = converter->second.typeName;
            asset.file =
                (path.parent_path() / (path.stem().string() + std::string(ProtobufExtension))).generic_string();
            asset.bytes = std::move(*bytes);
            m_assets.push_back(std::move(asset));
            return;
        }
        // Files outside Configs, and files inside it that are not JSON, are taken byte for byte.
        // The syntax check matters because CheckSprites and PageReport parse without exceptions
        // and would pass over a broken file in silence.
        if (!inConfigs || path.extension() != ".json") {
            if (path.extension() == ".json") {
                if (std::optional<std::string> error = SyntaxError(*text)) {
                    Fail(Where(relative) + ": " + *error);
                    return;
                }
            }
            asset.file = relative;
            asset.bytes = std::move(*text);
            m_assets.push_back(std::move(asset));
            return;
        }
        AddTable(std::move(asset), relative, *text);
    }

    // A config table or level file: taken from the cache when its source, type and schema are as the cache
    // remembers and its output is intact, else parsed, checked and serialized.
    void AddTable(Asset asset, const std::string& relative, const std::string& text) {
        const fs::path path(relative);
        std::string stem = path.stem().string();
        // The manifest's type wins. Without one it is the stem up to the first underscore:
        // "Level_12" gives "Level". With no underscore, find returns npos and substr takes the
        // whole stem.
        std::string typeName = m_manifest.TypeFor(asset.address).value_or(stem.substr(0, stem.find('_')));
        std::string fullName = m_manifest.Package() + "." + typeName;
        const pb::Descriptor* descriptor = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(fullName);
        if (!descriptor) {
            Fail(Where(relative) + ": unknown message type \"" + typeName + "\" (no " + fullName +
                 " among the schemas built into the content builder)");
            return;
        }
        asset.type = fullName;
        asset.file = (path.parent_path() / (stem + std::string(ProtobufExtension))).generic_string();

        // The prepare step does not run for a table taken from the cache, so a change in what it
        // does is noticed through stepsVersion alone; the caller has to change that along with it.
        CacheEntry entry{platform::Sha256Hex(text), fullName, m_fingerprints.Of(descriptor) + m_options.stepsVersion,
                         ""};
        if (TakeCachedTable(asset, relative, entry, descriptor)) {
            return;
        }
        // Runs ahead of protobuf's parser so that malformed text is reported in nlohmann's words.
        if (std::optional<std::string> error = SyntaxError(text)) {
            Fail(Where(relative) + ": " + *error);
            return;
        }
        std::unique_ptr<pb::Message> message = NewTable(descriptor);
        pb::util::JsonParseOptions parseOptions;
        // A field the schema does not have, such as a misspelt one, is an error instead of being
        // dropped.
        parseOptions.ignore_unknown_fields = false;
        pb::util::Status status = pb::util::JsonStringToMessage(text, message.get(), parseOptions);
        ++m_result.parsed;
        if (!status.ok()) {
            Fail(Where(relative) + ": " + schema::ReadableJsonError(status.message().ToString(), fullName));
            return;
        }
        schema::NormalizeOrderedMaps(*message);
        std::vector<std::string> enumProblems;
        UnknownEnumValues(*message, "", enumProblems);
        for (const std::string& problem : enumProblems)
            Fail(Where(relative) + ": " + problem + " (" + fullName + ")");
        // Leaves after all the bad values are listed and before prepare, which therefore meets no
        // enum number that its schema does not name.
        if (!enumProblems.empty())
            return;
        if (m_options.prepare) {
            if (std::string error = m_options.prepare(*message); !error.empty()) {
                Fail(Where(relative) + ": " + OneLine(error));
                return;
            }
        }
        // Follows prepare, so that whatever it changed is in both the file and the recorded hash.
        asset.bytes = schema::SerializeDeterministic(*message);
        entry.output = platform::Sha256Hex(*asset.bytes);
        m_newCache[relative] = entry;
        // Messages are kept in memory when there is a check to read them. The address is used here
        // because asset is moved away on the next step.
        if (m_options.check)
            m_tables[asset.address] = std::move(message);
        m_assets.push_back(std::move(asset));
    }

    // True when the table was taken from the cache (and `asset` filed).
    bool TakeCachedTable(Asset& asset, const std::string& relative, const CacheEntry& entry,
                         const pb::Descriptor* descriptor) {
        auto cached = m_cache.find(relative);
        if (cached == m_cache.end() || cached->second.source != entry.source || cached->second.type != entry.type ||
            cached->second.schema != entry.schema) {
            return false;
        }
        // Equal inputs are not enough: the file must still hash to what was recorded, or one
        // edited or deleted in the output folder would stay that way.
        std::optional<std::string> existing = platform::ReadWholeFile(m_output / asset.file);
        std::unique_ptr<pb::Message> table = NewTable(descriptor);
        // With checks to run, the binary must also parse, since CheckTables needs the message and
        // the source text is not parsed on this path. On false the asset is as it came, and
        // AddTable goes on to convert it.
        if (!existing || platform::Sha256Hex(*existing) != cached->second.output ||
            (m_options.check && !schema::ParseBinary(*existing, *table))) {
            return false;
        }
        if (m_options.check)
            m_tables[asset.address] = std::move(table);
        asset.sha256 = cached->second.output;
        asset.size = existing->size();
        m_newCache[relative] = cached->second;
        m_assets.push_back(std::move(asset));
        return true;
    }

    // With art in the build, every sprite key of the prefabs and other JSON assets names a sprite of it.
    void CheckSprites(const std::map<std::string, std::vector<std::string>>& namesByAtlas) {
        if (m_artFiles.empty()) {
            return;
        }
        // Needs the art step done, as it holds drawn and reused sprites alike. A refused atlas
        // gives no names, so prefabs that use its sprites are reported along with it.
        const SpriteKeys sprites(m_assets, namesByAtlas);
        for (const Asset& asset : m_assets) {
            // What remains is copied JSON: tables have a type, reused art has no bytes, and atlas
            // documents and the sprite index have a source under Art.
            if (!asset.type.empty() || !asset.bytes || fs::path(asset.file).extension() != ".json" ||
                fs::path(asset.source).begin()->string() == kArtFolder)
                continue;
            std::set<std::string> missing;
            MissingSprites(Json::parse(*asset.bytes, nullptr, false), sprites, missing);
            for (const std::string& key : missing)
                Fail(Where(asset.source) + ": no sprite \"" + key + "\" in the art");
        }
    }

    // The game's checks across tables (those from the cache read back).
    void CheckTables() {
        if (!m_options.check) {
            return;
        }
        // Plain pointers for the length of the call; m_tables keeps ownership.
        std::map<std::string, const pb::Message*> byAddress;
        for (const auto& [address, table] : m_tables)
            byAddress[address] = table.get();
        for (const auto& [address, problem] : m_options.check(byAddress)) {
            // The check answers in addresses; the error line names the source file that owns the
            // address, or the address itself when none does.
            const auto owner = m_addressOwner.find(address);
            Fail((owner != m_addressOwner.end() ? Where(owner->second) : address) + ": " + problem);
        }
    }

    void LabelAndCheckAddresses() {
        for (Asset& asset : m_assets) {
            // AddFile has asked for labels for its own assets; this reaches those made from art.
            if (asset.labels.empty())
                asset.labels = m_manifest.LabelsFor(asset.address);
            // An asset made from a file finds itself as owner and passes. An art asset claims its
            // address here and clashes if a file has it: "Icons/Icons.json" holds the address that
            // the atlas document of Art/Icons needs.
            if (auto [owner, added] = m_addressOwner.emplace(asset.address, asset.source);
                !added && owner->second != asset.source)
                Fail(Where(asset.source) + ": same address \"" + asset.address + "\" as " + Where(owner->second));
        }
    }

    // Writes the assets whose bytes changed. A folder that cannot be written is one line here, before any
    // file tries.
    bool WriteAssets() {
        std::error_code ec;
        fs::create_directories(m_output, ec);
        const fs::path probe = m_output / ".content_builder.probe";
        // The temporary stream closes at the end of the condition, before the probe is removed;
        // Windows would refuse to delete a file still open.
        if (ec || !std::ofstream(probe).good()) {
            Fail(m_output.generic_string() + ": cannot write into the output folder" +
                 (ec ? ": " + ec.message() : std::string()));
            return false;
        }
        fs::remove(probe, ec);
        for (Asset& asset : m_assets) {
            // Recorded ahead of the bytes test, so cached assets are included; otherwise
            // RemoveStaleFiles would delete the very files that were reused.
            m_outputFiles.insert(asset.file);
            if (!asset.bytes)
                continue;
            asset.sha256 = platform::Sha256Hex(*asset.bytes);
            asset.size = asset.bytes->size();
            fs::path target = m_output / asset.file;
            std::optional<std::string> existing = platform::ReadWholeFile(target);
            // Identical files are left alone, so their times do not change and the written list
            // names real changes.
            if (existing && *existing == *asset.bytes)
                continue;
            if (!platform::WriteFileAtomic(target, *asset.bytes)) {
                // One line: the folder is not writable, or its disk is full; the next file would say the same.
                Fail(target.generic_string() + ": cannot write");
                return false;
            }
            m_result.written.push_back(asset.file);
        }
        return m_result.errors.empty();
    }

    void RemoveStaleFiles() {
        std::error_code ec;
        for (const std::string& stale : PreviousFiles(m_output)) {
            if (m_outputFiles.count(stale) || !IsSafeRelative(stale))
                continue;
            // A file already gone, or one that cannot be deleted, is not listed as removed and
            // does not fail the build.
            if (fs::remove(m_output / stale, ec))
                m_result.removed.push_back(stale);
        }
    }

    // Writes `text` as the output's file `name` unless it holds that already.
    bool WriteIfChanged(std::string_view name, const std::string& text) {
        // A missing file reads as nullopt, which differs even from an empty text, so an empty
        // bundle map is still created.
        if (platform::ReadWholeFile(m_output / name) == text) {
            return true;
        }
        if (!platform::WriteFileAtomic(m_output / name, text)) {
            Fail((m_output / name).generic_string() + ": cannot write");
            return false;
        }
        m_result.written.emplace_back(name);
        return true;
    }

    bool WriteCatalog() {
        Json list = Json::array();
        for (const Asset& asset : m_assets) {
            Json entry;
            entry["address"] = asset.address;
            entry["file"] = asset.file;
            // Copied files and art get no "type" key, which sets them apart from protobuf assets.
            if (!asset.type.empty())
                entry["type"] = asset.type;
            entry["labels"] = asset.labels;
            entry["size"] = asset.size;
            entry["sha256"] = asset.sha256;
            list.push_back(std::move(entry));
        }
        Json catalog;
        catalog["version"] = CatalogVersion;
        catalog["assets"] = std::move(list);
        return WriteIfChanged(CatalogName, DumpJson(catalog));
    }

    // The bundle map: "<file name>$$$<sha256>" per file directly in the bundle folder, by name. Written
    // also when empty, so that the game finds it.
    bool WriteBundleMap() {
        std::string bundleMap;
        for (const Asset& asset : m_assets) {
            const fs::path file(asset.file);
            // "Bundles/a.bundle" is listed as "a.bundle"; "Bundles/sub/a.bundle" is not, its
            // parent being "Bundles/sub". The hash is there for fresh and cached assets alike
            // because WriteAssets has run.
            if (file.parent_path() == fs::path(BundleFolder)) {
                bundleMap += file.filename().generic_string() + "$$$" + asset.sha256 + "\n";
            }
        }
        return WriteIfChanged(BundleMapName, bundleMap);
    }

    // A cache that cannot be written costs speed next time, not correctness.
    void WriteCache() {
        if (m_options.cacheFile.empty()) {
            return;
        }
        Json entries = Json::object();
        // Holds just what this run reused or made, so entries of deleted sources drop out of the
        // file.
        for (const auto& [relative, entry] : m_newCache)
            entries[relative] = {
                {"source", entry.source}, {"type", entry.type}, {"schema", entry.schema}, {"output", entry.output}};
        Json cacheJson;
        cacheJson["version"] = CacheVersion;
        cacheJson["entries"] = std::move(entries);
        std::string cacheText = DumpJson(cacheJson);
        if (platform::ReadWholeFile(m_options.cacheFile) != cacheText)
            platform::WriteFileAtomic(m_options.cacheFile, cacheText);
    }

    const fs::path& m_source;
    const fs::path& m_output;
    const BuildOptions& m_options;
    BuildResult m_result;
    ContentManifest m_manifest;
    std::vector<std::string> m_files;
    std::vector<std::string> m_artFiles;
    // As read from the cache file. Lookups go here, while m_newCache gathers what this run leaves
    // for the next.
    std::map<std::string, CacheEntry> m_cache;
    std::map<std::string, CacheEntry> m_newCache;
    SchemaFingerprints m_fingerprints;
    // Address to source path. AddFile claims addresses for files and LabelAndCheckAddresses for
    // art; error lines use it to get from an address back to its source.
    std::map<std::string, std::string> m_addressOwner;
    std::vector<Asset> m_assets;
    // Every table by address, for the game's checks across tables (those from the cache read back).
    std::map<std::string, std::unique_ptr<pb::Message>> m_tables;
    // The files the new catalog will list, which RemoveStaleFiles must keep.
    std::set<std::string> m_outputFiles;
};

} // namespace

// The temporary ContentBuild lives to the end of the statement, within the lifetime of the
// arguments it refers to.
BuildResult BuildContent(const fs::path& source, const fs::path& output, const BuildOptions& options) {
    return ContentBuild(source, output, options).Run();
}

} // namespace orvel::tools
