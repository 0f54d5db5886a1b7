#pragma once
// The big exchange's information panel (the config's `eventPreviewPrefab`, "UI_BigExchange_Info1" to 8):
// the preview during the first two days, the choice of suit before the first visit, and the way back to the
// levels while the gate is closed.
//
//   controller.PushInfoPanel();             // the main screen's entry; the opening pop-up opens it
//
// The panel holds no event state: it reads the controller each time it opens. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::big_exchange {

class BigExchangeController;

class UIBigExchangeInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBigExchangeInfo";
    static constexpr std::string_view kNoticeKey = "NoticeTips";

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnGetNotified();
    void OnPickSuit(bool firstSuit);
    void OnPlay();

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static BigExchangeController* Controller();

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> PickSuit1, PickSuit2, PreviewRoot, OpenRoot, PlayBtn, GetNotifiedRoot;
    platform::ObjectRef<platform::ui::Text> TipsText, TipsText2, Title, NotifiedBtnText, PreviewDesc;
};

} // namespace orvel::liveops::big_exchange
