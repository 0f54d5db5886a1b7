#include "ui/framework/seams/UIServices.h"

#include "platform/core/Log.h"
#include "schema/config/LiveRoomTables.h"
#include "shell/config/ConfigManager.h"

namespace orvel::ui {

namespace {

IMainScreen g_noMainScreen;
IRewardPopupCache g_noCache;
IGameRestart g_noRestart;
// The content's theme table, as the live room holds it.
class ContentThemes final : public ILiveRoomThemes {
public:
    const ::Orvel::Match3::Config::SuitThemeItem* FindTheme(int32_t themeId) const override {
        shell::ConfigManager* configs = UIServices::Configs();
        const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::SuitTheme>() : nullptr;
        return table != nullptr ? schema::config::FindSuitTheme(*table, themeId) : nullptr;
    }
};
ContentThemes g_noThemes;
ILiveRoomThemes* g_themes = nullptr;
ITaskProgress g_noTasks;
ITaskProgress* g_tasks = nullptr;
IAvatarCache g_noAvatars;
IAvatarCache* g_avatars = nullptr;
IGameRestart* g_restart = nullptr;
IMainScreen* g_mainScreen = nullptr;
IRewardPopupCache* g_cache = nullptr;
player::PlayerData* g_player = nullptr;
shell::ConfigManager* g_configs = nullptr;
uint64_t g_configsGeneration = 0;
platform::assets::AssetCatalog* g_catalog = nullptr;

} // namespace

IMainScreen& UIServices::MainScreen() {
    return g_mainScreen ? *g_mainScreen : g_noMainScreen;
}
void UIServices::SetMainScreen(IMainScreen* mainScreen) {
    g_mainScreen = mainScreen;
}
IRewardPopupCache& UIServices::RewardPopupCache() {
    return g_cache ? *g_cache : g_noCache;
}
void UIServices::SetRewardPopupCache(IRewardPopupCache* cache) {
    g_cache = cache;
}
void IGameRestart::RestartGame() {
    platform::log::Warning("[UIManager] a game restart was asked for; no restart is installed");
}
ILiveRoomThemes& UIServices::LiveRoomThemes() {
    return g_themes ? *g_themes : g_noThemes;
}
void UIServices::SetLiveRoomThemes(ILiveRoomThemes* themes) {
    g_themes = themes;
}
ITaskProgress& UIServices::Tasks() {
    return g_tasks ? *g_tasks : g_noTasks;
}
void UIServices::SetTasks(ITaskProgress* tasks) {
    g_tasks = tasks;
}
IAvatarCache& UIServices::AvatarCache() {
    return g_avatars ? *g_avatars : g_noAvatars;
}
bool UIServices::HasAvatarCache() {
    return g_avatars != nullptr;
}
void UIServices::SetAvatarCache(IAvatarCache* cache) {
    g_avatars = cache;
}
IGameRestart& UIServices::GameRestart() {
    return g_restart ? *g_restart : g_noRestart;
}
void UIServices::SetGameRestart(IGameRestart* restart) {
    g_restart = restart;
}
player::PlayerData* UIServices::Player() {
    return g_player;
}
void UIServices::SetPlayer(player::PlayerData* player) {
    g_player = player;
}
shell::ConfigManager* UIServices::Configs() {
    return g_configs;
}
void UIServices::SetConfigs(shell::ConfigManager* configs) {
    g_configs = configs;
    ++g_configsGeneration;
}
uint64_t UIServices::ConfigsGeneration() {
    return g_configsGeneration;
}
platform::assets::AssetCatalog* UIServices::Catalog() {
    return g_catalog;
}
void UIServices::SetCatalog(platform::assets::AssetCatalog* catalog) {
    g_catalog = catalog;
}

} // namespace orvel::ui
