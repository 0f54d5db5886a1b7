/*
 * Both panels bind their buttons once in InitUIRefs. The first opens the task map from OnClose
 * rather than from its button, so a close that did not come from the button leads there too. The
 * second does its work in the button handlers and leaves OnClose alone.
 */
#include "meta/story/taskmap/ChapterFinishPanels.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/UIManager.h"

namespace orvel::meta::story::taskmap {

void UIChapterFinishPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIChapterFinishPanel>("UIChapterFinishPanel", "UIBase");
}

void UIChapterFinishPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    // Without the flag a second call would bind the button again.
    m_IsInit = true;
    BindButton("skipBtn", [this] { OnskipBtnClick(); });
}

void UIChapterFinishPanel::OnskipBtnClick() {
    if (ui::UIManager* panels = Manager()) {
        panels->Close<UIChapterFinishPanel>();
    } else {
        Close();
    }
}

void UIChapterFinishPanel::OnClose() {
    UIBase::OnClose();
    if (m_closing) {
        return;
    }
    // Set before the push, so an OnClose that comes again, even during the push, does not open a
    // second map. It is not cleared, so one instance opens the map at most once.
    m_closing = true;
    // A panel shown without a manager of its own falls back to the installed one.
    ui::UIManager* panels = Manager() != nullptr ? Manager() : TaskMapServices::Current().panels;
    if (panels != nullptr) {
        panels->Push(UITaskMap::kPanelName, UITaskMap::OpenParam{.openUI = TaskMapPage::Season});
    }
}

void UIChapterFinishToFaceBookPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIChapterFinishToFaceBookPanel>("UIChapterFinishToFaceBookPanel",
                                                                              "UIBase");
}

void UIChapterFinishToFaceBookPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("GoButton", [this] { OnGoButtonClick(); });
}

void UIChapterFinishToFaceBookPanel::OnCloseButtonClick() {
    Close();
}

void UIChapterFinishToFaceBookPanel::OnGoButtonClick() {
    // Closing comes first, so the panel goes away even when the link is empty or refused.
    Close();
    const std::string& link = TaskMapServices::Current().socialPageLink;
    if (link.empty()) {
        platform::log::Info("[UI] chapter finish: no social page link is set");
        return;
    }
    if (!TaskMapServices::OpenLink(link)) {
        platform::log::Info("[UI] chapter finish: the social page did not open");
    }
}

} // namespace orvel::meta::story::taskmap
