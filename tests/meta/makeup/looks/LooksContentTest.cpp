// The game's own make-up looks, from the built asset folder: every picture and profile a make-up item's
// event names is in the catalog, every such event has a layer in the tool template, and the template and
// the capture rig build with their parts.

#include "meta/makeup/looks/AvatarProfile.h"
#include "meta/makeup/looks/CaptureTool.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/loaders/LoaderServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::makeup::looks::MakeUpLoader;
using meta::makeup::looks::MakeUpTool;

class LooksContentTest : public ::testing::Test {
protected:
    LooksContentTest() : m_ui(m_engine, {.screenSize = {1080.0f, 1920.0f}}) {
        ui::RegisterFrameworkTypes();
        meta::makeup::looks::RegisterLooksTypes();
        EXPECT_TRUE(m_catalog.Initialize());
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = &m_loader});
    }
    ~LooksContentTest() override { ui::LoaderServices::Install({}); }

    platform::GameObject* Load(const std::string& address) {
        platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync(address);
        handle.WaitForCompletion();
        return handle.Result().Get();
    }

    platform::Engine m_engine;
    platform::ui::UISystem m_ui;
    platform::assets::AssetCatalog m_catalog{{.assetFolder = std::string(ORVEL_BINARY_DIR) + "/assets"}};
    platform::ui::AssetLoader m_loader{m_catalog};
};

TEST_F(LooksContentTest, EveryMakeUpItemsLookHasItsPicturesProfileAndLayer) {
    const auto items = shell::ConfigManager::GetStatic<cfg::PBItems>(m_catalog);
    const auto events = shell::ConfigManager::GetStatic<cfg::PBKxMakeUpEvents>(m_catalog);
    ASSERT_TRUE(items && events);
    platform::GameObject* object = Load(std::string(MakeUpTool::kTemplateAddress));
    ASSERT_NE(object, nullptr);
    MakeUpTool* tool = object->GetComponent<MakeUpTool>();
    ASSERT_NE(tool, nullptr);
    int looks = 0;
    for (const auto& entry : items->items()) {
        const cfg::PBItem& item = entry.value();
        const cfg::PBKxMakeUpEvent* look = schema::config::LookOfItem(*events, item);
        if (item.type() != cfg::EItemType_MakeUp || look == nullptr) {
            continue;
        }
        ++looks;
        SCOPED_TRACE(item.id());
        MakeUpLoader* layer = tool->Layer(look->eventkey());
        ASSERT_NE(layer, nullptr) << "no layer " << look->eventkey();
        EXPECT_NE(m_catalog.Find(std::string(MakeUpLoader::kPictureFolder) + look->eventicon()), nullptr);
        for (int i = 0; i < look->targeticon_size(); ++i) {
            if (!look->targeticon(i).empty()) {
                EXPECT_NE(m_catalog.Find(std::string(MakeUpLoader::kPictureFolder) + look->targeticon(i)), nullptr);
                EXPECT_NE(layer->Slot(static_cast<size_t>(i)), nullptr) << "slot " << i;
            }
        }
        if (!look->profile().empty()) {
            EXPECT_TRUE(meta::makeup::looks::AvatarProfile::Load(look->profile()).has_value()) << look->profile();
        }
    }
    EXPECT_GE(looks, 10);
}

TEST_F(LooksContentTest, TheCaptureRigHasItsCameraAndRoots) {
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->makeUpRoot.Get(), nullptr);
    EXPECT_NE(rig->shareContent.Get(), nullptr);
    EXPECT_NE(rig->codeContent.Get(), nullptr);
    ASSERT_NE(rig->GetGameObject()->GetComponentInChildren<platform::ui::Camera>(true), nullptr);
    EXPECT_NE(rig->GetHeadTool(), nullptr);
    const auto picture = rig->TakeScreenshot(480, 400);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 480);
}

// Where the opaque pixels of a picture are: the first opaque row, and the widest opaque run of the upper
// half as a share of the width (a head shot's face spans much of it, a whole small figure only a sliver).
struct Coverage {
    int firstRow = -1;
    double widestUpperRow = 0;
};
Coverage CoverageOf(const platform::render::Texture2D& picture) {
    Coverage coverage;
    int widest = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < picture.Width(); ++x) {
            if ((picture.GetPixel(x, y) >> 24) > 0x80) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first >= 0 && coverage.firstRow < 0) {
            coverage.firstRow = y;
        }
        if (first >= 0 && y < picture.Height() / 2) {
            widest = std::max(widest, last - first + 1);
        }
    }
    coverage.widestUpperRow = static_cast<double>(widest) / picture.Width();
    return coverage;
}

// A drawing device for the rig's camera, with the content's sprites, while it lives.
class RigPictures : public LooksContentTest {
protected:
    RigPictures() : m_renderer(platform::render::Renderer::CreateHeadless(540, 960)) {
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader.ResolveSprite(key); });
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return platform::ui::Vector2{size.w, size.h};
        });
    }
    ~RigPictures() override {
        m_ui.SetSpriteResolver({});
        m_ui.SetImageSizeProvider({});
    }
    // The rig's head tool drawn at the avatar picture's size; null without a rig.
    static std::shared_ptr<platform::render::Texture2D> HeadShot() {
        meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
        return rig != nullptr && rig->GetHeadTool() != nullptr ? rig->TakeScreenshot(480, 400) : nullptr;
    }
    std::unique_ptr<platform::render::Renderer> m_renderer;
};

TEST_F(RigPictures, TheHeadShotFramesTheWholeHeadLarge) {
    ASSERT_NE(m_renderer, nullptr);
    const auto head = HeadShot();
    ASSERT_NE(head, nullptr);
    const Coverage coverage = CoverageOf(*head);
    EXPECT_GT(coverage.widestUpperRow, 0.25) << "the face fills the picture's upper half";
    EXPECT_GE(coverage.firstRow, 10) << "the top of the head is not cut off";
}

// A portrait's full figure left in the rig would stand small in front of the next head shot: cleared
// (ClearMakeUp) just before it, even in the same frame, the shot is the head alone.
TEST_F(RigPictures, AHeadShotAfterClearMakeUpIsTheHeadAlone) {
    ASSERT_NE(m_renderer, nullptr);
    const auto alone = HeadShot();
    meta::makeup::looks::CaptureTool* rig = meta::makeup::looks::CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GetMakeUpTool(), nullptr);
    const auto besideFigure = HeadShot();
    rig->ClearMakeUp();
    const auto cleared = HeadShot();
    ASSERT_TRUE(alone != nullptr && besideFigure != nullptr && cleared != nullptr);
    EXPECT_FALSE(std::ranges::equal(besideFigure->GetPixels(), alone->GetPixels())) << "the figure is in the shot";
    EXPECT_TRUE(std::ranges::equal(cleared->GetPixels(), alone->GetPixels())) << "the cleared figure is still drawn";
}

// A head shot leaves its tool in the rig: the next full-figure capture, a portrait strip (the battles) or a
// whole picture (the custom suits), draws the figure alone.
TEST_F(RigPictures, AFigureCaptureAfterAHeadShotIsTheFigureAlone) {
    ASSERT_NE(m_renderer, nullptr);
    using meta::makeup::looks::CaptureTool;
    CaptureTool* rig = CaptureTool::Instance();
    ASSERT_NE(rig, nullptr);
    const struct {
        const char* capture;
        std::function<std::shared_ptr<platform::render::Texture2D>(CaptureTool&)> take;
    } cases[] = {
        {"portrait strip", [](CaptureTool& capture) { return capture.CaptureScreen({290, 0, 500, 1920}, ""); }},
        {"whole picture", [](CaptureTool& capture) { return capture.TakeScreenshot(240, 600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capture);
        // The reference: the figure with the head tool hidden by hand, whatever came before.
        ASSERT_NE(rig->GetHeadTool(), nullptr);
        rig->GetHeadTool()->GetGameObject()->SetActive(false);
        ASSERT_NE(rig->GetMakeUpTool(), nullptr);
        const auto alone = c.take(*rig);
        ASSERT_NE(HeadShot(), nullptr);
        ASSERT_NE(rig->GetMakeUpTool(), nullptr);
        const auto afterHead = c.take(*rig);
        ASSERT_TRUE(alone != nullptr && afterHead != nullptr);
        ASSERT_TRUE(std::ranges::any_of(alone->GetPixels(), [](uint32_t argb) { return (argb >> 24) != 0; }))
            << "the figure is drawn";
        EXPECT_TRUE(std::ranges::equal(afterHead->GetPixels(), alone->GetPixels())) << "the head tool is drawn too";
    }
}

} // namespace
} // namespace orvel::test
