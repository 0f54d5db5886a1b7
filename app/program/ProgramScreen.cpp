#include "app/program/ProgramScreen.h"

#include "app/startup/UIKxLogin.h"
#include "meta/makeup/looks/MakeUpTool.h"

#include "net/GameConnection.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/assets/RemoteContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "shell/ShellComponents.h"
#include "shell/common/GameServices.h"
#include "shell/common/TextureScaler.h"
#include "shell/content/ContentUpdate.h"
#include "shell/display/DynamicResolutionManager.h"
#include "shell/sound/SoundSystem.h"
#include "shell/text/RTLText.h"
#include "shell/version/DownLoadUtil.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <filesystem>

namespace orvel::app {
namespace {

namespace render = platform::render;
namespace pui = platform::ui;

// Half the 1080 x 1920 the screens are authored at: a window that fits a desktop screen (the root canvas
// scales to whatever size it is given).
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int64_t kScreenshotEveryFrames = 60;

} // namespace

ProgramScreen::ProgramScreen(shell::GameServices& services, const CommandLine& commandLine) : m_services(services) {
    OpenRenderer(commandLine);
    if (m_renderer == nullptr) {
        platform::log::Error("orvel: no renderer");
        return;
    }
    InstallShellServices();
    MakeUI();
    // Sound from a device only with a window: headless runs neither need one nor make noise.
    m_audio = platform::audio::AudioEngine::Create({.allowDevice = !m_renderer->IsHeadless()});
    m_audioHook = m_audio->AttachToEngine(services.engine);
    InstallScreenshots(commandLine);
    // Closing the window (a Quit event) ends Run.
    m_renderHook = m_renderer->AttachToEngine(
        services.engine, {.fill = [this](render::DrawList& list) { m_ui->BuildDrawList(list); },
                          .input =
                              [this](std::span<const render::InputEvent> events) {
                                  // A resized window: the UI takes the new size before it reads positions in it.
                                  const pui::Vector2 size{static_cast<float>(m_renderer->Width()),
                                                         static_cast<float>(m_renderer->Height())};
                                  if (size.x != m_ui->GetScreenSize().x || size.y != m_ui->GetScreenSize().y) {
                                      m_ui->SetScreenSize(size);
                                  }
                                  m_ui->HandleInputEvents(events);
                              },
                          .clearColor = render::Color::Rgba(24, 24, 32)});
}

ProgramScreen::~ProgramScreen() {
    m_services.catalog.SetInstantiateGate({});
    StopUploads();
}

void ProgramScreen::StopUploads() {
    if (m_pictureHook != 0) {
        m_services.engine.RemoveFrameHook(m_pictureHook);
        m_pictureHook = 0;
    }
}

// A window unless headless; headless, or when no window opens, the same drawing goes to a software surface.
void ProgramScreen::OpenRenderer(const CommandLine& commandLine) {
    if (!commandLine.headless) {
        if (!HasDisplay()) {
            platform::log::Info("No display: running headless");
        } else {
            m_renderer =
                render::Renderer::CreateWindow({.title = "Orvel", .width = kScreenWidth, .height = kScreenHeight});
            if (m_renderer == nullptr) {
                platform::log::Warning("No window: running headless");
            }
        }
    }
    if (m_renderer == nullptr) {
        m_renderer = render::Renderer::CreateHeadless(kScreenWidth, kScreenHeight);
    }
}

// The start-up services: the resolution over the renderer, the version check against the content server
// of the settings, and the content update over the catalog (nothing to download without a content server).
void ProgramScreen::InstallShellServices() {
    platform::assets::AssetCatalog& catalog = m_services.catalog;
    const std::string& contentUrl = m_services.device.GetSettings().contentUrl;
    m_screen.emplace(*m_renderer);
    shell::DynamicResolutionManager::Instance().SetScreen(&*m_screen);
    shell::VersionUpdateMgr::Instance().Configure({.catalog = &catalog, .resUrl = contentUrl});
    shell::DownLoadUtil::SetHttp(&m_services.http);
    if (!contentUrl.empty()) {
        m_remoteContent = std::make_unique<platform::assets::RemoteContent>(catalog, m_services.http, contentUrl);
    }
    shell::GameServices& services = m_services;
    shell::ContentUpdate::Install({.catalog = &catalog, .remote = m_remoteContent.get(), .isReachable = [&services] {
                                       return services.network->HasServer();
                                   }});
}

void ProgramScreen::MakeUI() {
    m_ui.emplace(m_services.engine, pui::UISystemOptions{.screenSize = {static_cast<float>(m_renderer->Width()),
                                                                       static_cast<float>(m_renderer->Height())}});
    m_ui->SetImageSizeProvider([this](std::string_view image) {
        const render::SizeF size = m_renderer->ImageSize(image);
        return pui::Vector2{size.w, size.h};
    });
    // Localized strings in Arabic are shaped and put in display order before a Text draws them.
    shell::InstallLocalizedTextRTL(*m_ui);
    // Prefabs may name the shell's components; their sprite keys resolve to the built atlases (images are
    // decoded and uploaded into the renderer as they load).
    shell::RegisterShellComponents();
    // Decoded images stay in memory between panels, and pictures no screen draws give their memory up,
    // within the budget of the settings, which the pictures the screen draws count against.
    const size_t budget = static_cast<size_t>(std::max(m_services.device.GetSettings().textureBudgetMb, 0)) << 20;
    m_renderer->SetTextureBudget({.bytes = budget, .countsScreen = true});
    m_assetLoader.emplace(m_services.catalog, budget);
    m_ui->SetSpriteResolver([this](std::string_view key) { return m_assetLoader->ResolveSprite(key); });
    // Paced in real time, a screen's pictures are decoded on threads of their own before its prefab is built,
    // and uploaded over the frames before it (fixed-step runs build as before: the same frames every run).
    if (m_services.engine.GetOptions().mode == platform::EngineOptions::Mode::RealTime) {
        m_pictureDecoder = std::make_unique<render::PictureDecoder>(kPictureThreads);
        m_assetLoader->SetPictureDecoder(m_pictureDecoder.get());
        m_services.catalog.SetInstantiateGate(
            [this](std::string_view address) { return m_assetLoader->DecodeAhead(address); });
        // The textures and image sprites panels load in code are decoded there too, and complete on upload.
        m_pictureHook = m_services.engine.AddFrameHook(platform::FramePhase::AfterUpdate,
                                                       [this] { m_assetLoader->UploadDecoded(); });
        // The main screen's Awake makes the make-up tools ahead.
        m_assetLoader->AddBuiltAlong(std::string(ui::UIManager::kAssetFolder) + std::string(UIKxLogin::kMainScreen),
                                     meta::makeup::looks::MakeUpTool::kTemplateAddress);
    }
    // The texture scaler draws through the renderer's render targets while the renderer lives.
    shell::GPUTextureScaler::SetRenderer(m_renderer.get());
    m_rootCanvas = m_services.engine.GetScene().CreateObject("Canvas");
    m_rootCanvas->AddComponent<pui::RectTransform>();
    m_rootCanvas->AddComponent<pui::Canvas>();
    m_rootCanvas->AddComponent<pui::CanvasScaler>()->SetScreenMatchMode(pui::CanvasScaler::ScreenMatchMode::Expand);
    m_rootCanvas->AddComponent<pui::GraphicRaycaster>();
}

void ProgramScreen::InstallScreenshots(const CommandLine& commandLine) {
    if (commandLine.screenshotDir.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(commandLine.screenshotDir, ec);
    if (ec) {
        platform::log::Error("orvel: no screenshots: cannot create {}: {}", commandLine.screenshotDir, ec.message());
        return;
    }
    m_renderer->SetScreenshotOptions({.folder = commandLine.screenshotDir, .everyFrames = kScreenshotEveryFrames});
    // Added before the renderer's hook, so the request is served by this frame's EndFrame.
    platform::Engine& engine = m_services.engine;
    m_services.engine.AddFrameHook(platform::FramePhase::Render, [this, &engine, frames = commandLine.frames] {
        const bool lastOfCount = frames && engine.GetTime().FrameCount() == *frames;
        if (lastOfCount || engine.IsQuitRequested()) {
            m_renderer->RequestScreenshot("last.png");
        }
    });
}

void ProgramScreen::StopDrawing() {
    m_renderHook.Reset();
    shell::ContentUpdate::Reset();
    shell::DownLoadUtil::Abandon();
    shell::DownLoadUtil::SetRoutineHost(nullptr);
    shell::DownLoadUtil::SetHttp(nullptr);
    shell::DynamicResolutionManager::Instance().SetScreen(nullptr);
    m_ui->SetSpriteResolver({});
    m_services.catalog.SetInstantiateGate({});
    StopUploads();
    shell::GPUTextureScaler::SetRenderer(nullptr);
    m_services.engine.RemoveFrameHook(m_audioHook);
}

void ProgramScreen::StopSound() {
    shell::SoundSystem::Shutdown();
    m_audio.reset();
}

} // namespace orvel::app
