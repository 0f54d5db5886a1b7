#pragma once
// The panels that can follow a chapter's end, opened by name by whoever shows them.
//
// "UI_ChapterFinish" (UIChapterFinishPanel): a full-screen card with a skip button; however it closes, the
// task map then opens on its season page, so the player sees the next chapter.
// "UI_ChapterFinishPanel" (UIChapterFinishToFaceBookPanel): invites the player to the game's page in the
// social app. "Go" closes it and opens the page link (a build setting) through the hyperlink allow-list; a
// link the allow-list refuses, or none, opens nothing. "Close" only closes.
//
//   panels.Open("UI_ChapterFinish");
//
// Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::meta::story::taskmap {

class UIChapterFinishPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIChapterFinishPanel";

    void OnskipBtnClick();
    void OnClose() override;

    // Registers "UIChapterFinishPanel" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_closing = false;
};

class UIChapterFinishToFaceBookPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIChapterFinishToFaceBookPanel";

    void OnCloseButtonClick();
    void OnGoButtonClick();

    // Registers "UIChapterFinishToFaceBookPanel" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::meta::story::taskmap
