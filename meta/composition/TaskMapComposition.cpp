/*
 * Fills the task map's global services with the story's managers, two config tables and callbacks
 * into the game. InstallWhenReady is meant to be called repeatedly: it returns false until the
 * managers and the player data exist, installs once, and from then on just returns true. The
 * callbacks refer to the game object, which must therefore outlive the installation; the
 * destructor ends it.
 */
#include "meta/composition/TaskMapComposition.h"

#include "meta/composition/RoomComposition.h"
#include "meta/composition/StoryComposition.h"
#include "meta/registry/OrvelGame.h"
#include "meta/story/taskmap/TaskMapServices.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "schema/player/LocalDataRecord.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"

#include "PBKxChapter.pb.h"
#include "PBKxTaskGroupMap.pb.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace taskmap = meta::story::taskmap;
namespace record = schema::player;

TaskMapComposition::TaskMapComposition(TaskMapCompositionOptions options) : m_options(std::move(options)) {}

TaskMapComposition::~TaskMapComposition() {
    // An object that never got as far as installing leaves the services alone.
    if (m_installed) {
        // Empty services replace the callbacks, which hold a reference to the game.
        taskmap::TaskMapServices::Install({});
    }
}

bool TaskMapComposition::InstallWhenReady() {
    if (m_installed) {
        return true;
    }
    StoryComposition& story = m_options.story;
    player::PlayerData* player = m_options.game.GetPlayerData();
    if (story.Tasks() == nullptr || story.Chapters() == nullptr || player == nullptr) {
        return false;
    }
    // Set ahead of the install, so that later frames return early and the destructor knows there
    // is something to remove.
    m_installed = true;
    OrvelGame& game = m_options.game;
    // The unlock effects live in the local data file of the player state.
    const auto local = [&game]() -> shell::LocalData* {
        // Looked up at each call, not once at installation, so the callbacks below also cope with
        // there being no local player. They copy this lambda because it is a local of this
        // function.
        player::LocalPlayer* player = game.GetLocalPlayer();
        return player != nullptr ? &player->Local() : nullptr;
    };
    taskmap::TaskMapServices::Install({
        .panels = &m_options.panels,
        .tasks = story.Tasks(),
        .chapters = story.Chapters(),
        .plots = story.Plots(),
        .player = player,
        .seasons = m_options.configs.Get<::Orvel::Match3::Config::PBKxChapterSeason>(),
        .gifts = m_options.configs.Get<::Orvel::Match3::Config::PBKxTaskGifts>(),
        .findUnlockEffect = [local](int32_t bit) -> std::optional<int32_t> {
            shell::LocalData* data = local();
            int32_t chapter = 0;
            // The call fills `chapter` through its parameter. Only the chapter-screen bit reads
            // the chapter record; any other bit reads the task group one, the same split that the
            // clearing callback below uses.
            const bool found = data != nullptr && (bit == record::kUnlockEffectChapterScreen
                                                       ? data->HasUnlockEffectInUIChapter(chapter)
                                                       : data->HasUnlockEffectInUITaskGroupChapter(chapter));
            // The chapter counts only when found, so its starting 0 is never reported as a result.
            return found ? std::optional<int32_t>(chapter) : std::nullopt;
        },
        .clearUnlockEffect =
            [local](int32_t chapter, int32_t bit) {
                if (shell::LocalData* data = local()) {
                    if (bit == record::kUnlockEffectChapterScreen) {
                        data->ClearUnlockEffectFromUIChapter(chapter);
                    } else {
                        data->ClearUnlockEffectFromUITaskGroupChapter(chapter);
                    }
                }
            },
        // The rooms of the registry's room manager: the review shows the group's room as built, the close
        // brings the player's room back.
        .reviewRoomState =
            [&game](int32_t firstTask) {
                if (auto* rooms = game.GetRoomManager()) {
                    (void)rooms->ReviewRoomState(firstTask, true);
                } else {
                    platform::log::Info("[UI] no room layer: the review of task {} shows no room", firstTask);
                }
            },
        .restoreRoom =
            [&game] {
                // Room manager and player are fetched when the map closes; if either is null the
                // room stays as it is.
                auto* rooms = game.GetRoomManager();
                player::PlayerData* player = game.GetPlayerData();
                if (rooms != nullptr && player != nullptr) {
                    (void)RoomComposition::RestorePlayerRoom(*rooms, player->Room());
                }
            },
        .socialPageLink = m_options.socialPageLink,
    });
    platform::log::Info("[UI] task map: installed over the story's managers");
    return true;
}

} // namespace orvel::meta::composition
