/*
 * Fills one chapter's card from its config entry and the chapter manager's status, and sends its
 * button presses on to the task map. SetData resolves the UI references, stores the item and
 * switches on at most one of the go, review and lock buttons; a coming-soon chapter gets the
 * social button in their place. The go and review handlers read the stored item, so they do
 * nothing until SetData has supplied a chapter. The two static helpers make the choices that
 * depend on progress: which picture and which review text.
 */
#include "meta/story/taskmap/UIKxChapterCard.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/taskmap/UIKxChapterItemWidget.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::meta::story::taskmap {

namespace sc = schema::config;

void UIKxChapterCard::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxChapterCard>("UIKxChapterCard", "UIWidget");
}

// SetData calls this on each fill; the flag keeps later calls from looking up the references and
// binding the handlers again.
void UIKxChapterCard::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Title = GetUIRef<platform::ui::Text>("Title");
    m_Desc = GetUIRef<platform::ui::Text>("Desc");
    m_ReviewLabel = GetUIRef<platform::ui::Text>("ReviewLabel");
    m_Picture = GetUIRef<platform::ui::Image>("Picture");
    m_GoButton = view::RefObject(*this, "GoButton");
    m_ReviewButton = view::RefObject(*this, "ReviewButton");
    m_LockButton = view::RefObject(*this, "LockButton");
    m_SocialButton = view::RefObject(*this, "SocialButton");
    m_Highlights = view::RefObject(*this, "Highlights");
    m_CompleteMark = view::RefObject(*this, "CompleteMark");
    m_HighlightPrefab = GetUIRef<UIKxChapterItemWidget>("HighlightPrefab");
    BindButton("GoButton", [this] { OnGoClick(); });
    BindButton("ReviewButton", [this] { OnReviewClick(); });
    BindButton("LockButton", [this] { OnLockClick(); });
    BindButton("SocialButton", [this] { OnSocialClick(); });
}

std::string_view UIKxChapterCard::ReviewKey(const cfg::PBKxChapter& chapters, int32_t chapterId) {
    const cfg::ChapterInfo* last = sc::LastPlayableChapter(chapters);
    // If the last playable chapter has id 3, ids 1 and 2 get kReviewKey and 3 gets
    // kLastChapterKey. With no playable chapter the answer is kReviewKey.
    return last != nullptr && last->id() == chapterId ? kLastChapterKey : kReviewKey;
}

std::string UIKxChapterCard::Picture(const cfg::ChapterInfo& chapter) {
    // Just the last entry counts: with tasks {11101, 11105}, completing 11105 gives the ending
    // picture whatever the state of 11101. The empty test comes first because the index would
    // otherwise be -1.
    const bool ended = !chapter.unlockdialogue().empty() &&
                       TaskMapServices::IsTaskComplete(chapter.unlockdialogue(chapter.unlockdialogue_size() - 1));
    const std::string& name = ended ? chapter.endpicture() : chapter.openpicture();
    // An unset name stays empty instead of turning into the bare folder "Chapter/".
    return name.empty() ? std::string() : "Chapter/" + name;
}

void UIKxChapterCard::SetData(const ItemData& item) {
    InitUIRefs();
    // Stored before the null test, so a card given no chapter also drops the old one and its go
    // and review presses do nothing.
    m_item = item;
    const cfg::ChapterInfo* chapter = item.chapter;
    if (chapter == nullptr) {
        return;
    }
    const tasks::ChapterManager* chapters = TaskMapServices::Current().chapters;
    // Without a chapter manager the chapter counts as locked.
    m_status = chapters != nullptr ? chapters->GetChapterStatus(chapter->id()) : ChapterStatus::Lock;
    const bool comingSoon = sc::IsComingSoon(*chapter);
    view::SetActive(m_CompleteMark, false);
    view::SetKey(m_Desc, chapter->desc());
    view::SetActive(m_Title, !comingSoon);
    view::SetActive(m_SocialButton, comingSoon);
    view::SetKey(m_Title, chapter->title());
    view::SetPicture(m_Picture, comingSoon ? std::string() : Picture(*chapter));
    // The three status tests exclude one another, and coming-soon overrules them all.
    view::SetActive(m_GoButton, !comingSoon && m_status == ChapterStatus::Running);
    view::SetActive(m_ReviewButton, !comingSoon && m_status == ChapterStatus::Done);
    view::SetActive(m_LockButton, !comingSoon && m_status == ChapterStatus::Lock);
    if (chapters != nullptr) {
        view::SetKey(m_ReviewLabel, ReviewKey(chapters->Chapters(), chapter->id()));
    }
    if (m_Highlights == nullptr || m_HighlightPrefab == nullptr) {
        return;
    }
    // For a coming-soon chapter the condition fails before the first pass, so no highlights are
    // made.
    for (int i = 0; i < chapter->highpicture_size() && !comingSoon; ++i) {
        platform::GameObject* object = platform::ui::Instantiate(*m_HighlightPrefab->GetGameObject(), m_Highlights);
        auto* widget = object != nullptr ? object->GetComponent<UIKxChapterItemWidget>() : nullptr;
        if (widget == nullptr) {
            continue;
        }
        // Switched on explicitly, so the copy shows even if the template is kept inactive.
        object->SetActive(true);
        // The three lists are parallel; a short one leaves its entry empty.
        const int32_t dialogue = i < chapter->dialogue_id_size() ? chapter->dialogue_id(i) : 0;
        const int32_t unlockTask = i < chapter->unlockdialogue_size() ? chapter->unlockdialogue(i) : 0;
        widget->Open(chapter->highpicture(i), dialogue, unlockTask);
    }
}

// Belongs after SetData, which hides the mark again.
void UIKxChapterCard::PlayCompleteAni() {
    if (m_CompleteMark == nullptr) {
        return;
    }
    m_CompleteMark->SetActive(true);
    platform::ui::Transform* mark = platform::ui::Transform::Of(m_CompleteMark);
    // The scale is set back to 1.6 on each call, so a repeated stamp starts large again. It
    // shrinks to 1.0 in 0.3 seconds, and OutBack carries it slightly past the target before it
    // settles. The link ties the tween to the mark's lifetime.
    mark->SetLocalScale({1.6f, 1.6f, 1.0f});
    platform::ui::Tweens::DOScale(mark, 1.0f, 0.3f).SetEase(platform::ui::Ease::OutBack).SetLink(m_CompleteMark);
}

// Without review mode UITaskMap::ShowTask puts the manager's current chapter in place of the id
// passed here; the id decides in OnReviewClick, which passes true.
void UIKxChapterCard::OnGoClick() {
    if (m_item.chapter != nullptr) {
        UITaskMap::ShowTaskPage(m_item.chapter->id(), false);
    }
}

void UIKxChapterCard::OnReviewClick() {
    if (m_item.chapter != nullptr) {
        UITaskMap::ShowTaskPage(m_item.chapter->id(), true);
    }
}

void UIKxChapterCard::OnLockClick() {
    TaskMapServices::ShowTip(kLockedKey);
}

void UIKxChapterCard::OnSocialClick() {
    const std::string& link = TaskMapServices::Current().socialPageLink;
    if (link.empty()) {
        platform::log::Info("[UI] chapter card: no social page link is set");
        return;
    }
    TaskMapServices::OpenLink(link);
}

} // namespace orvel::meta::story::taskmap
