#pragma once
// The art step of the content builder: one folder of SVG sources (content/Art/<Atlas>/<Sprite>.svg, with
// an optional atlas.json) becomes one sprite atlas: its sprites rasterized with the game's style sheet,
// packed into page images, and an atlas document in the form platform/ui/Sprite.h reads.
//
//   Addresses  "<Atlas>/<Atlas>"          the atlas document (sprite "B" of key "<Atlas>/B" is in it)
//              "<Atlas>/<Atlas>_page<N>"  its page images (PNG), N from 0
//              "SpriteIndex"              bare sprite names (unique across atlases) to their "<Atlas>/<Name>" key
//   Files      Atlases/<Atlas>/<Atlas>.json, Atlases/<Atlas>/<Atlas>_page<N>.png (or .pxz, ArtOptions),
//              Atlases/SpriteIndex.json
//
// atlas.json: {"sprites": {"PanelFrame": {"border": [l, b, r, t], "pivot": [x, y], "pixelsPerUnit": 100}}}
// (border in pixels left, bottom, right, top; pivot 0..1 from the bottom left). Every key is checked.
//
// Pictures: {"pictures": "MakeUp"} makes the folder no atlas but one PNG per sprite, addressed
// "MakeUp/<Sprite>" (file Atlases/<Atlas>/<Sprite>.png), for art loaded as a whole texture (the make-up
// layers); its sprite keys are those addresses, and its names join the sprite index under that folder.
// Packing is deterministic: the same sources give the same bytes.
//
// Scale: atlas sprites are rasterized at ArtOptions::scale of their authored size (0.5 for a game drawn at
// half the 1080 x 1920 layout) and keep their layout size: their pixelsPerUnit and nine-slice borders are
// scaled with them (pivots are fractions and stay). Pictures are whole textures placed by their pixel size,
// so they are drawn at their authored size.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::tools {

inline constexpr std::string_view kArtFolder = "Art";
inline constexpr std::string_view kArtStyleSheet = "Art/style.css";
inline constexpr std::string_view kAtlasDataName = "atlas.json";
inline constexpr std::string_view kSpriteIndexAddress = "SpriteIndex";
inline constexpr std::string_view kSpriteIndexFile = "Atlases/SpriteIndex.json";
// Sprites are packed with this many pixels between them and the page edge (their edge pixels repeated into
// the gap, so that filtering at a sprite's border does not pick up its neighbour).
inline constexpr int kAtlasPadding = 2;
inline constexpr int kMaxAtlasPage = 2048;
// A sprite of at least this many output pixels (a full-screen background, a large one-off picture) is a page
// of its own, loaded only where it is shown; so is one too large for a page.
inline constexpr int kOwnPagePixels = 512 * 512;

struct ArtOptions {
    // Output pixels per authored pixel of atlas sprites.
    double scale = 1.0;
    // Pages as packed pixels ("<Atlas>_page<N>.pxz", platform/assets/PixelPack.h), which load without PNG
    // inflation; else PNG. Pictures stay PNG.
    bool packedPages = false;
};

struct AtlasSource {
    std::string name; // the folder's name
    // Where the folder is, for error lines ("content/Art/Icons").
    std::string location;
    // Sprite name to SVG text, sorted by name.
    std::map<std::string, std::string> sprites;
    std::optional<std::string> atlasData; // atlas.json's text
};

struct AtlasFile {
    std::string address;
    std::string file;
    std::string bytes;
};

struct AtlasBuild {
    std::vector<AtlasFile> files; // the document first, then the pages (or the pictures)
    std::vector<std::string> spriteNames;
    // The folder of its sprite keys: the atlas's name, or the pictures' folder.
    std::string keyFolder;
};

// Rectangles to place, in the order given; each placement is (page, x, y) with the rectangle's top-left.
struct PackedRect {
    int page = 0;
    int x = 0;
    int y = 0;
};
struct PackedPages {
    std::vector<PackedRect> rects;
    std::vector<std::pair<int, int>> pageSizes; // width, height
};
// Shelf packing, tallest first; a rectangle larger than a page (with its padding) is not placed (page -1).
// Pages grow to at most maxSide on a side.
PackedPages PackRects(const std::vector<std::pair<int, int>>& sizes, int padding = kAtlasPadding,
                      int maxSide = kMaxAtlasPage);

// Nullopt with `errors` (one line each, naming the file) when a source is refused.
std::optional<AtlasBuild> BuildAtlas(const AtlasSource& source, std::string_view styleSheet,
                                     std::vector<std::string>& errors, const ArtOptions& options = {});

// The SpriteIndex document for atlases' sprite names; names found in several atlases are left out (listed
// in `ambiguous`), since a bare key could not tell which is meant.
std::string SpriteIndexJson(const std::map<std::string, std::vector<std::string>>& namesByAtlas,
                            std::vector<std::string>& ambiguous);

} // namespace orvel::tools
