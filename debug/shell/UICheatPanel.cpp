/*
 * Keeps three parallel vectors, so that one index names a tab's button, its content and its page.
 * Init takes down the old set, fills the vectors in step and ends in Select. A tab click enters
 * through Select as well, and OnSelectChanged then brings labels and pages in line with
 * m_SelectIndex.
 */
#include "debug/shell/UICheatPanel.h"

#include "debug/shell/UICheatFrameEvents.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/core/Object.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::debug {

using platform::GameObject;
using platform::ObjectRef;

void UICheatPanel::Init(const CheatContents& contents) {
    for (const ObjectRef<GameObject>& button : m_LeftButtons) {
        UICheatUtility::Remove(button.Get());
    }
    // OnDestroy runs before the new pages are built, because the same content may stand in the new
    // list and is then initialised again below.
    for (size_t i = 0; i < m_RightContents.size(); ++i) {
        m_RightContents[i]->OnDestroy();
        UICheatUtility::Remove(m_RightPages[i].Get());
    }
    m_LeftButtons.clear();
    m_RightContents.clear();
    m_RightPages.clear();
    GameObject* left = LeftContent.Get() != nullptr ? LeftContent.Get()->GetGameObject() : nullptr;
    GameObject* right = RightContent.Get() != nullptr ? RightContent.Get()->GetGameObject() : nullptr;
    if (left == nullptr || right == nullptr) {
        return;
    }
    for (const auto& [name, content] : contents) {
        // Read before the push, so the first tab gets 0; the click handler keeps its own copy.
        const int index = static_cast<int>(m_LeftButtons.size());
        ObjectRef<UICheatPanel> self(this);
        platform::ui::RectTransform* button = UICheatUtility::CreateButton(name, left, [self, index] {
            if (UICheatPanel* panel = self.Get()) {
                panel->Select(index);
            }
        });
        button->SetSizeDelta({button->GetSizeDelta().x, kTabHeight});
        platform::ui::RectTransform* page = UICheatUtility::CreateContent(name, right, *content);
        // The content doubles as its own lifetime token: the component holds it weakly, so
        // following a page does not keep its content alive.
        if (auto* events = dynamic_cast<ICheatFrameEvents*>(content.get())) {
            page->GetGameObject()->AddComponent<UICheatFrameEvents>()->Follow(*events, content);
        }
        m_LeftButtons.emplace_back(button->GetGameObject());
        m_RightContents.push_back(content);
        m_RightPages.emplace_back(page->GetGameObject());
    }
    Select(0);
}

void UICheatPanel::Select(int index) {
    m_SelectIndex = index;
    OnSelectChanged();
}

void UICheatPanel::OnSelectChanged() {
    // With three tabs and index 1 the labels turn black, red, black and only page 1 stays active;
    // an index out of range selects nothing.
    for (size_t i = 0; i < m_LeftButtons.size(); ++i) {
        const bool selected = static_cast<int>(i) == m_SelectIndex;
        if (platform::ui::Text* label = UICheatUtility::LabelOf(m_LeftButtons[i].Get())) {
            label->SetColor(selected ? platform::ui::Color::Red() : platform::ui::Color::Black());
        }
        if (GameObject* page = m_RightPages[i].Get()) {
            page->SetActive(selected);
        }
    }
}

} // namespace orvel::debug
