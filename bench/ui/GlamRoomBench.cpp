// Opening the glam room with the whole sample wardrobe, as the game opens it over the main screen: the push,
// the prefab's load and instantiation, the item rows grouped and sorted, the catalogue tabs, the custom suit
// presets, the item sections with their slots, the make-up tool dressed, and the first frame drawn. The
// closing between two openings is not timed. Every figure is reported, none asserted.
//
// Counters: "ms_per_open" is wall time per opening up to and including its first drawn frame, split into
// "ms_loading" (the frames up to the panel's opening: prefab, rows, sections, presets, dressing),
// "ms_next_frame" and "ms_draw" (the first frame drawn). Run with the character (/1) and without it (/0).
// The game's asset loader keeps decoded pictures between panels (HeadlessGame makes it so here too).

#include "meta/makeup/looks/LooksServices.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/rooms/glam/UIGlamRoom.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "player/Grants.h"

#include "bench/ui/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

namespace orvel::bench {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::rooms::glam::UIGlamRoom;

void RegisterTypes() {
    meta::makeup::looks::RegisterLooksTypes();
    meta::rooms::glam::RegisterGlamRoomTypes();
}

// state.range(0): 1 with the character on a make-up tool from the pool, 0 without (the panel's own work).
void BM_OpenGlamRoom(benchmark::State& state) {
    const bool withFigure = state.range(0) != 0;
    platform::log::SetLevel(platform::log::Level::Warning);
    HeadlessGame game("orvel_glam_room_bench_prefs.json", &RegisterTypes);
    shell::ConfigManager& configs = *ui::UIServices::Configs();
    meta::makeup::looks::LooksServices::Install({.item = [&configs](int32_t id) { return configs.GetItem(id); },
                                                 .events = [&configs] { return configs.Get<cfg::PBKxMakeUpEvents>(); },
                                                 .pve = [&configs] { return configs.Get<cfg::PveConfigs>(); }});
    // The whole wardrobe held and a full look worn.
    for (const auto& entry : configs.Get<cfg::PBItems>()->items()) {
        if (entry.value().type() == cfg::EItemType_MakeUp) {
            (void)player::Grants(game.Player()).AddItemNoSave(entry.value().id(), 1, player::EItemReason::Mail);
        }
    }
    const int32_t look[] = {3001, 3002, 3003, 3032};
    game.Player().SavePlayerMakeUpItems(look);
    auto pool = std::make_unique<meta::makeup::looks::MakeUpToolManager>(
        meta::makeup::looks::MakeUpToolManagerServices{.catalog = &game.Catalog(), .panels = &game.Manager()});
    meta::rooms::glam::GlamRoomServices::Install(
        {.toolPool = [&pool, withFigure] { return withFigure ? pool.get() : nullptr; }});
    // The parts of one opening, in ms: the frames up to the panel's opening, the frame after, the drawing.
    double parts[3] = {};
    auto open = [&game, &parts] {
        using Clock = std::chrono::steady_clock;
        const auto since = [](Clock::time_point start) {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        auto start = Clock::now();
        game.Manager().Push(UIGlamRoom::kPanelName);
        for (int frame = 0; frame < 60 && game.Manager().GetPanel(UIGlamRoom::kPanelName) == nullptr; ++frame) {
            game.RunFrame();
        }
        parts[0] += since(start);
        start = Clock::now();
        game.RunFrame();
        parts[1] += since(start);
        start = Clock::now();
        game.Draw();
        parts[2] += since(start);
    };
    auto close = [&game] {
        game.Manager().Close(UIGlamRoom::kPanelName);
        for (int frame = 0; frame < 60 && game.Manager().IsLoaded(UIGlamRoom::kPanelName); ++frame) {
            game.RunFrame();
        }
    };
    // The screen below the glam room (the main screen in the game) keeps the shared atlases in use, so they
    // stay decoded between two openings.
    platform::GameObject* below = game.Engine().GetScene().CreateObject("Below");
    for (const char* key :
         {"Item/makeup_3001", "UICommon/PanelFrame", "UIIcons/IconShop", "Makeup/SquareLv1", "GlamRoom/TileFrame"}) {
        platform::GameObject* holder = game.Engine().GetScene().CreateObject(key, below);
        holder->AddComponent<platform::ui::RectTransform>()->SetSizeDelta({1, 1});
        auto* image = holder->AddComponent<platform::ui::Image>();
        image->SetSprite(platform::ui::UISystem::Current()->ResolveSprite(key));
    }
    open(); // the template and pictures load once
    close();
    std::fill(std::begin(parts), std::end(parts), 0.0);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        open();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (game.Manager().GetPanel(UIGlamRoom::kPanelName) == nullptr) {
            state.SkipWithError("the glam room did not open");
        }
        close();
        state.ResumeTiming();
    }
    const double openings = static_cast<double>(state.iterations());
    state.counters["ms_per_open"] = totalMs / openings;
    state.counters["ms_loading"] = parts[0] / openings;
    state.counters["ms_next_frame"] = parts[1] / openings;
    state.counters["ms_draw"] = parts[2] / openings;
    meta::rooms::glam::GlamRoomServices::Install({});
    pool.reset();
    game.ReleaseManager();
    meta::makeup::looks::LooksServices::Install({});
}
BENCHMARK(BM_OpenGlamRoom)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
} // namespace orvel::bench
