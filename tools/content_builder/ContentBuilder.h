#pragma once
// Turns the content folder (source form) into the asset folder that the asset catalog reads.
//
// Source files and what becomes of them (address = path relative to the source folder without extension):
// - Configs/<Name>.json: a config table or level file in protobuf JSON. Parsed into the message type found by
//   name in the generated descriptor pool (package from the manifest; type from a manifest rule, else <Name>
//   up to its first "_": "Configs/PBLevelList_main" is a PBLevelList) and written as binary protobuf,
//   deterministically serialized, to Configs/<Name>.pb. Unknown fields and bad values fail the build.
// - Configs/<file> named in BuildOptions::converters: a table in another source form, built by its converter.
// - every other file (UI prefabs, string tables, sounds, images) is copied as it is; .json files must be
//   well-formed JSON.
// - Art/<Atlas>/*.svg (with Art/style.css and an optional Art/<Atlas>/atlas.json): rasterized and packed
//   into sprite atlases, with an index of sprite names (see ArtAtlas.h); a source that cannot be drawn, or
//   that names anything outside itself, fails the build naming the file.
// - manifest.json at the top (see ContentManifest.h) and files or folders whose names start with '.' are
//   not assets.
//
// The output folder receives the asset files, builtInAssetBundleMap.txt (one "<name>$$$<sha256>" line per
// file directly in Bundles/, the package's copies of remote files, sorted by address) and catalog.json:
//   {
//     "version": 1,
//     "assets": [
//       { "address": "Configs/PBItems", "file": "Configs/PBItems.pb", "type": "Orvel.Match3.Config.PBItems",
//         "labels": ["Preload"], "size": 1234, "sha256": "<64 lowercase hex digits>" },
//       { "address": "UI/UI_Login", "file": "UI/UI_Login.json", "labels": [], "size": 99, "sha256": "..." }
//     ]
//   }
// Assets are sorted by address; "file" is relative to the output folder with '/' separators; "type" (the
// full message name) is present for converted assets only; "size" and "sha256" describe the file's bytes.
//
// Checks beyond the schema: an enum field must hold a value its enum names (protobuf JSON takes any number);
// a drawing component of a prefab ({"type": "Image", "sprite": KEY}; SpriteRenderer, SpriteMask and
// ParticleSystem alike) must name a sprite the build holds (an
// image asset, a bare name of the sprite index, or "<Atlas>/<Name>" of an atlas); BuildOptions::check runs
// the game's own checks across the tables.
//
// A build either succeeds as a whole or writes nothing: every problem is collected first, one line each,
// naming the file (and, for protobuf JSON, the field). An output folder that cannot be written is one line. Files are
// written with WriteFileAtomic and only when their bytes change; files that an earlier catalog listed and this one does
// not are removed. With a cache file, unchanged protobuf sources (same source bytes, same message schema, output still
// intact) are not parsed again.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace orvel::tools {

// A table whose source is not protobuf JSON ("Configs/PBDirtyWord.txt"): `build` turns the source text into
// the table's binary form, or returns nullopt with `error` set.
struct TableConverter {
    std::string typeName; // full message name, for the catalog
    std::function<std::optional<std::string>(std::string_view text, std::string& error)> build;
};

struct BuildOptions {
    // Where to keep what speeds up the next build; empty for none. Not part of the asset folder.
    std::filesystem::path cacheFile{};
    // The game's own steps; the library knows no schema. `prepare` runs on every parsed table (after its
    // ordered maps are normalised) before it is written; a non-empty return fails the build with that text.
    std::function<std::string(google::protobuf::Message& table)> prepare{};
    // Converters by source file name under Configs/ ("PBDirtyWord.txt").
    std::map<std::string, TableConverter, std::less<>> converters{};
    // The game's checks across tables, after every table has parsed: each table by address
    // ("Configs/PBChipDefs"). Each problem it returns, (address, what), fails the build as one line naming
    // the address's source file.
    std::function<std::vector<std::pair<std::string, std::string>>(
        const std::map<std::string, const google::protobuf::Message*>& tables)>
        check{};
    // Mixed into the cache key of every table: change it whenever `prepare` would write other bytes.
    std::string stepsVersion{};
    // Output pixels per authored pixel of the art's atlas sprites (see ArtAtlas.h); the game's build
    // passes the window's scale.
    double artScale = 1.0;
    // Atlas pages as packed pixels (see ArtAtlas.h); the game's build stores them so.
    bool packedPages = false;
};

struct BuildResult {
    bool ok = false;
    std::vector<std::string> errors; // one line each: "<file>: <what>"
    size_t assets = 0;
    size_t parsed = 0;                // protobuf JSON sources parsed (the rest came from the cache)
    size_t rasterized = 0;            // art atlases rasterized (the rest came from the cache)
    std::vector<std::string> written; // files written, relative to the output folder, catalog.json included
    std::vector<std::string> removed; // stale files removed, relative to the output folder
    // One line per atlas page: "<address> <w> x <h> <bytes> bytes; screens: <UI prefabs naming its sprites>".
    std::string pageReport;
};

BuildResult BuildContent(const std::filesystem::path& source, const std::filesystem::path& output,
                         const BuildOptions& options = {});

} // namespace orvel::tools
