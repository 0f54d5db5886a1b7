/*
 * Holds the pointers through which shared UI code reaches the services built above it, one set per
 * platform context. Setters write a pointer into the context's slot; getters of interface services
 * return that object or a process-wide fallback, so callers need no null check. The player,
 * configs and catalog have no fallback and come back as plain pointers. The configs generation
 * lives outside the slot and counts across contexts.
 */
#include "ui/framework/seams/UIServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "schema/config/LiveRoomTables.h"
#include "shell/config/ConfigManager.h"

namespace orvel::ui {

namespace {

// The fallbacks have no fields, so one object of each can serve every context.
IMainScreen g_noMainScreen;
IRewardPopupCache g_noCache;
IGameRestart g_noRestart;
// The content's theme table, as the live room holds it.
class ContentThemes final : public ILiveRoomThemes {
public:
    const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId) const override {
        // The manager is read at each lookup, so this fallback follows SetConfigs by itself. A
        // missing manager, a missing table and an unknown id all have to be handled by the caller
        // as null.
        shell::ConfigManager* configs = UIServices::Configs();
        const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::SuitTheme>() : nullptr;
        return table != nullptr ? schema::config::FindSuitTheme(*table, themeId) : nullptr;
    }
};
// Only FindTheme is overridden, so through this fallback TodayThemeId still answers kNoTheme.
ContentThemes g_noThemes;
ITaskProgress g_noTasks;
IAvatarCache g_noAvatars;

// What the composition installed: a slot of the current platform::Context.
struct UIServicesSeam {
    ILiveRoomThemes* themes = nullptr;
    ITaskProgress* tasks = nullptr;
    IAvatarCache* avatars = nullptr;
    IGameRestart* restart = nullptr;
    IMainScreen* mainScreen = nullptr;
    IRewardPopupCache* cache = nullptr;
    player::PlayerData* player = nullptr;
    shell::ConfigManager* configs = nullptr;
    platform::assets::AssetCatalog* catalog = nullptr;
};
UIServicesSeam& UIInstalled() {
    return platform::ContextSlot<UIServicesSeam>();
}
// Two type parameters let the fallback be a derived class: for the themes T is ILiveRoomThemes and
// Fallback is ContentThemes, which a single parameter could not deduce.
template <class T, class Fallback> T& OrDefault(T* installed, Fallback& fallback) {
    return installed != nullptr ? *installed : fallback;
}
// Process-wide: a manager installed in a later context is still told from one of an earlier context.
uint64_t g_configsGeneration = 0;

} // namespace

IMainScreen& UIServices::MainScreen() {
    return OrDefault(UIInstalled().mainScreen, g_noMainScreen);
}
void UIServices::SetMainScreen(IMainScreen* mainScreen) {
    // As in the other setters, the pointer is stored without taking ownership; null brings the
    // fallback back.
    UIInstalled().mainScreen = mainScreen;
}
IRewardPopupCache& UIServices::RewardPopupCache() {
    return OrDefault(UIInstalled().cache, g_noCache);
}
void UIServices::SetRewardPopupCache(IRewardPopupCache* cache) {
    UIInstalled().cache = cache;
}
void IGameRestart::RestartGame() {
    // Returns normally, so a caller goes on running after it.
    platform::log::Warning("[UIManager] a game restart was asked for; no restart is installed");
}
ILiveRoomThemes& UIServices::LiveRoomThemes() {
    return OrDefault(UIInstalled().themes, g_noThemes);
}
void UIServices::SetLiveRoomThemes(ILiveRoomThemes* themes) {
    UIInstalled().themes = themes;
}
ITaskProgress& UIServices::Tasks() {
    return OrDefault(UIInstalled().tasks, g_noTasks);
}
void UIServices::SetTasks(ITaskProgress* tasks) {
    UIInstalled().tasks = tasks;
}
IAvatarCache& UIServices::AvatarCache() {
    return OrDefault(UIInstalled().avatars, g_noAvatars);
}
bool UIServices::HasAvatarCache() {
    // AvatarCache() cannot tell this, as it hands out the fallback in the same way as an installed
    // cache.
    return UIInstalled().avatars != nullptr;
}
void UIServices::SetAvatarCache(IAvatarCache* cache) {
    UIInstalled().avatars = cache;
}
IGameRestart& UIServices::GameRestart() {
    return OrDefault(UIInstalled().restart, g_noRestart);
}
void UIServices::SetGameRestart(IGameRestart* restart) {
    UIInstalled().restart = restart;
}
player::PlayerData* UIServices::Player() {
    return UIInstalled().player;
}
void UIServices::SetPlayer(player::PlayerData* player) {
    UIInstalled().player = player;
}
shell::ConfigManager* UIServices::Configs() {
    return UIInstalled().configs;
}
void UIServices::SetConfigs(shell::ConfigManager* configs) {
    UIInstalled().configs = configs;
    // Counts every call, also for null or the same pointer. From 0, installing A, null and then B
    // gives 1, 2, 3, so data built at 1 is seen as stale even if B sits at A's address.
    ++g_configsGeneration;
}
uint64_t UIServices::ConfigsGeneration() {
    return g_configsGeneration;
}
platform::assets::AssetCatalog* UIServices::Catalog() {
    return UIInstalled().catalog;
}
void UIServices::SetCatalog(platform::assets::AssetCatalog* catalog) {
    UIInstalled().catalog = catalog;
}

} // namespace orvel::ui
