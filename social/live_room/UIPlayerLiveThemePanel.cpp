#include "social/live_room/UIPlayerLiveThemePanel.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::social::live_room {

void UIPlayerLiveThemeItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLiveThemeItem>(std::string(kClassName), "UIWidget");
}

void UIPlayerLiveThemeItem::InitRefs() {
    m_IsInit = true;
}

void UIPlayerLiveThemeItem::SetData(const ::Orvel::Match3::Config::SuitThemeItem& row) {
    themeData = &row;
}

void UIPlayerLiveThemeItem::ShowAnima(bool on) {
    (void)on;
}

int UIPlayerLiveThemePanel::StopStep(int matchThemeIndex, int tileCount) {
    const int laps = matchThemeIndex >= tileCount * 0.5 ? 1 : 2;
    return matchThemeIndex + laps * tileCount;
}

float UIPlayerLiveThemePanel::StepSeconds(int i, int stop) {
    return i < stop - 5 ? 0.15f : 0.15f + static_cast<float>(i - stop + 5) * 0.1f;
}

void UIPlayerLiveThemePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLiveThemePanel>(std::string(kClassName), "UIBase");
}

void UIPlayerLiveThemePanel::InitUIRefs() {
    m_IsInit = true;
}

void UIPlayerLiveThemePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
}

} // namespace orvel::social::live_room
