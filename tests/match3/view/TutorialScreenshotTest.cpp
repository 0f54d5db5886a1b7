// A tutorial step on a board, drawn headless with the built art and compared with a stored picture: the
// dark mask, the lifted chips inside their frame, the swipe hand and the text box.
// Regenerate after an intended change of the art or the drawing: ORVEL_UPDATE_GOLDEN=1 ctest -R TutorialScreenshot

#include "ViewFixture.h"

#include "match3/engine/core/interface/Match3.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/AtomicFile.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/scene/SortingLayers.h"
#include "support/ImageDiff.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvel::match3::view::test {
namespace {

namespace fs = std::filesystem;
using orvel::test::CompareImages;
using orvel::test::LoadImageFile;
using orvel::test::PixelImage;
using orvel::test::SavePng;

// The level screen's texts in English, read from the sample string table.
class EnglishTexts final : public IConfigProvider {
public:
    explicit EnglishTexts(IConfigProvider& tables) : m_Tables(tables) {
        const auto text = platform::ReadWholeFile(fs::path(ORVEL_SOURCE_DIR) / "content/Localization/Match3_en.json");
        m_Entries =
            nlohmann::json::parse(text.value_or("{}"), nullptr, false).value("entries", nlohmann::json::object());
    }
    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override {
        return m_Tables.Get(type);
    }
    std::string GetText(std::string_view key) override { return m_Entries.value(std::string(key), std::string(key)); }

private:
    IConfigProvider& m_Tables;
    nlohmann::json m_Entries;
};

class TutorialScreenshotTest : public ViewFixture {
protected:
    TutorialScreenshotTest()
        : m_Renderer(platform::render::Renderer::CreateHeadless(static_cast<int>(kScreenWidth),
                                                                static_cast<int>(kScreenHeight))),
          m_Catalog({.assetFolder = fs::path(ORVEL_BINARY_DIR) / "assets"}), m_Texts(*m_Provider) {}

    void SetUp() override {
        ASSERT_TRUE(m_Catalog.Initialize()) << "the built content (the content target) is missing";
        m_Loader = std::make_unique<platform::ui::AssetLoader>(m_Catalog);
        m_UI.SetSpriteResolver([this](std::string_view key) { return m_Loader->ResolveSprite(key); });
        m_UI.SetTextMeasurer({});
        m_UI.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_Renderer->ImageSize(image);
            return platform::ui::Vector2{size.w, size.h};
        });
        platform::ui::SortingLayers::Define({"Default", "MatchEffect", "UI"});
        Match3::ConfigProvider = &m_Texts;
        AddContentFolder(*m_Assets, "Match3Effects");
        AddContentAsset(*m_Assets, "tutorial");
        AddContentAsset(*m_Assets, "grid_tutorial");
    }
    void TearDown() override {
        m_Engine.GetScene().Clear();
        m_UI.SetSpriteResolver({});
        platform::ui::SortingLayers::Define({});
    }

    void ExpectMatchesStored(const std::string& name) {
        platform::render::DrawList list;
        m_UI.BuildDrawList(list);
        m_Renderer->BeginFrame(platform::render::Color::Rgba(59, 37, 82));
        m_Renderer->Draw(list);
        const fs::path golden = fs::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png");
        const char* update = std::getenv("ORVEL_UPDATE_GOLDEN");
        if (update != nullptr && std::string(update) == "1") {
            fs::create_directories(golden.parent_path());
            ASSERT_TRUE(m_Renderer->SaveScreenshot(golden));
            GTEST_SKIP() << "stored picture written to " << golden;
        }
        PixelImage actual{m_Renderer->Width(), m_Renderer->Height(), m_Renderer->ReadPixels()};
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

    std::unique_ptr<platform::render::Renderer> m_Renderer;
    platform::assets::AssetCatalog m_Catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_Loader;
    EnglishTexts m_Texts;
};

TEST_F(TutorialScreenshotTest, ASwapStepDimsTheBoardAndFramesItsCells) {
    // A 7 x 7 board of the five plain colours, with a three-in-a-row waiting for one swap.
    constexpr int kSize = 7;
    InitChessboardParam board;
    board.Width = kSize;
    board.Height = kSize;
    board.Cells = m_MessagePool.GetList<int2>();
    const uint32_t colours[5] = {1, 2, 3, 4, 5};
    int32_t key = 1;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            board.Cells.Add({x, y});
            uint32_t chip = colours[(x * 2 + y * 3) % 5];
            if ((x == 2 || x == 3) && y == 2) {
                chip = 2;
            }
            if (x == 4 && y == 3) {
                chip = 2;
            }
            m_Controller->ViewSpawner()->Load(chip);
            ChipInfo info;
            info.Pos = {x, y};
            info.Key = key++;
            info.ChipId = chip;
            info.ChipType = m_Config->GetChipType(chip);
            info.Color = m_Config->GetChipColor(chip);
            board.Chips.push_back(info);
        }
    }
    m_Controller->ViewSpawner()->Load(m_Config->GetChipId(config::EChipType_Grid));
    m_Controller->ViewSpawner()->Load("tutorial");
    m_Controller->ViewSpawner()->Load("grid_tutorial");
    while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
    }
    m_Controller->ExecuteActions({&board});
    board.Cells.RemoveReference();

    const auto keyAt = [&](int x, int y) { return 1 + x + y * kSize; };
    TutorialActionParam step;
    step.TutorialActionType = ETutorialActionType::Fire;
    step.HighlightChipKeys = {keyAt(2, 2), keyAt(3, 2), keyAt(4, 2), keyAt(4, 3)};
    step.HighlightCells = {{2, 2}, {3, 2}, {4, 2}, {4, 3}};
    step.SwapTipPoses = {{4, 3}, {4, 2}};
    step.TextOffset = {0, -330};
    step.TextKey = "Tutorial_Level1_Swap";
    m_Controller->ExecuteActions({&step});
    for (int i = 0; i < 30; ++i) {
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
    }
    EXPECT_TRUE(m_Controller->IsTutorialMaskVisible());
    ExpectMatchesStored("board_tutorial_swap_step");
}

} // namespace
} // namespace orvel::match3::view::test
