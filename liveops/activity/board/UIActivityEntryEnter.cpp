/*
 * Shows a table of activities as posters on two pages and passes a pressed poster's row on to the
 * description pop-up. OnOpen sets the tab marks and fills page 1; a tab press goes through
 * ShowPage, which swaps the marks and fills the other page. Both end in InitActivityEntryBoards,
 * which hides the pooled posters and then gives each matching row a poster. A press travels the
 * other way: the poster finds the board above it and hands over its own copy of the row.
 */
#include "liveops/activity/board/UIActivityEntryEnter.h"

#include "liveops/activity/board/UIActivityEntryDescribe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::liveops::activity {

namespace cfg = ::Orvel::Match3::Config;

// Refuses a slash, a backslash or two dots in a row anywhere in the name, so the key stays
// directly under the prefix. "summer" gives "Activity/summer"; "a/b" and "a..b" give an empty key
// and a warning; an empty name gives an empty key without one. Callers test for empty before
// loading.
std::string PosterKey(std::string_view poster) {
    if (poster.empty()) {
        return {};
    }
    const bool plain = poster.find_first_of("/\\") == std::string_view::npos && poster.find("..") == std::string_view::npos;
    if (!plain) {
        platform::log::Warning("[Activity] the poster \"{}\" is not a plain name; nothing shows", poster);
        return {};
    }
    return "Activity/" + std::string(poster);
}

// ===== the tab mark =====

void UIActivityEntryMark::Find() {
    // Looks a child up only while its reference is empty. Both setters call this as well as Start,
    // so a mark can be set before its own Start has run.
    if (open.Get() == nullptr) {
        open = GetGameObject()->FindChild("open");
    }
    if (close.Get() == nullptr) {
        close = GetGameObject()->FindChild("close");
    }
}

void UIActivityEntryMark::SetMarkOpen() {
    Find();
    if (platform::GameObject* o = open.Get()) {
        o->SetActive(true);
    }
    if (platform::GameObject* c = close.Get()) {
        c->SetActive(false);
    }
}

void UIActivityEntryMark::SetMarkClose() {
    Find();
    if (platform::GameObject* o = open.Get()) {
        o->SetActive(false);
    }
    if (platform::GameObject* c = close.Get()) {
        c->SetActive(true);
    }
}

// Does not look the children up: until Start or a setter has done so, and also without an "open"
// child, the answer is false.
bool UIActivityEntryMark::IsOpen() const {
    const platform::GameObject* o = open.Get();
    return o != nullptr && o->IsActiveSelf();
}

// ===== a poster =====

void UIActivityEntryItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    loader = GetUIRef<ui::SpriteLoader>("loader");
    activityName = GetUIRef<platform::ui::Text>("activityName");
    countDown = GetUIRef<platform::GameObject>("countDown");
    button = GetUIRef<platform::ui::Button>("button");
    BindButton("button", [this] { onBtnClick(); });
}

// Calls InitUIRefs itself, so a fresh copy can take its row right after it is instantiated; later
// calls return at the guard. The row is copied, so a press sends what the poster was last given.
void UIActivityEntryItem::SetData(const cfg::ActivityBoardConfig& row) {
    InitUIRefs();
    boardConfig = row;
    if (ui::SpriteLoader* poster = loader.Get()) {
        if (const std::string key = PosterKey(row.poster()); !key.empty()) {
            poster->Load(key);
        }
    }
    if (platform::ui::Text* title = activityName.Get()) {
        title->SetLocalizedString(platform::l10n::LocalizedString("Match3", row.name()));
    }
    // Set both ways, because a reused poster may come from the other page with its clock in the
    // wrong state.
    if (platform::GameObject* clock = countDown.Get()) {
        clock->SetActive(row.type() == 2);
    }
}

void UIActivityEntryItem::onBtnClick() {
    // The board is looked up through the parents, so a poster placed outside one ignores its
    // press.
    if (UIActivityEntryEnter* board = GetGameObject()->GetComponentInParent<UIActivityEntryEnter>()) {
        board->OpenDescribe(boardConfig);
    }
}

void UIActivityEntryEnter::OpenDescribe(const cfg::ActivityBoardConfig& row) {
    if (ui::UIManager* panels = Manager()) {
        panels->Open(UIActivityEntryDescribe::kUIName, UIActivityEntryDescribe::OpenParam{.boardConfig = row});
    }
}

// ===== the board =====

void UIActivityEntryEnter::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIActivityEntryEnter>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIActivityEntryItem>(std::string(UIActivityEntryItem::kClassName),
                                                                   "UIWidget");
    platform::ui::ComponentRegistry::Register<UIActivityEntryMark>(std::string(UIActivityEntryMark::kClassName));
}

void UIActivityEntryEnter::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    closeBtn = GetUIRef<platform::ui::Button>("closeBtn");
    specialActivityBtn = GetUIRef<platform::ui::Button>("specialActivityBtn");
    premanentActivityBtn = GetUIRef<platform::ui::Button>("premanentActivityBtn");
    premanentItems = GetUIRef<platform::GameObject>("premanentItems");
    premanentItem = GetUIRef<platform::GameObject>("premanentItem");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("specialActivityBtn", [this] { OnspecialActivityBtnClick(); });
    BindButton("premanentActivityBtn", [this] { OnpremanentActivityBtnClick(); });
    shell::ConfigManager* configs = ui::UIServices::Configs();
    boardConfigs = configs != nullptr ? configs->Get<cfg::PBKxActivityBoard>() : nullptr;
    if (platform::ui::Button* tab = premanentActivityBtn.Get()) {
        premanentMark = tab->GetGameObject()->GetComponent<UIActivityEntryMark>();
    }
    if (platform::ui::Button* tab = specialActivityBtn.Get()) {
        specialMark = tab->GetGameObject()->GetComponent<UIActivityEntryMark>();
    }
    // The template only serves for copying; InitActivityEntryBoards activates each copy
    // explicitly.
    if (platform::GameObject* templ = premanentItem.Get()) {
        templ->SetActive(false);
    }
}

void UIActivityEntryEnter::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (UIActivityEntryMark* mark = premanentMark.Get()) {
        mark->SetMarkOpen();
    }
    if (UIActivityEntryMark* mark = specialMark.Get()) {
        mark->SetMarkClose();
    }
    // Page 1 is filled directly because ShowPage(1) would return at once while lastPage is already
    // 1, as it is on the first opening.
    lastPage = 1;
    InitActivityEntryBoards(1);
    m_Reported = false;
    m_FramesShown = 0;
}

// The counter sits last in the test, so only frames in the Opened state count: the first makes it
// 1 and returns, the second makes it 2 and writes the line.
void UIActivityEntryEnter::LateUpdate() {
    UIBase::LateUpdate();
    // A poster made for this page is laid out by the next frame's layout pass.
    if (m_Reported || GetUIState() != EUIState::Opened || ++m_FramesShown < 2) {
        return;
    }
    m_Reported = true;
    std::string posters;
    for (const auto& poster : objectlist) {
        const UIActivityEntryItem* item = poster.Get();
        if (item != nullptr && item->GetGameObject()->IsActiveSelf()) {
            posters +=
                fmt::format(", {} {}", item->BoardConfig().function().empty() ? "-" : item->BoardConfig().function(),
                            platform::ui::WindowPosition(*item->GetGameObject()));
        }
    }
    platform::log::Info("[UI] activity board shown: page {}, special tab {}{}", lastPage,
                        RefPosition("specialActivityBtn"), posters);
}

void UIActivityEntryEnter::InitActivityEntryBoards(int32_t activityType) {
    // Hides the entire pool first, so a shorter page leaves no poster of the previous one behind.
    for (const auto& poster : objectlist) {
        if (UIActivityEntryItem* item = poster.Get()) {
            item->GetGameObject()->SetActive(false);
        }
    }
    if (boardConfigs == nullptr) {
        platform::log::Warning("[Activity] no activity board table: the board is empty");
        return;
    }
    bool anyPermanent = false;
    bool anyOther = false;
    size_t i = 0;
    for (const cfg::ActivityBoardConfig& row : boardConfigs->boards()) {
        // Both flags are updated before the type filter, so they describe the whole table and not
        // the page being filled.
        anyPermanent = anyPermanent || row.type() == 1;
        anyOther = anyOther || row.type() != 1;
        if (row.type() != activityType) {
            continue;
        }
        // i counts the rows shown so far and indexes the pool, which grows only when i reaches its
        // end. With row types 1, 2, 1, page 1 makes posters 0 and 1; page 2 then reuses poster 0
        // and leaves poster 1 hidden.
        if (i == objectlist.size()) {
            platform::GameObject* templ = premanentItem.Get();
            platform::GameObject* parent = premanentItems.Get();
            platform::GameObject* copy =
                templ != nullptr && parent != nullptr ? platform::ui::Instantiate(*templ, parent) : nullptr;
            UIActivityEntryItem* item = copy != nullptr ? copy->GetComponent<UIActivityEntryItem>() : nullptr;
            if (item == nullptr) {
                platform::log::Error("[Activity] the board's poster template has no UIActivityEntryItem");
                return;
            }
            copy->SetName("poster_" + std::to_string(i));
            objectlist.emplace_back(item);
        }
        UIActivityEntryItem* item = objectlist[i].Get();
        item->GetGameObject()->SetActive(true);
        // A poster taken back from the pool may still be scaled or turned by its last animation.
        if (platform::ui::Transform* transform = platform::ui::Transform::Of(item->GetGameObject())) {
            transform->SetLocalScale({1.0f, 1.0f, 1.0f});
            transform->SetLocalEulerAngles({});
        }
        item->SetData(row);
        ++i;
    }
    // A tab hidden here is not shown again by later fills, which read the same table pointer
    // fetched once in InitUIRefs.
    if (!anyOther) {
        if (platform::ui::Button* tab = specialActivityBtn.Get()) {
            tab->GetGameObject()->SetActive(false);
        }
    }
    if (!anyPermanent) {
        if (platform::ui::Button* tab = premanentActivityBtn.Get()) {
            tab->GetGameObject()->SetActive(false);
        }
    }
}

void UIActivityEntryEnter::OnspecialActivityBtnClick() {
    ShowPage(2);
}

void UIActivityEntryEnter::OnpremanentActivityBtnClick() {
    ShowPage(1);
}

void UIActivityEntryEnter::ShowPage(int32_t page) {
    if (lastPage == page) {
        return;
    }
    UIActivityEntryMark* shown = page == 2 ? specialMark.Get() : premanentMark.Get();
    UIActivityEntryMark* hidden = page == 2 ? premanentMark.Get() : specialMark.Get();
    if (hidden != nullptr) {
        hidden->SetMarkClose();
    }
    if (shown != nullptr) {
        shown->SetMarkOpen();
    }
    InitActivityEntryBoards(page);
    lastPage = page;
    // Lets LateUpdate write a line for the new page, again on the second frame.
    m_Reported = false;
    m_FramesShown = 0;
}

} // namespace orvel::liveops::activity
