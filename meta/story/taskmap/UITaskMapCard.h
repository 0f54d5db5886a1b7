#pragma once
// One task group on the task map's card list: its title, text and picture, the gift box with a bar filled
// to the group's completion, and by status a go button (the current group: play it), a done mark with a
// review button (finished groups that can be reviewed) or a lock.
//
//   card->Init(index, group, {.status = TaskGroupStatus::Running, .percent = 0.5});
//   card->OnGiftClick();      // claims the gift when the group is done and it was not taken, else previews
//
// The gift box shows "Item_190/" + gift_res, "Item_190/Open_" + gift_res once taken; none without a gift
// row. Main thread only.

#include "meta/story/tasks/StoryTypes.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::story::taskmap {

namespace cfg = ::Orvel::Match3::Config;
using tasks::TaskGroupStatus;

class UITaskMapCard : public ui::UIWidget {
public:
    struct State {
        TaskGroupStatus status = TaskGroupStatus::Lock;
        double percent = 0.0;
        bool review = false; // the page shows a finished chapter again
    };

    void Init(int32_t index, const cfg::PBKxTaskGroup& group, const State& state);

    void OnGoClick();
    void OnReviewClick();
    void OnGiftClick();

    int32_t Index() const { return m_index; }
    const cfg::PBKxTaskGroup* Group() const { return m_group; }
    // The gift box sprite; empty without a gift row.
    static std::string GiftSprite(const cfg::PBKxTaskGift* gift, bool taken);

    // Registers "UITaskMapCard" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void ShowGift();

    bool m_IsInit = false;
    platform::ui::Text* m_Title = nullptr;
    platform::ui::Text* m_Text = nullptr;
    platform::ui::Text* m_Number = nullptr;
    platform::ui::Image* m_Picture = nullptr;
    platform::ui::Image* m_GiftBox = nullptr;
    platform::ui::Image* m_GiftBar = nullptr;
    platform::GameObject* m_Gift = nullptr;
    platform::GameObject* m_GoButton = nullptr;
    platform::GameObject* m_ReviewButton = nullptr;
    platform::GameObject* m_LockMark = nullptr;
    platform::GameObject* m_DoneMark = nullptr;
    int32_t m_index = 0;
    const cfg::PBKxTaskGroup* m_group = nullptr;
    State m_state;
};

} // namespace orvel::meta::story::taskmap
