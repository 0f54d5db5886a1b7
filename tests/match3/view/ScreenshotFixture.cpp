/*
 * Draws a board view headless with the built art and compares the pixels with a stored PNG, or
 * writes that PNG when ORVEL_UPDATE_GOLDEN is 1. SetUp opens the asset catalog and routes sprite,
 * image size and text lookups to the fixture's own members. ColourBoard then loads the views it
 * needs and sends the controller one board message. ExpectMatchesStored renders the UI as it
 * stands at that moment, so a test runs its frames between the two calls to choose what is
 * pictured.
 */
#include "ScreenshotFixture.h"

#include "match3/engine/core/interface/Match3.h"
#include "platform/core/AtomicFile.h"
#include "platform/render/DrawList.h"
#include "platform/ui/scene/SortingLayers.h"
#include "support/ImageDiff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvel::match3::view::test {

namespace fs = std::filesystem;
using orvel::test::CompareImages;
using orvel::test::LoadImageFile;
using orvel::test::PixelImage;
using orvel::test::SavePng;

EnglishTexts::EnglishTexts(IConfigProvider& tables) : m_Tables(tables) {
    // A missing file is read as an empty object, which leaves no entries; GetText then answers
    // with the key itself.
    const auto text = platform::ReadWholeFile(fs::path(ORVEL_SOURCE_DIR) / "content/Localization/Match3_en.json");
    m_Entries = nlohmann::json::parse(text.value_or("{}"), nullptr, false).value("entries", nlohmann::json::object());
}

ScreenshotFixture::ScreenshotFixture()
    : m_Renderer(
          platform::render::Renderer::CreateHeadless(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight))),
      m_Catalog({.assetFolder = fs::path(ORVEL_BINARY_DIR) / "assets"}), m_Texts(*m_Provider) {}

void ScreenshotFixture::SetUp() {
    ASSERT_TRUE(m_Catalog.Initialize()) << "the built content (the content target) is missing";
    m_Loader = std::make_unique<platform::ui::AssetLoader>(m_Catalog);
    // The resolver reads m_Loader when it is called, so the loader has to live as long as the
    // resolver is installed; TearDown takes it out again.
    m_UI.SetSpriteResolver([this](std::string_view key) { return m_Loader->ResolveSprite(key); });
    m_UI.SetTextMeasurer({});
    m_UI.SetImageSizeProvider([this](std::string_view image) {
        const auto size = m_Renderer->ImageSize(image);
        return platform::ui::Vector2{size.w, size.h};
    });
    platform::ui::SortingLayers::Define({"Default", "MatchEffect", "UI"});
    // Code that asks the global provider now gets English texts, while table lookups still pass
    // through to the inherited provider.
    Match3::ConfigProvider = &m_Texts;
    AddContentFolder(*m_Assets, "Match3Effects");
    AddContentAsset(*m_Assets, "tutorial");
    AddContentAsset(*m_Assets, "grid_tutorial");
}

void ScreenshotFixture::TearDown() {
    // The level ends before its objects go: parked views are unloaded by the spawner, not by the scene.
    m_Controller->OnDestroy();
    m_Controller.reset();
    m_Engine.GetScene().Clear();
    m_UI.SetSpriteResolver({});
    platform::ui::SortingLayers::Define({});
}

void ScreenshotFixture::ExpectMatchesStored(const std::string& name) {
    platform::render::DrawList list;
    m_UI.BuildDrawList(list);
    m_Renderer->BeginFrame(platform::render::Color::Rgba(59, 37, 82));
    m_Renderer->Draw(list);
    const fs::path golden = fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png");
    const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        ASSERT_TRUE(m_Renderer->SaveScreenshot(golden));
        // The skip returns from this function only: the comparison below is left out, but
        // statements after the call in the test still run.
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    PixelImage actual{m_Renderer->Width(), m_Renderer->Height(), m_Renderer->ReadPixels()};
    // Alpha is forced to opaque so that whatever blending left in that channel can't count as a
    // difference.
    for (uint32_t& p : actual.argb) {
        p |= 0xFF000000u;
    }
    const auto expected = LoadImageFile(golden);
    ASSERT_TRUE(expected.has_value()) << "no stored picture at " << golden;
    const auto diff = CompareImages(actual, *expected, 24);
    if (!diff.Matches(0.002, actual.argb.size())) {
        const fs::path out = fs::path(ORVEL_BINARY_DIR) / "screen-diff";
        fs::create_directories(out);
        SavePng(actual, out / (name + ".actual.png"));
        SavePng(diff.highlight, out / (name + ".diff.png"));
        ADD_FAILURE() << diff.differingPixels << " pixels differ (largest channel delta " << diff.maxChannelDelta
                      << "); see " << out;
    }
}

void ScreenshotFixture::ColourBoard(int size, const std::function<uint32_t(int, int)>& chipAt,
                                    const std::function<uint32_t(int, int)>& patternAt) {
    InitChessboardParam board;
    board.Width = size;
    board.Height = size;
    // The cell list is borrowed from the message pool, so its reference is given back once the
    // controller has executed the message.
    board.Cells = m_MessagePool.GetList<int2>();
    int32_t key = 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            board.Cells.Add({x, y});
            const uint32_t chip = chipAt(x, y);
            if (chip == 0) {
                continue;
            }
            m_Controller->ViewSpawner()->Load(chip);
            ChipInfo info;
            info.Pos = {x, y};
            // Keys advance only for cells that hold a chip: if (1, 0) is empty, (0, 0) gets key 1
            // and (2, 0) gets key 2.
            info.Key = key++;
            info.ChipId = chip;
            info.ChipType = m_Config->GetChipType(chip);
            info.Color = m_Config->GetChipColor(chip);
            info.PatternId = patternAt ? patternAt(x, y) : 0;
            board.Chips.push_back(info);
        }
    }
    m_Controller->ViewSpawner()->Load(m_Config->GetChipId(config::EChipType_Grid));
    m_Controller->ViewSpawner()->Load("tutorial");
    m_Controller->ViewSpawner()->Load("grid_tutorial");
    m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
    }
    m_Controller->ExecuteActions({&board});
    board.Cells.RemoveReference();
}

} // namespace orvel::match3::view::test
