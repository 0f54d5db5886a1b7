/*
 * Checks that bundles are cached as files under the `ab` folder of the data folder, that names
 * able to lead out of it are refused, and that a bundle's real name is its file name without the
 * last underscore part.
 */
#include "shell/content/AssetBundleManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvel::shell {
namespace {

TEST(AssetBundleManagerTest, CachesPlainNamesOnlyInsideItsFolder) {
    orvel::test::TempDir dir;
    // The manager is one shared instance, so `Init` points it at this test's temporary folder
    // before anything is cached.
    AssetBundleManager& bundles = AssetBundleManager::Instance();
    bundles.Init(dir / "data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data/ab"));

    EXPECT_FALSE(bundles.IsCache("ui_login_1a2b"));
    EXPECT_TRUE(bundles.CacheBundle("ui_login_1a2b", "v1"));
    EXPECT_TRUE(bundles.CacheBundle("ui_login_1a2b", "v2")) << "an older copy is replaced";
    EXPECT_TRUE(bundles.IsCache("ui_login_1a2b"));
    EXPECT_EQ(platform::ReadWholeFile(dir / "data/ab/ui_login_1a2b"), "v2");

    for (const char* name : {"../escape_1", "sub/dir_1", "/abs_1", "", "..", "back\\slash_1"}) {
        SCOPED_TRACE(name);
        platform::log::Capture capture;
        EXPECT_FALSE(bundles.CacheBundle(name, "x"));
        EXPECT_FALSE(bundles.IsCache(name));
        EXPECT_TRUE(capture.Contains("is not a plain bundle name", platform::log::Level::Error));
    }
    // From `data/ab`, the name "../escape_1" would have landed here.
    EXPECT_FALSE(std::filesystem::exists(dir / "data/escape_1"));
}

TEST(AssetBundleManagerTest, RealNamesDropTheLastPart) {
    // The cut is at the last underscore, so "ui_login_1a2b" keeps its first one. A name without an
    // underscore gives an empty string, not the name itself.
    const struct {
        const char* name;
        const char* real;
    } cases[] = {{"ui_login_1a2b", "ui_login"}, {"atlas_9", "atlas"}, {"", ""}, {"plain", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(AssetBundleManager::GetRealBundleName(c.name), c.real) << c.name;
    }
    EXPECT_FALSE(AssetBundleManager::Instance().IsBuildIn("atlas_9")) << "nothing fills the built-in list";
}

} // namespace
} // namespace orvel::shell
