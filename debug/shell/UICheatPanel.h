#pragma once
// The console's tabbed panel: a column of tab buttons on the left, the selected page on the right. Init
// rebuilds every tab and page from the (name, page) list and selects the first. Pages run their routines on it.
//
//   UICheatPanel* panel = UICheatUtility::CreatePanel(canvasObject);
//   panel->Init(contents);

#include "debug/content/UICheatBaseContent.h"
#include "debug/content/UICheatPageHost.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/RectTransform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvel::debug {

using CheatContents = std::vector<std::pair<std::string, std::shared_ptr<UICheatBaseContent>>>;

class UICheatPanel : public UICheatPageHost {
public:
    static constexpr float kTabHeight = 80.0f;

    platform::ObjectRef<platform::ui::RectTransform> LeftContent;
    platform::ObjectRef<platform::ui::RectTransform> RightContent;

    void Init(const CheatContents& contents);
    // Marks the selected tab red, the others black; only the selected page is active.
    void OnSelectChanged();

    int SelectIndex() const { return m_SelectIndex; }
    void Select(int index);
    size_t TabCount() const { return m_LeftButtons.size(); }
    platform::GameObject* TabButton(size_t index) const { return m_LeftButtons.at(index).Get(); }
    platform::GameObject* Page(size_t index) const { return m_RightPages.at(index).Get(); }

private:
    int m_SelectIndex = 0;
    std::vector<platform::ObjectRef<platform::GameObject>> m_LeftButtons;
    std::vector<std::shared_ptr<UICheatBaseContent>> m_RightContents;
    std::vector<platform::ObjectRef<platform::GameObject>> m_RightPages;
};

} // namespace orvel::debug
