#pragma once
// A UI with a headless renderer (camera pictures are drawn for real) and short ways to build blur scenes.

#include "platform/ui/UITestSupport.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/blur/BlurSource.h"

#include <memory>
#include <string>

namespace orvel::test {

class BlurTest : public UITest {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;

    BlurTest() : UITest(platform::ui::Vector2{kWidth, kHeight}) {
        ui::RegisterFrameworkTypes();
        m_renderer = platform::render::Renderer::CreateHeadless(kWidth, kHeight);
        m_ui.SetImageSizeProvider([this](std::string_view name) {
            const platform::render::SizeF size = m_renderer->ImageSize(name);
            return platform::ui::Vector2{size.w, size.h};
        });
    }

    // A camera object (at the origin) with a target texture that sees the whole screen, and its blur source.
    ui::BlurSource* MakeSource(const std::string& name = "UIBlurSourceCamera", const std::string& target = "Picture") {
        platform::GameObject* object = Scene().CreateObject(name);
        object->AddComponent<platform::ui::Transform>();
        auto* camera = object->AddComponent<platform::ui::Camera>();
        camera->SetTargetTexture(target);
        camera->SetCaptureMode(platform::ui::Camera::CaptureMode::Screen);
        camera->SetBackgroundColor(platform::ui::Color::Black());
        return object->AddComponent<ui::BlurSource>();
    }

    // A filled rectangle on `parent` (screen units: the canvas has scale 1).
    platform::GameObject* Fill(platform::GameObject* parent, const std::string& name, platform::ui::Vector2 size,
                               platform::ui::Vector2 position, platform::ui::Color color) {
        platform::GameObject* object = MakeRect(parent, name, size, position);
        object->AddComponent<platform::ui::Image>()->SetColor(color);
        return object;
    }

    // Runs a frame and draws it the way the renderer's hook does.
    void Frame() {
        m_engine.RunFrame();
        m_list.Clear();
        m_ui.BuildDrawList(m_list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(0, 0, 0));
        m_renderer->Draw(m_list);
        m_renderer->EndFrame();
    }

    uint32_t ScreenPixel(int x, int y) {
        const std::vector<uint32_t> pixels = m_renderer->ReadPixels();
        return pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
    }

    static int Red(uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
    static int Green(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
    static int Blue(uint32_t argb) { return static_cast<int>(argb & 0xFF); }

    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::render::DrawList m_list;
};

} // namespace orvel::test
