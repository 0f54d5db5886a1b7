/*
 * Drives the asset catalog against real files in a temporary folder and checks when its loads
 * complete, what they hold and what they refuse. The fixture writes a standard set of assets,
 * initializes a catalog on it and pumps that catalog once in each engine frame, so a request made
 * in one frame finishes in a later one. Tests that build a second catalog must finish its loads
 * through WaitForCompletion or their own Pump call, because the fixture's hook reaches only its
 * own catalog. Reference counts, captured log lines and journals stamped with frame numbers are
 * the evidence the expectations read.
 */
#include "platform/assets/AssetCatalog.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Sha256.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::platform::assets {
namespace {

using test::FixtureAsset;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Built once and shared by the tests, so the returned reference stays valid and the list must not
// be changed. PBItems stands before PBChipDefs here, while the label test expects PBChipDefs
// first: the order a label load gives is not the order of this list. An entry with four values
// leaves the type at its default.
const std::vector<FixtureAsset>& Standard() {
    static const std::vector<FixtureAsset> assets = {
        {"Configs/PBItems", "items-v1", {"Preload"}, "Configs/PBItems.pb", "Orvel.Match3.Config.PBItems"},
        {"Configs/PBShop", "shop-v1", {"Preload"}, "Configs/PBShop.pb", "Orvel.Match3.Config.PBShop"},
        {"Configs/PBChipDefs", "chips-v1", {"Chips", "Preload"}, "Configs/PBChipDefs.pb"},
        {"Configs/PBLevelDef_main_1", "level-1", {}, "Configs/PBLevelDef_main_1.pb"},
        {"Localization/Match3_en", "strings", {"Localization"}, "Localization/Match3_en.json"},
        {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"},
        {"UI/UI_Broken", "bad", {}, "UI/UI_Broken.json"},
        {"UI/UI_Throws", "throw", {}, "UI/UI_Throws.json"},
    };
    return assets;
}

// Keeps the order of the input, since the label tests compare order as well as content. Each
// pointer is followed without a check, so pass only results of loads that succeeded.
std::vector<std::string> Names(const std::vector<std::shared_ptr<const Asset>>& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets) {
        names.push_back(asset->name);
    }
    return names;
}

// Builds one object named after the prefab; "bad" bytes are no prefab, "throw" bytes throw.
class FakeInstantiator : public PrefabInstantiator {
public:
    // The counter belongs to the test body, while the fixture's catalog owns this object and
    // outlives that body. The pointer is therefore used only inside Instantiate, and no
    // instantiation may run once the counter is out of scope.
    explicit FakeInstantiator(int* calls) : m_calls(calls) {}
    GameObject* Instantiate(const Asset& prefab, GameObject* parent) override {
        // Counted before the outcome is chosen, so a null result and a throw count as calls too. A
        // count that stays put proves that the catalog never got as far as asking.
        ++*m_calls;
        if (prefab.bytes == "bad") {
            return nullptr;
        }
        // Null and an exception are two separate ways to fail: the catalog reports the first as
        // "not a prefab" and puts the text of the second into the handle's error.
        if (prefab.bytes == "throw") {
            throw std::runtime_error("broken prefab");
        }
        // With no parent the object becomes a root of the current engine's scene, so this branch
        // needs a live Engine.
        return parent ? parent->CreateChild(prefab.name) : Engine::Current()->GetScene().CreateObject(prefab.name);
    }

private:
    int* m_calls;
};

class AssetCatalogTest : public ::testing::Test {
protected:
    // The catalog object exists before its folder has any content; nothing can be loaded until
    // Initialize has read what is written here. A failed ASSERT in SetUp makes googletest skip the
    // test body, so the tests may rely on a working catalog.
    void SetUp() override {
        test::WriteAssetFolder(m_dir / "assets", Standard());
        ASSERT_TRUE(m_catalog.Initialize());
        // Pumping after the update phase leaves room earlier in the same frame for code that
        // starts loads, which is what AtStartOfNextFrame uses.
        m_engine.AddFrameHook(FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
    }
    int64_t Frame() const { return m_engine.GetTime().FrameCount(); }
    // Runs `action` at the start of the next frame (before that frame's pump).
    void AtStartOfNextFrame(std::function<void()> action) {
        // Nothing here removes the hook again, so the number of the target frame is fixed now and
        // compared on each frame; the action then runs once. Called before any frame has run, the
        // count is 0 and the action runs in frame 1.
        const int64_t frame = Frame() + 1;
        // The frame and the action are captured by value because the hook outlives this call. What
        // the action itself captures by reference must still live when that frame runs.
        m_engine.AddFrameHook(FramePhase::BeforeInput, [this, frame, action] {
            if (Frame() == frame) {
                action();
            }
        });
    }

    // Members are destroyed in reverse order: first the catalog, then the engine, whose hook
    // points into this fixture, and the folder last. The folder must also come first because the
    // catalog's initializer uses its path.
    test::TempDir m_dir;
    Engine m_engine;
    AssetCatalog m_catalog{{m_dir / "assets", {}}};
};

TEST_F(AssetCatalogTest, LoadCompletesOnALaterFrameNeverInsideTheCall) {
    std::vector<std::string> journal;
    AssetHandle handle = m_catalog.LoadAssetAsync("Configs/PBItems");
    // The callback writes down the frame it runs in. The request is made at frame 0, so "done@1"
    // below shows both that it ran once and that it ran in the first frame after the call.
    handle.OnCompleted([&] { journal.push_back("done@" + std::to_string(Frame())); });
    AssetHandle unknown = m_catalog.LoadAssetAsync("Configs/PBMissing");
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncStatus::None);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_FALSE(unknown.IsDone()) << "a failure is reported on a later frame too";
    // An extra pump in the same frame changes nothing.
    m_catalog.Pump();
    EXPECT_FALSE(handle.IsDone());
    EXPECT_TRUE(journal.empty());

    m_engine.RunFrame();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_THAT(journal, ElementsAre("done@1"));
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->bytes, "items-v1");
    EXPECT_EQ(handle.Result()->address, "Configs/PBItems");
    EXPECT_EQ(handle.Result()->name, "PBItems");
    EXPECT_EQ(handle.Result()->type, "Orvel.Match3.Config.PBItems");
    EXPECT_FLOAT_EQ(handle.PercentComplete(), 1.0f);
    // The failure was known at the call but shows only now, so callers can treat both outcomes
    // alike and attach callbacks without a race.
    EXPECT_EQ(unknown.Status(), AsyncStatus::Failed);
    EXPECT_THAT(unknown.Error(), HasSubstr("unknown address \"Configs/PBMissing\""));

    // Started during a frame, before that frame's pump: completes in the next frame.
    AssetHandle during;
    // One frame has run, so the action starts the load at the beginning of frame 2. The pump of
    // frame 2 comes after it and must leave it alone; the pump of frame 3 completes it.
    AtStartOfNextFrame([&] { during = m_catalog.LoadAssetAsync("Configs/PBShop"); });
    m_engine.RunFrame();
    ASSERT_TRUE(during.IsValid());
    EXPECT_FALSE(during.IsDone());
    m_engine.RunFrame();
    EXPECT_EQ(during.Status(), AsyncStatus::Succeeded);

    // A callback added after completion runs at once.
    bool late = false;
    handle.OnCompleted([&] { late = true; });
    EXPECT_TRUE(late);
}

// With no Engine there is no frame count to wait on, so a single pump completes a load made just
// before it. In the fixture the same extra pump within one frame completes nothing.
TEST(AssetCatalogWithoutEngineTest, EachPumpCountsAsAFrame) {
    test::TempDir dir;
    test::WriteAssetFolder(dir / "assets", Standard());
    AssetCatalog catalog({dir / "assets", {}});
    ASSERT_TRUE(catalog.Initialize());
    AssetHandle handle = catalog.LoadAssetAsync("Configs/PBItems");
    EXPECT_FALSE(handle.IsDone());
    catalog.Pump();
    EXPECT_EQ(handle.Status(), AsyncStatus::Succeeded);
}

TEST_F(AssetCatalogTest, LabelLoadReturnsEveryLabelledAssetInCatalogOrder) {
    log::Capture capture;
    AssetListHandle preload = m_catalog.LoadAssetsAsync("Preload");
    AssetListHandle chips = m_catalog.LoadAssetsAsync("Chips");
    AssetListHandle nobody = m_catalog.LoadAssetsAsync("Nobody");
    EXPECT_FALSE(preload.IsDone());
    m_engine.RunFrame();

    ASSERT_EQ(preload.Status(), AsyncStatus::Succeeded);
    // PBLevelDef_main_1 has no label and UI and Localization entries lack this one, so three names
    // remain, ordered by address.
    EXPECT_THAT(Names(preload.Result()), ElementsAre("PBChipDefs", "PBItems", "PBShop"));
    EXPECT_EQ(preload.Result()[1]->bytes, "items-v1");
    EXPECT_EQ(preload.Result()[2]->bytes, "shop-v1");
    EXPECT_THAT(Names(chips.Result()), ElementsAre("PBChipDefs"));
    // Compares the pointers, not the bytes: both label loads must hand out the same Asset object.
    EXPECT_EQ(chips.Result()[0], preload.Result()[0]) << "one copy of the bytes, shared";
    // Each list handle holds its own reference to each asset in it. PBChipDefs is in both lists
    // and counts 2; PBItems is only in the Preload list and counts 1.
    EXPECT_EQ(m_catalog.ReferenceCount("Configs/PBChipDefs"), 2);
    EXPECT_EQ(m_catalog.ReferenceCount("Configs/PBItems"), 1);
    EXPECT_FALSE(m_catalog.IsLoaded("Configs/PBLevelDef_main_1"));

    // A label that nothing carries is no failure: the handle succeeds with an empty list, and only
    // the warning tells of a possible misspelling.
    EXPECT_EQ(nobody.Status(), AsyncStatus::Succeeded);
    EXPECT_TRUE(nobody.Result().empty());
    EXPECT_TRUE(capture.Contains("no asset carries the label \"Nobody\"", log::Level::Warning));
    EXPECT_THAT(m_catalog.AddressesWithLabel("Preload"),
                ElementsAre("Configs/PBChipDefs", "Configs/PBItems", "Configs/PBShop"));
}

TEST_F(AssetCatalogTest, ReleasedHandlesFreeTheAssetWhenTheLastReferenceGoes) {
    AssetHandle first = m_catalog.LoadAssetAsync("Configs/PBItems");
    AssetHandle second = m_catalog.LoadAssetAsync("Configs/PBItems");
    AssetListHandle preload = m_catalog.LoadAssetsAsync("Preload");
    m_engine.RunFrame();
    // Three references: one for each single load and one held by the label list.
    ASSERT_EQ(m_catalog.ReferenceCount("Configs/PBItems"), 3);
    EXPECT_EQ(first.Result(), second.Result());
    // A weak pointer sees the object without keeping it alive, so it can show later that the
    // catalog let go of the bytes and did not just drop its entry.
    std::weak_ptr<const Asset> bytes = first.Result();

    EXPECT_TRUE(m_catalog.Release(first));
    EXPECT_TRUE(first.IsReleased());
    EXPECT_EQ(first.Result(), nullptr);
    EXPECT_EQ(m_catalog.ReferenceCount("Configs/PBItems"), 2);
    {
        log::Capture capture;
        EXPECT_FALSE(m_catalog.Release(first));
        EXPECT_TRUE(capture.Contains("already released", log::Level::Warning));
    }
    EXPECT_EQ(m_catalog.ReferenceCount("Configs/PBItems"), 2) << "a second release takes nothing more";

    // Giving back the list takes one reference from each of its three assets. PBShop and
    // PBChipDefs had no other and go; PBItems falls from 2 to 1 and stays because of the second
    // handle.
    EXPECT_TRUE(m_catalog.Release(preload));
    EXPECT_TRUE(preload.Result().empty());
    EXPECT_FALSE(m_catalog.IsLoaded("Configs/PBShop"));
    EXPECT_FALSE(m_catalog.IsLoaded("Configs/PBChipDefs"));
    EXPECT_TRUE(m_catalog.IsLoaded("Configs/PBItems"));

    EXPECT_TRUE(m_catalog.Release(second));
    EXPECT_FALSE(m_catalog.IsLoaded("Configs/PBItems"));
    EXPECT_TRUE(bytes.expired()) << "the bytes are freed with the last reference";
    EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u);

    // Freed means gone: the next load reads the file again.
    test::WriteFile(m_dir / "assets/Configs/PBItems.pb", "items-v2");
    AssetHandle again = m_catalog.LoadAssetAsync("Configs/PBItems");
    // The new text replaces the file in the asset folder while the catalog's entry stays as it was
    // read, and the load still succeeds. Reading "items-v2" therefore proves a fresh read and not
    // a kept copy.
    m_engine.RunFrame();
    EXPECT_EQ(again.Result()->bytes, "items-v2");

    // Released before it completed: it completes as failed and holds nothing.
    AssetHandle early = m_catalog.LoadAssetAsync("Configs/PBShop");
    EXPECT_TRUE(m_catalog.Release(early));
    // The released request still has to be finished by a pump. Without that step, code waiting on
    // the handle would never be resumed.
    m_engine.RunFrame();
    EXPECT_EQ(early.Status(), AsyncStatus::Failed);
    EXPECT_THAT(early.Error(), HasSubstr("released"));
    EXPECT_FALSE(m_catalog.IsLoaded("Configs/PBShop"));

    // Handles the catalog did not make are refused.
    AssetCatalog other({m_dir / "assets", {}});
    log::Capture capture;
    // The handle is live and its address is valid, so the refusal rests on which catalog made it.
    // The last check shows that the failed attempt did not take the real owner's reference.
    EXPECT_FALSE(other.Release(again));
    EXPECT_FALSE(m_catalog.Release(AssetHandle()));
    EXPECT_TRUE(m_catalog.IsLoaded("Configs/PBItems"));
}

TEST_F(AssetCatalogTest, RefusedAndUnknownAddressesAreClearErrorsThatOpenNothing) {
    // Files that exist but that no catalog address names.
    test::WriteFile(m_dir / "secret.txt", "secret");
    test::WriteFile(m_dir / "assets/Configs/PBUnlisted.pb", "unlisted");
    // The file exists, so an absolute address would reach something readable if it were followed.
    // Its text changes from run to run, which is why its case below compares only the reason.
    const std::string absolute = (m_dir / "secret.txt").string();
    struct Case {
        std::string address;
        const char* why;
    };
    // Two kinds of error. Well-formed addresses must match a catalog entry exactly, so a different
    // case or an added file extension is "unknown". Addresses of a bad form are "refused" whatever
    // the catalog lists. In the last case the line break must come back as the four characters
    // \x0a.
    const Case cases[] = {
        {"Configs/PBUnlisted", "unknown address \"Configs/PBUnlisted\""},
        {"Configs/PBUnlisted.pb", "unknown address \"Configs/PBUnlisted.pb\""},
        {"Configs/PBItems.pb", "unknown address \"Configs/PBItems.pb\""},
        {"configs/pbitems", "unknown address \"configs/pbitems\""},
        {"../secret.txt", "refused address \"../secret.txt\": it has a \"..\" part"},
        {"Configs/../../secret.txt", "refused address \"Configs/../../secret.txt\": it has a \"..\" part"},
        {"..", "refused address \"..\": it has a \"..\" part"},
        {absolute, "it is absolute"},
        {"Configs\\PBItems", "refused address \"Configs\\PBItems\": it holds a backslash"},
        {"", "refused address \"\": it is empty"},
        {"Configs/PBItems\n[Fake] line", "refused address \"Configs/PBItems\\x0a[Fake] line\""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a matching line can only come from the address
        // under test.
        log::Capture capture;
        AssetHandle handle = m_catalog.LoadAssetAsync(c.address);
        // The error is logged during the call itself, before any frame runs, while the handle
        // reports the same text only after the next pump.
        EXPECT_TRUE(capture.Contains(c.why, log::Level::Error)) << c.address;
        for (const auto& line : capture.Lines()) {
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "a forged log line for " << c.address;
        }
        EXPECT_FALSE(handle.IsDone()) << c.address;
        m_engine.RunFrame();
        EXPECT_EQ(handle.Status(), AsyncStatus::Failed) << c.address;
        EXPECT_THAT(handle.Error(), HasSubstr(c.why)) << c.address;
        EXPECT_EQ(handle.Result(), nullptr) << c.address;
    }
    EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u);

    // A refused address must end before the prefab hook: the handle fails and the counter stays at
    // 0.
    int calls = 0;
    m_catalog.SetInstantiator(std::make_unique<FakeInstantiator>(&calls));
    InstantiateHandle instance = m_catalog.InstantiateAsync("../UI/UI_Login");
    m_engine.RunFrame();
    EXPECT_EQ(instance.Status(), AsyncStatus::Failed);
    EXPECT_THAT(instance.Error(), HasSubstr("refused address"));
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetCatalogTest, CatalogEntriesWhoseFileEscapesTheFolderAreRefusedAtLoad) {
    test::WriteFile(m_dir / "secret.txt", "secret");
    test::WriteFile(m_dir / "evil/assets/Configs/Good.bin", "good");
    const std::string hash(64, '0');
    // The first escape leads from evil/assets two levels up to the secret.txt written above, and
    // its size of 6 is the true length of "secret". A missing file or a wrong size can therefore
    // not be the cause of the refusal. The last entry turns it round: its file is good and its
    // address climbs.
    const std::string json = R"({"version": 1, "assets": [
        {"address": "Configs/Good", "file": "Configs/Good.bin", "size": 4, "sha256": ")" +
                             hash + R"("},
        {"address": "Configs/Escape", "file": "../../secret.txt", "size": 6, "sha256": ")" +
                             hash + R"("},
        {"address": "Configs/Absolute", "file": ")" +
                             (m_dir / "secret.txt").string() + R"(", "size": 6, "sha256": ")" + hash + R"("},
        {"address": "Configs/Back", "file": "..\\..\\secret.txt", "size": 6, "sha256": ")" +
                             hash + R"("},
        {"address": "../Configs/Up", "file": "Configs/Good.bin", "size": 4, "sha256": ")" +
                             hash + R"("}
    ]})";
    test::WriteFile(m_dir / "evil/assets/catalog.json", json);

    // Must stand before Initialize, because the bad entries are reported while the catalog is read
    // and not when they are loaded.
    log::Capture capture;
    AssetCatalog evil({m_dir / "evil/assets", {}});
    // A bad entry costs only itself: of the five entries listed, four are logged and dropped, and
    // the catalog still starts with the one that remains.
    ASSERT_TRUE(evil.Initialize());
    for (const char* address : {"Configs/Escape", "Configs/Absolute", "Configs/Back", "../Configs/Up"}) {
        EXPECT_TRUE(capture.Contains(std::string("asset \"") + address + "\"", log::Level::Error)) << address;
    }
    ASSERT_EQ(evil.Catalog().assets.size(), 1u);

    AssetHandle escape = evil.LoadAssetAsync("Configs/Escape");
    AssetHandle good = evil.LoadAssetAsync("Configs/Good");
    // The frame hook pumps only the fixture's catalog, so these handles are completed by waiting
    // for them.
    escape.WaitForCompletion();
    good.WaitForCompletion();
    EXPECT_EQ(escape.Status(), AsyncStatus::Failed);
    EXPECT_THAT(escape.Error(), HasSubstr("unknown address"));
    EXPECT_EQ(good.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(good.Result()->bytes, "good");
}

// Loads one address to its end: its bytes, or its error in angle brackets.
std::string LoadNow(AssetCatalog& catalog, std::string_view address) {
    AssetHandle handle = catalog.LoadAssetAsync(address);
    const std::shared_ptr<const Asset>& asset = handle.WaitForCompletion();
    // The text is copied out before the release below, which empties the handle's result.
    std::string bytes = asset ? asset->bytes : "<" + handle.Error() + ">";
    // Giving the reference back lets the asset be freed, so the next call for the same address
    // reads the file again. Failed handles are given back in the same way.
    catalog.Release(handle);
    return bytes;
}

TEST_F(AssetCatalogTest, AFileThatLinksOutOfTheAssetFolderIsRefusedAtLoad) {
    namespace fs = std::filesystem;
    test::WriteFile(m_dir / "outside/secret", "secret");
    test::WriteFile(m_dir / "outside/Match3_en.json", "strings");
    test::WriteFile(m_dir / "assets/Shared/shop.pb", "shop-v1");
    // A file, and a folder on the file's path, that lead out; a link that stays inside is fine.
    fs::remove(m_dir / "assets/UI/UI_Login.json");
    // The target exists and can be read, so the load would succeed if the link were followed
    // without a check.
    fs::create_symlink(m_dir / "outside/secret", m_dir / "assets/UI/UI_Login.json");
    fs::remove_all(m_dir / "assets/Localization");
    // Here the file itself is an ordinary one and a folder above it is the link. Looking only at
    // the last part of the path would miss it, so the whole path has to be resolved.
    fs::create_directory_symlink(m_dir / "outside", m_dir / "assets/Localization");
    fs::remove(m_dir / "assets/Configs/PBShop.pb");
    // A relative target is resolved from the folder that holds the link: from assets/Configs it
    // leads to assets/Shared/shop.pb, which is still inside.
    fs::create_symlink("../Shared/shop.pb", m_dir / "assets/Configs/PBShop.pb");

    log::Capture capture;
    EXPECT_EQ(LoadNow(m_catalog, "UI/UI_Login"),
              "<refused the file of \"UI/UI_Login\": " + (m_dir / "assets/UI/UI_Login.json").string() +
                  " leads out of the asset folder>");
    EXPECT_THAT(LoadNow(m_catalog, "Localization/Match3_en"), HasSubstr("leads out of the asset folder"));
    EXPECT_EQ(capture.Count("leads out of the asset folder"), 2u);
    EXPECT_EQ(LoadNow(m_catalog, "Configs/PBShop"), "shop-v1");
    EXPECT_EQ(LoadNow(m_catalog, "Configs/PBItems"), "items-v1");

    // The asset folder itself may be reached through a link.
    fs::create_directory_symlink(m_dir / "assets", m_dir / "linked");
    // Files below "linked" resolve to paths below "assets". The folder has to be resolved as well
    // before the two are compared, or each file would seem to lie outside.
    AssetCatalog linked({m_dir / "linked", {}});
    ASSERT_TRUE(linked.Initialize());
    EXPECT_EQ(LoadNow(linked, "Configs/PBShop"), "shop-v1");
    EXPECT_THAT(LoadNow(linked, "UI/UI_Login"), HasSubstr("leads out of the asset folder"));
}

TEST_F(AssetCatalogTest, ACatalogFileThatLinksOutOfTheAssetFolderIsRefused) {
    namespace fs = std::filesystem;
    // A catalog outside that lists a file inside: read through the link, it would be taken as the content's.
    fs::rename(m_dir / "assets/catalog.json", m_dir / "outside.json");
    fs::create_symlink(m_dir / "outside.json", m_dir / "assets/catalog.json");
    log::Capture capture;
    // The fixture's catalog read its file in SetUp, before the link was put in place, so a new one
    // is needed to meet the link.
    AssetCatalog catalog({m_dir / "assets", {}});
    EXPECT_FALSE(catalog.Initialize());
    EXPECT_EQ(capture.Count("leads out of the asset folder"), 1u);
    EXPECT_TRUE(catalog.Catalog().assets.empty());

    // A link that stays inside is fine.
    fs::remove(m_dir / "assets/catalog.json");
    fs::create_directories(m_dir / "assets/Shared");
    fs::rename(m_dir / "outside.json", m_dir / "assets/Shared/catalog.json");
    fs::create_symlink("Shared/catalog.json", m_dir / "assets/catalog.json");
    AssetCatalog inside({m_dir / "assets", {}});
    ASSERT_TRUE(inside.Initialize());
    EXPECT_EQ(LoadNow(inside, "Configs/PBItems"), "items-v1");
}

// Downloaded content on the device (a stored catalog and its files by hash), as RemoteContent leaves it.
TEST_F(AssetCatalogTest, ADownloadedFileThatDiffersFromTheCatalogIsRefusedAndRemoved) {
    namespace fs = std::filesystem;
    const fs::path cache = m_dir / "data/content";
    const std::vector<FixtureAsset> downloaded = {
        {"Configs/PBItems", "items-v2", {"Preload"}, "Configs/PBItems.pb"},
        {"Configs/PBNew", "a new table", {"Preload"}, "Configs/PBNew.pb"},
        {"Configs/PBShop", "shop-v2", {"Preload"}, "Configs/PBShop.pb"},
        {"UI/UI_Login", "login-prefab", {}, "UI/UI_Login.json"}, // the built-in bytes: read from the asset folder
    };
    // The stored catalog describes the intact files. Everything damaged below is damaged against
    // these sizes and hashes.
    test::WriteFile(cache / "catalog.json", test::CatalogJson(downloaded));
    for (const FixtureAsset& asset : downloaded) {
        // This asset gets no file in the store, because its bytes are the same as the built-in
        // ones. The catalog must find that out and read the asset folder; the load further down
        // proves it.
        if (asset.bytes != "login-prefab") {
            test::WriteFile(cache / "files" / Sha256Hex(asset.bytes), asset.bytes);
        }
    }
    // Damaged after the download: other bytes of the same length, and a file cut short.
    test::WriteFile(cache / "files" / Sha256Hex("items-v2"), "items-v3");
    // Five bytes are left of eleven, so the size alone gives this file away. The "items-v3" file
    // above keeps the right length of eight and is caught only by its hash.
    test::WriteFile(cache / "files" / Sha256Hex("a new table"), "a new");
    test::WriteFile(m_dir / "outside", "shop-v2");
    fs::remove(cache / "files" / Sha256Hex("shop-v2"));
    // The link leads to the very bytes the catalog expects, so size and hash would both pass. Only
    // the check on where the file lies can refuse it.
    fs::create_symlink(m_dir / "outside", cache / "files" / Sha256Hex("shop-v2"));

    AssetCatalog catalog({m_dir / "assets", cache});
    ASSERT_TRUE(catalog.Initialize());
    // Starting does not notice the changed bytes: the stored content is accepted here, and the
    // damage comes out when each file is loaded.
    ASSERT_TRUE(catalog.UsesDownloadedContent());
    log::Capture capture;
    EXPECT_EQ(LoadNow(catalog, "Configs/PBItems"),
              "<refused the downloaded file of \"Configs/PBItems\": its SHA-256 is not the catalog's>");
    EXPECT_EQ(LoadNow(catalog, "Configs/PBNew"),
              "<refused the downloaded file of \"Configs/PBNew\": 5 bytes where the catalog says 11>");
    EXPECT_THAT(LoadNow(catalog, "Configs/PBShop"), HasSubstr("leads out of the downloaded content folder"));
    EXPECT_EQ(LoadNow(catalog, "UI/UI_Login"), "login-prefab");
    EXPECT_TRUE(capture.Contains("refused the downloaded file of \"Configs/PBItems\"", log::Level::Error));
    EXPECT_TRUE(capture.Contains("refused the downloaded file of \"Configs/PBNew\"", log::Level::Error));

    // The damaged files are gone: the next start uses the built-in content until an update fetches them again.
    EXPECT_FALSE(fs::exists(cache / "files" / Sha256Hex("items-v2")));
    EXPECT_FALSE(fs::exists(cache / "files" / Sha256Hex("a new table")));
    // With files missing from the store, a new catalog drops the downloaded content as a whole and
    // does not mix the two sets, so PBItems is "items-v1" again.
    AssetCatalog restarted({m_dir / "assets", cache});
    ASSERT_TRUE(restarted.Initialize());
    EXPECT_FALSE(restarted.UsesDownloadedContent());
    EXPECT_EQ(LoadNow(restarted, "Configs/PBItems"), "items-v1");
}

TEST_F(AssetCatalogTest, WaitForCompletionFinishesAtOnceAndOnlyOnce) {
    int callbacks = 0;
    AssetHandle handle = m_catalog.LoadAssetAsync("Configs/PBItems");
    handle.OnCompleted([&] { ++callbacks; });
    // No frame has run, so the callback count of 1 below shows that waiting finishes the handle
    // and runs its callbacks itself.
    const std::shared_ptr<const Asset>& asset = handle.WaitForCompletion();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->bytes, "items-v1");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_catalog.PendingCount(), 0u);
    // The request must have left the pending list. If it had not, one of these pumps would
    // complete it again, raising the callback count or taking a second reference.
    m_engine.RunFrames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_catalog.ReferenceCount("Configs/PBItems"), 1);

    EXPECT_EQ(m_catalog.LoadAssetsAsync("Preload").WaitForCompletion().size(), 3u);
    AssetHandle unknown = m_catalog.LoadAssetAsync("Configs/PBMissing");
    EXPECT_EQ(unknown.WaitForCompletion(), nullptr);
    EXPECT_EQ(unknown.Status(), AsyncStatus::Failed);
}

// A routine that loads twice in a row. The catalog and the journal are plain pointers and must
// live until the routine has ended.
struct Loader : Component {
    Routine Load(AssetCatalog* catalog, std::vector<std::string>* journal) {
        AssetHandle handle = catalog->LoadAssetAsync("Configs/PBItems");
        // The handle completes in frame 1 and the routine goes on in that same frame. The second
        // load is then requested during frame 1, so it cannot complete before frame 2, which gives
        // the journal its "@2".
        co_await handle;
        journal->push_back(handle.Result()->bytes + "@" + std::to_string(GetTime().FrameCount()));
        // Awaiting a failed load resumes normally and throws nothing, so code that needs the asset
        // has to look at the status or the result.
        co_await catalog->LoadAssetAsync("Configs/PBMissing");
        journal->push_back("failure awaited@" + std::to_string(GetTime().FrameCount()));
        catalog->Release(handle);
    }
};

// The address is taken by value because the coroutine outlives the call. The string made from a
// literal argument is gone once the call returns, and a reference to it would dangle after the
// first suspension.
Task<std::string> LoadText(AssetCatalog* catalog, std::string address) {
    AssetHandle handle = catalog->LoadAssetAsync(address);
    co_await handle;
    std::string text = handle.Result() ? handle.Result()->bytes : "failed: " + handle.Error();
    catalog->Release(handle);
    co_return text;
}

TEST_F(AssetCatalogTest, RoutinesAndTasksAwaitHandles) {
    std::vector<std::string> journal;
    GameObject* host = m_engine.GetScene().CreateObject("Launch");
    auto* loader = host->AddComponent<Loader>();
    loader->StartRoutine(loader->Load(&m_catalog, &journal));
    // The call runs up to its first co_await at once, which places the request in frame 0. That is
    // why a single frame is enough to complete the task.
    Task<std::string> shop = LoadText(&m_catalog, "Configs/PBShop");
    Task<std::string> missing = LoadText(&m_catalog, "Configs/PBMissing");
    EXPECT_FALSE(shop.IsCompleted());

    m_engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("items-v1@1"));
    ASSERT_TRUE(shop.IsCompleted());
    EXPECT_EQ(shop.Result(), "shop-v1");
    EXPECT_THAT(missing.Result(), HasSubstr("failed: unknown address"));

    m_engine.RunFrame();
    EXPECT_THAT(journal, ElementsAre("items-v1@1", "failure awaited@2"));
    EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u);
}

TEST_F(AssetCatalogTest, InstantiateAsyncBuildsThePrefabThroughTheRegisteredHook) {
    GameObject* canvas = m_engine.GetScene().CreateObject("Canvas");
    // With no instantiator set, the request is still accepted and fails at the pump like other
    // failures.
    InstantiateHandle none = m_catalog.InstantiateAsync("UI/UI_Login", canvas);
    m_engine.RunFrame();
    EXPECT_EQ(none.Status(), AsyncStatus::Failed);
    EXPECT_THAT(none.Error(), HasSubstr("no prefab instantiator"));

    int calls = 0;
    m_catalog.SetInstantiator(std::make_unique<FakeInstantiator>(&calls));
    InstantiateHandle login = m_catalog.InstantiateAsync("UI/UI_Login", canvas);
    InstantiateHandle root = m_catalog.InstantiateAsync("UI/UI_Login");
    EXPECT_FALSE(login.IsDone());
    EXPECT_EQ(calls, 0);
    m_engine.RunFrame();
    ASSERT_EQ(login.Status(), AsyncStatus::Succeeded);
    // Get gives a plain pointer for the moment only. The handle itself follows the object's life
    // and gives null once the object is destroyed.
    GameObject* panel = login.Result().Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "UI_Login");
    EXPECT_EQ(panel->GetParent(), canvas);
    ASSERT_NE(root.Result().Get(), nullptr);
    EXPECT_EQ(root.Result().Get()->GetParent(), nullptr);
    EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u) << "the prefab's bytes are not kept";

    // Releasing the handle leaves the object; destroying the object empties the result.
    EXPECT_TRUE(m_catalog.Release(root));
    EXPECT_EQ(m_engine.GetScene().Find("UI_Login") != nullptr, true);
    Destroy(panel);
    m_engine.RunFrame();
    EXPECT_EQ(login.Result().Get(), nullptr);

    InstantiateHandle broken = m_catalog.InstantiateAsync("UI/UI_Broken", canvas);
    InstantiateHandle throws = m_catalog.InstantiateAsync("UI/UI_Throws", canvas);
    m_engine.RunFrame();
    EXPECT_EQ(broken.Status(), AsyncStatus::Failed);
    EXPECT_THAT(broken.Error(), HasSubstr("not a prefab"));
    EXPECT_EQ(throws.Status(), AsyncStatus::Failed);
    EXPECT_THAT(throws.Error(), HasSubstr("broken prefab"));

    // The parent dies between the call and the completion.
    GameObject* doomed = m_engine.GetScene().CreateObject("Doomed");
    InstantiateHandle orphan;
    // The request is made at the start of a frame and its parent is destroyed right after it. It
    // is not due before the pump of the following frame, when the parent is already gone; hence
    // the two frames run below.
    AtStartOfNextFrame([&] {
        orphan = m_catalog.InstantiateAsync("UI/UI_Login", doomed);
        Destroy(doomed);
    });
    // Four calls so far: the two that built a panel, the null one and the throwing one. The count
    // must stay at 4, since a prefab must not be built for a parent that is gone, nor end up at
    // the root instead.
    const int before = calls;
    m_engine.RunFrames(2);
    EXPECT_EQ(orphan.Status(), AsyncStatus::Failed);
    EXPECT_THAT(orphan.Error(), HasSubstr("parent was destroyed"));
    EXPECT_EQ(calls, before);
}

// The gate holds a due instantiation frame after frame without building it; loads the gate makes itself do not
// disturb the pump; a released one fails without asking; WaitForCompletion builds through a closed gate.
TEST_F(AssetCatalogTest, AnInstantiationTheGateHoldsIsBuiltInTheFirstPumpItOpens) {
    int calls = 0;
    m_catalog.SetInstantiator(std::make_unique<FakeInstantiator>(&calls));
    bool open = false;
    std::vector<std::string> asked;
    // The gate refers to locals of this test, so no instantiation may be left pending for a later
    // pump when the test ends. It copies the address, which it gets only as a view.
    m_catalog.SetInstantiateGate([&](std::string_view address) {
        asked.emplace_back(address);
        // What a gate does while it waits: it reads files of the catalog at once.
        AssetHandle bytes = m_catalog.LoadAssetAsync("Configs/PBItems");
        // This wait runs while the catalog is in the middle of a pump, so the pump has to cope
        // with its pending requests changing under it.
        EXPECT_NE(bytes.WaitForCompletion(), nullptr);
        m_catalog.Release(bytes);
        return open;
    });
    InstantiateHandle held = m_catalog.InstantiateAsync("UI/UI_Login");
    AssetHandle besides = m_catalog.LoadAssetAsync("Configs/PBShop");
    m_engine.RunFrames(3);
    EXPECT_FALSE(held.IsDone()) << "held while the gate is closed";
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(besides.Status(), AsyncStatus::Succeeded) << "other loads are not held";
    EXPECT_EQ(asked, std::vector<std::string>(3, "UI/UI_Login")) << "asked once a frame";
    open = true;
    m_engine.RunFrame();
    ASSERT_EQ(held.Status(), AsyncStatus::Succeeded);
    EXPECT_EQ(calls, 1);
    // Three questions while the gate was closed and one in the frame that found it open: the
    // answer is asked for anew each time and never remembered.
    EXPECT_EQ(asked.size(), 4u);

    open = false;
    asked.clear();
    InstantiateHandle dropped = m_catalog.InstantiateAsync("UI/UI_Login");
    // Released while the gate is closed. If the pump asked the gate first, this request would stay
    // pending for as long as the gate does not open.
    EXPECT_TRUE(m_catalog.Release(dropped));
    m_engine.RunFrame();
    EXPECT_TRUE(asked.empty()) << "a released instantiation fails without asking the gate";
    EXPECT_EQ(m_catalog.PendingCount(), 0u);

    InstantiateHandle now = m_catalog.InstantiateAsync("UI/UI_Login");
    EXPECT_NE(now.WaitForCompletion().Get(), nullptr) << "waiting builds through a closed gate";
    EXPECT_EQ(calls, 2);
    m_catalog.Release(held);
    m_catalog.Release(now);
    m_catalog.Release(besides);
}

TEST_F(AssetCatalogTest, UnreadableFilesFailTheirLoadAndTheWholeLabelBatch) {
    // Removed after the catalog was read, so the address is still known and the failure comes from
    // reading the file.
    std::filesystem::remove(m_dir / "assets/Configs/PBShop.pb");
    log::Capture capture;
    AssetHandle shop = m_catalog.LoadAssetAsync("Configs/PBShop");
    // A label load is all or nothing. PBChipDefs and PBItems come before PBShop and can be read,
    // yet the list ends empty and their references must be taken back, or they would stay loaded
    // with no handle to release them.
    AssetListHandle preload = m_catalog.LoadAssetsAsync("Preload");
    m_engine.RunFrame();
    EXPECT_EQ(shop.Status(), AsyncStatus::Failed);
    EXPECT_THAT(shop.Error(), HasSubstr("cannot read the file of \"Configs/PBShop\""));
    EXPECT_EQ(preload.Status(), AsyncStatus::Failed);
    EXPECT_THAT(preload.Error(), HasSubstr("label \"Preload\""));
    EXPECT_TRUE(preload.Result().empty());
    EXPECT_EQ(m_catalog.LoadedAssetCount(), 0u) << "the assets read before the failure are given back";
    EXPECT_TRUE(capture.Contains("Configs/PBShop", log::Level::Error));
}

TEST(AssetCatalogSetupTest, WithoutAReadableCatalogEveryLoadFails) {
    struct Case {
        const char* name;
        const char* catalog; // nullptr: no file
    };
    // No file, a file that does not parse, and one that parses but has a version other than the 1
    // used above. All three must end alike.
    const Case cases[] = {{"no catalog", nullptr}, {"not JSON", "{assets"}, {"another version", R"({"version": 9})"}};
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.catalog) {
            test::WriteFile(dir / "assets/catalog.json", c.catalog);
        }
        log::Capture capture;
        AssetCatalog catalog({dir / "assets", {}});
        EXPECT_FALSE(catalog.Initialize()) << c.name;
        EXPECT_TRUE(capture.Contains("no asset can be loaded", log::Level::Error)) << c.name;
        // A load stays a valid call after a failed Initialize: it returns a handle that fails at
        // the next pump, so callers need no special path.
        AssetHandle handle = catalog.LoadAssetAsync("Configs/PBItems");
        catalog.Pump();
        EXPECT_EQ(handle.Status(), AsyncStatus::Failed) << c.name;
    }
}

} // namespace
} // namespace orvel::platform::assets
