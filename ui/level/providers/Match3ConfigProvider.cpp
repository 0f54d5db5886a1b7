/*
 * Looks up the config manager on each call instead of keeping a pointer, so one installed later is
 * picked up; texts come from the level services.
 */
#include "ui/level/providers/Match3ConfigProvider.h"

#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::ui::level {

const google::protobuf::Message* Match3ConfigProvider::Get(const google::protobuf::Descriptor& type) {
    shell::ConfigManager* configs = UIServices::Configs();
    return configs != nullptr ? configs->Get(&type) : nullptr;
}

std::string Match3ConfigProvider::GetText(std::string_view key) {
    return LevelServices::Text(key);
}

} // namespace orvel::ui::level
