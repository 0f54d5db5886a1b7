#include "UITestSupport.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/DecodedCache.h"
#include "platform/assets/PixelPack.h"
#include "platform/core/Log.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "support/AllocationCounter.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace orvel::test {
namespace {

using platform::render::Renderer;
using platform::render::Texture2D;
using namespace platform::ui;
namespace assets = platform::assets;
namespace log = platform::log;

std::string Png(int width, int height, uint32_t argb) {
    Texture2D texture(width, height, false);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    texture.SetPixels(pixels);
    return texture.EncodeToPNG();
}

// Packed pixels (the builder's page form) of one colour.
std::string Packed(int width, int height, uint32_t argb) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
    return assets::PackPixels(width, height, pixels);
}

// An atlas "Chips/Chips" of two sprites on one page, an atlas "Goals/Goals", the sprite index, a plain image, a text
// and a skeleton.
std::vector<FixtureAsset> Assets() {
    const std::string atlas = R"({"image": "Chips/Chips_page0", "pages": ["Chips/Chips_page0"], "sprites": [
        {"name": "Red", "rect": [2, 2, 8, 8], "page": 0, "border": [1, 2, 3, 4]},
        {"name": "Blue", "rect": [12, 2, 4, 8], "page": 0, "pivot": [0.5, 0]}]})";
    return {
        {.address = "Chips/Chips", .bytes = atlas, .file = "Atlases/Chips/Chips.json"},
        {.address = "Chips/Chips_page0", .bytes = Png(18, 12, 0xFFFF0000), .file = "Atlases/Chips/Chips_page0.png"},
        // A second atlas with a "Red" of its own.
        {.address = "Goals/Goals",
         .bytes = R"({"pages": ["Goals/Goals_page0"], "sprites": [{"name": "Red", "rect": [0, 0, 3, 3]}]})",
         .file = "Atlases/Goals/Goals.json"},
        {.address = "Goals/Goals_page0", .bytes = Png(4, 4, 0xFF0000FF), .file = "Atlases/Goals/Goals_page0.png"},
        {.address = "SpriteIndex",
         .bytes = R"({"sprites": {"Red": "Chips/Red", "Blue": "Chips/Blue"}})",
         .file = "Atlases/SpriteIndex.json"},
        {.address = "UI/Coin", .bytes = Png(4, 3, 0xFF00FF00), .file = "UI/Coin.png"},
        {.address = "Texts/Note", .bytes = "a note", .file = "Texts/Note.txt"},
        {.address = "Spines/Cat",
         .bytes = R"({"name": "cat", "animations": [{"name": "idle", "duration": 1}]})",
         .file = "Spines/Cat.json"},
        {.address = "Broken/Junk", .bytes = "not an image", .file = "Broken/Junk.png"},
        {.address = "Broken/Huge",
         .bytes = Png(Texture2D::kMaxDecodedSide + 1, 1, 0xFF000000),
         .file = "Broken/Huge.png"},
        {.address = "Bad/Bad",
         .bytes = R"({"pages": ["Bad/Bad_page0"], "sprites": [{"name": "X", "rect": [0, 0, 4, 4]}]})",
         .file = "Atlases/Bad/Bad.json"},
        {.address = "Bad/Bad_page0", .bytes = "damaged", .file = "Atlases/Bad/Bad_page0.png"},
        // An atlas of two pages: a small sprite's and a picture's of its own (packed pixels).
        {.address = "Two/Two",
         .bytes = R"({"pages": ["Two/Two_page0", "Two/Two_page1"], "sprites": [
             {"name": "Dot", "rect": [0, 0, 2, 2], "page": 0}, {"name": "Back", "rect": [2, 2, 6, 5], "page": 1}]})",
         .file = "Atlases/Two/Two.json"},
        {.address = "Two/Two_page0", .bytes = Png(4, 4, 0xFF112233), .file = "Atlases/Two/Two_page0.png"},
        {.address = "Two/Two_page1", .bytes = Packed(10, 9, 0xFF445566), .file = "Atlases/Two/Two_page1.pxz"},
        // A panel drawing an atlas sprite, a whole image and a damaged page's sprite, nesting a row that draws
        // a packed page.
        {.address = "UI/Shop",
         .bytes = R"({"name": "Shop", "components": [{"type": "Image", "sprite": "Chips/Red"}], "children": [
             {"name": "Coin", "components": [{"type": "Image", "sprite": "UI/Coin"}]},
             {"name": "Broken", "components": [{"type": "Image", "sprite": "Bad/X"}]},
             {"prefab": "UI/Row", "name": "Row"}]})",
         .file = "UI/Shop.json"},
        {.address = "UI/Row",
         .bytes = R"({"name": "Row", "components": [{"type": "Image", "sprite": "Two/Back"}]})",
         .file = "UI/Row.json"},
    };
}

class AssetLoaderTest : public UITest {
protected:
    AssetLoaderTest() : m_renderer(Renderer::CreateHeadless(32, 32)), m_catalog({.assetFolder = m_dir.Path()}) {
        WriteAssetFolder(m_dir.Path(), Assets());
        EXPECT_TRUE(m_catalog.Initialize());
        m_loader = std::make_unique<AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
    }
    ~AssetLoaderTest() override { m_ui.SetSpriteResolver({}); }

    // Loads complete in the catalog's pump of a later frame.
    void NextFrame() {
        m_engine.RunFrame();
        m_catalog.Pump();
    }
    // Runs `step` (a frame's work) until `done`, each time once the decoder hands a picture over or has none on its
    // way (waited for on its condition, up to half a minute each): no spinning while a thread decodes. False when
    // `done` never holds.
    static bool StepUntil(platform::render::PictureDecoder& decoder, const std::function<bool()>& done,
                          const std::function<void()>& step) {
        for (int round = 0; round < 1000 && !done(); ++round) {
            decoder.WaitDone(std::chrono::seconds(30));
            step();
        }
        return done();
    }
    // Frames with the loader's upload until `done`.
    bool FramesUntil(platform::render::PictureDecoder& decoder, const std::function<bool()>& done) {
        return StepUntil(decoder, done, [this] {
            NextFrame();
            m_loader->UploadDecoded();
        });
    }
    // The loader's uploads until the decoder has handed every picture over.
    bool UploadAll(platform::render::PictureDecoder& decoder) {
        return StepUntil(
            decoder, [&] { return decoder.Outstanding() == 0; }, [this] { m_loader->UploadDecoded(); });
    }

    TempDir m_dir;
    std::unique_ptr<Renderer> m_renderer;
    assets::AssetCatalog m_catalog;
    std::unique_ptr<AssetLoader> m_loader;
};

TEST_F(AssetLoaderTest, LoadsOfAnAddressShareOneObjectThatGoesWithTheLastRelease) {
    // One case per kind: two handles of the address, and what its object must look like. A decoded image
    // keeps no file bytes (its pixels are in the renderer); the other objects hold theirs.
    const auto check = [&](auto first, auto second, std::string_view address, auto&& look, int heldBytes = 1) {
        SCOPED_TRACE(std::string(address));
        EXPECT_FALSE(first.IsDone()) << "completes in a later frame";
        NextFrame();
        ASSERT_EQ(first.Status(), assets::AsyncStatus::Succeeded) << first.Error();
        ASSERT_EQ(second.Status(), assets::AsyncStatus::Succeeded);
        EXPECT_EQ(first.Result().get(), second.Result().get()) << "one parsed object per address";
        look(*first.Result());
        std::weak_ptr<const void> object = first.Result();
        EXPECT_EQ(m_catalog.ReferenceCount(address), heldBytes) << "the object holds the bytes, once";
        EXPECT_TRUE(m_loader->Release(first));
        EXPECT_FALSE(object.expired()) << "the second handle still holds it";
        EXPECT_TRUE(m_loader->Release(second));
        EXPECT_TRUE(object.expired());
        EXPECT_EQ(m_catalog.ReferenceCount(address), 0) << "the bytes go with the object";
        EXPECT_FALSE(m_loader->Release(second)) << "released twice";
    };
    check(m_loader->Load<TextAsset>("Texts/Note"), m_loader->Load<TextAsset>("Texts/Note"), "Texts/Note",
          [](const TextAsset& t) { EXPECT_EQ(t.text, "a note"); });
    check(m_loader->Load<SkeletonData>("Spines/Cat"), m_loader->Load<SkeletonData>("Spines/Cat"), "Spines/Cat",
          [](const SkeletonData& s) { EXPECT_EQ(s.name, "cat"); });
    check(m_loader->Load<Texture2D>("UI/Coin"), m_loader->Load<Texture2D>("UI/Coin"), "UI/Coin",
          [&](const Texture2D& t) {
              EXPECT_EQ(t.Width(), 4);
              EXPECT_EQ(t.GetPixel(3, 2), 0xFF00FF00u);
              EXPECT_TRUE(m_renderer->HasImage("UI/Coin")) << "uploaded on load";
          },
          0);
    EXPECT_FALSE(m_renderer->HasImage("UI/Coin")) << "the renderer's copy goes with the texture";
    EXPECT_EQ(m_loader->LiveObjectCount(), 0u);
}

// A program stopped with loads out: its catalog goes first and drops their bytes' completions unrun. The loads
// must go too, though callbacks that hold their own handles (as the UI's loaders' do) keep them until they end.
TEST_F(AssetLoaderTest, LoadsOutWhenTheCatalogGoesAreAbandonedWithWhatTheirCallbacksHold) {
    std::vector<std::weak_ptr<assets::detail::OperationBase>> loads;
    bool completed = false;
    {
        assets::AssetCatalog catalog({.assetFolder = m_dir.Path()});
        ASSERT_TRUE(catalog.Initialize());
        AssetLoader loader(catalog);
        const auto holdItself = [&](auto handle) {
            handle.OnCompleted([handle, &completed] { completed = true; });
            loads.push_back(handle.Operation());
        };
        holdItself(loader.Load<TextAsset>("Texts/Note"));
        holdItself(loader.Load<SpriteAtlas>("Chips/Chips"));
        holdItself(loader.Load<Sprite>("Chips/Red"));
    }
    EXPECT_FALSE(completed);
    for (const auto& load : loads) {
        EXPECT_TRUE(load.expired()) << "a load and its callbacks outlive the catalog";
    }
}

TEST_F(AssetLoaderTest, SpriteKeysResolveThroughTheirAtlasOrTheIndexOfNames) {
    log::Capture capture;
    struct Case {
        const char* key;
        Rect rect;
        const char* texture;
    };
    const Case cases[] = {
        {"Chips/Red", {2, 2, 8, 8}, "Chips/Chips_page0"},
        {"Blue", {12, 2, 4, 8}, "Chips/Chips_page0"}, // a bare name, through the index
        {"UI/Coin", {0, 0, 4, 3}, "UI/Coin"},         // a whole image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SpritePtr sprite = m_loader->ResolveSprite(c.key);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect, c.rect);
        EXPECT_EQ(sprite->texture, c.texture);
        EXPECT_TRUE(m_renderer->HasImage(c.texture));
    }
    const SpritePtr red = m_loader->ResolveSprite("Chips/Red");
    EXPECT_EQ(red->border, (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(red.get(), m_loader->ResolveSprite("Red").get()) << "a key and its bare name are one sprite";
    EXPECT_EQ(m_loader->ResolveSprite("Blue")->pivot, (Vector2{0.5f, 0.0f}));

    // Through a handle too: completes a frame later.
    LoadHandle<Sprite> handle = m_loader->Load<Sprite>("Chips/Blue");
    NextFrame();
    ASSERT_EQ(handle.Status(), assets::AsyncStatus::Succeeded);
    EXPECT_EQ(handle.Result()->name, "Blue");
    m_loader->Release(handle);
    EXPECT_FALSE(capture.Contains("", log::Level::Warning)) << "every key above has art";

    // No art: the labelled placeholder, one warning however often it is asked for.
    for (const char* key : {"Chips/Green", "Chips/Green", "Nowhere/Thing", "Lonely"}) {
        const SpritePtr placeholder = m_loader->ResolveSprite(key);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->texture, key);
        EXPECT_FALSE(m_renderer->HasImage(key));
        EXPECT_EQ(m_loader->FindSprite(key), nullptr);
    }
    EXPECT_EQ(capture.Count("no art for the sprite"), 3u);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(AssetLoaderTest, KeysWhoseAtlasLacksTheSpriteFallBackToItsBareName) {
    log::Capture capture;
    struct Case {
        const char* key;
        const char* texture; // null: no art anywhere
        Rect rect;
    };
    const Case cases[] = {
        {"Goals/Red", "Goals/Goals_page0", {0, 0, 3, 3}},   // the atlas holds it: its own, not the index's
        {"Goals/Blue", "Chips/Chips_page0", {12, 2, 4, 8}}, // the atlas lacks it
        {"Gone/Blue", "Chips/Chips_page0", {12, 2, 4, 8}},  // there is no such atlas
        {"Goals/Green", nullptr, {}},
        {"Gone/Green", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SpritePtr sprite = m_loader->ResolveSprite(c.key);
        ASSERT_NE(sprite, nullptr);
        if (c.texture == nullptr) {
            EXPECT_EQ(sprite->texture, c.key) << "the labelled placeholder";
            EXPECT_EQ(m_loader->FindSprite(c.key), nullptr);
            continue;
        }
        EXPECT_EQ(sprite->texture, c.texture);
        EXPECT_EQ(sprite->rect, c.rect);
    }
    EXPECT_EQ(m_loader->ResolveSprite("Goals/Blue").get(), m_loader->ResolveSprite("Chips/Blue").get())
        << "a fallback is the sprite of the key it lands on";
    EXPECT_EQ(capture.Count("no art for the sprite"), 2u) << "one per key found nowhere, none for a fallback";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(AssetLoaderTest, ImagesThatCannotBeShownAreOneErrorLineAndAPlaceholder) {
    for (const char* address : {"Broken/Junk", "Broken/Huge"}) {
        SCOPED_TRACE(address);
        log::Capture capture;
        LoadHandle<Texture2D> handle = m_loader->Load<Texture2D>(address);
        handle.WaitForCompletion();
        EXPECT_EQ(handle.Status(), assets::AsyncStatus::Failed);
        EXPECT_EQ(capture.Count(address), 1u);
        EXPECT_FALSE(m_renderer->HasImage(address));
        // As a sprite it keeps its labelled placeholder.
        EXPECT_EQ(m_loader->ResolveSprite(address)->texture, address);
        m_loader->Release(handle);
    }
    // An atlas whose page is damaged still loads: its sprites draw as placeholders, the page's error logged
    // once, when a sprite of it is first asked for.
    log::Capture capture;
    LoadHandle<SpriteAtlas> atlas = m_loader->Load<SpriteAtlas>("Bad/Bad");
    atlas.WaitForCompletion();
    ASSERT_EQ(atlas.Status(), assets::AsyncStatus::Succeeded);
    EXPECT_EQ(capture.Count("Bad/Bad_page0"), 0u) << "no page is loaded before a sprite of it is asked for";
    for (int ask = 0; ask < 2; ++ask) {
        const SpritePtr x = atlas.Result()->GetSprite("X");
        ASSERT_NE(x, nullptr);
        EXPECT_FALSE(m_renderer->HasImage(x->texture));
    }
    EXPECT_EQ(capture.Count("Bad/Bad_page0"), 1u);
    m_loader->Release(atlas);
}

// The pixels the renderer holds under `name` (empty when it holds none).
std::vector<uint32_t> RendererPixels(Renderer& renderer, std::string_view name) {
    std::vector<uint32_t> pixels;
    renderer.ReadImagePixels(name, pixels);
    return pixels;
}

// A panel's pictures, nested prefabs' included, are decoded on the decoder's threads while the catalog holds its
// build; when the gate opens every picture is in the renderer, and the build decodes none of them again. A page
// that cannot be decoded does not hold the panel: the build logs it as it always did.
TEST_F(AssetLoaderTest, APanelsPicturesAreDecodedAheadOnThreadsBeforeItIsBuilt) {
    const std::vector<std::string> pictures = {"Chips/Chips_page0", "UI/Coin", "Two/Two_page1"};
    platform::render::PictureDecoder decoder(2);
    m_loader->SetPictureDecoder(&decoder);
    m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
    int asked = 0;
    std::vector<std::string> inRendererWhenOpen;
    m_catalog.SetInstantiateGate([&](std::string_view address) {
        ++asked;
        const bool ready = m_loader->DecodeAhead(address);
        for (const std::string& picture : pictures) {
            if (ready && m_renderer->HasImage(picture)) {
                inRendererWhenOpen.push_back(picture);
            }
        }
        return ready;
    });
    log::Capture capture;
    assets::InstantiateHandle shop = m_catalog.InstantiateAsync("UI/Shop");
    NextFrame();
    EXPECT_FALSE(shop.IsDone()) << "held while its pictures are decoded";
    StepUntil(
        decoder, [&] { return shop.IsDone(); }, [this] { NextFrame(); });
    ASSERT_EQ(shop.Status(), assets::AsyncStatus::Succeeded) << shop.Error();
    EXPECT_EQ(inRendererWhenOpen, pictures) << "every picture uploaded before the build";
    EXPECT_EQ(capture.Count("Bad/Bad_page0"), 1u) << "the damaged page is the build's one error line";
    GameObject* root = shop.Result().Get();
    ASSERT_NE(root, nullptr);
    const Image* row = root->FindChild("Row")->GetComponent<Image>();
    ASSERT_NE(row->GetSprite(), nullptr);
    EXPECT_EQ(row->GetSprite()->texture, "Two/Two_page1");
    EXPECT_EQ(RendererPixels(*m_renderer, "Two/Two_page1"), std::vector<uint32_t>(90, 0xFF445566u));
    EXPECT_EQ(RendererPixels(*m_renderer, "Chips/Chips_page0"), std::vector<uint32_t>(18 * 12, 0xFFFF0000u));

    // Its pictures in memory, a second build is not held; without a decoder nothing ever is.
    const int before = asked;
    assets::InstantiateHandle again = m_catalog.InstantiateAsync("UI/Shop");
    NextFrame();
    EXPECT_EQ(again.Status(), assets::AsyncStatus::Succeeded);
    EXPECT_EQ(asked, before + 1);
    m_loader->SetPictureDecoder(nullptr);
    EXPECT_TRUE(m_loader->DecodeAhead("UI/Row"));
    m_catalog.SetInstantiateGate({});
    Destroy(root);
    Destroy(again.Result().Get());
    m_catalog.Release(shop);
    m_catalog.Release(again);
}

// While a gate waits, what it finds in memory is held once however many frames it asks; a build that is
// cancelled while it waits lets go of all of it.
TEST_F(AssetLoaderTest, AWaitingGateHoldsEachPictureOnceAndACancelledBuildHoldsNothing) {
    // In memory before the gate first asks: the atlas page and the whole image the panel draws, kept here (a
    // texture goes with its last release, and the gate would find it only once a thread decoded it again).
    std::vector<std::shared_ptr<const Texture2D>> kept;
    for (const char* picture : {"Chips/Chips_page0", "UI/Coin"}) {
        LoadHandle<Texture2D> handle = m_loader->Load<Texture2D>(picture);
        ASSERT_NE(handle.WaitForCompletion(), nullptr);
        kept.push_back(handle.Result());
        m_loader->Release(handle);
    }
    const std::vector<std::weak_ptr<const Texture2D>> inMemory(kept.begin(), kept.end());
    platform::render::PictureDecoder decoder(1);
    m_loader->SetPictureDecoder(&decoder);

    // Asked every frame while it waits (its last decodes may finish within these frames: then up to the frame that
    // says ready), its count never falls back and never passes what the panel draws: three pages, the whole image
    // and the three atlases listed.
    size_t most = 0;
    size_t last = 0;
    bool ready = false;
    for (int frame = 0; frame < 50 && !ready; ++frame) {
        NextFrame();
        ready = m_loader->DecodeAhead("UI/Shop");
        last = m_loader->HeldForBuildCount();
        most = std::max(most, last);
    }
    EXPECT_GE(last, inMemory.size()) << "the pictures in memory are held for the build";
    EXPECT_EQ(most, last) << "asked every frame, the gate holds nothing twice";
    EXPECT_LE(most, 7u);

    // A build whose gate never opens, cancelled: no later frame's upload keeps its pictures.
    m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
    m_catalog.SetInstantiateGate([&](std::string_view address) {
        m_loader->DecodeAhead(address);
        return false;
    });
    assets::InstantiateHandle shop = m_catalog.InstantiateAsync("UI/Shop");
    for (int frame = 0; frame < 3; ++frame) {
        NextFrame();
        m_loader->UploadDecoded();
    }
    EXPECT_FALSE(shop.IsDone());
    EXPECT_GE(m_loader->HeldForBuildCount(), inMemory.size()) << "held while the build waits";
    kept.clear();
    EXPECT_TRUE(std::ranges::none_of(inMemory, [](const auto& weak) { return weak.expired(); }))
        << "the waiting build alone keeps the pictures it found in memory";
    m_catalog.Release(shop);
    for (int frame = 0; frame < 3; ++frame) {
        NextFrame();
        m_loader->UploadDecoded();
    }
    EXPECT_EQ(m_loader->HeldForBuildCount(), 0u);
    EXPECT_TRUE(std::ranges::all_of(inMemory, [](const auto& weak) { return weak.expired(); }))
        << "the cancelled build's pictures are let go";
    m_catalog.SetInstantiateGate({});
    EXPECT_TRUE(UploadAll(decoder));
    m_loader->SetPictureDecoder(nullptr);
}

// The pictures a prefab's code loads as it is built (named at each DecodeAhead of that prefab) are made ahead
// with the prefab's own: in the renderer once it says ready, so that the build's load finds them in memory.
TEST_F(AssetLoaderTest, PicturesAPrefabLoadsInCodeAreMadeAheadWithItsOwn) {
    platform::render::PictureDecoder decoder(1);
    m_loader->SetPictureDecoder(&decoder);
    std::vector<std::string> askedFor;
    m_loader->AddPicturesAlong([&](std::string_view prefab) {
        askedFor.emplace_back(prefab);
        return prefab == "UI/Row" ? std::vector<std::string>{"UI/Coin", "Not/Listed", "Two/Two_page1"}
                                  : std::vector<std::string>{};
    });
    log::Capture capture;
    bool ready = false;
    StepUntil(
        decoder, [&] { return ready; },
        [&] {
            NextFrame();
            ready = m_loader->DecodeAhead("UI/Row");
        });
    ASSERT_TRUE(ready);
    EXPECT_TRUE(m_renderer->HasImage("UI/Coin")) << "made ahead with the row's own page";
    EXPECT_TRUE(m_renderer->HasImage("Two/Two_page1"));
    EXPECT_EQ(capture.Count("Not/Listed"), 0u) << "an address the catalog lacks is left out quietly";
    LoadHandle<Texture2D> coin = m_loader->Load<Texture2D>("UI/Coin");
    ASSERT_NE(coin.WaitForCompletion(), nullptr);
    EXPECT_EQ(RendererPixels(*m_renderer, "UI/Coin"), std::vector<uint32_t>(12, 0xFF00FF00u));
    EXPECT_TRUE(std::ranges::all_of(askedFor, [](const std::string& prefab) { return prefab == "UI/Row"; }));
    m_loader->Release(coin);
    EXPECT_TRUE(UploadAll(decoder));
    m_loader->SetPictureDecoder(nullptr);
}

// A callback taken out by its token is asked no more, the others still are; a token removed twice, or after its
// loader went, does nothing.
TEST_F(AssetLoaderTest, PicturesAlongTakenOutByTheirTokenAreAskedNoMore) {
    platform::render::PictureDecoder decoder(1);
    m_loader->SetPictureDecoder(&decoder);
    int kept = 0;
    int removed = 0;
    m_loader->AddPicturesAlong([&](std::string_view) {
        ++kept;
        return std::vector<std::string>{};
    });
    AssetLoader::PicturesAlongToken token = m_loader->AddPicturesAlong([&](std::string_view) {
        ++removed;
        return std::vector<std::string>{};
    });
    (void)m_loader->DecodeAhead("UI/Row");
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 1);
    token.Remove();
    token.Remove();
    NextFrame();
    (void)m_loader->DecodeAhead("UI/Row");
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(removed, 1);

    AssetLoader::PicturesAlongToken outlived =
        m_loader->AddPicturesAlong([](std::string_view) { return std::vector<std::string>{}; });
    for (int frame = 0; frame < 100000 && decoder.Outstanding() > 0; ++frame) {
        std::this_thread::yield();
        m_loader->UploadDecoded();
    }
    m_loader->SetPictureDecoder(nullptr);
    m_loader = std::make_unique<AssetLoader>(m_catalog);
    outlived.Remove();
}

// With a decoder, a texture or image sprite a panel loads in code is decoded on the decoder's threads: the load
// completes once the picture is uploaded, with the pixels the main thread would have made. Waiting for it, releasing
// it before it arrived, or a file that does not decode behave as without a decoder.
TEST_F(AssetLoaderTest, ATextureLoadedInCodeIsDecodedOnTheDecodersThreadAndCompletesOnUpload) {
    platform::render::PictureDecoder decoder(1);
    m_loader->SetPictureDecoder(&decoder);
    const auto untilDone = [&](const assets::AsyncOperationHandleBase& handle) {
        FramesUntil(decoder, [&] { return handle.IsDone(); });
    };
    log::Capture capture;
    LoadHandle<Texture2D> coin = m_loader->Load<Texture2D>("UI/Coin");
    LoadHandle<Sprite> coinSprite = m_loader->Load<Sprite>("UI/Coin");
    NextFrame();
    EXPECT_FALSE(coin.IsDone()) << "its bytes are read; the picture is still being made";
    EXPECT_FALSE(m_renderer->HasImage("UI/Coin"));
    untilDone(coin);
    untilDone(coinSprite);
    ASSERT_EQ(coin.Status(), assets::AsyncStatus::Succeeded) << coin.Error();
    ASSERT_EQ(coinSprite.Status(), assets::AsyncStatus::Succeeded) << coinSprite.Error();
    EXPECT_EQ(coinSprite.Result()->texture, "UI/Coin");
    EXPECT_EQ(coinSprite.Result()->rect, (Rect{0, 0, 4, 3}));
    EXPECT_EQ(coin.Result()->Width(), 4);
    EXPECT_EQ(RendererPixels(*m_renderer, "UI/Coin"), std::vector<uint32_t>(12, 0xFF00FF00u));

    // Waited for at once, the picture still on its way: decoded there, the same object as the thread's later.
    LoadHandle<Texture2D> page = m_loader->Load<Texture2D>("Chips/Chips_page0");
    NextFrame();
    ASSERT_NE(page.WaitForCompletion(), nullptr) << page.Error();
    EXPECT_EQ(decoder.Outstanding(), 0u) << "the decoder's job was taken from it: decoded once";
    EXPECT_EQ(RendererPixels(*m_renderer, "Chips/Chips_page0"), std::vector<uint32_t>(18 * 12, 0xFFFF0000u));
    const Texture2D* waited = page.Result().get();
    LoadHandle<Texture2D> again = m_loader->Load<Texture2D>("Chips/Chips_page0");
    untilDone(again);
    EXPECT_EQ(again.Result().get(), waited);

    // Released before it arrived: it fails and holds nothing; a file that does not decode is one error line.
    LoadHandle<Texture2D> gone = m_loader->Load<Texture2D>("Goals/Goals_page0");
    NextFrame();
    m_loader->Release(gone);
    LoadHandle<Texture2D> junk = m_loader->Load<Texture2D>("Broken/Junk");
    untilDone(gone);
    untilDone(junk);
    EXPECT_EQ(gone.Status(), assets::AsyncStatus::Failed);
    EXPECT_EQ(junk.Status(), assets::AsyncStatus::Failed);
    EXPECT_EQ(capture.Count("Broken/Junk"), 1u);
    EXPECT_TRUE(UploadAll(decoder));
    for (auto* handle : {&coin, &page, &again}) {
        m_loader->Release(*handle);
    }
    m_loader->Release(coinSprite);
    m_loader->Release(junk);
    NextFrame();
    for (std::string_view address : {"UI/Coin", "Chips/Chips_page0", "Goals/Goals_page0", "Broken/Junk"}) {
        EXPECT_EQ(m_catalog.ReferenceCount(address), 0) << address;
    }
    m_loader->SetPictureDecoder(nullptr);
}

// A picture on its way from the decoder that is needed at once (a waited load, an atlas page that a sprite resolved
// now draws) is taken from the decoder, decoded once: the decoder hands nothing over later, and a load waiting for
// it alongside completes with the same object in the next upload.
TEST_F(AssetLoaderTest, APictureOnItsWayNeededAtOnceIsTakenFromTheDecoder) {
    // `run` starts the picture on its way, holding its loads in `loads`, and then needs it at once.
    using Loads = std::vector<assets::AsyncOperationHandleBase>;
    using Decoder = platform::render::PictureDecoder;
    struct Case {
        const char* name;
        std::string picture;
        std::vector<uint32_t> pixels;
        std::function<std::shared_ptr<const void>(Loads& loads, const Decoder& decoder)> run;
    };
    // A load of the picture started and waited for once its bytes are read.
    const auto waited = [&](auto load) {
        return [this, load](Loads& loads, const Decoder& decoder) -> std::shared_ptr<const void> {
            auto handle = load();
            loads.push_back(handle);
            NextFrame();
            EXPECT_EQ(decoder.Outstanding(), 1u) << "on its way";
            return handle.WaitForCompletion();
        };
    };
    const Case cases[] = {
        {"a waited texture load", "Chips/Chips_page0", std::vector<uint32_t>(18 * 12, 0xFFFF0000u),
         waited([&] { return m_loader->Load<Texture2D>("Chips/Chips_page0"); })},
        {"a waited image sprite", "UI/Coin", std::vector<uint32_t>(12, 0xFF00FF00u),
         waited([&] { return m_loader->Load<Sprite>("UI/Coin"); })},
        {"a page the gate makes, drawn by a sprite resolved now", "Two/Two_page1",
         std::vector<uint32_t>(90, 0xFF445566u),
         [&](Loads&, const Decoder& decoder) -> std::shared_ptr<const void> {
             EXPECT_FALSE(m_loader->DecodeAhead("UI/Row"));
             EXPECT_EQ(decoder.Outstanding(), 1u) << "on its way";
             return m_loader->ResolveSprite("Two/Back");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoder decoder(1);
        m_loader->SetPictureDecoder(&decoder);
        Loads loads;
        LoadHandle<Texture2D> alongside = m_loader->Load<Texture2D>(c.picture);
        const std::shared_ptr<const void> held = c.run(loads, decoder);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(decoder.Outstanding(), 0u) << "taken from the decoder, not decoded again";
        EXPECT_EQ(RendererPixels(*m_renderer, c.picture), c.pixels);
        ASSERT_TRUE(FramesUntil(decoder, [&] { return alongside.IsDone(); }));
        ASSERT_EQ(alongside.Status(), assets::AsyncStatus::Succeeded) << alongside.Error();
        LoadHandle<Texture2D> again = m_loader->Load<Texture2D>(c.picture);
        ASSERT_NE(again.WaitForCompletion(), nullptr);
        EXPECT_EQ(again.Result().get(), alongside.Result().get()) << "one object";
        EXPECT_TRUE(UploadAll(decoder));
        loads.push_back(alongside);
        loads.push_back(again);
        for (const assets::AsyncOperationHandleBase& load : loads) {
            m_loader->Release(load);
        }
        m_loader->SetPictureDecoder(nullptr);
    }
}

TEST_F(AssetLoaderTest, APageLoadsWithItsFirstSpriteGoesWithItsLastAndComesBackEqual) {
    log::Capture capture;
    SpritePtr back = m_loader->ResolveSprite("Two/Back");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(m_renderer->HasImage("Two/Two_page1"));
    EXPECT_FALSE(m_renderer->HasImage("Two/Two_page0")) << "a page no sprite shown needs stays unloaded";
    const std::vector<uint32_t> drawn = RendererPixels(*m_renderer, "Two/Two_page1");
    ASSERT_EQ(drawn.size(), 10u * 9u);
    EXPECT_EQ(drawn[0], 0xFF445566u);

    SpritePtr dot = m_loader->ResolveSprite("Two/Dot");
    EXPECT_TRUE(m_renderer->HasImage("Two/Two_page0"));
    dot.reset();
    EXPECT_FALSE(m_renderer->HasImage("Two/Two_page0")) << "gone with its last sprite";
    EXPECT_TRUE(m_renderer->HasImage("Two/Two_page1")) << "the other page's sprite is still held";

    back.reset();
    EXPECT_FALSE(m_renderer->HasImage("Two/Two_page1"));
    EXPECT_EQ(m_catalog.ReferenceCount("Two/Two_page1"), 0);
    back = m_loader->ResolveSprite("Two/Back");
    EXPECT_EQ(back->rect, (Rect{2, 2, 6, 5}));
    EXPECT_EQ(RendererPixels(*m_renderer, "Two/Two_page1"), drawn) << "loaded again as it was";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(AssetLoaderTest, AnImageKeepsOneCopyOfItsPixelsInTheRendererAndReadsThemBackWhenAsked) {
    LoadHandle<Texture2D> coin = m_loader->Load<Texture2D>("UI/Coin");
    ASSERT_NE(coin.WaitForCompletion(), nullptr);
    const Texture2D& texture = *coin.Result();
    EXPECT_TRUE(texture.PixelsReleased()) << "the renderer's copy is the only one";
    EXPECT_EQ(RendererPixels(*m_renderer, "UI/Coin").size(), 4u * 3u);
    // A reader (a capture, a blur) still sees the picture, fetched back from the renderer.
    EXPECT_EQ(texture.GetPixel(3, 2), 0xFF00FF00u);
    EXPECT_EQ(texture.GetPixels().size(), 4u * 3u);
    EXPECT_FALSE(texture.PixelsReleased());
    m_loader->Release(coin);

    // Without a renderer nothing is released: the texture's pixels are the only ones there are.
    Texture2D::SetUploader(nullptr);
    Texture2D alone(2, 2, false, "Alone");
    alone.SetPixel(1, 1, 0xFFABCDEFu);
    alone.Apply(false);
    EXPECT_FALSE(alone.ReleasePixels());
    EXPECT_EQ(alone.GetPixel(1, 1), 0xFFABCDEFu);
    Texture2D::SetUploader(m_renderer.get());
}

TEST_F(AssetLoaderTest, APackedPageIsWrittenOnceStraightIntoTheRenderersMemory) {
    // Each row a colour of its own, and each pixel of the first row: a row or a column out of place shows.
    constexpr int kWidth = 64;
    constexpr int kHeight = 40;
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pixels[static_cast<size_t>(y) * kWidth + x] =
                0xFF000000u | (y == 0 ? static_cast<uint32_t>(x) : y * 0x030507u);
        }
    }
    std::vector<FixtureAsset> updated = Assets();
    updated.push_back(
        {.address = "Grid/Grid",
         .bytes = R"({"pages": ["Grid/Grid_page0"], "sprites": [{"name": "Cell", "rect": [0, 0, 64, 40]}]})",
         .file = "Atlases/Grid/Grid.json"});
    updated.push_back({.address = "Grid/Grid_page0",
                       .bytes = assets::PackPixels(kWidth, kHeight, pixels),
                       .file = "Atlases/Grid/Grid_page0.pxz"});
    WriteAssetFolder(m_dir.Path(), updated);
    ASSERT_TRUE(m_catalog.Initialize());
    LoadHandle<SpriteAtlas> atlas = m_loader->Load<SpriteAtlas>("Grid/Grid");
    ASSERT_NE(atlas.WaitForCompletion(), nullptr);

    size_t largest = 0;
    SpritePtr cell;
    {
        const match3::test::AllocationCounter allocations;
        cell = atlas.Result()->GetSprite("Cell");
        largest = allocations.Largest();
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_LT(largest, pixels.size() * sizeof(uint32_t)) << "no buffer of the page's pixels on the way";
    EXPECT_EQ(RendererPixels(*m_renderer, cell->texture), pixels);
    LoadHandle<Texture2D> page = m_loader->Load<Texture2D>("Grid/Grid_page0");
    ASSERT_NE(page.WaitForCompletion(), nullptr);
    EXPECT_TRUE(page.Result()->PixelsReleased()) << "the renderer's copy is the only one";
    EXPECT_TRUE(page.Result()->IsApplied());
    const std::span<const uint32_t> readBack = page.Result()->GetPixels();
    EXPECT_EQ(std::vector<uint32_t>(readBack.begin(), readBack.end()), pixels) << "read back when asked for";
    m_loader->Release(page);
    m_loader->Release(atlas);
}

TEST_F(AssetLoaderTest, APageThatFailsToLoadAgainDrawsAsAPlaceholderWithOneErrorLine) {
    SpritePtr back = m_loader->ResolveSprite("Two/Back");
    ASSERT_TRUE(m_renderer->HasImage(back->texture));
    back.reset();
    ASSERT_FALSE(m_renderer->HasImage("Two/Two_page1")) << "released with its last sprite";

    // Before it is shown again, its file is cut short.
    std::vector<FixtureAsset> updated = Assets();
    for (FixtureAsset& asset : updated) {
        if (asset.address == "Two/Two_page1") {
            asset.bytes = asset.bytes.substr(0, asset.bytes.size() - 3);
        }
    }
    WriteAssetFolder(m_dir.Path(), updated);
    ASSERT_TRUE(m_catalog.Initialize());

    log::Capture capture;
    LoadHandle<SpriteAtlas> atlas = m_loader->Load<SpriteAtlas>("Two/Two");
    ASSERT_NE(atlas.WaitForCompletion(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        const SpritePtr again = atlas.Result()->GetSprite("Back");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->texture, "Two/Two_page1");
        EXPECT_FALSE(m_renderer->HasImage(again->texture)) << "drawn as the labelled placeholder";
    }
    EXPECT_EQ(capture.Count("Two/Two_page1"), 1u) << "one error line, not one a frame";
    EXPECT_TRUE(m_renderer->HasImage(atlas.Result()->GetSprite("Dot")->texture)) << "the sound page still loads";
    m_loader->Release(atlas);
}

// One frame of the renderer drawing the sprite over the whole screen.
std::vector<uint32_t> DrawSprite(Renderer& renderer, const Sprite& sprite) {
    platform::render::DrawList list;
    list.Sprite({.image = sprite.texture,
                 .rect = {0, 0, static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())},
                 .source = {sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height}});
    renderer.BeginFrame();
    renderer.Draw(list);
    std::vector<uint32_t> pixels = renderer.ReadPixels();
    renderer.EndFrame();
    return pixels;
}

// Frames that draw nothing.
void IdleFrames(Renderer& renderer, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        renderer.BeginFrame();
        renderer.EndFrame();
    }
}

TEST_F(AssetLoaderTest, APageNoDrawUsesGoesPastTheBudgetAndComesBackEqualFromItsFile) {
    m_renderer->SetTextureBudget({.bytes = 0, .idleFrames = 3});
    // A hidden object's sprite holds the page: only the draws count.
    SpritePtr back = m_loader->ResolveSprite("Two/Back");
    ASSERT_NE(back, nullptr);
    const std::vector<uint32_t> page = RendererPixels(*m_renderer, "Two/Two_page1");
    const std::vector<uint32_t> drawn = DrawSprite(*m_renderer, *back);
    IdleFrames(*m_renderer, 4);
    ASSERT_TRUE(m_renderer->IsImageLetGo("Two/Two_page1"));
    EXPECT_EQ(m_renderer->ImageBytes(), 0u);
    EXPECT_EQ(m_catalog.ReferenceCount("Two/Two_page1"), 0) << "nothing of it stays in memory";

    log::Capture capture;
    EXPECT_EQ(DrawSprite(*m_renderer, *back), drawn);
    EXPECT_TRUE(m_renderer->HasImage("Two/Two_page1"));
    EXPECT_EQ(RendererPixels(*m_renderer, "Two/Two_page1"), page);
    EXPECT_EQ(m_catalog.ReferenceCount("Two/Two_page1"), 0) << "the file's bytes went once decoded";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));

    // Let go again; the page's file is damaged meanwhile: the labelled placeholder, one error line.
    IdleFrames(*m_renderer, 4);
    ASSERT_TRUE(m_renderer->IsImageLetGo("Two/Two_page1"));
    std::vector<FixtureAsset> updated = Assets();
    for (FixtureAsset& asset : updated) {
        if (asset.address == "Two/Two_page1") {
            asset.bytes = asset.bytes.substr(0, asset.bytes.size() - 3);
        }
    }
    WriteAssetFolder(m_dir.Path(), updated);
    ASSERT_TRUE(m_catalog.Initialize());
    std::vector<uint32_t> placeholder;
    for (int frame = 0; frame < 3; ++frame) {
        placeholder = DrawSprite(*m_renderer, *back);
    }
    EXPECT_EQ(capture.Count("Two/Two_page1"), 1u) << "one error line, not one a frame";
    EXPECT_TRUE(capture.Contains("drawn as a placeholder", log::Level::Error));
    EXPECT_FALSE(m_renderer->HasImage("Two/Two_page1"));
    EXPECT_NE(placeholder, drawn);
    EXPECT_EQ(placeholder[static_cast<size_t>(2) * m_renderer->Width() + 2], 0xFF9696A0u) << "the placeholder's fill";
}

// Loads `handle` at once and gives it back, as a panel that opens and closes.
template <class T> void LoadAndRelease(AssetLoader& loader, LoadHandle<T> handle) {
    handle.WaitForCompletion();
    EXPECT_EQ(handle.Status(), assets::AsyncStatus::Succeeded) << handle.Error();
    loader.Release(handle);
}

// Loads an atlas, asks for one of its sprites (which loads its page) and gives both back.
void ShowAtlasSprite(AssetLoader& loader, std::string_view atlas, std::string_view sprite) {
    LoadHandle<SpriteAtlas> handle = loader.Load<SpriteAtlas>(atlas);
    ASSERT_NE(handle.WaitForCompletion(), nullptr);
    EXPECT_NE(handle.Result()->GetSprite(sprite), nullptr);
    loader.Release(handle);
}

TEST_F(AssetLoaderTest, AnImageCacheKeepsDecodedImagesPastTheirLastRelease) {
    auto loader = std::make_unique<AssetLoader>(m_catalog, 1 << 20);
    struct Case {
        const char* road;
        const char* image;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"a texture", "UI/Coin", [&] { LoadAndRelease(*loader, loader->Load<Texture2D>("UI/Coin")); }},
        {"an atlas page", "Chips/Chips_page0", [&] { ShowAtlasSprite(*loader, "Chips/Chips", "Red"); }},
        {"a sprite key", "Goals/Goals_page0", [&] { EXPECT_NE(loader->FindSprite("Goals/Red"), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        c.load();
        EXPECT_TRUE(m_renderer->HasImage(c.image)) << "kept uploaded";
        EXPECT_EQ(m_catalog.ReferenceCount(c.image), 0) << "the file's bytes go once decoded";
        const uint64_t hits = loader->ImageCache()->GetStats().hits;
        c.load();
        EXPECT_EQ(loader->ImageCache()->GetStats().hits, hits + 1) << "the second opening does not decode";
        EXPECT_EQ(m_catalog.ReferenceCount(c.image), 0);
    }
    EXPECT_EQ(loader->ImageCache()->Count(), 3u);

    // The same object as any user still holding it.
    LoadHandle<Texture2D> held = loader->Load<Texture2D>("UI/Coin");
    LoadHandle<Texture2D> page = loader->Load<Texture2D>("Chips/Chips_page0");
    NextFrame();
    ASSERT_NE(held.Result(), nullptr);
    EXPECT_EQ(held.Result()->ApplyCount(), 1) << "uploaded once, at its first load";
    EXPECT_EQ(page.Result()->ApplyCount(), 1);
    loader->Release(held);
    loader->Release(page);

    // The loader gives every kept image back when it goes.
    loader.reset();
    for (const Case& c : cases) {
        EXPECT_EQ(m_catalog.ReferenceCount(c.image), 0) << c.image;
        EXPECT_FALSE(m_renderer->HasImage(c.image)) << c.image;
    }
}

TEST_F(AssetLoaderTest, AnImageCacheLetsTheLeastRecentlyUsedImageGoPastItsBudget) {
    const size_t coin = 4 * 3 * 4;
    const size_t goals = 4 * 4 * 4;
    AssetLoader loader(m_catalog, std::max(coin, goals)); // room for one of them
    LoadHandle<Texture2D> first = loader.Load<Texture2D>("UI/Coin");
    first.WaitForCompletion();
    std::weak_ptr<const Texture2D> kept = first.Result();
    loader.Release(first);
    EXPECT_EQ(loader.ImageCache()->Bytes(), coin) << "the pixels the renderer holds";

    LoadAndRelease(loader, loader.Load<Texture2D>("Goals/Goals_page0"));
    EXPECT_TRUE(kept.expired());
    EXPECT_FALSE(m_renderer->HasImage("UI/Coin")) << "the renderer's copy goes with it";
    EXPECT_EQ(m_catalog.ReferenceCount("UI/Coin"), 0);
    EXPECT_TRUE(m_renderer->HasImage("Goals/Goals_page0"));
    EXPECT_EQ(loader.ImageCache()->Count(), 1u);
    EXPECT_EQ(loader.ImageCache()->GetStats().evictions, 1u);

    // An image still shown lives on with its user when the cache lets it go.
    LoadHandle<Texture2D> shown = loader.Load<Texture2D>("Goals/Goals_page0");
    shown.WaitForCompletion();
    LoadAndRelease(loader, loader.Load<Texture2D>("UI/Coin"));
    EXPECT_TRUE(m_renderer->HasImage("Goals/Goals_page0"));
    EXPECT_EQ(shown.Result()->GetPixel(0, 0), 0xFF0000FFu);
    loader.Release(shown);
}

TEST_F(AssetLoaderTest, AnImageCacheDecodesAChangedFileAnewAndKeepsNoBadOne) {
    AssetLoader loader(m_catalog, 1 << 20);
    LoadHandle<Texture2D> first = loader.Load<Texture2D>("UI/Coin");
    first.WaitForCompletion();
    std::weak_ptr<const Texture2D> old = first.Result();
    loader.Release(first);
    ShowAtlasSprite(loader, "Chips/Chips", "Red");
    ASSERT_EQ(loader.ImageCache()->Count(), 2u);

    // New content: the coin turns yellow and the chips' page is damaged.
    std::vector<FixtureAsset> updated = Assets();
    for (FixtureAsset& asset : updated) {
        if (asset.address == "UI/Coin") {
            asset.bytes = Png(4, 3, 0xFFFFFF00);
        } else if (asset.address == "Chips/Chips_page0") {
            asset.bytes = "damaged";
        }
    }
    WriteAssetFolder(m_dir.Path(), updated);
    ASSERT_TRUE(m_catalog.Initialize());

    log::Capture capture;
    LoadHandle<Texture2D> coin = loader.Load<Texture2D>("UI/Coin");
    coin.WaitForCompletion();
    ASSERT_NE(coin.Result(), nullptr);
    EXPECT_EQ(coin.Result()->GetPixel(0, 0), 0xFFFFFF00u) << "decoded from the new file";
    EXPECT_TRUE(old.expired()) << "the old picture is not kept beside it";
    EXPECT_TRUE(m_renderer->HasImage("UI/Coin"));
    loader.Release(coin);

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        LoadHandle<SpriteAtlas> chips = loader.Load<SpriteAtlas>("Chips/Chips");
        chips.WaitForCompletion();
        ASSERT_EQ(chips.Status(), assets::AsyncStatus::Succeeded);
        EXPECT_FALSE(m_renderer->HasImage(chips.Result()->GetSprite("Red")->texture))
            << "a placeholder, not the picture of the old file";
        loader.Release(chips);
        EXPECT_EQ(capture.Count("Chips/Chips_page0"), static_cast<size_t>(opening)) << "tried again, not kept";
    }
    EXPECT_EQ(loader.ImageCache()->Count(), 1u);
    EXPECT_EQ(loader.ImageCache()->GetStats().stale, 2u);
}

} // namespace
} // namespace orvel::test
