#pragma once
// The small result panel after a purchase or a claim ("UI/ui_getpanel"): what was received (one item, or a
// row or grid of several), a plain success text, a free text, or a localized failure text.
//
//   ui.Push("UIKxGetPanel", UIKxGetPanel::OpenParam{.Result = EResult::Success, .Id = 11, .Count = 120});
//   ui.Push("UIKxGetPanel", UIKxGetPanel::OpenParam{.Result = EResult::Failed, .FailTable = "Match3",
//                                                   .FailKey = "UI_Purchase_Fail"});
//   ui.Push("UIKxGetPanel", UIKxGetPanel::OpenParam{.Packs = taken, .TitleKey = "UI_Mail_Title"});  // not a purchase
//
// Up to three items sit centred in one row ("GiftsRootCenter"), four or more in the grid ("GiftsRoot"); a
// list of one is shown as the single item. Entries with a count of 0 or less get no cell. The mode is fixed
// at opening. When the close has completed over a level screen, the level's pending success action for
// this panel runs. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class UIManager;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::shop::packs {

class UIKxGetPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxGetPanel";
    static constexpr std::string_view kUIName = "ui_getpanel";

    enum class EResult { Success = 0, SuccessWithoutItem = 1, CommonTips = 2, Failed = 3 };

    struct RecordCurrentPacks {
        int32_t Id = 0;
        int32_t Num = 0;
    };

    struct OpenParam {
        EResult Result = EResult::Success;
        int32_t Id = 0;
        int32_t Count = 0;
        std::string FailTable{};
        std::string FailKey{};
        std::string commonTips{};
        std::optional<std::vector<RecordCurrentPacks>> Packs{};
        std::function<void()> closeCallBack{};
        // The title's key in the Match3 table; empty keeps the shop's title.
        std::string TitleKey{};
    };

    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;
    void ShowGifts();
    void OnCloseButtonClick();
    void OnSurebuttonClick();

    EResult Result() const { return m_Result; }
    // The item cells on show under the row or the grid, in order.
    std::vector<ui::UIPropWidet*> Cells() const;

    static void RegisterType();
    // Opens the panel with the failure text `key` of `table` (logged); nothing without a manager.
    static void OpenFailed(ui::UIManager* manager, std::string_view table, std::string_view key);

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    EResult m_Result = EResult::Success;
    OpenParam m_param;
    std::function<void()> closeCallBack;
    platform::ObjectRef<platform::ui::Text> m_failText;
    platform::ObjectRef<platform::ui::Text> m_commonTips;
    platform::ObjectRef<platform::GameObject> m_giftsRoot;
    platform::ObjectRef<platform::GameObject> m_giftsRootCenter;
    platform::ObjectRef<platform::GameObject> m_successText;
    platform::ObjectRef<platform::GameObject> m_giftsParent;
    platform::ObjectRef<platform::GameObject> m_giftsParentCenter;
    platform::ObjectRef<ui::UIPropWidet> m_propItem;
};

} // namespace orvel::shop::packs
