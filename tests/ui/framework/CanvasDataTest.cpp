// The UI roots and cameras from the game's prefab "UI/UIRoot": render modes, the blurred backdrop, and the
// confirmation over it drawn and compared with a stored picture.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R CanvasData

#include "platform/ui/UITestSupport.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Sprite.h"
#include "shell/ShellComponents.h"
#include "support/ImageDiff.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurImageRenderFeature.h"
#include "ui/framework/blur/BlurSource.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Canvas;
using ui::BlurImage;
using ui::BlurSource;
using ui::UICanvasData;

// The size of the stored pictures as well as of the screen, so changing either number means making
// those pictures again.
constexpr int kShotWidth = 360;
constexpr int kShotHeight = 640;

// The game's built content (the build makes it from content/), drawn by a headless renderer.
class CanvasDataTest : public UITest {
protected:
    CanvasDataTest()
        : UITest(platform::ui::Vector2{kShotWidth, kShotHeight}),
          m_renderer(platform::render::Renderer::CreateHeadless(kShotWidth, kShotHeight)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets", .cacheFolder = {}}) {
        EXPECT_TRUE(m_catalog.Initialize());
        // The component types are registered before any prefab is loaded, since the UI root below
        // is built from them by the instantiator.
        shell::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        // Loading goes on once per frame after the update, so an asset asked for without waiting
        // needs frames to run before it is there.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        m_loader = std::make_unique<platform::ui::AssetLoader>(m_catalog);
        m_ui.SetTextMeasurer({}); // real metrics, as the renderer draws text
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
        // Sizes come from the renderer that will draw the image, so layout and drawing agree on
        // them.
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return platform::ui::Vector2{size.w, size.h};
        });
        platform::assets::InstantiateHandle root = m_catalog.InstantiateAsync("UI/UIRoot");
        // No frame runs inside the constructor, so the root is waited for here. The instance read
        // next comes with that prefab and is null if it failed, which is why the tests check
        // m_data first.
        root.WaitForCompletion();
        m_data = UICanvasData::Instance();
    }
    ~CanvasDataTest() override {
        // Objects go while the catalog and the renderer still exist. The resolver is then dropped
        // because it uses m_loader, a member destroyed before the base fixture.
        Scene().Clear();
        m_ui.SetSpriteResolver({});
    }

    // Blocks until the prefab is there and gives null if nothing came of it, so callers check the
    // result.
    GameObject* Instantiate(std::string_view address, GameObject* parent) {
        platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync(address, parent);
        handle.WaitForCompletion();
        return handle.Result().Get();
    }
    // A frame, drawn the way the renderer's hook draws it.
    void Frame() {
        // The order matters: the update moves the objects, the list is emptied and rebuilt from
        // them, and then it is drawn. ReadPixels afterwards gives the frame drawn last.
        m_engine.RunFrame();
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_renderer->Draw(m_list);
        m_renderer->EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // There are two blur sources, one on the UI camera and one on the scene's blur camera. The
    // backdrop shows one or the other, so the tests compare against these.
    BlurSource* UISource() const { return m_data->UICamera.Get()->GetComponent<BlurSource>(); }
    BlurSource* SceneSource() const { return m_data->UIBlurSourceCamera.Get()->GetComponent<BlurSource>(); }

    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::assets::AssetCatalog m_catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_loader;
    platform::render::DrawList m_list;
    UICanvasData* m_data = nullptr;
};

TEST_F(CanvasDataTest, MetaAndLevelModes) {
    ASSERT_NE(m_data, nullptr);
    Canvas* canvas = m_data->Canvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::RenderMode::ScreenSpaceCamera) << "in the meta game from the start";
    EXPECT_EQ(m_data->GetCanvasCamera(), m_data->UICamera.Get());
    EXPECT_EQ(m_data->UICamera.Get()->GetClearFlags(), platform::ui::Camera::ClearFlags::SolidColor);

    // Turned on first so that the backdrop is showing, and entering the level has something to
    // hide.
    m_data->EnableUIBlur();
    m_data->OnMatch3();
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::RenderMode::ScreenSpaceOverlay);
    // An overlay canvas has no camera, so callers get null during a level and must expect it.
    EXPECT_EQ(m_data->GetCanvasCamera(), nullptr);
    EXPECT_FALSE(m_data->UICamera.Get()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(m_data->blurBackground.Get()->GetGameObject()->IsActiveSelf()) << "no blurred backdrop in a level";

    m_data->OnMeta();
    EXPECT_EQ(canvas->GetRenderMode(), Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_TRUE(m_data->UICamera.Get()->GetGameObject()->IsActiveSelf());
}

TEST_F(CanvasDataTest, TheUIBlurFadesTheBackdropInOverOnePictureOfTheScreen) {
    ASSERT_NE(m_data, nullptr);
    BlurImage* backdrop = m_data->blurBackground.Get();
    ASSERT_NE(backdrop, nullptr);
    m_data->EnableSceneBlur(true);
    EXPECT_EQ(BlurSource::LastBlurSource(), SceneSource());
    // Shown without naming a source, the backdrop takes the one enabled last, which is the scene's
    // here.
    m_data->ToggleUIBlurBackground(true);
    EXPECT_EQ(backdrop->source.Get(), SceneSource()) << "shown on its own, over the scene's blur";

    // Takes over from the scene blur: it switches that camera off and points the backdrop at the
    // UI source within the call. The picture itself needs a frame, so the source is not complete
    // yet.
    BlurSource* source = m_data->EnableUIBlur();
    ASSERT_EQ(source, UISource());
    EXPECT_TRUE(source->IsEnabled());
    EXPECT_FALSE(source->IsComplete());
    EXPECT_FALSE(m_data->UIBlurSourceCamera.Get()->GetGameObject()->IsActiveSelf()) << "the scene blur goes off";
    EXPECT_EQ(backdrop->source.Get(), source);
    EXPECT_TRUE(backdrop->GetGameObject()->IsActiveSelf());
    // The fade starts from full alpha and ends at kBlurShownAlpha.
    EXPECT_EQ(backdrop->GetColor().a, 1.0f);
    // 12 frames make up the 0.2 s and one more starts the fade.
    Frames(13); // 0.2 s at 60 frames per second, and the frame that starts the fade
    EXPECT_TRUE(source->IsComplete());
    EXPECT_FALSE(source->IsEnabled()) << "one picture: the source switches off";
    EXPECT_FLOAT_EQ(backdrop->GetColor().a, UICanvasData::kBlurShownAlpha);
}

TEST_F(CanvasDataTest, AConfirmationOverTheBlurredScreenBesideAFrozenBlur) {
    ASSERT_NE(m_data, nullptr);
    GameObject* screen = m_data->Root.Get()->GetGameObject();
    ASSERT_NE(Instantiate("UI/UI_Test", screen), nullptr);
    ASSERT_NE(Instantiate("UI/UI_TestArt", screen), nullptr);
    ui::UIManager manager({.catalog = &m_catalog, .root = screen, .canvas = m_data->Canvas.Get()->GetGameObject()});
    Frames(2);

    // A frozen copy of the first blur, shown in a card at the top.
    BlurSource* source = m_data->EnableUIBlur();
    GameObject* card = MakeRect(m_data->Canvas.Get()->GetGameObject(), "FrozenBlur", {900, 300}, {0, 780});
    auto* cardCanvas = card->AddComponent<Canvas>();
    cardCanvas->SetOverrideSorting(true);
    cardCanvas->SetSortingOrder(20);
    // Inactive while the blur image is added and set up, so source and useLocalCache are in place
    // before it first becomes active.
    card->SetActive(false);
    auto* frozen = card->AddComponent<BlurImage>();
    frozen->source = source;
    frozen->useLocalCache = true;
    frozen->SetColor({1, 1, 1, 0.05f});
    // The source needs frames to take its picture. The card is shown after that, so its local copy
    // is made from a finished blur.
    Frames(2);
    ASSERT_TRUE(source->IsComplete());
    card->SetActive(true);
    Frames(2);
    ASSERT_NE(frozen->LocalCache(), nullptr);
    const auto pixelsOf = [](const platform::render::Texture2D& texture) {
        return std::vector<uint32_t>(texture.GetPixels().begin(), texture.GetPixels().end());
    };
    // Copied out by value: comparing the texture with itself later would prove nothing.
    const std::vector<uint32_t> frozenPixels = pixelsOf(*frozen->LocalCache());

    // The screen changes and is blurred again for the panel: the frozen card keeps its picture.
    Scene().Find("UIRoot/Canvas/Root/UI_TestArt")->SetActive(false);
    // Same source, new picture: the art was hidden just before, so this blur differs from the one
    // the card has kept.
    m_data->EnableUIBlur();
    manager.Open<ui::UIKxMakeSurePanel>(
        ui::UIKxMakeSurePanel::OpenParam{.title = "\u062A\u0623\u0643\u064A\u062F", // "confirmation"
                                         .content = "Leave the level? Your moves will be lost.",
                                         .leftButtonText = "\u0625\u0644\u063A\u0627\u0621", // "cancel"
                                         .rightButtonText = "Leave"});
    // Loading and opening the panel are spread over frames, so it is given 30 of them, half a
    // second, before its state is checked.
    Frames(30);
    ASSERT_NE(manager.Get<ui::UIKxMakeSurePanel>(), nullptr);
    EXPECT_EQ(manager.Get<ui::UIKxMakeSurePanel>()->GetUIState(), ui::UIBase::EUIState::Opened);
    EXPECT_EQ(pixelsOf(*frozen->LocalCache()), frozenPixels) << "the frozen copy did not follow the source";
    // Needed beside the check above: it proves that the source did change, so an unchanged copy
    // means it was frozen and not that nothing happened.
    EXPECT_NE(pixelsOf(*source->BlurredScreen()), frozenPixels) << "the live blur shows the changed screen";

    const std::filesystem::path golden =
        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ConfirmOverBlur.png";
    PixelImage shot{kShotWidth, kShotHeight, m_renderer->ReadPixels()};
    // Sets the alpha byte of every pixel to opaque, so the comparison with the stored picture
    // rests on the colours.
    for (uint32_t& pixel : shot.argb) {
        pixel |= 0xFF000000u;
    }
    // In update mode the picture is written and the test ends as skipped, not passed, because
    // nothing was compared.
    if (UpdateGolden(shot, golden)) {
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    EXPECT_EQ(MatchesGolden(shot, golden, "ConfirmOverBlur"), "");
}

// The room behind the main screen as the scene camera sees it: two coloured squares off the UI layer.
TEST_F(CanvasDataTest, TheSceneIsBlurredOnlyWhileItsBackdropShowsAndAPopUpSeesTheSceneAsItStood) {
    ASSERT_NE(m_data, nullptr);
    auto white = std::make_shared<platform::render::Texture2D>(4, 4, false, "Test/RoomWhite");
    for (uint32_t& p : white->EditPixels()) {
        p = 0xFFFFFFFFu;
    }
    // The pixels were edited in memory; Apply makes the edit count, so it comes before anything
    // draws the texture.
    white->Apply();
    GameObject* room = Scene().CreateObject("Room");
    room->AddComponent<platform::ui::Transform>();
    platform::ui::SpriteRenderer* squares[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* square = room->CreateChild(i == 0 ? "Sofa" : "Lamp");
        square->AddComponent<platform::ui::Transform>()->SetLocalPosition({i == 0 ? -1.5f : 1.5f, i == 0 ? -1.0f : 2.0f, 0});
        squares[i] = square->AddComponent<platform::ui::SpriteRenderer>();
        squares[i]->SetSprite(platform::ui::Sprite::Create("Test/RoomWhite", {0, 0, 4, 4}, {0.5f, 0.5f}, 2.0f));
        // One white texture serves both squares, each tinted with its own colour.
        squares[i]->SetColor(i == 0 ? platform::ui::Color::Red() : platform::ui::Color{0, 0, 1, 1});
    }
    ui::BlurImageRenderFeature* feature = ui::BlurImageRenderFeature::Ensure();
    ASSERT_NE(feature, nullptr);

    // The main screen on top: the scene blur on, the backdrop hidden; the room changes meanwhile.
    m_data->ToggleUIBlurBackground(false);
    m_data->EnableSceneBlur(true);
    // The counter runs on for the life of the feature, so everything below is measured as a
    // difference from this value.
    const int before = feature->PassCount();
    Frames(5);
    // Red turns green while no picture is being taken. A picture that shows a green square must
    // therefore have been taken after this point.
    squares[0]->SetColor({0, 1, 0, 1});
    Frames(5);
    EXPECT_EQ(feature->PassCount(), before) << "no picture of the scene while its blur is not shown";

    // A pop-up opens over it as the main screen does it: the backdrop over the scene blur, then the scene
    // blur and the room go off. Its first frame shows the room as it stood, blurred.
    m_data->ToggleUIBlurBackground(true);
    m_data->EnableSceneBlur(false);
    room->SetActive(false);
    Frame();
    EXPECT_EQ(feature->PassCount(), before + 1) << "one picture, taken as the pop-up opened";
    EXPECT_EQ(platform::render::RenderTextures::Get(m_data->UIBlurSourceCamera.Get()->GetPictureName()), nullptr)
        << "the scene's unblurred picture goes once blurred: the backdrop shows the blurred one";
    EXPECT_FALSE(m_renderer->HasImage(m_data->UIBlurSourceCamera.Get()->GetPictureName())) << "and is not uploaded";
    const std::filesystem::path golden =
        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/PopUpOverTheMainScreen.png";
    // Read now, because it has to be the pop-up's first frame, but compared at the very end. The
    // skip in update mode leaves the test, and the checks in between should run in that mode too.
    PixelImage shot{kShotWidth, kShotHeight, m_renderer->ReadPixels()};
    for (uint32_t& pixel : shot.argb) {
        pixel |= 0xFF000000u;
    }
    Frames(5);
    EXPECT_EQ(feature->PassCount(), before + 1) << "the backdrop keeps that picture while the pop-up is open";

    // Back on the main screen, and a backdrop shown over a live scene blur (a panel that keeps the room).
    room->SetActive(true);
    m_data->ToggleUIBlurBackground(false);
    m_data->EnableSceneBlur(true);
    // The scene blur is live but its backdrop is hidden, so these three frames add no pass.
    Frames(3);
    EXPECT_EQ(feature->PassCount(), before + 1);
    m_data->ToggleUIBlurBackground(true);
    Frames(3);
    // One pass for each of the three frames on top of the one from the pop-up: 1 + 3 = 4.
    EXPECT_EQ(feature->PassCount(), before + 4) << "a shown backdrop over a live source follows it every frame";

    if (UpdateGolden(shot, golden)) {
        GTEST_SKIP() << "stored picture written to " << golden;
    }
    EXPECT_EQ(MatchesGolden(shot, golden, "PopUpOverTheMainScreen"), "");
}

// A tooltip asked of the manager made on first use (a scene root, which nothing draws) shows on the UI canvas,
// over the panel that asked.
TEST_F(CanvasDataTest, TooltipsOfTheManagerMadeOnFirstUseDrawOverThePanels) {
    ASSERT_NE(m_data, nullptr);
    // The manager loads its tooltips through this service, so it is set before the manager is
    // first asked for.
    ui::UIServices::SetCatalog(&m_catalog);
    GameObject* canvas = m_data->Canvas.Get()->GetGameObject();
    GameObject* panel = MakeRect(canvas, "Panel", {600, 600});
    ui::TooltipManager* tips = ui::TooltipManager::Instance();
    ASSERT_NE(tips, nullptr);
    // The starting point matters: the manager is under no canvas yet, so finding it under one
    // later shows that displaying a tooltip moved it.
    ASSERT_EQ(tips->GetGameObject()->GetComponentInParent<Canvas>(), nullptr) << "made at the scene's root";
    for (int shown = 0; shown < 2; ++shown) {
        tips->DisplayTooltip({11}, {50}, panel, 3, 0, 0, 0, 1.0f, "Diamonds");
        Frames(3);
        GameObject* host = tips->GetGameObject();
        EXPECT_EQ(host->GetComponentInParent<Canvas>(), m_data->Canvas.Get());
        // Later children are drawn over earlier ones, so being the last child puts the tooltips on
        // top.
        EXPECT_EQ(canvas->GetChild(canvas->GetChildCount() - 1), host) << "over the panels, display " << shown;
        // Each display adds a tooltip and the earlier one stays, so the count grows by one each
        // round.
        ASSERT_EQ(host->GetChildCount(), static_cast<size_t>(shown + 1));
        EXPECT_NE(host->GetChild(shown)->GetComponent<ui::Tooltip>(), nullptr);
        // Moves the panel above the tooltips, so the second display has to raise the manager again
        // and not just once when it is first attached.
        panel->SetAsLastSibling(); // a panel opened since
    }
    // Destroyed while the catalog is still set, and so that the manager made here does not stay on
    // the canvas after the test.
    platform::Destroy(tips->GetGameObject());
    ui::UIServices::SetCatalog(nullptr);
}

} // namespace
} // namespace orvel::test
