/*
 * Runs BuildContent over a scratch copy of the fixture's art and reads back what it wrote: the
 * atlas document, the page images, the sprite index, the catalog and the page report. Source and
 * output are sibling folders inside a TempDir local to the test, so the tests share no files.
 * Rects taken from the atlas document are used to look up pixels in the decoded page, so a
 * misplaced rect and a wrong drawing both show up as a wrong colour. The last test calls PackRects
 * directly and touches no files.
 */
#include "tools/content_builder/ArtAtlas.h"
#include "tools/content_builder/ContentBuilder.h"

#include "platform/assets/PixelPack.h"
#include "platform/core/AtomicFile.h"
#include "support/AssetFixture.h"
#include "support/ImageDiff.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace orvel::tools {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Read from the source tree and left untouched: the tests add and overwrite files in the copy that
// ArtContent makes.
const fs::path ArtFixture = fs::path(ORVEL_SOURCE_DIR) / "tests" / "fixtures" / "art";

// A content folder whose Art is the fixture's.
fs::path ArtContent(const test::TempDir& temp) {
    const fs::path content = temp / "content";
    // The recursive copy creates its target folder but not the parents of it, so "content" has to
    // exist first.
    fs::create_directories(content);
    fs::copy(ArtFixture, content / "Art", fs::copy_options::recursive);
    return content;
}

// Joins the errors in their order, each closed by a newline, so a build without errors gives an
// empty string. The prefab test compares the whole result, which makes order and newlines part of
// what is checked.
std::string Errors(const BuildResult& result) {
    std::string all;
    for (const std::string& e : result.errors)
        all += e + "\n";
    return all;
}

// Pixels lie row by row, so on an image 100 wide the pixel (3, 2) is at index 203. The row is
// widened to size_t before the multiplication so that a large image can't overflow int. Nothing
// checks the range: x and y must lie inside the image.
uint32_t PixelAt(const test::PixelImage& image, int x, int y) {
    return image.argb[static_cast<size_t>(y) * image.width + x];
}

TEST(ArtAtlas, ThreeSvgsBecomeOneAtlasWithTheirRectsDrawnWithTheStyleSheet) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    BuildResult result = BuildContent(content, temp / "assets");
    ASSERT_TRUE(result.ok) << Errors(result);
    // The count is one per atlas drawn, not one per sprite: the three SVGs together give 1.
    EXPECT_EQ(result.rasterized, 1u);

    // A missing file makes value() throw, which ends the test here instead of parsing nothing.
    const Json atlas = Json::parse(platform::ReadWholeFile(temp / "assets" / "Atlases/Chips/Chips.json").value());
    ASSERT_EQ(atlas["pages"].size(), 1u);
    EXPECT_EQ(atlas["image"], "Chips/Chips_page0");
    const auto page = test::LoadImageFile(temp / "assets" / "Atlases/Chips/Chips_page0.png");
    ASSERT_TRUE(page);

    struct Case {
        const char* name;
        int width, height;
        uint32_t colour; // from the style sheet (or the gradient of the same file)
        std::vector<float> border, pivot;
        float pixelsPerUnit;
    };
    // Red's four border numbers all differ, so a changed order shows up. Red has a pivot off the
    // centre and Wide another pixelsPerUnit, so settings given to the wrong sprite show up too.
    const Case cases[] = {
        {"Red", 32, 32, 0xFFFF0000, {4, 5, 6, 7}, {0.5f, 0.0f}, 100.0f},
        {"Tall", 16, 48, 0xFF00FF00, {0, 0, 0, 0}, {0.5f, 0.5f}, 100.0f},
        {"Wide", 64, 16, 0xFF0000FF, {0, 0, 0, 0}, {0.5f, 0.5f}, 50.0f},
    };
    // Equal counts here, together with a hit for each of the three names below, prove that the
    // document holds no further sprite.
    ASSERT_EQ(atlas["sprites"].size(), std::size(cases));
    // Rects of the sprites already visited. Each new one is compared with these, so three sprites
    // make 0 + 1 + 2 = 3 comparisons and no pair is checked twice.
    std::vector<std::array<int, 4>> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points into the atlas document, which outlives the loop. It stays null when the name is
        // absent, and the assertion below stops the test before it is dereferenced.
        const Json* sprite = nullptr;
        for (const Json& s : atlas["sprites"])
            if (s["name"] == c.name)
                sprite = &s;
        ASSERT_NE(sprite, nullptr);
        // The rect is x, y, width, height in page pixels. The conversion throws if the JSON array
        // has fewer than four numbers.
        const std::array<int, 4> r = (*sprite)["rect"].get<std::array<int, 4>>();
        EXPECT_EQ(r[2], c.width);
        EXPECT_EQ(r[3], c.height);
        // The padding is also kept at the page's edges. With a padding of 2, a 32 px sprite at x =
        // 2 needs a page at least 2 + 32 + 2 = 36 wide.
        EXPECT_GE(r[0], kAtlasPadding);
        EXPECT_GE(r[1], kAtlasPadding);
        EXPECT_LE(r[0] + r[2] + kAtlasPadding, page->width);
        EXPECT_LE(r[1] + r[3] + kAtlasPadding, page->height);
        EXPECT_EQ((*sprite)["border"].get<std::vector<float>>(), c.border);
        EXPECT_EQ((*sprite)["pivot"].get<std::vector<float>>(), c.pivot);
        EXPECT_EQ((*sprite)["pixelsPerUnit"].get<float>(), c.pixelsPerUnit);
        // Every corner and the centre of the rect hold the sprite's own colour.
        for (auto [x, y] :
             {std::pair{r[0], r[1]}, {r[0] + r[2] - 1, r[1] + r[3] - 1}, {r[0] + r[2] / 2, r[1] + r[3] / 2}})
            EXPECT_EQ(PixelAt(*page, x, y), c.colour) << x << "," << y;
        for (const auto& other : placed) {
            // A full padding on one axis is enough to count as apart. With a padding of 2, a
            // sprite at x = 2 that is 32 wide lets its neighbour start at x = 36 or later,
            // whatever their rows.
            const bool apart = r[0] + r[2] + kAtlasPadding <= other[0] || other[0] + other[2] + kAtlasPadding <= r[0] ||
                               r[1] + r[3] + kAtlasPadding <= other[1] || other[1] + other[3] + kAtlasPadding <= r[1];
            EXPECT_TRUE(apart) << "overlaps another sprite";
        }
        // Added after the comparison, as a rect would otherwise be found to overlap itself.
        placed.push_back(r);
    }

    const Json index = Json::parse(platform::ReadWholeFile(temp / "assets" / kSpriteIndexFile).value());
    // The index leads from a sprite's bare name to its full key, which is what lets a prefab write
    // just "Wide".
    EXPECT_EQ(index["sprites"]["Wide"], "Chips/Wide");
    const Json catalog = Json::parse(platform::ReadWholeFile(temp / "assets" / "catalog.json").value());
    std::set<std::string> addresses;
    for (const Json& a : catalog["assets"])
        addresses.insert(a["address"].get<std::string>());
    for (const char* address : {"Chips/Chips", "Chips/Chips_page0", "SpriteIndex"})
        EXPECT_TRUE(addresses.count(address)) << address;
    EXPECT_FALSE(addresses.count("Art/style")) << "the style sheet is not an asset";
}

// Each case puts one bad file into an otherwise good copy of the art, so the single error expected
// can come from that file alone.
TEST(ArtAtlas, SourcesThatReachOutsideOrCannotBeDrawnFailTheBuildNamingTheFile) {
    // The file is relative to the content folder; the other member is a fragment the error has to
    // contain.
    struct Case {
        const char* file;
        const char* says;
    };
    // Opens the root tag and leaves it open, ending in a space, so that each case can add its own
    // attributes and close it.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )";
    // One case uses the raw string delimiter x because its text contains a parenthesis followed by
    // a quote, which would end a plain raw string early.
    const std::vector<std::pair<std::string, Case>> cases = {
        {svg + R"(width="8" height="8"><image href="file:///etc/hostname" width="8" height="8"/></svg>)",
         {"Art/Chips/Bad.svg", "image"}},
        {svg + R"(width="8" height="8"><use xlink:href="Other.svg#shape"/></svg>)", {"Art/Chips/Bad.svg", "href"}},
        {svg + R"x(width="8" height="8"><rect width="8" height="8" fill="url( 'http://example.com/p.svg#g')"/></svg>)x",
         {"Art/Chips/Bad.svg", "url()"}},
        {R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/passwd">]><svg width="8" height="8">&x;</svg>)",
         {"Art/Chips/Bad.svg", "entity"}},
        {svg + R"(viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)", {"Art/Chips/Bad.svg", "width and height"}},
        {"not an svg at all", {"Art/Chips/Bad.svg", "not a readable SVG"}},
        {"@import url(\"/etc/other.css\");", {"Art/style.css", "@import"}},
        {"{}", {"Art/Chips/Bad.png", "only <Atlas>/<Sprite>.svg"}},
        {R"({"sprites": {"Missing": {"border": [1, 1, 1, 1]}}})", {"Art/Chips/atlas.json", "has no Missing.svg"}},
        {R"({"sprites": {"Red": {"corner": 3}}})", {"Art/Chips/atlas.json", "\"corner\""}},
    };
    for (const auto& [text, c] : cases) {
        SCOPED_TRACE(text);
        test::TempDir temp;
        // A fresh copy for each case, since a bad file left from the case before would add its own
        // error.
        const fs::path content = ArtContent(temp);
        test::WriteFile(content / c.file, text);
        BuildResult result = BuildContent(content, temp / "assets");
        ASSERT_FALSE(result.ok);
        // One bad file gives one line, without follow-up errors from later steps.
        ASSERT_EQ(result.errors.size(), 1u) << Errors(result);
        EXPECT_NE(result.errors[0].find((content / c.file).generic_string()), std::string::npos) << result.errors[0];
        EXPECT_NE(result.errors[0].find(c.says), std::string::npos) << result.errors[0];
        // The catalog must be absent after a failure, so a failed build can't pass for a finished
        // one.
        EXPECT_FALSE(fs::exists(temp / "assets" / "catalog.json"));
    }
}

// A prefab's drawing component must name a sprite of the art, as the game's asset loader finds it; a
// script's field that happens to be called "sprite" is a node reference, not a sprite key.
TEST(ArtAtlas, APrefabNamingASpriteTheArtLacksFailsTheBuild) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    // Puts the given component list on an Icon node below Root, so the sprites sit on a nested
    // node, not on the top one.
    const auto prefab = [](const std::string& components) {
        return R"({"name": "Root", "children": [{"name": "Icon", "components": [)" + components + "]}]}";
    };
    // The accepted forms: a full key, a bare name and an empty string on drawing components.
    // ItemView's "Root/Icon" is no sprite of the art and still passes, because that type isn't a
    // drawing component.
    test::WriteFile(content / "UI/UI_Good.json",
                    prefab(R"({"type": "Image", "sprite": "Chips/Red"}, {"type": "SpriteRenderer", "sprite": "Wide"},)"
                           R"({"type": "Image", "sprite": ""}, {"type": "ItemView", "sprite": "Root/Icon"})"));
    const BuildResult good = BuildContent(content, temp / "assets");
    EXPECT_TRUE(good.ok) << Errors(good);

    // Red exists, but under Chips, so "Item/Red" shows that a known name below the wrong folder is
    // refused.
    test::WriteFile(content / "UI/UI_Bad.json",
                    prefab(R"({"type": "Image", "sprite": "Chips/Blue"}, {"type": "SpriteMask", "sprite": "Item/Red"},)"
                           R"({"type": "Image", "sprite": "Chips/Blue"})"));
    const BuildResult bad = BuildContent(content, temp / "assets");
    EXPECT_FALSE(bad.ok);
    const std::string file = (content / "UI/UI_Bad.json").generic_string();
    // The exact text proves three things: Chips/Blue is named twice but reported once, the errors
    // follow the order of first use, and UI_Good.json, still in the folder, adds no line.
    EXPECT_EQ(Errors(bad),
              file + ": no sprite \"Chips/Blue\" in the art\n" + file + ": no sprite \"Item/Red\" in the art\n");
}

TEST(ArtAtlas, UnchangedArtIsNotRasterizedAgainAndAChangedSvgIs) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    // The cache lies beside the output folder, not in it, and the same options go to all four
    // builds so that they share it.
    const BuildOptions options{.cacheFile = temp / "cache.json"};
    ASSERT_TRUE(BuildContent(content, temp / "assets", options).ok);

    BuildResult again = BuildContent(content, temp / "assets", options);
    ASSERT_TRUE(again.ok) << Errors(again);
    EXPECT_EQ(again.rasterized, 0u);
    EXPECT_TRUE(again.written.empty());

    // The new drawing is 40 px wide where the fixture's Red is 32, so a stale atlas document can
    // be told from a fresh one.
    test::WriteFile(
        content / "Art/Chips/Red.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="32"><rect class="blue" width="40" height="32"/></svg>)");
    BuildResult changed = BuildContent(content, temp / "assets", options);
    ASSERT_TRUE(changed.ok) << Errors(changed);
    // Changing one of the three sprites redraws their atlas as a whole, which counts as 1.
    EXPECT_EQ(changed.rasterized, 1u);
    const Json atlas = Json::parse(platform::ReadWholeFile(temp / "assets" / "Atlases/Chips/Chips.json").value());
    for (const Json& s : atlas["sprites"]) {
        if (s["name"] == "Red") {
            EXPECT_EQ(s["rect"][2], 40);
        }
    }

    // A damaged page is drawn again even though its sources did not change.
    test::WriteFile(temp / "assets" / "Atlases/Chips/Chips_page0.png", "damaged");
    // Sources and cache are as the last build left them, so a redraw can only come from looking at
    // the output page itself.
    BuildResult repaired = BuildContent(content, temp / "assets", options);
    ASSERT_TRUE(repaired.ok) << Errors(repaired);
    EXPECT_EQ(repaired.rasterized, 1u);
    EXPECT_TRUE(test::LoadImageFile(temp / "assets" / "Atlases/Chips/Chips_page0.png"));
}

TEST(ArtAtlas, APicturesFolderBecomesOnePictureAPieceUnderItsAddressFolder) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    // The "pictures" key switches the folder from one packed atlas to a separate image per SVG and
    // gives the address folder. Files still go below the source folder's name:
    // Atlases/Layers/skin.png has the address MakeUp/skin.
    test::WriteFile(content / "Art/Layers/atlas.json", R"({"pictures": "MakeUp"})");
    test::WriteFile(content / "Art/Layers/skin.svg",
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="30"><rect class="red" width="20" )"
                    R"(height="30"/></svg>)");
    const BuildOptions options{.cacheFile = temp / "cache.json"};
    // The second round builds the same source with the cache filled by the first, so addresses and
    // index entries must come out the same when taken from the cache.
    for (const char* run : {"cold", "from the cache"}) {
        SCOPED_TRACE(run);
        BuildResult result = BuildContent(content, temp / "assets", options);
        ASSERT_TRUE(result.ok) << Errors(result);
        const auto picture = test::LoadImageFile(temp / "assets" / "Atlases/Layers/skin.png");
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 20);
        EXPECT_EQ(picture->height, 30);
        // The centre of the 20 x 30 picture, where the style sheet's red must appear.
        EXPECT_EQ(PixelAt(*picture, 10, 15), 0xFFFF0000u);
        const Json catalog = Json::parse(platform::ReadWholeFile(temp / "assets" / "catalog.json").value());
        std::set<std::string> addresses;
        for (const Json& a : catalog["assets"])
            addresses.insert(a["address"].get<std::string>());
        EXPECT_TRUE(addresses.count("MakeUp/skin"));
        EXPECT_FALSE(addresses.count("Layers/Layers")) << "no atlas document";
        const Json index = Json::parse(platform::ReadWholeFile(temp / "assets" / kSpriteIndexFile).value());
        EXPECT_EQ(index["sprites"]["skin"], "MakeUp/skin");
    }
    // An empty name, a path that climbs out of the folder and a value that is no string are all
    // refused, with the key named in the error.
    for (const char* bad : {R"({"pictures": ""})", R"({"pictures": "../UI"})", R"({"pictures": 3})"}) {
        test::WriteFile(content / "Art/Layers/atlas.json", bad);
        BuildResult refused = BuildContent(content, temp / "assets");
        ASSERT_FALSE(refused.ok) << bad;
        EXPECT_NE(Errors(refused).find("\"pictures\""), std::string::npos) << Errors(refused);
    }
}

// The fixture's sprites by name in a built atlas document.
std::map<std::string, Json> SpritesOf(const fs::path& assets) {
    const Json atlas = Json::parse(platform::ReadWholeFile(assets / "Atlases/Chips/Chips.json").value());
    std::map<std::string, Json> sprites;
    // Entries are copied, so the map outlives the parsed document. A name that occurs twice would
    // keep its last entry and make the map smaller, which the size checks of the caller would
    // notice.
    for (const Json& s : atlas["sprites"])
        sprites[s["name"].get<std::string>()] = s;
    return sprites;
}

TEST(ArtAtlas, ScaledArtKeepsEverySpritesLayoutSizeBordersAndPivot) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    // A full-screen picture: at half scale still a page of its own, the small ones packed together.
    test::WriteFile(content / "Art/Chips/Back.svg",
                    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920"><rect class="blue" )"
                    R"(width="1080" height="1920"/></svg>)");
    // A screen naming one sprite by key and one by its bare name.
    test::WriteFile(content / "UI/UI_Hall.json", R"({"bg": {"sprite": "Chips/Back"}, "icon": "Red", "label": "Tall?"})");
    // Both scales are built from the same source into folders of their own, so the two documents
    // can be compared sprite by sprite.
    const BuildResult authored = BuildContent(content, temp / "authored", {.artScale = 1.0});
    ASSERT_TRUE(authored.ok) << Errors(authored);
    const BuildResult half = BuildContent(content, temp / "half", {.artScale = 0.5});
    ASSERT_TRUE(half.ok) << Errors(half);

    const std::map<std::string, Json> before = SpritesOf(temp / "authored");
    const std::map<std::string, Json> after = SpritesOf(temp / "half");
    // The fixture's three sprites and the added Back.
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, was] : before) {
        SCOPED_TRACE(name);
        const Json& now = after.at(name);
        // The UI places a sprite by pixels * 100 / pixelsPerUnit: the same units at either scale.
        const float wasUnit = 100.0f / was["pixelsPerUnit"].get<float>();
        // Red has 32 px at 100 per unit, so 32 units. At half scale it has 16 px and must say 50
        // per unit: 100 / 50 = 2, and 16 * 2 = 32 again. Wide goes from 64 px at 50 to 32 px at
        // 25, both 128 units.
        const float nowUnit = 100.0f / now["pixelsPerUnit"].get<float>();
        EXPECT_FLOAT_EQ(now["rect"][2].get<float>() * nowUnit, was["rect"][2].get<float>() * wasUnit) << "width";
        EXPECT_FLOAT_EQ(now["rect"][3].get<float>() * nowUnit, was["rect"][3].get<float>() * wasUnit) << "height";
        // Exact because all authored widths (32, 16, 64 and 1080) are even. Without this check, a
        // build that ignored the scale would pass the unit checks above.
        EXPECT_EQ(now["rect"][2].get<int>() * 2, was["rect"][2].get<int>()) << "half the pixels across";
        // Borders are read as floats because they need not stay whole: Red's border of 5 becomes
        // 2.5 at half scale, and 2.5 * 2 gives 5 back.
        for (size_t b = 0; b < 4; ++b)
            EXPECT_FLOAT_EQ(now["border"][b].get<float>() * nowUnit, was["border"][b].get<float>() * wasUnit)
                << "nine-slice border " << b;
        EXPECT_EQ(now["pivot"], was["pivot"]);
    }

    // Drawn at half the size, each sprite still fills its rect with its own colour.
    const Json doc = Json::parse(platform::ReadWholeFile(temp / "half" / "Atlases/Chips/Chips.json").value());
    ASSERT_EQ(doc["pages"].size(), 2u) << "the small sprites on one page, the picture on its own";
    const Json& back = after.at("Back");
    // The test doesn't rely on which page comes first. With exactly two pages, 1 - backPage is the
    // other one.
    const int backPage = back["page"].get<int>();
    const auto own = test::LoadImageFile(temp / "half" / ("Atlases/Chips/Chips_page" + std::to_string(backPage) + ".png"));
    ASSERT_TRUE(own);
    // The picture fills its page but for the padding: 1080 x 1920 halves to 540 x 960, plus the
    // padding on both sides.
    EXPECT_EQ(own->width, 540 + 2 * kAtlasPadding);
    EXPECT_EQ(own->height, 960 + 2 * kAtlasPadding);
    const auto shared =
        test::LoadImageFile(temp / "half" / ("Atlases/Chips/Chips_page" + std::to_string(1 - backPage) + ".png"));
    ASSERT_TRUE(shared);
    EXPECT_LE(std::max(shared->width, shared->height), kMaxAtlasPage);
    // The report names each page's size and the screens using it.
    const std::string ownLine = "Chips/Chips_page" + std::to_string(backPage) + " 544 x 964 " +
                                std::to_string(544 * 964 * 4) + " bytes; screens: UI_Hall\n";
    // The literal 544 x 964 rests on a padding of 2 and must change with it. The size is four
    // bytes a pixel: 544 * 964 * 4 = 2097664. The closing newline proves that no other screen is
    // listed for the page.
    EXPECT_NE(half.pageReport.find(ownLine), std::string::npos) << half.pageReport;
    EXPECT_NE(half.pageReport.find("Chips/Chips_page" + std::to_string(1 - backPage) + " " +
                                   std::to_string(shared->width) + " x " + std::to_string(shared->height)),
              std::string::npos)
        << half.pageReport;
    EXPECT_EQ(std::count(half.pageReport.begin(), half.pageReport.end(), '\n'), 2) << half.pageReport;
    for (const auto& [name, colour] : std::map<std::string, uint32_t>{{"Red", 0xFFFF0000}, {"Wide", 0xFF0000FF}}) {
        const Json& r = after.at(name)["rect"];
        const int x = r[0].get<int>(), y = r[1].get<int>(), w = r[2].get<int>(), h = r[3].get<int>();
        // First pixel, last pixel inside the rect (hence the - 1) and centre: a rect that is
        // shifted or too large meets a foreign colour at one of them.
        for (auto [px, py] : {std::pair{x, y}, {x + w - 1, y + h - 1}, {x + w / 2, y + h / 2}})
            EXPECT_EQ(PixelAt(*shared, px, py), colour) << name << " at " << px << "," << py;
    }
}

TEST(ArtAtlas, PackedPagesHoldThePixelsOfThePngPagesAndRefuseDamage) {
    test::TempDir temp;
    const fs::path content = ArtContent(temp);
    ASSERT_TRUE(BuildContent(content, temp / "png", {.artScale = 0.5}).ok);
    const BuildResult packed = BuildContent(content, temp / "packed", {.artScale = 0.5, .packedPages = true});
    ASSERT_TRUE(packed.ok) << Errors(packed);
    // The packed form replaces the PNG; the two are not written side by side.
    EXPECT_FALSE(fs::exists(temp / "packed" / "Atlases/Chips/Chips_page0.png"));
    const auto png = test::LoadImageFile(temp / "png" / "Atlases/Chips/Chips_page0.png");
    ASSERT_TRUE(png);
    const std::string bytes = platform::ReadWholeFile(temp / "packed" / "Atlases/Chips/Chips_page0.pxz").value();
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::string error;
    // The 4096 is the longest side accepted; the "too large" case below lowers it to 4 to see it
    // enforced.
    ASSERT_TRUE(platform::assets::UnpackPixels(bytes, 4096, width, height, pixels, error)) << error;
    EXPECT_EQ(width, png->width);
    EXPECT_EQ(height, png->height);
    // PNG keeps straight alpha through a premultiplied round trip: colours of opaque pixels are exact, and
    // fully transparent ones are transparent in both.
    ASSERT_EQ(pixels.size(), png->argb.size());
    // Partly transparent pixels are left out, as premultiplying may round their colours. Where
    // alpha is 0 both sides are taken as 0, so a colour left under full transparency doesn't count
    // as a difference.
    for (size_t i = 0; i < pixels.size(); ++i) {
        if ((png->argb[i] >> 24) == 0xFF || (png->argb[i] >> 24) == 0) {
            ASSERT_EQ(pixels[i] >> 24 == 0 ? 0u : pixels[i], png->argb[i] >> 24 == 0 ? 0u : png->argb[i]) << i;
        }
    }
    const Json atlas = Json::parse(platform::ReadWholeFile(temp / "packed" / "Atlases/Chips/Chips.json").value());
    EXPECT_EQ(atlas["pages"][0], "Chips/Chips_page0") << "the same address in either form";

    struct Case {
        const char* what;
        std::string bytes;
        int maxSide;
        const char* error;
    };
    // Each case breaks one thing: the last two bytes are missing, a 2 x 2 image carries 3 pixels
    // instead of 4, a side of 8 exceeds the limit of 4, or the data doesn't start as packed
    // pixels.
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 2), 4096, "damaged"},
        {"a frame of another size", platform::assets::PackPixels(2, 2, std::vector<uint32_t>(3, 0)), 4096, "frame"},
        {"too large", platform::assets::PackPixels(8, 1, std::vector<uint32_t>(8, 0)), 4, "on a side"},
        {"no packed pixels", "\x89PNG....", 4096, "not packed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(platform::assets::UnpackPixels(c.bytes, c.maxSide, width, height, pixels, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The pixels of the good page are still in the vector when the first case runs, so this
        // proves that a failed call empties it.
        EXPECT_TRUE(pixels.empty());
    }
}

TEST(ArtAtlas, PackingKeepsRectsApartAndOpensAPageWhenOneIsFull) {
    const std::vector<std::pair<int, int>> sizes = {{100, 100}, {100, 100}, {100, 100}, {50, 20}};
    // Two 100 px squares do not fit side by side, nor above each other, on a 150 px page.
    const PackedPages packed = PackRects(sizes, 2, 150);
    ASSERT_EQ(packed.rects.size(), sizes.size());
    // Each 100 px square takes a page, since 2 + 100 + 2 + 100 + 2 = 206 exceeds 150. The 50 x 20
    // rect opens no fourth page: below a square it needs 2 + 100 + 2 + 20 + 2 = 126.
    EXPECT_EQ(packed.pageSizes.size(), 3u);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackedRect& r = packed.rects[i];
        // Stops the test before the page number is used as an index, because a rect that fits
        // nowhere has page -1.
        ASSERT_GE(r.page, 0);
        EXPECT_LE(r.x + sizes[i].first + 2, packed.pageSizes[r.page].first);
        EXPECT_LE(r.y + sizes[i].second + 2, packed.pageSizes[r.page].second);
        // Compares with earlier rects on the same page; equal coordinates on different pages are
        // no overlap.
        for (size_t j = 0; j < i; ++j) {
            const PackedRect& o = packed.rects[j];
            if (o.page != r.page)
                continue;
            const bool apart = r.x + sizes[i].first <= o.x || o.x + sizes[j].first <= r.x ||
                               r.y + sizes[i].second <= o.y || o.y + sizes[j].second <= r.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // A rect too large for any page is marked with page -1 in its own slot, and the caller has to
    // look for it.
    EXPECT_EQ(PackRects({{300, 10}}, 2, 150).rects[0].page, -1) << "wider than any page";
}

} // namespace
} // namespace orvel::tools
