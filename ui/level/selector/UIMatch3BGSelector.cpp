/*
 * Lists the level backgrounds as cells, lets one be highlighted and stores it as the player's
 * choice. Opening rebuilds the cells from one prototype object and ends in OnSelected, the routine
 * a cell tap also runs, so detail, highlight and title are filled in one place. m_CurrentSelect
 * carries the highlight to OnApply, which checks ownership, stores the id and, if it changed while
 * a level screen is up, closes the selector and reloads the background there.
 */
#include "ui/level/selector/UIMatch3BGSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/background/UIMatch3BG.h"
#include "ui/level/background/UIMatch3BGEvent.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/selector/UIMatch3BGSelectorBGWidget.h"
#include "ui/level/selector/UIMatch3BGSelectorDetailWidget.h"

namespace orvel::ui::level {

namespace {

// Rows of four or fewer cells are centred; longer rows start at the left and scroll.
constexpr size_t kCentredCells = 4;
constexpr float kFadeInSeconds = 0.4f;

} // namespace

void UIMatch3BGSelector::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSelector>("UIMatch3BGSelector", "UIBase");
}

void UIMatch3BGSelector::InitUIRefs() {
    // A second run would bind "Exit" and "Apply" again, so the lookups and bindings happen once
    // per instance.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_AllBgs.reserve(6);
    m_Title = GetUIRef<platform::ui::Text>("Title");
    m_BGProto = GetUIRef<platform::GameObject>("BGProto");
    m_Detail = GetUIRef<UIMatch3BGSelectorDetailWidget>("Detail");
    BindButton("Exit", [this] { OnExit(); });
    BindButton("Apply", [this] { OnApply(); });
}

// Resolves the stored references on each call and drops those that give null, so the result can be
// shorter than m_AllBgs.
std::vector<UIMatch3BGSelectorBGWidget*> UIMatch3BGSelector::AllBgs() const {
    std::vector<UIMatch3BGSelectorBGWidget*> cells;
    for (const auto& cell : m_AllBgs) {
        if (UIMatch3BGSelectorBGWidget* widget = cell.Get()) {
            cells.push_back(widget);
        }
    }
    return cells;
}

void UIMatch3BGSelector::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    RefreshList();
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->SetBoardInput(false);
    }
}

void UIMatch3BGSelector::RefreshList() {
    const std::vector<Match3BgData>& list = UIMatch3BG::GetAllBgs();
    platform::GameObject* proto = m_BGProto.Get();
    platform::GameObject* container = proto != nullptr ? proto->GetParent() : nullptr;
    // Cells of an earlier opening are hidden rather than destroyed. This comes before the
    // empty-list return, so an empty listing leaves no old cells on show.
    if (container != nullptr) {
        UIHelper::HideAllChild(*container);
    }
    m_AllBgs.clear();
    m_CurrentSelect.Reset();
    if (list.empty() || proto == nullptr) {
        platform::log::Info("[UIMatch3BGSelector] open: no backgrounds");
        return;
    }
    const int32_t chosen = UIMatch3BG::PlayerSelect();
    // The first entry is the fallback: with choice 7 stored, the entry with id 7 is highlighted if
    // it is owned, otherwise the front one.
    const Match3BgData* highlighted = &list.front();
    for (const Match3BgData& data : list) {
        if (data.item != nullptr && data.item->id() == chosen && UIMatch3BG::HaveBG(*data.item)) {
            highlighted = &data;
            break;
        }
    }
    UIMatch3BGSelectorBGWidget* highlightedCell = nullptr;
    for (const Match3BgData& data : list) {
        platform::GameObject* copy = UIHelper::ElemGenerator(*proto);
        auto* cell = copy != nullptr ? copy->GetComponent<UIMatch3BGSelectorBGWidget>() : nullptr;
        if (cell == nullptr) {
            if (copy != nullptr) {
                platform::Destroy(copy);
            }
            continue;
        }
        // Compared by address, not id, so exactly one entry matches even where items are null.
        // Both pointers refer into `list`, which must not change during the loop.
        cell->RefreshUI(
            data, [this](UIMatch3BGSelectorBGWidget* selected) { OnSelected(selected); }, &data == highlighted);
        m_AllBgs.emplace_back(cell);
        if (&data == highlighted) {
            highlightedCell = cell;
        }
    }
    // Pivot and both anchors move to the same x, then the x offset is zeroed: 4 entries give 0.5
    // (centred), 5 give 0.0 (left edge). The anchors' y values are kept.
    if (auto* rect = platform::ui::RectTransform::Of(container)) {
        const float x = list.size() <= kCentredCells ? 0.5f : 0.0f;
        rect->SetPivot({x, 0.5f});
        rect->SetAnchorMin({x, rect->GetAnchorMin().y});
        rect->SetAnchorMax({x, rect->GetAnchorMax().y});
        rect->SetAnchoredPosition({0.0f, rect->GetAnchoredPosition().y});
    }
    platform::log::Info("[UIMatch3BGSelector] open: {} backgrounds, {} highlighted", m_AllBgs.size(),
                        highlightedCell != nullptr ? highlightedCell->ItemId() : 0);
    OnSelected(highlightedCell);
}

// Moves the highlight to `cell`; null changes nothing. The previous cell is switched off before
// the new one is switched on, so tapping the highlighted cell again still leaves it lit.
void UIMatch3BGSelector::OnSelected(UIMatch3BGSelectorBGWidget* cell) {
    if (cell == nullptr) {
        return;
    }
    if (UIMatch3BGSelectorDetailWidget* detail = m_Detail.Get()) {
        detail->RefreshUI(cell->BgData());
    }
    if (UIMatch3BGSelectorBGWidget* previous = m_CurrentSelect.Get()) {
        previous->SetSelected(false);
    }
    cell->SetSelected(true);
    m_CurrentSelect = cell;
    // An entry without an item has no name, so the title keeps its earlier text.
    if (cell->BgData().item != nullptr) {
        SetKey(m_Title, cell->BgData().item->item_name());
    }
}

void UIMatch3BGSelector::OnApply() {
    UIMatch3BGSelectorBGWidget* selected = m_CurrentSelect.Get();
    if (selected == nullptr || !selected->IsOwned()) {
        platform::log::Info("[UIMatch3BGSelector] apply refused: background {} is locked",
                            selected != nullptr ? selected->ItemId() : 0);
        if (UIManager* manager = LevelServices::Panels()) {
            manager->ShowTip(Match3Text("ui_Match3BGSelector_bg_lock"));
        }
        return;
    }
    // Has to be read before SetPlayerSelect replaces it; the comparison below decides whether a
    // reload is needed.
    const int32_t previous = UIMatch3BG::PlayerSelect();
    const int32_t chosen = selected->ItemId();
    UIMatch3BG::SetPlayerSelect(chosen);
    // Moves the in-use mark across all cells, which shows when the selector stays open.
    for (UIMatch3BGSelectorBGWidget* cell : AllBgs()) {
        cell->SetCurrUsing(cell->ItemId() == chosen);
    }
    UIMatch3* screen = UIMatch3::Current();
    platform::log::Info("[UIMatch3BGSelector] apply {} (was {})", chosen, previous);
    if (chosen == previous || screen == nullptr) {
        return;
    }
    Close();
    const platform::ObjectRef<UIMatch3> level(screen);
    // The callback captures a reference to the level screen and not `this`, since the selector has
    // been told to close before the load answers. If the screen is gone or the load gave null, no
    // fade is started.
    screen->ReloadBackground(UIMatch3BG::GetBGRes(), [level](platform::GameObject* background) {
        UIMatch3* open = level.Get();
        if (open == nullptr || background == nullptr) {
            return;
        }
        platform::log::Info("[UIMatch3BGSelector] {} loaded behind the board", background->GetName());
        open->OnFadeOut();
        // The enter animation's events blur the background and fade the board in; a background without one
        // fades the board in at once.
        auto* enter = background->GetComponentInChildren<UIMatch3BGEvent>();
        if (enter != nullptr && enter->GetComponent<platform::ui::Animator>() != nullptr &&
            !enter->m_EnterAnimationState.empty()) {
            enter->Play();
        } else {
            open->OnFadeIn(kFadeInSeconds);
        }
    });
}

void UIMatch3BGSelector::OnExit() {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->SetBoardInput(true);
    }
    Close();
}

} // namespace orvel::ui::level
