/*
 * Turns the SVG sprites of one atlas into the files the game loads, and builds the index that
 * finds a sprite's atlas by its name. BuildAtlas reads the optional atlas data, rasterizes each
 * sprite, and then either writes every picture as a file of its own or packs them into pages
 * described by a JSON document. Names, images and rectangles share one index from rasterizing to
 * the end, so their order must not change in between. Problems are collected in the caller's error
 * list, and a single new one means no build at all.
 */
#include "tools/content_builder/ArtAtlas.h"

#include "platform/assets/PixelPack.h"
#include "tools/content_builder/SvgRasterizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvel::tools {
namespace {

using Json = nlohmann::ordered_json;

// What a sprite gets when the atlas data does not mention it: no border, a centred pivot and 100
// pixels per unit. Border runs left, bottom, right, top. Border and pixelsPerUnit are kept as
// authored; BuildAtlas applies the scale.
struct SpriteData {
    float border[4] = {0, 0, 0, 0};
    float pivot[2] = {0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

// Numbers in front of a bad element have already been written to out when this returns false. The
// caller turns false into an error, which stops the build before such values are used.
bool ReadNumbers(const Json& json, size_t count, float* out) {
    if (!json.is_array() || json.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) {
            return false;
        }
        out[i] = json[i].get<float>();
    }
    return true;
}

// atlas.json's per-sprite data; false with `errors` for a key, sprite or value it does not know.
bool ReadAtlasData(const AtlasSource& source, std::map<std::string, SpriteData>& data, std::string& pictures,
                   std::vector<std::string>& errors) {
    // The data file is optional; without it every sprite uses the defaults.
    if (!source.atlasData) {
        return true;
    }
    const std::string where = source.location + "/" + std::string(kAtlasDataName) + ": ";
    // Exceptions are turned off, so malformed text yields a discarded value, which is not an
    // object either. One check covers both cases.
    const Json json = Json::parse(*source.atlasData, nullptr, false);
    if (!json.is_object()) {
        errors.push_back(where + "not a JSON object");
        return false;
    }
    // Reading goes on after a mistake, so that one run reports all of them.
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        if (key == "pictures") {
            const std::string folder = value.is_string() ? value.get<std::string>() : std::string();
            // The name becomes one segment of an address, so separators and dots are refused:
            // "MakeUp" passes, "a/b" and "a.b" do not.
            if (folder.empty() || folder.find_first_of("/\\.") != std::string::npos) {
                errors.push_back(where + "\"pictures\" names the address folder of the pictures (\"MakeUp\")");
                ok = false;
            }
            pictures = folder;
            continue;
        }
        // A "sprites" entry that is not an object ends up here as well.
        if (key != "sprites" || !value.is_object()) {
            errors.push_back(where + "unknown key \"" + key +
                             "\" (expected {\"sprites\": {...}} or {\"pictures\": \"<folder>\"})");
            ok = false;
            continue;
        }
        for (const auto& [name, sprite] : value.items()) {
            if (!source.sprites.count(name)) {
                errors.push_back(where + "sprite \"" + name + "\" has no " + name + ".svg");
                ok = false;
                continue;
            }
            if (!sprite.is_object()) {
                errors.push_back(where + "sprite \"" + name + "\": expected an object");
                ok = false;
                continue;
            }
            // Creates the entry with its defaults, so fields the JSON leaves out keep them.
            SpriteData& d = data[name];
            for (const auto& [field, v] : sprite.items()) {
                // The pixelsPerUnit branch stores the number first and then tests the stored
                // value, so 0 or a negative number counts as bad. A field with any other name
                // falls through to false.
                const bool read = field == "border"          ? ReadNumbers(v, 4, d.border)
                                  : field == "pivot"         ? ReadNumbers(v, 2, d.pivot)
                                  : field == "pixelsPerUnit" ? v.is_number() && (d.pixelsPerUnit = v.get<float>()) > 0
                                                             : false;
                if (!read) {
                    errors.push_back(where + "sprite \"" + name + "\": bad or unknown \"" + field +
                                     "\" (border [l, b, r, t], pivot [x, y], pixelsPerUnit > 0)");
                    ok = false;
                }
            }
        }
    }
    return ok;
}

// A value that is already a power of two is returned unchanged: 300 gives 512, and 512 gives 512.
// Anything below 2 gives 1.
int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) {
        p *= 2;
    }
    return p;
}

// Fills shelves from left to right and stacks them downwards, taking the rectangles in the given
// order. A shelf is as high as its tallest rectangle, so the order decides how much space is lost.
PackedPages PackWithWidth(const std::vector<std::pair<int, int>>& sizes, const std::vector<size_t>& order, int width,
                          int padding, int maxSide) {
    PackedPages packed;
    // Page -1 marks a rectangle that was not placed; results stay in the order of sizes, not in
    // packing order.
    packed.rects.assign(sizes.size(), PackedRect{-1, 0, 0});
    int page = -1;
    int x = 0;
    int y = 0;
    int shelf = 0;
    int pageWidth = 0;
    // A page's size is known only once it is full, so it starts as zero and is filled in when the
    // next page begins or after the loop.
    const auto newPage = [&] {
        if (page >= 0) {
            packed.pageSizes.back() = {pageWidth, y + shelf + padding};
        }
        ++page;
        packed.pageSizes.emplace_back(0, 0);
        x = padding;
        y = padding;
        shelf = 0;
        pageWidth = 0;
    };
    for (size_t index : order) {
        const auto [w, h] = sizes[index];
        // Does not fit even on an empty page. It is skipped before a page is opened, so a list of
        // nothing but such rectangles yields no pages.
        if (w + 2 * padding > width || h + 2 * padding > maxSide) {
            continue;
        }
        if (page < 0) {
            newPage();
        }
        // With width 64 and padding 2, a 30x20 rectangle lands at (2, 2) and moves x to 34. A
        // second one 30 wide would need 34 + 30 + 2 = 66, so it starts a shelf at y = 2 + 20 + 2 =
        // 24.
        if (x + w + padding > width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // Checked after the shelf change, because that may just have moved y down.
        if (y + h + padding > maxSide) {
            newPage();
        }
        packed.rects[index] = {page, x, y};
        x += w + padding;
        shelf = std::max(shelf, h);
        // x already includes the padding to the right of the rectangle, so the largest x is the
        // page's width, which may be less than the width allowed.
        pageWidth = std::max(pageWidth, x);
    }
    if (page >= 0) {
        packed.pageSizes.back() = {pageWidth, y + shelf + padding};
    }
    return packed;
}

// Repeats the sprite's edge pixels one pixel outwards (into the padding).
void Extrude(std::vector<uint32_t>& page, int pageWidth, int pageHeight, int x, int y, int w, int h) {
    const auto at = [&](int px, int py) -> uint32_t& { return page[static_cast<size_t>(py) * pageWidth + px]; };
    // Without the repeated edge, texture filtering at a sprite's border would blend in the empty
    // padding. The writes land outside the sprite, so the padding has to be at least one pixel or
    // they would hit a neighbour.
    for (int i = 0; i < w; ++i) {
        if (y > 0) {
            at(x + i, y - 1) = at(x + i, y);
        }
        if (y + h < pageHeight) {
            at(x + i, y + h) = at(x + i, y + h - 1);
        }
    }
    // Runs one row past the sprite at both ends to fill the corners too. For y = 2 and h = 3 it
    // covers rows 1 to 5, where row 1 copies from row 2 and row 5 from row 4.
    for (int j = -1; j <= h; ++j) {
        const int row = std::clamp(y + j, 0, pageHeight - 1);
        if (x > 0) {
            at(x - 1, row) = at(x, std::clamp(row, y, y + h - 1));
        }
        if (x + w < pageWidth) {
            at(x + w, row) = at(x + w - 1, std::clamp(row, y, y + h - 1));
        }
    }
}

} // namespace

PackedPages PackRects(const std::vector<std::pair<int, int>>& sizes, int padding, int maxSide) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first, then widest, so rectangles of similar height share a shelf. The sort is
    // stable and works on indices: equal sizes keep their input order, and the same input always
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) {
            return sizes[a].second > sizes[b].second;
        }
        return sizes[a].first > sizes[b].first;
    });
    double area = 0;
    int widest = 1;
    for (const auto& [w, h] : sizes) {
        // Summed as a double, so that many large sprites cannot overflow an int.
        area += static_cast<double>(w + padding) * (h + padding);
        widest = std::max(widest, w + 2 * padding);
    }
    // The narrowest power-of-two width whose packing is no taller than it is wide, or the widest page.
    int width = std::min(maxSide, NextPowerOfTwo(std::max(widest, static_cast<int>(std::sqrt(area)))));
    for (;; width *= 2) {
        width = std::min(width, maxSide);
        PackedPages packed = PackWithWidth(sizes, order, width, padding, maxSide);
        // Reaching maxSide always ends the loop, and only there may the result have several pages
        // or one taller than the width.
        if (width >= maxSide ||
            (packed.pageSizes.size() <= 1 && (packed.pageSizes.empty() || packed.pageSizes[0].second <= width))) {
            return packed;
        }
    }
}

std::optional<AtlasBuild> BuildAtlas(const AtlasSource& source, std::string_view styleSheet,
                                     std::vector<std::string>& errors, const ArtOptions& options) {
    // The list may already hold errors from earlier work, so only growth beyond this count stops
    // the build.
    const size_t errorsBefore = errors.size();
    std::map<std::string, SpriteData> data;
    std::string pictures;
    // The result can be ignored because each false comes with an entry in errors. Rasterizing
    // still runs, so mistakes in the data and in the SVGs are reported together.
    ReadAtlasData(source, data, pictures, errors);
    // Separate pictures are always drawn at their authored size, and a scale of zero or less
    // counts as 1.
    const double scale = pictures.empty() && options.scale > 0 ? options.scale : 1.0;

    std::vector<std::string> names;
    std::vector<RasterImage> images;
    for (const auto& [name, svg] : source.sprites) {
        std::string error;
        std::optional<RasterImage> image = RasterizeSvg(svg, styleSheet, error, scale);
        if (!image) {
            errors.push_back(source.location + "/" + name + ".svg: " + error);
            continue;
        }
        names.push_back(name);
        images.push_back(std::move(*image));
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }

    // With the folder "MakeUp", a sprite "lip" of atlas "Face" gets the address "MakeUp/lip" and
    // the file "Atlases/Face/lip.png". No page or JSON document is written in this form.
    if (!pictures.empty()) {
        AtlasBuild build;
        build.spriteNames = names;
        build.keyFolder = pictures;
        for (size_t i = 0; i < names.size(); ++i) {
            build.files.push_back(
                {pictures + "/" + names[i], "Atlases/" + source.name + "/" + names[i] + ".png", EncodePng(images[i])});
        }
        return build;
    }

    // Large sprites first become pages of their own; the rest are packed.
    std::vector<std::pair<int, int>> sizes;
    std::vector<size_t> packedIndex; // the sprite of each packed rectangle
    std::vector<size_t> alone;
    for (size_t i = 0; i < images.size(); ++i) {
        const RasterImage& image = images[i];
        const bool tooLarge = image.width + 2 * kAtlasPadding > kMaxAtlasPage ||
                              image.height + 2 * kAtlasPadding > kMaxAtlasPage;
        // A sprite too large for any shared page would come back from the packer unplaced, so it
        // must be sorted out here. The product is taken in 64 bits.
        if (tooLarge || static_cast<int64_t>(image.width) * image.height >= kOwnPagePixels) {
            alone.push_back(i);
        } else {
            packedIndex.push_back(i);
            sizes.emplace_back(image.width, image.height);
        }
    }
    PackedPages packed = PackRects(sizes);
    std::vector<PackedRect> rects(images.size());
    for (size_t k = 0; k < packedIndex.size(); ++k) {
        // Translates packing order back to sprite order. If sprite 1 of three stands alone,
        // packedIndex is {0, 2} and the packer's second rectangle belongs to sprite 2.
        rects[packedIndex[k]] = packed.rects[k];
    }
    for (size_t i : alone) {
        // The page number is the count before the new page is added, so this line has to come
        // first. Own pages follow the shared ones.
        rects[i] = {static_cast<int>(packed.pageSizes.size()), kAtlasPadding, kAtlasPadding};
        packed.pageSizes.emplace_back(images[i].width + 2 * kAtlasPadding, images[i].height + 2 * kAtlasPadding);
    }
    packed.rects = std::move(rects);

    AtlasBuild build;
    build.spriteNames = names;
    build.keyFolder = source.name;
    const std::string folder = "Atlases/" + source.name + "/";
    std::vector<std::string> pageAddresses;
    for (size_t p = 0; p < packed.pageSizes.size(); ++p) {
        pageAddresses.push_back(source.name + "/" + source.name + "_page" + std::to_string(p));
    }

    Json sprites = Json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        const PackedRect& r = packed.rects[i];
        const SpriteData d = data.count(names[i]) ? data[names[i]] : SpriteData{};
        // The images were rasterized at this scale, so lengths in pixels must follow: at scale 2 a
        // sprite of 100 pixels at 100 per unit becomes 200 at 200 and keeps its size in units. The
        // pivot is a fraction and stays as it is.
        const auto scaled = [scale](float authored) { return static_cast<float>(authored * scale); };
        Json sprite;
        sprite["name"] = names[i];
        sprite["rect"] = {r.x, r.y, images[i].width, images[i].height};
        sprite["page"] = r.page;
        sprite["pivot"] = {d.pivot[0], d.pivot[1]};
        sprite["border"] = {scaled(d.border[0]), scaled(d.border[1]), scaled(d.border[2]), scaled(d.border[3])};
        sprite["pixelsPerUnit"] = scaled(d.pixelsPerUnit);
        sprites.push_back(std::move(sprite));
    }
    Json document;
    // Names the first page; an atlas without sprites has no pages and falls back to the document's
    // own address.
    document["image"] = pageAddresses.empty() ? source.name + "/" + source.name : pageAddresses[0];
    document["pages"] = pageAddresses;
    document["sprites"] = std::move(sprites);
    build.files.push_back({source.name + "/" + source.name, folder + source.name + ".json", document.dump(1) + "\n"});

    for (size_t p = 0; p < packed.pageSizes.size(); ++p) {
        RasterImage page;
        page.width = std::max(1, packed.pageSizes[p].first);
        page.height = std::max(1, packed.pageSizes[p].second);
        // Zero is a fully transparent pixel, which is what the padding keeps beyond the repeated
        // edge.
        page.pixels.assign(static_cast<size_t>(page.width) * page.height, 0);
        for (size_t i = 0; i < names.size(); ++i) {
            const PackedRect& r = packed.rects[i];
            if (r.page != static_cast<int>(p)) {
                continue;
            }
            const RasterImage& image = images[i];
            // Copied row by row, because a page's rows are longer than the sprite's. Extrude reads
            // these pixels and therefore has to run after the copy.
            for (int y = 0; y < image.height; ++y) {
                std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width, image.width,
                            page.pixels.begin() + static_cast<ptrdiff_t>(r.y + y) * page.width + r.x);
            }
            Extrude(page.pixels, page.width, page.height, r.x, r.y, image.width, image.height);
        }
        const std::string file = folder + source.name + "_page" + std::to_string(p);
        // Only the file's extension and encoding depend on the option. The address is the same
        // either way, so the JSON document above fits both.
        build.files.push_back(options.packedPages ? AtlasFile{pageAddresses[p],
                                                              file + std::string(platform::assets::kPackedPixelsExtension),
                                                              platform::assets::PackPixels(page.width, page.height,
                                                                                           page.pixels)}
                                                  : AtlasFile{pageAddresses[p], file + ".png", EncodePng(page)});
    }
    return build;
}

std::string SpriteIndexJson(const std::map<std::string, std::vector<std::string>>& namesByAtlas,
                            std::vector<std::string>& ambiguous) {
    // Turns the map around, from sprite name to the atlases that contain it. With A holding x and
    // y, and B holding y, the index gets x as "A/x", while y goes to ambiguous and is left out.
    std::map<std::string, std::vector<std::string>> atlasesByName;
    for (const auto& [atlas, names] : namesByAtlas) {
        for (const std::string& name : names) {
            atlasesByName[name].push_back(atlas);
        }
    }
    Json sprites = Json::object();
    for (const auto& [name, atlases] : atlasesByName) {
        if (atlases.size() == 1) {
            sprites[name] = atlases[0] + "/" + name;
        } else {
            ambiguous.push_back(name);
        }
    }
    Json atlases = Json::array();
    // Every atlas is listed, even one whose sprite names are all ambiguous or that has none. The
    // maps are sorted, so the same input gives the same text.
    for (const auto& [atlas, names] : namesByAtlas) {
        atlases.push_back(atlas);
    }
    Json document;
    document["atlases"] = std::move(atlases);
    document["sprites"] = std::move(sprites);
    return document.dump(1) + "\n";
}

} // namespace orvel::tools
