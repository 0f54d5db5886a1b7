/*
 * Fills one task map card from a group row and a state, and turns clicks on its buttons into calls
 * on the map or the chapter manager. Init must run first: it stores the group and state that
 * ShowGift and the click handlers read later, and until then the handlers do nothing. Whether the
 * gift is taken is not stored on the card but asked of the current player each time, so ShowGift
 * can simply run again after a claim to redraw the box.
 */
#include "meta/story/taskmap/UITaskMapCard.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"

#include <algorithm>

namespace orvel::meta::story::taskmap {

namespace sc = schema::config;

namespace {

// Null both when no gift table is installed and when the group has no gift row; callers treat the
// two alike, as a card without a gift.
const cfg::PBKxTaskGift* GiftOf(const cfg::PBKxTaskGroup& group) {
    const cfg::PBKxTaskGifts* gifts = TaskMapServices::Current().gifts;
    return gifts != nullptr ? sc::GroupGift(*gifts, group) : nullptr;
}

// With no player installed the gift counts as not taken, so the box is drawn closed.
bool GiftTaken(const cfg::PBKxTaskGroup& group) {
    const player::PlayerData* player = TaskMapServices::Current().player;
    return player != nullptr && player->IsTaskGroupRewardGetted(group.group_id());
}

} // namespace

void UITaskMapCard::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITaskMapCard>("UITaskMapCard", "UIWidget");
}

void UITaskMapCard::InitUIRefs() {
    // Init calls this on every fill of the card; the flag keeps a refill from looking up the refs
    // and binding the buttons a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Title = GetUIRef<platform::ui::Text>("Title");
    m_Text = GetUIRef<platform::ui::Text>("Text");
    m_Number = GetUIRef<platform::ui::Text>("Number");
    m_Picture = GetUIRef<platform::ui::Image>("Picture");
    m_GiftBox = GetUIRef<platform::ui::Image>("GiftBox");
    m_GiftBar = GetUIRef<platform::ui::Image>("GiftBar");
    m_Gift = view::RefObject(*this, "Gift");
    m_GoButton = view::RefObject(*this, "GoButton");
    m_ReviewButton = view::RefObject(*this, "ReviewButton");
    m_LockMark = view::RefObject(*this, "LockMark");
    m_DoneMark = view::RefObject(*this, "DoneMark");
    BindButton("GoButton", [this] { OnGoClick(); });
    BindButton("ReviewButton", [this] { OnReviewClick(); });
    BindButton("GiftButton", [this] { OnGiftClick(); });
}

std::string UITaskMapCard::GiftSprite(const cfg::PBKxTaskGift* gift, bool taken) {
    if (gift == nullptr) {
        return {};
    }
    return std::string("Item_190/") + (taken ? "Open_" : "") + gift->gift_res();
}

void UITaskMapCard::Init(int32_t index, const cfg::PBKxTaskGroup& group, const State& state) {
    InitUIRefs();
    m_index = index;
    // The row is kept by address, not copied, so the table holding it must stay in place for as
    // long as the card can be clicked.
    m_group = &group;
    m_state = state;
    view::SetKey(m_Title, group.grouptitle());
    view::SetKey(m_Text, group.grouptext());
    if (m_Number != nullptr) {
        m_Number->SetText(group.number());
    }
    view::SetPicture(m_Picture, group.picres().empty() ? std::string() : "UI/" + group.picres());
    const bool done = state.status == TaskGroupStatus::Done;
    // A running group under review gets no go button, and a done group whose isreview is not 1
    // gets the done mark without a review button.
    view::SetActive(m_GoButton, state.status == TaskGroupStatus::Running && !state.review);
    view::SetActive(m_ReviewButton, done && group.isreview() == 1);
    view::SetActive(m_DoneMark, done);
    view::SetActive(m_LockMark, state.status == TaskGroupStatus::Lock);
    ShowGift();
    // Tutorials point at a card by its place on the map.
    for (tutorial::UITutorialButton* button :
         GetGameObject()->GetComponentsInChildren<tutorial::UITutorialButton>(true)) {
        button->SetParam("{index}", std::to_string(index));
    }
}

void UITaskMapCard::ShowGift() {
    const cfg::PBKxTaskGift* gift = m_group != nullptr ? GiftOf(*m_group) : nullptr;
    view::SetActive(m_Gift, gift != nullptr);
    if (gift == nullptr) {
        return;
    }
    view::SetPicture(m_GiftBox, GiftSprite(gift, GiftTaken(*m_group)));
    if (m_GiftBar != nullptr) {
        // The percent is the one given to the last Init, so a redraw after a claim changes the box
        // but not the bar. A percent of 1.2 fills it as 1.0.
        m_GiftBar->SetFillAmount(static_cast<float>(std::clamp(m_state.percent, 0.0, 1.0)));
    }
}

void UITaskMapCard::OnGoClick() {
    if (m_group != nullptr) {
        UITaskMap::StartGroup(*m_group);
    }
}

void UITaskMapCard::OnReviewClick() {
    if (m_group != nullptr) {
        UITaskMap::ReviewTaskGroup(m_group->group_id());
    }
}

void UITaskMapCard::OnGiftClick() {
    const cfg::PBKxTaskGift* gift = m_group != nullptr ? GiftOf(*m_group) : nullptr;
    if (gift == nullptr) {
        return;
    }
    tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    if (chapters != nullptr && m_state.status == TaskGroupStatus::Done && !GiftTaken(*m_group)) {
        const TaskMapServices::Items items = chapters->GetGiftIfNeed(*m_group);
        // The box is redrawn open before the reward pop-up is asked for. The claim can return
        // nothing, for example when the repair had already granted the gift's only suit, and then
        // no pop-up appears.
        ShowGift();
        if (!items.empty()) {
            TaskMapServices::ShowReward(items);
        }
        return;
    }
    const TaskMapServices::Items preview =
        chapters != nullptr ? chapters->GiftItems(*m_group) : TaskMapServices::Items{};
    TaskMapServices::PreviewGift(preview);
}

} // namespace orvel::meta::story::taskmap
