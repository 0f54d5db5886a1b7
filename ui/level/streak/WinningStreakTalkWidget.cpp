/*
 * Fills a chat line from a name shown as given, a message key turned into text, and a random head
 * picture.
 */
#include "ui/level/streak/WinningStreakTalkWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/streak/WinningStreakServices.h"

#include <string>

namespace orvel::ui::level {

void WinningStreakTalkWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<WinningStreakTalkWidget>("WinningStreakTalkWidget", "UIWidget");
}

void WinningStreakTalkWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_TalkerName = GetUIRef<platform::ui::Text>("TalkerName");
    m_Msg = GetUIRef<platform::ui::Text>("Msg");
    m_Img = GetUIRef<SpriteLoader>("Img");
}

void WinningStreakTalkWidget::SetMsg(std::string_view talkerName, std::string_view talkMsg) {
    // A fresh copy may get its message before its references are set up.
    InitUIRefs();
    SetText(m_TalkerName, std::string(talkerName) + ":");
    SetText(m_Msg, Match3Text(talkMsg));
    // Range leaves out its upper bound, so three heads give 0, 1 or 2. The draw happens even
    // without an Img, so the generator advances the same way.
    const auto head =
        static_cast<size_t>(WinningStreakServices::Random().Range(0, static_cast<int32_t>(TempRandomHeadRes.size())));
    if (SpriteLoader* img = m_Img.Get()) {
        img->Load(std::string(kHeadFolder) + std::string(TempRandomHeadRes[head]));
    }
}

} // namespace orvel::ui::level
