// The loader components against a small asset folder: an atlas "Guild/Guild" of two sprites, single sprites,
// the sprite info and chip tables that say which is which, and a card prefab.

#include "platform/ui/UITestSupport.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpineLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/loaders/Texture2DLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ItemSimpleView.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBChipDefs.pb.h"
#include "PBItem.pb.h"
#include "PBSpriteInfos.pb.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using platform::GameObject;
using platform::assets::AsyncStatus;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::SpriteAtlas;
using ui::LoaderServices;
using ui::PrefabLoader;
using ui::SpriteAtlasLoader;
using ui::SpriteLoader;

// Encodes a picture of one flat colour. The tests tell pictures apart by name or size, so the
// pixels matter little.
std::string LoaderPng(int width, int height, uint32_t argb) {
    platform::render::Texture2D texture(width, height, false);
    texture.SetPixels(std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
    return texture.EncodeToPNG();
}

// Wraps a config message as an asset: serialized bytes under "Configs/" plus the name, with the
// message's full type name alongside.
FixtureAsset Table(const std::string& name, const google::protobuf::Message& table) {
    return {"Configs/" + name,
            table.SerializeAsString(),
            {},
            "Configs/" + name + ".pb",
            table.GetDescriptor()->full_name()};
}

// Builds the asset list together with the tables that describe it. The two disagree on purpose:
// some keys are in the sprite info table with no asset behind them, so tests can tell "not listed"
// from "listed but not loadable".
std::vector<FixtureAsset> LoaderAssets() {
    cfg::PBSpriteInfos infos;
    // Keys marked as atlas sprites. "Guild/hammer" and "Guild/nowhere" are not in the Guild atlas:
    // the first can be found through the sprite index, the second nowhere. "Bad/x/y" has one part
    // too many to name a folder and a sprite.
    for (const char* key : {"Guild/guild_badge_1", "Guild/guild_badge_2", "Bad/x/y", "Gone/sprite", "../Guild",
                            "Guild/hammer", "Guild/nowhere"}) {
        (*infos.mutable_infos())[key].set_atlas(true);
    }
    // Keys marked as single sprites, loaded by their own address. "Emoji/missing" has no asset,
    // and the two odd spellings of "Emoji/smile" are listed so that they pass the table lookup and
    // reach the address check.
    for (const char* key : {"Emoji/smile", "Emoji/sad", "Match3Goals/goal_red", "Emoji/missing", "../Emoji/smile",
                            "/Emoji/smile", "Item/diamond", "Item_90/diamond_90"}) {
        (*infos.mutable_infos())[key].set_atlas(false);
    }
    cfg::PBChipDefs chips;
    auto* chip = chips.add_chips();
    // Chip 7 names just "goal_red"; the loader puts the "Match3Goals/" folder in front.
    chip->set_key(7);
    chip->mutable_value()->set_chip_id(7);
    chip->mutable_value()->set_goal_res("goal_red");
    cfg::PBItems items;
    auto* diamond = items.add_items();
    diamond->set_key(11);
    diamond->mutable_value()->set_id(11);
    diamond->mutable_value()->set_icon("diamond");
    // Item 11 has a default and a 90 icon but no 190 one, which is the gap the size fallback test
    // needs.
    diamond->mutable_value()->set_icon_90("diamond_90");
    // The Guild page is 8 by 4 and holds its two 4 by 4 sprites side by side. The sprite index
    // maps a bare name to the folder it is packed in, "hammer" to "Boosters/hammer".
    return {
        {.address = "Guild/Guild",
         .bytes = R"({"pages": ["Guild/Guild_page0"], "sprites": [
            {"name": "guild_badge_1", "rect": [0, 0, 4, 4]}, {"name": "guild_badge_2", "rect": [4, 0, 4, 4]}]})",
         .file = "Atlases/Guild/Guild.json"},
        {.address = "Guild/Guild_page0", .bytes = LoaderPng(8, 4, 0xFFFF0000), .file = "Atlases/Guild/Guild_page0.png"},
        // Art packed in another folder's atlas, found by its bare name.
        {.address = "Boosters/Boosters",
         .bytes = R"({"pages": ["Boosters/Boosters_page0"], "sprites": [{"name": "hammer", "rect": [0, 0, 4, 4]}]})",
         .file = "Atlases/Boosters/Boosters.json"},
        {.address = "Boosters/Boosters_page0",
         .bytes = LoaderPng(4, 4, 0xFF0000FF),
         .file = "Atlases/Boosters/Boosters_page0.png"},
        {.address = "SpriteIndex",
         .bytes = R"({"sprites": {"hammer": "Boosters/hammer", "guild_badge_1": "Guild/guild_badge_1"}})",
         .file = "Atlases/SpriteIndex.json"},
        {.address = "Emoji/smile", .bytes = LoaderPng(6, 5, 0xFF00FF00), .file = "Emoji/smile.png"},
        {.address = "Emoji/sad", .bytes = LoaderPng(3, 3, 0xFF0000FF), .file = "Emoji/sad.png"},
        {.address = "Match3Goals/goal_red", .bytes = LoaderPng(2, 2, 0xFFFF0000), .file = "Match3Goals/goal_red.png"},
        {.address = "UI/UI_Card",
         .bytes = R"({ "name": "UI_Card", "rect": { "anchoredPosition": [40, 50], "sizeDelta": [100, 60],
                       "localScale": [2, 2, 1], "localRotation": 30 } })",
         .file = "UI/UI_Card.json"},
        {.address = "UI/UI_Other", .bytes = R"({ "name": "UI_Other", "rect": {} })", .file = "UI/UI_Other.json"},
        Table("PBSpriteInfos", infos),
        {.address = "Item/diamond", .bytes = LoaderPng(4, 4, 0xFF00FFFF), .file = "Item/diamond.png"},
        {.address = "Item_90/diamond_90", .bytes = LoaderPng(3, 3, 0xFF00FFFF), .file = "Item_90/diamond_90.png"},
        Table("PBChipDefs", chips),
        Table("PBItems", items),
        {.address = "Banner/wide", .bytes = LoaderPng(8, 4, 0xFFFF00FF), .file = "Banner/wide.png"},
        {.address = "Banner/small", .bytes = LoaderPng(2, 2, 0xFF00FF00), .file = "Banner/small.png"},
        {.address = "PropSpines/bomb_SkeletonData",
         .bytes =
             R"({"name": "bomb", "animations": [{"name": "idle", "duration": 1.0}, {"name": "boom", "duration": 0.5}]})",
         .file = "PropSpines/bomb_SkeletonData.json"},
    };
}

// Runs the real catalog over a temporary folder, with no display. Loads move forward while frames
// run, so a test can look at a loader between the request and its arrival.
class LoaderTest : public UITest {
protected:
    LoaderTest() : m_renderer(platform::render::Renderer::CreateHeadless(32, 32)) {
        ui::RegisterFrameworkTypes();
        // The folder must be written before the catalog initializes, since that is where the
        // catalog finds its contents.
        WriteAssetFolder(m_dir.Path(), LoaderAssets());
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        // The catalog is pumped once per frame, after the update. Without this hook an ordinary
        // load would stay pending however many frames a test runs.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        // Loaders get the catalog and configs from these shared services and not through their own
        // fields, so this must come before any load.
        LoaderServices::Install({.catalog = &m_catalog, .loader = &m_loader, .configs = &m_configs});
        m_canvas = MakeCanvas();
    }
    // Clears the scene while the catalog is still alive, because loaders give their assets back to
    // it when destroyed. The services go afterwards, so no pointer to this fixture's members
    // outlives it.
    ~LoaderTest() override {
        Scene().Clear();
        LoaderServices::Install({});
    }

    // An image with a sprite loader beside it.
    SpriteLoader* MakeSpriteLoader(bool smoothAppear = false) {
        // The image is added first, as the sprite loader works on the image of its own object.
        GameObject* object = MakeRect(m_canvas, "Icon", {10, 10});
        object->AddComponent<Image>();
        auto* loader = object->AddComponent<SpriteLoader>();
        loader->smoothAppear = smoothAppear;
        return loader;
    }
    // Turns "no sprite" into a readable word, so a failed comparison says what was on screen.
    static std::string Shown(SpriteLoader* loader) {
        const auto& sprite = loader->Img()->GetSprite();
        return sprite ? sprite->name : std::string("(none)");
    }
    // Two frames are enough for the loads in these tests to arrive, including a sprite found
    // through another folder's atlas.
    void Frames(int count = 2) { m_engine.RunFrames(count); }

    // Declaration order counts: the catalog reads the path of m_dir, and the asset loader and
    // config manager are built on the catalog. Members are destroyed in reverse, so the catalog
    // outlasts both of its users and the folder outlasts the catalog.
    TempDir m_dir;
    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = m_dir.Path(), .cacheFolder = {}}};
    platform::ui::AssetLoader m_loader{m_catalog};
    shell::ConfigManager m_configs{m_catalog};
    GameObject* m_canvas = nullptr;
};

TEST_F(LoaderTest, AtlasSpritesComeFromTheirFoldersAtlasWhichIsKeptForTheNextSprite) {
    SpriteLoader* loader = MakeSpriteLoader();
    // The key is split at the slash: folder "Guild" gives the atlas address "Guild/Guild", and the
    // rest is the sprite's name inside it.
    loader->Load("Guild/guild_badge_1");
    ASSERT_NE(loader->AtlasLoader(), nullptr);
    EXPECT_EQ(loader->AtlasLoader()->Key(), "Guild/Guild") << "the atlas of a folder is named after it";
    EXPECT_EQ(loader->SpriteName(), "guild_badge_1");
    EXPECT_FALSE(loader->IsLoadCompleted());
    Frames();
    EXPECT_EQ(Shown(loader), "guild_badge_1");
    EXPECT_TRUE(loader->IsLoadCompleted());
    EXPECT_EQ(m_catalog.ReferenceCount("Guild/Guild"), 1);

    // The next sprite of the same atlas shows within the call: no new load.
    loader->Load("Guild/guild_badge_2");
    // No frames run between the load and this check; the atlas already held answers directly, and
    // its reference count stays at 1.
    EXPECT_EQ(Shown(loader), "guild_badge_2");
    EXPECT_EQ(m_catalog.ReferenceCount("Guild/Guild"), 1);

    // A sprite of its own gives the atlas back first.
    loader->Load("Emoji/smile");
    // The atlas loader itself remains, but its key is emptied within the call, before the single
    // sprite has arrived.
    EXPECT_EQ(loader->AtlasLoader()->Key(), "");
    Frames();
    EXPECT_EQ(Shown(loader), "smile");
    EXPECT_TRUE(loader->IsLoadCompleted());
    EXPECT_EQ(m_catalog.ReferenceCount("Guild/Guild"), 0);
}

// A key of a folder's atlas that lacks the sprite shows the art of that bare name packed elsewhere.
TEST_F(LoaderTest, ASpriteItsFoldersAtlasLacksComesByItsBareName) {
    SpriteLoader* loader = MakeSpriteLoader();
    // The Guild atlas loads but has no "hammer", so the bare name is looked up in the sprite
    // index, which leads to the Boosters atlas.
    loader->Load("Guild/hammer");
    Frames();
    EXPECT_EQ(Shown(loader), "hammer");
    // Starts from an image showing "hammer", so "(none)" proves that a sprite found nowhere clears
    // the image and does not leave the old one.
    loader->Load("Guild/nowhere");
    Frames();
    EXPECT_EQ(Shown(loader), "(none)") << "no such art anywhere";
}

TEST_F(LoaderTest, KeysThatLoadNothing) {
    struct Case {
        const char* key;
        const char* why;
    };
    const Case cases[] = {
        {"Emoji/unlisted", "not in the sprite info table"},
        {"Bad/x/y", "an atlas key that is not folder/name"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SpriteLoader* loader = MakeSpriteLoader();
        // Puts a known sprite up first. On an empty image, "changed nothing" and "cleared it"
        // would look the same.
        loader->Load("Emoji/sad");
        Frames();
        ASSERT_EQ(Shown(loader), "sad");
        loader->Load(c.key);
        Frames();
        EXPECT_EQ(Shown(loader), "sad") << "the image keeps what it had";
        EXPECT_EQ(m_catalog.PendingCount(), 0u);
    }
}

TEST_F(LoaderTest, ALaterLoadReplacesOneStillOnItsWay) {
    struct Case {
        const char* first;
        const char* second;
        const char* shown;
    };
    // Covers single to single, atlas to single and single to atlas, since the two kinds of sprite
    // load by different paths.
    const Case cases[] = {
        {"Emoji/smile", "Emoji/sad", "sad"},
        {"Guild/guild_badge_1", "Emoji/sad", "sad"},
        {"Emoji/smile", "Guild/guild_badge_2", "guild_badge_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        SpriteLoader* loader = MakeSpriteLoader();
        loader->Load(c.first);
        loader->Load(c.second);
        // Checks frame by frame, because a late first load could show briefly and be covered again
        // before a check made just at the end.
        for (int frame = 0; frame < 4; ++frame) {
            m_engine.RunFrame();
            EXPECT_NE(Shown(loader), c.first == std::string("Emoji/smile") ? "smile" : "guild_badge_1");
        }
        EXPECT_EQ(Shown(loader), c.shown);
        EXPECT_EQ(m_catalog.ReferenceCount(c.first), 0) << "the first load was given back";
    }
}

TEST_F(LoaderTest, UnloadClearsTheImageAndNothingArrivesLater) {
    for (const char* key : {"Emoji/smile", "Guild/guild_badge_1"}) {
        SCOPED_TRACE(key);
        SpriteLoader* loader = MakeSpriteLoader();
        loader->Load("Emoji/sad");
        Frames();
        loader->Load(key);
        // Unloads in the same frame as the request, so the load is still pending. The frames that
        // follow give it the chance to arrive, and the image must stay empty.
        loader->Unload();
        Frames();
        EXPECT_EQ(Shown(loader), "(none)");
        EXPECT_EQ(loader->Img()->GetColor(), (Color{0, 0, 0, 0}));
        EXPECT_EQ(loader->Key(), "");
    }
}

TEST_F(LoaderTest, SpriteKeysFromTheTablesAreOnlyEverCatalogAddresses) {
    for (const char* key : {"../Emoji/smile", "/Emoji/smile", "../Guild"}) {
        SCOPED_TRACE(key);
        // A new capture for each key, so the count of one refusal belongs to that key alone.
        log::Capture capture;
        SpriteLoader* loader = MakeSpriteLoader();
        // These keys are in the sprite info table, so the lookup lets them through; it is the
        // catalog that turns the address down.
        loader->Load(key);
        Frames();
        EXPECT_EQ(Shown(loader), "(none)");
        EXPECT_FALSE(loader->IsLoadCompleted());
        EXPECT_EQ(capture.Count("refused address"), 1u);
        EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u) << "nothing was read";
    }
}

TEST_F(LoaderTest, GoalPicturesByChipId) {
    SpriteLoader* loader = MakeSpriteLoader();
    loader->LoadGoal(7);
    Frames();
    EXPECT_EQ(Shown(loader), "goal_red");
    EXPECT_EQ(loader->Key(), "Match3Goals/goal_red");
    // No frames run here: an id without a chip row clears the picture within the call, and
    // "goal_red" must not linger.
    loader->LoadGoal(99);
    EXPECT_EQ(Shown(loader), "(none)") << "an unknown chip clears the image";
    EXPECT_EQ(loader->Img()->GetColor(), (Color{0, 0, 0, 0}));
}

TEST_F(LoaderTest, ItemIconsBySize) {
    struct Case {
        int32_t item;
        SpriteLoader::EIconSize size;
        const char* shown;
    };
    // The size picks both folder and icon name: 90 gives "Item_90/diamond_90", while the default
    // gives "Item/diamond".
    const Case cases[] = {
        {11, SpriteLoader::EIconSize::Default, "diamond"},
        {11, SpriteLoader::EIconSize::Size90, "diamond_90"},
        {11, SpriteLoader::EIconSize::Size190, "diamond"}, // no 190-pixel icon: the default one
        {999, SpriteLoader::EIconSize::Default, "(none)"}, // no such item: nothing loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SpriteLoader* loader = MakeSpriteLoader();
        loader->Load(c.item, c.size);
        Frames();
        EXPECT_EQ(Shown(loader), c.shown);
    }
}

TEST_F(LoaderTest, SpritesFadeInAndColourResetsAsAsked) {
    SpriteLoader* loader = MakeSpriteLoader(/*smoothAppear=*/true);
    // Starts from a tint, so the opaque white checked at the end can't be just the colour the
    // image began with.
    loader->Img()->SetColor(Color{0.5f, 0.2f, 0.1f, 1});
    loader->Load("Emoji/smile");
    EXPECT_EQ(loader->Img()->GetColor().a, 0.0f) << "transparent while loading";
    m_engine.RunFrames(2);
    EXPECT_EQ(Shown(loader), "smile");
    // The sprite has arrived but the fade is still running, so alpha is below 1. Eight more frames
    // are enough to finish it.
    EXPECT_LT(loader->Img()->GetColor().a, 1.0f);
    m_engine.RunFrames(8);
    EXPECT_EQ(loader->Img()->GetColor(), (Color{1, 1, 1, 1})) << "opaque white once faded in";

    SpriteLoader* keep = MakeSpriteLoader();
    // With resetColor off the loader must leave the tint alone, during the load and after it.
    keep->resetColor = false;
    keep->Img()->SetColor(Color{0.5f, 0.2f, 0.1f, 1});
    // Makes Load block until the sprite is there, which is why the next check needs no frames.
    keep->m_WaitForCompletion = true;
    keep->Load("Emoji/sad");
    EXPECT_EQ(Shown(keep), "sad") << "waited for within the call";
    EXPECT_EQ(keep->Img()->GetColor(), (Color{0.5f, 0.2f, 0.1f, 1}));
}

// A loader whose object is hidden (a folded entry) takes its sprite while inactive; shown later, the sprite
// fades in and stays, whether the load landed before the first showing or after it.
TEST_F(LoaderTest, ASpriteLoadedWhileHiddenShowsOnceTheObjectShows) {
    // Both orders are tried: the sprite either lands while the object is inactive, or is still
    // pending when it becomes active.
    for (const bool landsWhileHidden : {true, false}) {
        SCOPED_TRACE(landsWhileHidden ? "landed while hidden" : "landed once shown");
        GameObject* object = MakeRect(m_canvas, "Hidden", {10, 10});
        object->SetActive(false);
        object->AddComponent<Image>();
        // Built by hand and not with MakeSpriteLoader, so the object is inactive before the
        // components are added and smoothAppear keeps its default.
        auto* loader = object->AddComponent<SpriteLoader>();
        loader->Load("Emoji/smile");
        if (landsWhileHidden) {
            Frames();
        }
        object->SetActive(true);
        // Ten frames cover the pending load, where there is one, and then the whole fade.
        m_engine.RunFrames(10);
        EXPECT_EQ(Shown(loader), "smile");
        EXPECT_EQ(loader->Img()->GetColor().a, 1.0f) << "faded in";
    }
    SpriteLoader* idle = MakeSpriteLoader(/*smoothAppear=*/true);
    EXPECT_EQ(idle->Img()->GetColor().a, 0.0f) << "nothing asked for: transparent until a load";
}

TEST_F(LoaderTest, AFailedLoadStillReportsWithNoSprite) {
    log::Capture capture;
    SpriteLoader* loader = MakeSpriteLoader();
    loader->Load("Emoji/sad");
    Frames();
    // This key is in the sprite info table but has no asset, so the load starts and fails. That
    // clears the image, whereas a key missing from the table leaves the old sprite up.
    loader->Load("Emoji/missing");
    Frames();
    EXPECT_EQ(Shown(loader), "(none)");
    EXPECT_FALSE(loader->IsLoadCompleted());
    EXPECT_TRUE(capture.Contains("Emoji/missing", log::Level::Error));
}

// A listener that records what it gets, or throws.
class AtlasListener : public SpriteAtlasLoader::IEvent {
public:
    // Counts before it throws, so a test can see that the call was made even when the listener
    // fails. The atlas is kept just on the path that does not throw.
    void OnCompleted(std::shared_ptr<const SpriteAtlas> atlas) override {
        ++completions;
        if (throws) {
            throw std::runtime_error("listener broke");
        }
        last = std::move(atlas);
    }
    // The loader asks this before delivering; returning true must stop OnCompleted from being
    // called.
    bool IsDestroyed() override { return destroyed; }
    int completions = 0;
    bool throws = false;
    bool destroyed = false;
    std::shared_ptr<const SpriteAtlas> last;
};

TEST_F(LoaderTest, AtlasLoaderListeners) {
    log::Capture capture;
    // Gives each listener an atlas loader of its own, runs the load to its end and returns the
    // loader for further requests.
    const auto load = [&](SpriteAtlasLoader::IEvent* listener) {
        auto* loader = MakeRect(m_canvas, "Atlas", {1, 1})->AddComponent<SpriteAtlasLoader>();
        loader->SetOnEvent(listener);
        loader->Load("Guild/Guild");
        Frames();
        return loader;
    };
    AtlasListener plain;
    SpriteAtlasLoader* loader = load(&plain);
    ASSERT_NE(plain.last, nullptr);
    EXPECT_EQ(plain.last->GetSpriteCount(), 2u);
    // A repeated request for the atlas already held notifies the listener a second time within the
    // call.
    loader->Load("Guild/Guild");
    EXPECT_EQ(plain.completions, 2) << "the same atlas again answers at once";

    AtlasListener gone;
    gone.destroyed = true;
    load(&gone);
    EXPECT_EQ(gone.completions, 0) << "a destroyed listener is not called";

    AtlasListener broken;
    broken.throws = true;
    // The exception must stay inside the loader: it is logged as an error, and the frame loop
    // carries on.
    load(&broken);
    EXPECT_EQ(broken.completions, 1);
    EXPECT_TRUE(capture.Contains("listener broke", log::Level::Error));

    // With no listener there is nobody to hand the atlas to, and that is logged as a load error.
    load(nullptr);
    EXPECT_TRUE(capture.Contains("Load Error: Guild/Guild", log::Level::Error));

    // A sprite loader destroyed while its atlas is on the way: the atlas is dropped.
    SpriteLoader* sprites = MakeSpriteLoader();
    sprites->Load("Guild/guild_badge_1");
    // Taken before the sprite loader is destroyed, since afterwards there is no way to ask for it.
    // The atlas loader is a separate component and outlives it.
    SpriteAtlasLoader* atlas = sprites->AtlasLoader();
    platform::Destroy(sprites);
    // The null listener above has already logged a "Load Error", so the capture is emptied before
    // checking that a destroyed listener logs none.
    capture.Clear();
    m_engine.RunFrame();
    ASSERT_NE(atlas, nullptr);
    atlas->Load("Guild/Guild");
    Frames();
    EXPECT_FALSE(capture.Contains("Load Error", log::Level::Error));
}

TEST_F(LoaderTest, DestroyingALoaderGivesItsAssetBack) {
    SpriteLoader* loader = MakeSpriteLoader();
    loader->Load("Guild/guild_badge_1");
    Frames();
    ASSERT_EQ(m_catalog.ReferenceCount("Guild/Guild"), 1);
    // Destroys the whole object, not just the loader. The reference is checked after frames have
    // run, as destruction is not immediate.
    platform::Destroy(loader->GetGameObject());
    Frames();
    EXPECT_EQ(m_catalog.ReferenceCount("Guild/Guild"), 0);
}

TEST_F(LoaderTest, PrefabLoaderPlacesOneInstanceAtATime) {
    auto* slot = MakeRect(m_canvas, "Slot", {200, 200})->AddComponent<PrefabLoader>();
    std::vector<GameObject*> completed;
    // Records the instances in the order they are announced, so later checks can tell that
    // replaced and failed loads add nothing.
    slot->OnCompleted().AddListener([&](GameObject* instance) { completed.push_back(instance); });

    slot->Load("UI/UI_Card");
    EXPECT_EQ(slot->Result(), nullptr) << "on a later frame";
    Frames();
    GameObject* card = slot->Result();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(completed, std::vector<GameObject*>{card});
    EXPECT_EQ(card->GetParent(), slot->GetGameObject());
    const auto* transform = card->GetComponent<platform::ui::Transform>();
    // The prefab itself has position (40, 50), scale 2 and rotation 30. The loader resets all
    // three, so the instance sits squarely in its slot.
    EXPECT_EQ(transform->GetLocalPosition(), (platform::ui::Vector3{0, 0, 0}));
    EXPECT_EQ(transform->GetLocalScale(), (platform::ui::Vector3{1, 1, 1}));
    EXPECT_EQ(transform->GetLocalRotation(), 0.0f);

    // The second load releases the first instance before its own appears.
    platform::ObjectRef<GameObject> first = card;
    slot->Load("UI/UI_Other");
    // Destruction is only marked at this point, so the pointer is still valid to read within the
    // frame.
    EXPECT_TRUE(card->IsDestroyPending());
    Frames();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(slot->Result(), nullptr);
    EXPECT_EQ(slot->Result()->GetName(), "UI_Other");
    EXPECT_TRUE(slot->IsLoadCompleted());

    // One replaced while still loading never appears; an empty key only unloads.
    slot->Load("UI/UI_Card");
    // Cancels the card still loading and also removes UI_Other from the slot, so no children
    // remain. The listener is not told: its count stays at 2.
    slot->Load("");
    Frames();
    EXPECT_EQ(slot->GetGameObject()->GetChildCount(), 0u);
    EXPECT_EQ(slot->Key(), "");
    EXPECT_EQ(completed.size(), 2u);

    // An address the catalog does not list fails without raising anything.
    log::Capture capture;
    slot->Load("../UI/UI_Card");
    Frames();
    EXPECT_EQ(slot->Result(), nullptr);
    EXPECT_FALSE(slot->IsLoadCompleted());
    EXPECT_EQ(completed.size(), 2u);
}

// The shared item views show their icons through their sprite loaders.
TEST_F(LoaderTest, ItemViewsLoadTheirIconsThroughTheirSpriteLoaders) {
    // The views look up item rows through UIServices, which is separate from the services the
    // loaders use, so both must be set for an icon to appear.
    ui::UIServices::SetConfigs(&m_configs);
    GameObject* cell = MakeRect(m_canvas, "Cell", {120, 120});
    cell->SetActive(false);
    SpriteLoader* cellIcon = MakeSpriteLoader();
    cellIcon->GetGameObject()->SetParent(cell);
    auto* widget = cell->AddComponent<ui::UIPropWidet>();
    // Wires just the icon and the count, so the cell must cope without references for the badge,
    // the time and the button.
    widget->m_UIRefs = {{"PropImg", cellIcon},
                        {"PropNum", MakeRect(cell, "PropNum", {100, 30})->AddComponent<platform::ui::Text>()}};
    cell->SetActive(true);
    widget->RefreshUI(11, "x5", nullptr, SpriteLoader::EIconSize::Size90);

    GameObject* view = MakeRect(m_canvas, "View", {120, 120});
    auto* simple = view->AddComponent<ui::ItemSimpleView>();
    simple->icon = MakeSpriteLoader();
    simple->SetData(11, 3);
    // The key is set within the call, before the picture arrives. No size is passed to SetData, so
    // it is the default icon.
    EXPECT_EQ(simple->icon->Key(), "Item/diamond");
    Frames();
    EXPECT_EQ(Shown(cellIcon), "diamond_90") << "the cell's icon at its size";
    EXPECT_EQ(Shown(simple->icon.Get()), "diamond");
    // m_configs dies with this fixture, so the shared pointer to it is cleared before the test
    // ends.
    ui::UIServices::SetConfigs(nullptr);
}

class TextureListener : public ui::Texture2DLoader::IEvent {
public:
    // Keeps just whether a texture came, so success and failure read as a list such as {true,
    // false}.
    void OnCompleted(ui::Texture2DLoader::TexturePtr texture) override { told.push_back(texture != nullptr); }
    std::vector<bool> told;
};

TEST_F(LoaderTest, TextureLoaderShowsTheLastTextureAskedForAndTellsItsListener) {
    GameObject* object = MakeRect(m_canvas, "Banner", {10, 10});
    auto* image = object->AddComponent<platform::ui::RawImage>();
    auto* loader = object->AddComponent<ui::Texture2DLoader>();
    TextureListener listener;
    loader->OnEvent = &listener;
    // The object starts at 10 by 10; with this set it takes the size of the texture, 2 by 2 for
    // "Banner/small".
    loader->setNativeSize = true;
    EXPECT_EQ(loader->Image(), image) << "the raw image of its object";

    loader->Load("Banner/wide");
    // Replaces the first request before it lands. The widths differ, 8 against 2, so the shown
    // texture tells which load won, and the listener must hear of one arrival, not two.
    loader->Load("Banner/small");
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 0, 0})) << "transparent while loading";
    Frames();
    ASSERT_NE(image->GetTextureObject(), nullptr);
    EXPECT_EQ(image->GetTextureObject()->Width(), 2) << "only the second shows";
    EXPECT_EQ(m_catalog.ReferenceCount("Banner/wide"), 0) << "the first was given back";
    EXPECT_EQ(image->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(platform::ui::RectTransform::Of(object)->GetSizeDelta(), (platform::ui::Vector2{2, 2}));
    EXPECT_EQ(listener.told, std::vector<bool>{true});

    // A failed load: no texture, still opaque white, the listener told with nothing.
    log::Capture capture;
    loader->Load("Banner/missing");
    Frames();
    EXPECT_EQ(image->GetTextureObject(), nullptr);
    EXPECT_EQ(image->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(listener.told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(loader->IsLoadCompleted());

    // An empty key makes the image transparent again, while a failed load leaves it opaque white
    // with no texture.
    loader->Load("");
    EXPECT_EQ(image->GetColor(), (Color{0, 0, 0, 0})) << "empty: transparent";
    // The listener is local to this test, but the loader lives until the fixture clears the scene,
    // so it must let go of the pointer first.
    loader->OnEvent = nullptr;
}

TEST_F(LoaderTest, SpineLoaderPlaysWhatWasAskedForOnceTheDataArrives) {
    struct Case {
        int32_t prop;
        const char* address; // empty: none
    };
    // The last two rows have no animation data: AddressOf returns an empty optional, which the
    // comparison below reads as an empty address.
    const Case cases[] = {{1, "PropSpines/row_SkeletonData"},
                          {2, "PropSpines/collumn_SkeletonData"},
                          {3, "PropSpines/bomb_SkeletonData"},
                          {4, "PropSpines/claws_SkeletonData"},
                          {5, "PropSpines/hammer_SkeletonData"},
                          {6, "PropSpines/refresh_SkeletonData"},
                          {7, ""},
                          {0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::SpineLoader::AddressOf(c.prop).value_or(""), std::string_view(c.address)) << c.prop;
    }

    GameObject* object = MakeRect(m_canvas, "Booster", {100, 100});
    auto* graphic = object->AddComponent<platform::ui::SkeletonGraphic>();
    auto* spine = object->AddComponent<ui::SpineLoader>();
    spine->Load(3);
    // Asked for before the data is there, so the name and the loop flag are held and applied on
    // arrival.
    spine->Play("boom", true);
    EXPECT_EQ(graphic->GetSkeletonData(), nullptr);
    Frames();
    ASSERT_NE(graphic->GetSkeletonData(), nullptr);
    ASSERT_NE(graphic->GetAnimationState().GetCurrent(0), nullptr);
    EXPECT_EQ(graphic->GetAnimationState().GetCurrent(0)->GetAnimationName(), "boom") << "the pending animation";
    EXPECT_TRUE(graphic->GetAnimationState().GetCurrent(0)->GetLoop());
    // The data is loaded now, so the switch happens within the call and no frames are run.
    spine->Play("idle", false);
    EXPECT_EQ(graphic->GetAnimationState().GetCurrent(0)->GetAnimationName(), "idle") << "at once once loaded";
    // Prop 7 has no address, so nothing is requested, and the loader still reports the earlier
    // load as complete.
    spine->Load(7);
    EXPECT_TRUE(spine->IsLoadCompleted()) << "the dart loads nothing and keeps what is held";
    spine->Stop();
    EXPECT_EQ(graphic->GetAnimationState().GetCurrent(0), nullptr);

    // Stop before the data arrives cancels the pending animation.
    GameObject* other = MakeRect(m_canvas, "Other", {100, 100});
    auto* otherGraphic = other->AddComponent<platform::ui::SkeletonGraphic>();
    auto* otherSpine = other->AddComponent<ui::SpineLoader>();
    otherSpine->Load(3);
    otherSpine->Play("boom", true);
    // Cancels the animation but not the load: the skeleton data still arrives, and track 0 stays
    // empty.
    otherSpine->Stop();
    Frames();
    ASSERT_NE(otherGraphic->GetSkeletonData(), nullptr);
    EXPECT_EQ(otherGraphic->GetAnimationState().GetCurrent(0), nullptr);
}

TEST_F(LoaderTest, WithoutServicesNothingLoads) {
    // Replaces the services the fixture installed with empty ones. Both loaders must then ignore
    // the request and show nothing, not fail on a missing catalog.
    LoaderServices::Install({});
    SpriteLoader* loader = MakeSpriteLoader();
    loader->Load("Emoji/smile");
    auto* slot = MakeRect(m_canvas, "Slot", {1, 1})->AddComponent<PrefabLoader>();
    slot->Load("UI/UI_Card");
    Frames();
    EXPECT_EQ(Shown(loader), "(none)");
    EXPECT_EQ(slot->Result(), nullptr);
}

} // namespace
} // namespace orvel::test
