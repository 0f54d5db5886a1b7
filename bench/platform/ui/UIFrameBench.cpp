// One UI frame of a 300-widget screen drawn by the software renderer: 100 rows of a sliced frame, an atlas
// icon and a label, laid out by a vertical layout group. The argument is how many labels get a new text
// before each frame (0, one, all 100), set as game code sets a counter; a second row steps them through texts
// shown before. "allocs/frame" counts heap allocations of a warm frame (the new texts, layout, draw-list build
// and drawing); the frames' spread is reported as FrameHistogram does.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Text.h"

#include "bench/ui/FrameTimes.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace orvel::platform::ui {
namespace {

// One UI frame as the program draws it: the layout and draw list, then the software renderer.
void DrawUIFrame(UISystem& ui, render::DrawList& drawList, render::Renderer& renderer) {
    ui.PrepareFrame();
    drawList.Clear();
    ui.BuildDrawList(drawList);
    renderer.BeginFrame();
    renderer.Draw(drawList);
}

// The 300-widget screen, drawn three times.
struct HundredRows {
    HundredRows() : renderer(render::Renderer::CreateHeadless(540, 960)), ui(engine, {.screenSize = {540, 960}}) {
        ui.SetImageSizeProvider([this](std::string_view image) {
            const render::SizeF size = renderer->ImageSize(image);
            return Vector2{size.w, size.h};
        });
        // One atlas page: a 9-slice frame and an icon (kept: the renderer lets go of a page whose texture goes).
        page = std::make_shared<render::Texture2D>(128, 64, false, "Bench/Bench_page0");
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 128; ++x) {
                page->SetPixel(x, y, x < 64 ? 0xFFFFF7F2u : 0xFFEF4A5Fu);
            }
        }
        page->Apply();
        auto frame = std::make_shared<Sprite>(*Sprite::Create("Bench/Bench_page0", {0, 0, 64, 64}));
        frame->border = {16, 16, 16, 16};
        const SpritePtr icon = Sprite::Create("Bench/Bench_page0", {64, 0, 64, 64});

        GameObject* canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        GameObject* list = canvas->CreateChild("List");
        auto* listRect = list->AddComponent<RectTransform>();
        listRect->SetAnchorMin({0, 0});
        listRect->SetAnchorMax({1, 1});
        listRect->SetSizeDelta({0, 0});
        list->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < 100; ++i) {
            GameObject* row = list->CreateChild("Row");
            row->AddComponent<RectTransform>();
            auto* background = row->AddComponent<Image>();
            background->SetSprite(frame);
            background->SetType(Image::Type::Sliced);
            GameObject* iconObject = row->CreateChild("Icon");
            iconObject->AddComponent<RectTransform>()->SetSizeDelta({16, 16});
            iconObject->AddComponent<Image>()->SetSprite(icon);
            GameObject* label = row->CreateChild("Label");
            label->AddComponent<RectTransform>()->SetSizeDelta({300, 16});
            labels.push_back(label->AddComponent<Text>());
            labels.back()->SetText("Row " + std::to_string(i) + " <b>reward</b> x3");
        }
        for (int i = 0; i < 3; ++i) {
            engine.RunFrame();
            Frame();
        }
    }
    void Frame() { DrawUIFrame(ui, drawList, *renderer); }
    // Times `frames` of `state`, each after `change(frame)`, and reports them with their allocations.
    template <typename Change>
    void Run(benchmark::State& state, Change&& change) {
        bench::FrameHistogram frames(1 << 16);
        match3::test::AllocationCounter counter;
        for (auto _ : state) {
            frames.Time([&] {
                change(frames.Frames());
                Frame();
            });
        }
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(counter.Count()) / static_cast<double>(frames.Frames()));
        state.counters["commands"] = static_cast<double>(drawList.Size());
        frames.Report(state);
    }

    Engine engine;
    std::unique_ptr<render::Renderer> renderer;
    std::shared_ptr<render::Texture2D> page;
    UISystem ui;
    std::vector<Text*> labels;
    render::DrawList drawList;
};

void BM_UIFrame300Widgets(benchmark::State& state) {
    HundredRows screen;
    const auto changing = static_cast<size_t>(state.range(0));
    screen.Run(state, [&](int64_t frame) {
        for (size_t i = 0; i < changing; ++i) {
            screen.labels[i]->SetText("Row " + std::to_string(i) + " <b>reward</b> x" + std::to_string(frame % 1000));
        }
    });
}
BENCHMARK(BM_UIFrame300Widgets)->ArgName("changing")->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// The same screen where the changing labels step through four texts each (a counter or a timer that comes
// back to what it showed): every text shown was seen a few frames before, so a frame should allocate nothing.
void BM_UIFrame300WidgetsRepeatedTexts(benchmark::State& state) {
    HundredRows screen;
    const auto changing = static_cast<size_t>(state.range(0));
    std::vector<std::string> texts;
    for (size_t i = 0; i < changing; ++i) {
        for (int step = 0; step < 4; ++step) {
            texts.push_back("Row " + std::to_string(i) + " <b>reward</b> x" + std::to_string(step));
        }
    }
    const auto step = [&](int64_t frame) {
        for (size_t i = 0; i < changing; ++i) {
            screen.labels[i]->SetCharArray(texts[i * 4 + static_cast<size_t>(frame % 4)]);
        }
    };
    for (int64_t frame = 0; frame < 4; ++frame) {
        step(frame);
        screen.Frame();
    }
    screen.Run(state, step);
}
BENCHMARK(BM_UIFrame300WidgetsRepeatedTexts)->ArgName("changing")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// What new texts cost the renderer alone: 100 labels, each with a text not drawn before every frame, drawn as
// glyph quads from the atlas (1) or each rendered into a texture of its own (0); all at 14 px (sizes 0) or
// each at the next of five sizes (1: the font is sized again label after label).
void BM_NewLabelTexts(benchmark::State& state) {
    auto renderer = render::Renderer::CreateHeadless(540, 960);
    renderer->SetTextFromAtlas(state.range(0) != 0);
    constexpr float kSizes[] = {12, 14, 18, 22, 28};
    const bool mixed = state.range(1) != 0;
    render::DrawList list;
    std::string text;
    const auto frame = [&](int64_t step) {
        list.Clear();
        for (int i = 0; i < 100; ++i) {
            text = "Row " + std::to_string(i) + " reward x" + std::to_string(step);
            list.Text({.text = text,
                       .rect = {20.0f + static_cast<float>(i % 2) * 260.0f, 19.0f * static_cast<float>(i / 2), 240, 18},
                       .fontSize = mixed ? kSizes[i % 5] : 14.0f,
                       .color = render::Color::Rgba(50, 50, 50)});
        }
        renderer->BeginFrame(render::Color::Rgba(236, 228, 214));
        renderer->Draw(list);
    };
    frame(-1);
    bench::FrameHistogram frames(1 << 16);
    match3::test::AllocationCounter counter;
    for (auto _ : state) {
        frames.Time([&] { frame(frames.Frames()); });
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(counter.Count()) / static_cast<double>(frames.Frames()));
    frames.Report(state);
}
BENCHMARK(BM_NewLabelTexts)
    ->ArgNames({"atlas", "sizes"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A label that gets a new word of a megabyte each frame (a hostile name or chat line): laid out, drawn and
// shown in one frame. The argument: 0 a name (one line, not wrapped), 1 a text (wrapped in its box).
void BM_LongWordLabel(benchmark::State& state) {
    Engine engine;
    auto renderer = render::Renderer::CreateHeadless(540, 960);
    UISystem ui(engine, {.screenSize = {540, 960}});
    GameObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    const bool wrapped = state.range(0) != 0;
    GameObject* labelObject = canvas->CreateChild("Label");
    labelObject->AddComponent<RectTransform>()->SetSizeDelta({300, wrapped ? 200.0f : 40.0f});
    auto* label = labelObject->AddComponent<Text>();
    label->SetRichText(false); // another player's text is never rich text
    label->SetFontSize(20);
    label->SetHorizontalOverflow(wrapped ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow);
    std::string word;
    while (word.size() < (1u << 20)) {
        word += "Qwertyuiopasdfghjklzxcvbnm";
    }
    render::DrawList drawList;
    const auto oneFrame = [&] { DrawUIFrame(ui, drawList, *renderer); };
    engine.RunFrame();
    oneFrame();
    bench::FrameHistogram frames(1 << 12);
    const render::TextWork before = render::FontLibrary::Default().Work();
    for (auto _ : state) {
        // A word not seen before each frame: nothing of it is cached.
        const std::string stamp = std::to_string(frames.Frames());
        word.replace(0, stamp.size(), stamp);
        frames.Time([&] {
            label->SetText(word);
            oneFrame();
        });
    }
    const render::TextWork& after = render::FontLibrary::Default().Work();
    const auto perFrame = [&](uint64_t count) {
        return static_cast<double>(count) / static_cast<double>(std::max<int64_t>(1, frames.Frames()));
    };
    state.counters["lines/frame"] = perFrame(after.lines - before.lines);
    state.counters["measures/frame"] = perFrame(after.measurements - before.measurements);
    frames.Report(state);
}
BENCHMARK(BM_LongWordLabel)->ArgName("wrapped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvel::platform::ui
