// The main screen's Play button, its task entry and the task hints.
#include "meta/story/main/UIKxMain.h"

#include "platform/core/Log.h"
#include "ui/level/start/UIMatch3StartPanel.h"

namespace orvel::meta::story {

void UIKxMain::OnPlayButtonClick() {
    platform::log::Info("[UI] main screen: play");
    ui::level::UIMatch3StartPanel::Enter();
}

void UIKxMain::OnTaskButtonClick() {
    platform::log::Info("[UI] main screen: task map");
}

void UIKxMain::PlayTaskHint(bool isInMain) {
    (void)isInMain;
}

} // namespace orvel::meta::story
