/*
 * Builds the meta game's parts in dependency order and takes them down again. The constructor
 * makes only the limited room, whose callbacks look up the story's tasks at each call; Start then
 * adds the story, the rooms, the task map, the bubbles and the make-up play panels. The story's
 * managers appear later, when the registry runs its slots, so the task map and the bubbles are
 * polled from end-of-frame hooks until they can work. The later parts refer to the story, which is
 * therefore made first and destroyed last.
 */
#include "meta/composition/MetaComposition.h"

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/play/PlayTypes.h"
#include "meta/makeup/play/variants/PlayVariantTypes.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "meta/makeup/suits/SuitsTypes.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/RoomTypes.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/rooms/glam/selfie/UIGlamRoomSelfie.h"
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "platform/device/Device.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/common/GameServices.h"
#include "shell/config/ConfigManager.h"

#include "PBKxTask.pb.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

void MetaComposition::RegisterTypes() {
    meta::main_screen::RegisterMainScreenTypes();
    meta::story::plot::RegisterPlotTypes();
    meta::story::taskmap::RegisterTaskMapTypes();
    meta::story::tutorial::RegisterTutorialTypes();
    // MakeUpComposition::Install also registers the looks types, and the RoomComposition
    // constructor the room types, so these registrations have to bear being repeated.
    meta::makeup::looks::RegisterLooksTypes();
    meta::makeup::steps::RegisterStepsTypes();
    meta::rooms::glam::RegisterGlamRoomTypes();
    meta::rooms::limited::RegisterLimitedRoomTypes();
    meta::rooms::limited::UIKxLimitedRoomShop::RegisterType();
    meta::makeup::bubble::RegisterBubbleTypes();
    meta::makeup::play::RegisterPlayTypes(); // the make-up chain panels, after the steps and bubbles
    meta::rooms::RegisterRoomTypes();        // the room title panel
    meta::makeup::suits::RegisterSuitsTypes();
    meta::rooms::glam::selfie::UIGlamRoomSelfie::RegisterType();
    meta::makeup::play::variants::RegisterPlayVariantTypes();
}

// The callbacks capture this, which is one reason the class can't be copied. m_limitedRoomBubbles
// is declared before m_limitedRoom, so the views exist when the limited room is built and outlast
// it.
MetaComposition::MetaComposition(shell::GameServices& services, OrvelGame& game, MetaCompositionSeams seams)
    : m_services(services), m_game(game), m_seams(std::move(seams)), m_limitedRoomBubbles(&services.catalog),
      // The limited room over the player state, the story's task manager and the room manager.
      m_limitedRoom({.player = services.player,
                     .tasks = [this] { return Tasks(); },
                     .rooms = [&game] { return game.GetRoomManager(); },
                     .chains = [&services] { return services.configs.Get<::Orvel::Match3::Config::PBKxTasksChains>(); },
                     .bubbleViews = [this] { return &m_limitedRoomBubbles; }}) {}

MetaComposition::~MetaComposition() {
    // Harmless after an explicit Stop: the hook ids are already 0 and resetting an empty member
    // does nothing. The engine is still reached through m_services, so the services must outlive
    // this object.
    Stop();
}

void MetaComposition::Start(platform::ui::UISystem& ui, platform::GameObject& panelRoot) {
    // The story comes first because the options below dereference m_story. services.panels is
    // dereferenced too, so the panel manager has to exist by now.
    StartStory(ui, panelRoot);
    shell::GameServices& services = m_services;
    platform::Engine& engine = services.engine;
    // The rooms: the room manager's slot, the room behind the main screen.
    m_rooms.emplace(RoomCompositionOptions{.game = m_game,
                                           .configs = services.configs,
                                           .panels = *services.panels,
                                           .catalog = services.catalog,
                                           .scene = engine.GetScene(),
                                           .story = *m_story});
    m_rooms->FillSlots();
    // The hook dereferences m_rooms without a check, so Stop must remove it before it resets
    // m_rooms. The same holds for the two hooks below.
    m_roomHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { m_rooms->SyncMainBackdrop(); });
    // The task map over the story's managers, once their slots have run.
    m_taskMap.emplace(TaskMapCompositionOptions{.game = m_game,
                                                .configs = services.configs,
                                                .panels = *services.panels,
                                                .story = *m_story,
                                                .socialPageLink = services.device.GetSettings().socialPageLink});
    // Asked every frame because the managers the map needs are made when the registry runs its
    // slots, not by Start.
    m_taskMapHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { m_taskMap->InstallWhenReady(); });
    // The task bubbles and their screen over the story's managers, once their slots have run.
    m_bubbles.emplace(BubbleCompositionOptions{
        .game = m_game, .configs = services.configs, .catalog = services.catalog, .story = *m_story});
    m_bubblesHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { m_bubbles->Tick(); });
    // The make-up play panels of make-up tasks, once the story's chapters exist.
    m_makeUpPlay = meta::makeup::play::MakeUpPlayComposition::Start(engine, services.configs,
                                                                    [this] { return m_story->Chapters(); });
}

// The story's managers in their slots; the review prompt writes to <data>/services/.
void MetaComposition::StartStory(platform::ui::UISystem& ui, platform::GameObject& panelRoot) {
    platform::Engine& engine = m_services.engine;
    // The story keeps a raw pointer to this sink. It is declared before m_story and Stop leaves it
    // in place, so it outlives the story.
    m_storeReview.emplace("store_review", m_services.device.DataFolder() / "services");
    OrvelGame& game = m_game;
    // plotRoot is a callback because the loaded room can change; it gives null while there is
    // none. nowMs turns the engine's seconds into whole milliseconds: 12.5 s becomes 12500.
    m_story.emplace(StoryCompositionOptions{
        .game = game,
        .configs = m_services.configs,
        .panels = *m_services.panels,
        .catalog = m_services.catalog,
        .scene = &engine.GetScene(),
        .plotRoot = [&game] { return RoomComposition::PlotRoot(game); },
        .overlayParent = &panelRoot,
        .prefs = &m_services.preferences,
        .storeReview = &*m_storeReview,
        .nowMs = [&engine] { return static_cast<int64_t>(engine.GetTime().RealtimeSinceStartup() * 1000.0); },
        .scriptHost = m_seams.scriptHost,
        .activityList = m_seams.activityList});
    m_story->FillSlots();
    m_story->InstallTouchFilter(ui.GetEventSystem());
}

void MetaComposition::Stop() {
    platform::Engine& engine = m_services.engine;
    // Each hook goes before the object it dereferences, otherwise a later frame would call into an
    // empty optional. Setting the id to 0 lets Stop run a second time.
    if (m_taskMapHook != 0) {
        engine.RemoveFrameHook(m_taskMapHook);
        m_taskMapHook = 0;
    }
    m_taskMap.reset();
    if (m_bubblesHook != 0) {
        engine.RemoveFrameHook(m_bubblesHook);
        m_bubblesHook = 0;
    }
    m_bubbles.reset();
    // Its chapters callback reads m_story, so it has to go before the story does.
    m_makeUpPlay.reset();
    if (m_roomHook != 0) {
        engine.RemoveFrameHook(m_roomHook);
        m_roomHook = 0;
    }
    // The room manager's callbacks hold a pointer to the story, and the RoomComposition destructor
    // clears the registry slot and the bubble task hook that lead to them. That has to happen
    // while the story still exists.
    m_rooms.reset();
    m_story.reset();
}

meta::story::tasks::TaskManager* MetaComposition::Tasks() const {
    // Null in two cases: there is no story, or there is one whose TaskManager slot has not built
    // its managers yet. Callers holding this as a callback need to test each result.
    return m_story ? m_story->Tasks() : nullptr;
}

} // namespace orvel::meta::composition
