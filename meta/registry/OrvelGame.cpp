/*
 * Holds the program's managers and runs the start-up and restart sequences over them. The
 * constructor and destructor keep a per-context pointer that Get reads. Init awaits the config
 * preload, then calls the factories, which hand their managers back through the setters.
 * RestartGame reuses those same objects and only resets what is on screen and the player's state.
 */
#include "meta/registry/OrvelGame.h"

#include "meta/makeup/looks/MakeUpToolManager.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/BackMetaPushUI.h"
#include "ui/framework/UIManager.h"

#include <exception>

namespace orvel::meta::registry {

namespace {

// The live registry, in the context: each test's registry is its own.
struct OrvelGameSeam {
    OrvelGame* game = nullptr;
};

// Returns a reference, so the constructor and destructor can write the slot as well as read it.
OrvelGame*& LiveGame() {
    return platform::ContextSlot<OrvelGameSeam>().game;
}

constexpr std::array<std::string_view, OrvelGame::kSlotCount> kSlotNames = {
    "GameDataManager", "PlayerData",        "UIManager",  "RoomManager",    "TaskManager",     "PlotManager",
    "PveManager",      "ChapterManager",    "StoreView",  "UIManager.Init", "ActivityManager", "ViewManager",
    "HapticManager",   "MakeUpToolManager", "AppVersion", "GameLogic"};

} // namespace

// The name table is indexed by the enum's value, so both must keep one order: Slot::Review is 8
// and logs as "StoreView".
std::string_view OrvelGame::SlotName(Slot slot) {
    return kSlotNames[Index(slot)];
}

OrvelGame::OrvelGame(shell::ConfigManager& configs) : m_configs(configs) {
    m_dirtyWord.SetConfigManager(&configs);
    LiveGame() = this;
}

OrvelGame::~OrvelGame() {
    // A registry built later in the same context has taken the slot over and must stay registered.
    if (LiveGame() == this) {
        LiveGame() = nullptr;
    }
}

OrvelGame* OrvelGame::Get() {
    return LiveGame();
}

void OrvelGame::SetFactory(Slot slot, Factory factory) {
    m_factories[Index(slot)] = std::move(factory);
}

player::PlayerData* OrvelGame::GetPlayerData() {
    return m_localPlayer != nullptr ? &m_localPlayer->Player() : nullptr;
}

void OrvelGame::SetLocalPlayer(std::unique_ptr<player::LocalPlayer> local) {
    m_localPlayer = std::move(local);
}

void OrvelGame::SetMakeUpToolManager(std::unique_ptr<meta::makeup::looks::MakeUpToolManager> manager) {
    m_makeUpToolManager = std::move(manager);
}

void OrvelGame::SetUIManager(ui::UIManager* manager) {
    m_uiManager = manager;
    // The helper is built on this very manager, so a change of manager replaces it and null drops
    // it.
    m_backMetaPushUI = manager != nullptr ? std::make_unique<ui::BackMetaPushUI>(*manager) : nullptr;
}

platform::Routine OrvelGame::Init() {
    if (m_started) {
        co_return;
    }
    // Set before the first wait, so a second call during the preload ends at once. Its end does
    // not mean the managers exist; IsInitialized tells that.
    m_started = true;
    // The A/B registry of the registry is made with the context and carries no features; the config
    // service was made by the root (its level data provider registers "LvTest" in its own registry).
    co_await m_configs.Preload();
    // Slots run in enum order, so a factory can use what lower slots have set.
    for (size_t i = 0; i < kSlotCount; ++i) {
        const Slot slot = static_cast<Slot>(i);
        if (!m_factories[i]) {
            platform::log::Info("[OrvelGame] {}: not built", SlotName(slot));
            continue;
        }
        m_factories[i](*this);
    }
    m_initialized = true;
    platform::log::Info("[OrvelGame] managers ready");
}

void OrvelGame::RestartGame() {
    platform::log::Info("[OrvelGame] restart: back to the login screen");
    if (m_uiManager != nullptr) {
        m_uiManager->CloseAll();
    }
    // The login screen comes last, after the old screens are hidden.
    for (const auto* step : {&m_restart.hideBlur, &m_restart.hideMainScreen, &m_restart.showLogin}) {
        if (*step) {
            (*step)();
        }
    }
    if (player::PlayerData* player = GetPlayerData()) {
        player->RestartGame();
    }
}

} // namespace orvel::meta::registry
