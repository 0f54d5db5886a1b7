#pragma once
// One chapter on the season page: title, description, the chapter picture (the opening one until the last
// highlight's task is complete, then the ending one), its highlight scenes, and by status a go button
// (current chapter: its task page), a review button (finished: its task page in review mode) or a lock
// (the unlock tip). A coming-soon chapter shows only its description and a link to the game's social page.
//
//   card->SetData({&chapter});
//   card->PlayCompleteAni();                      // the finished stamp
//
// Main thread only.

#include "meta/story/taskmap/ChapterScrollView.h"
#include "meta/story/tasks/StoryTypes.h"
#include "ui/framework/UIWidget.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::story::taskmap {

class UIKxChapterItemWidget;

class UIKxChapterCard : public ui::UIWidget {
public:
    static constexpr std::string_view kReviewKey = "UI_review";
    static constexpr std::string_view kLastChapterKey = "UI_lastchapter_tips";
    static constexpr std::string_view kLockedKey = "UI_chapter_locked_tips";

    void SetData(const ItemData& item);
    void PlayCompleteAni();

    void OnGoClick();
    void OnReviewClick();
    void OnLockClick();
    void OnSocialClick();

    const ItemData& Data() const { return m_item; }
    ChapterStatus Status() const { return m_status; }
    // The key the review button shows.
    static std::string_view ReviewKey(const cfg::PBKxChapter& chapters, int32_t chapterId);
    // The picture under "Chapter/": the ending one once the last highlight's task is complete.
    static std::string Picture(const cfg::ChapterInfo& chapter);

    // Registers "UIKxChapterCard" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ui::Text* m_Title = nullptr;
    platform::ui::Text* m_Desc = nullptr;
    platform::ui::Text* m_ReviewLabel = nullptr;
    platform::ui::Image* m_Picture = nullptr;
    platform::GameObject* m_GoButton = nullptr;
    platform::GameObject* m_ReviewButton = nullptr;
    platform::GameObject* m_LockButton = nullptr;
    platform::GameObject* m_SocialButton = nullptr;
    platform::GameObject* m_Highlights = nullptr;
    platform::GameObject* m_CompleteMark = nullptr;
    UIKxChapterItemWidget* m_HighlightPrefab = nullptr;
    ItemData m_item;
    ChapterStatus m_status = ChapterStatus::Lock;
};

} // namespace orvel::meta::story::taskmap
