/*
 * Installs the task bubbles' services as soon as what they depend on exists, and logs which
 * furniture the current room shows. Tick drives both: it retries the installation until it
 * succeeds, and from then on compares the room with the state remembered from the previous report.
 * The room manager is looked up anew on each use, so a changed or absent room is handled.
 */
#include "meta/composition/BubbleComposition.h"

#include "meta/composition/StoryComposition.h"
#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomFurniture.h"
#include "meta/rooms/RoomManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Log.h"
#include "shell/config/ConfigManager.h"

#include "PBKxTask.pb.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace bubble = meta::makeup::bubble;

BubbleComposition::BubbleComposition(BubbleCompositionOptions options) : m_options(std::move(options)) {}

BubbleComposition::~BubbleComposition() {
    // Services are cleared only if this object installed them.
    if (m_installed) {
        bubble::BubbleServices::Install({});
    }
}

bool BubbleComposition::InstallWhenReady() {
    if (m_installed) {
        return true;
    }
    meta::story::tasks::TaskManager* tasks = m_options.story.Tasks();
    player::PlayerData* player = m_options.game.GetPlayerData();
    // Nothing has been changed at this point, so the next Tick can simply try again.
    if (tasks == nullptr || player == nullptr) {
        return false;
    }
    m_installed = true;
    OrvelGame* game = &m_options.game;
    // The lambda holds the game pointer and not the manager, so the close action reaches the room
    // that is current when it is invoked. The game has to outlive the installed services.
    const auto rooms = [game] { return game->GetRoomManager(); };
    bubble::BubbleServices services{
        .tasks = tasks,
        .chains = m_options.configs.Get<::Orvel::Match3::Config::PBKxTasksChains>(),
        .player = player,
        .catalog = &m_options.catalog,
        .closeRoomMetaAction =
            [rooms] {
                meta::rooms::RoomManager* manager = rooms();
                if (meta::rooms::Room* room = manager != nullptr ? manager->GetRoom() : nullptr) {
                    room->closeMetaAcion.Invoke();
                }
            },
    };
    bubble::BubbleServices::Install(std::move(services));
    platform::log::Info("[UI] task bubbles: installed over the story's managers");
    return true;
}

void BubbleComposition::Tick() {
    if (InstallWhenReady()) {
        ReportRoom();
    }
}

void BubbleComposition::ReportRoom() {
    const auto* rooms = m_options.game.GetRoomManager();
    const meta::rooms::Room* room = rooms != nullptr ? rooms->GetRoom() : nullptr;
    if (room == nullptr) {
        return;
    }
    // Runs every frame: the line is built only when the room or one of its pieces' shown state changed.
    const auto& pieces = room->Furnitures();
    // Besides the room and the piece count, the loop below compares the active flags. Entries
    // added by the resize start as false.
    bool changed = rooms->RoomId() != m_shownRoom || pieces.size() != m_shownActive.size();
    m_shownActive.resize(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const meta::rooms::RoomFurniture* piece = pieces[i].Get();
        const bool active = piece != nullptr && piece->GetGameObject()->IsActiveSelf();
        changed = changed || m_shownActive[i] != active;
        // Stored even once a change is known, because the next frame compares against the complete
        // set of flags.
        m_shownActive[i] = active;
    }
    if (!changed) {
        return;
    }
    m_shownRoom = rooms->RoomId();
    std::string shown = "room " + std::to_string(rooms->RoomId()) + " shows:";
    const char* separator = " ";
    for (const auto& ref : room->Furnitures()) {
        const meta::rooms::RoomFurniture* piece = ref.Get();
        if (piece != nullptr && piece->GetGameObject()->IsActiveSelf()) {
            shown += separator + piece->GetGameObject()->GetName();
            separator = ", ";
        }
    }
    // A change of state need not change the text: an added piece that is inactive alters the count
    // but not the list of names. Comparing the finished line avoids logging it twice.
    if (shown != m_shownPieces) {
        m_shownPieces = shown;
        platform::log::Info("[Room] {}", shown);
    }
}

} // namespace orvel::meta::composition
