// The CPU side of the presentation's built-in effects and of the scratch card:
//   BM_ColourProfileBake       a look's colour adjustment ("UI/Custom" with tone tints) baked over a 512 x 512
//                              picture (the copy and the recolouring, as the renderer does it)
//   BM_ColourProfileDraw       the same bake through the renderer: a sprite drawn with a new profile each
//                              frame (bake, texture update and drawing, software)
//   BM_ScratchStampWithShare   one drag event on a 512 x 960 card at medium quality: a brush stroke a few
//                              cells long, then the scratched share read
//   BM_ScratchCardFrame        a whole frame of that card on screen (540 x 960, software): the drag event, the
//                              mask's upload and the picture drawn through it (baked again)

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlendEffect.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/effects/ScratchMask.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace orvel::platform::ui {
namespace {

constexpr int kSide = 512;

std::vector<uint32_t> Picture() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const auto r = static_cast<uint32_t>(x / 2);
            const auto g = static_cast<uint32_t>(y / 2);
            const auto b = static_cast<uint32_t>((x + y) / 4);
            pixels[static_cast<size_t>(y) * kSide + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return pixels;
}

render::BlendEffect Profile(float hue) {
    render::BlendEffect effect = *render::BlendEffect::Named("UI/Custom");
    effect.hue = hue;
    effect.saturation = 1.2f;
    effect.contrast = 1.1f;
    effect.brightness = 0.05f;
    effect.shadows = {0.9f, 0.8f, 1.0f};
    effect.midtones = {1.0f, 0.95f, 0.9f};
    effect.highlights = {1.0f, 1.0f, 0.85f};
    return effect;
}

void BM_ColourProfileBake(benchmark::State& state) {
    const std::vector<uint32_t> source = Picture();
    std::vector<uint32_t> baked(source.size());
    const render::BlendEffect effect = Profile(12.0f);
    for (auto _ : state) {
        baked.assign(source.begin(), source.end());
        render::RecolorPixels(effect, baked);
        benchmark::DoNotOptimize(baked.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ColourProfileBake)->Unit(benchmark::kMillisecond);

void BM_ColourProfileDraw(benchmark::State& state) {
    auto renderer = render::Renderer::CreateHeadless(kSide, kSide);
    renderer->UploadPixels("Bench/Look", kSide, kSide, Picture(), render::FilterMode::Bilinear);
    float hue = 0.0f;
    render::DrawList list;
    for (auto _ : state) {
        hue += 1.0f; // a new profile each frame: always a fresh bake
        list.Clear();
        list.Sprite({.image = "Bench/Look",
                     .rect = {0, 0, static_cast<float>(kSide), static_cast<float>(kSide)},
                     .effect = Profile(hue)});
        renderer->BeginFrame();
        renderer->Draw(list);
        renderer->EndFrame();
    }
}
BENCHMARK(BM_ColourProfileDraw)->Unit(benchmark::kMillisecond);

void BM_ScratchStampWithShare(benchmark::State& state) {
    ScratchMask mask;
    mask.Resize(256, 480);
    // A brush of 40 units (20 cells) moved 10 units (5 cells) per drag event, sweeping the card.
    const Vector2 radius{20, 20};
    Vector2 at{20, 20};
    float step = 5.0f;
    float share = 0.0f;
    for (auto _ : state) {
        Vector2 next{at.x + step, at.y};
        if (next.x > 236.0f || next.x < 20.0f) {
            step = -step;
            next = {at.x, at.y + 5.0f > 460.0f ? 20.0f : at.y + 5.0f};
        }
        mask.Stroke(at, next, radius, ScratchMode::Erase);
        share = mask.ScratchedShare();
        benchmark::DoNotOptimize(share);
        at = next;
    }
    state.counters["share"] = share;
}
BENCHMARK(BM_ScratchStampWithShare)->Unit(benchmark::kMicrosecond);

void BM_ScratchCardFrame(benchmark::State& state) {
    Engine engine;
    auto renderer = render::Renderer::CreateHeadless(540, 960);
    UISystem ui(engine, {.screenSize = {540, 960}});
    std::vector<uint32_t> look(static_cast<size_t>(512) * 960, 0xFFE8A0B0u);
    renderer->UploadPixels("Bench/Look", 512, 960, look, render::FilterMode::Bilinear);
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* card = canvas->CreateChild("Card");
    card->AddComponent<RectTransform>()->SetSizeDelta({512, 960});
    card->AddComponent<Image>()->SetSprite(Sprite::Create("Bench/Look"));
    auto* surface = card->AddComponent<ScratchSurface>();
    surface->Init();
    render::DrawList drawList;
    // Drag events 10 pixels apart, sweeping the card row by row.
    Vector2 at{40, 40};
    float step = 10.0f;
    for (auto _ : state) {
        at.x += step;
        if (at.x > 500.0f || at.x < 40.0f) {
            step = -step;
            at = {at.x + step, at.y + 10.0f > 920.0f ? 40.0f : at.y + 10.0f};
        }
        surface->ScratchAt(at);
        engine.RunFrame();
        ui.PrepareFrame();
        drawList.Clear();
        ui.BuildDrawList(drawList);
        renderer->BeginFrame();
        renderer->Draw(drawList);
        renderer->EndFrame();
    }
    state.counters["share"] = surface->Progress();
}
BENCHMARK(BM_ScratchCardFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::platform::ui
