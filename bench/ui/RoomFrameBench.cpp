// A room frame, as the game runs it behind the main screen: the living room entered through the room manager
// with its furniture as the done tasks leave it, two visitors standing, and a furniture effect playing (the
// rug's addition, started again whenever its effect has gone); the engine frame (the room camera, the
// visitors' fades, the effect's particles) and the software drawing of the whole 540 x 960 screen. Every
// figure is reported, none asserted; the target is under 6 ms.
//
// Counters: "us_per_frame" is wall time per timed frame (engine and drawing), "draw_us_per_frame" the
// drawing's part, "effects" the share of timed frames with the effect on screen.

#include "meta/rooms/Room.h"
#include "meta/rooms/RoomCamera.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/RoomServices.h"
#include "meta/rooms/RoomTypes.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"

#include "bench/ui/FrameTimes.h"
#include "bench/ui/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace orvel::bench {
namespace {

namespace cfg = ::Orvel::Match3::Config;

constexpr int32_t kLivingRoom = 16;
constexpr int32_t kVisitorsTask = 11101; // brings two visitors
constexpr const char* kEffectPiece = "Rug";

class RoomRun {
public:
    RoomRun() {
        shell::ConfigManager& configs = m_Configs;
        meta::rooms::RoomServices::Install({.catalog = &m_Game.Catalog(), .characters = [&configs] {
                                                return configs.Get<cfg::PBKxTaskCharacterDetails>();
                                            }});
        meta::rooms::CreateRoomCamera(m_Game.Engine().GetScene(), {0.98f, 0.92f, 0.94f, 1.0f});
        m_Rooms = std::make_unique<meta::rooms::RoomManager>(
            meta::rooms::RoomManagerServices{.catalog = &m_Game.Catalog(),
                                             .rooms = [&configs] { return configs.Get<cfg::PBKxRooms>(); },
                                             .furnitures = [&configs] { return configs.Get<cfg::PBKxFurnitures>(); },
                                             .tasks = [&configs] { return configs.Get<cfg::PBKxTasks>(); },
                                             .taskDone = [](int32_t) { return true; },
                                             .postSound = [](std::string_view) {}});
    }
    ~RoomRun() {
        m_Rooms.reset();
        meta::rooms::RoomServices::Install({});
    }

    // Enters the room with its visitors; false when it does not come up.
    bool Open() {
        platform::Task<void> entered = m_Rooms->EnterRoom(kLivingRoom, false, true, false, false);
        for (int frame = 0; frame < 60 && !entered.IsCompleted(); ++frame) {
            m_Game.RunFrame();
        }
        meta::rooms::Room* room = m_Rooms->GetRoom();
        const cfg::PBKxTasks* tasks = m_Configs.Get<cfg::PBKxTasks>();
        if (room == nullptr || tasks == nullptr) {
            return false;
        }
        for (const cfg::PBKxTask& task : tasks->tasks()) {
            if (task.id() == kVisitorsTask) {
                room->OnEndTask(&task);
            }
        }
        room->ShowCharacter(true);
        m_Piece = room->GetFurniture(kEffectPiece);
        for (int frame = 0; frame < 90; ++frame) {
            m_Game.RunFrame(); // the visitors have faded in
        }
        return m_Piece != nullptr && room->Characters().size() == 2;
    }
    // Starts the piece's addition again once its last effect has gone; true while an effect stands.
    bool KeepEffect() {
        if (!meta::rooms::RoomServices::IsLive(m_Piece->AddFxHandle())) {
            (void)m_Piece->RunAddTask();
            return false;
        }
        return true;
    }
    void RunFrame() { m_Game.RunFrame(); }
    void Draw() { m_Game.Draw(); }

private:
    static void RegisterTypes() { meta::rooms::RegisterRoomTypes(); }

    HeadlessGame m_Game{"orvel_room_frame_bench_prefs.json", &RegisterTypes};
    shell::ConfigManager m_Configs{m_Game.Catalog()};
    std::unique_ptr<meta::rooms::RoomManager> m_Rooms;
    meta::rooms::RoomFurniture* m_Piece = nullptr;
};

void BM_RoomFrame(benchmark::State& state) {
    platform::log::SetLevel(platform::log::Level::Error);
    RoomRun run;
    if (!run.Open()) {
        state.SkipWithError("the living room did not come up with its visitors");
        return;
    }
    FrameTimes times;
    int64_t withEffect = 0;
    for (auto _ : state) {
        state.PauseTiming();
        withEffect += run.KeepEffect() ? 1 : 0;
        state.ResumeTiming();
        times.Time([&run] { run.RunFrame(); }, [&run] { run.Draw(); });
    }
    times.Report(state);
    if (times.Frames() > 0) {
        state.counters["effects"] = static_cast<double>(withEffect) / static_cast<double>(times.Frames());
    }
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvel::bench
