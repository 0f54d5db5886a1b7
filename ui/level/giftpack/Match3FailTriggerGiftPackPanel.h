#pragma once
// The fail panel's gift pack with a countdown: discount, price, diamonds, extra moves, the first item and
// the pack's name; while the row's `duration` runs down "timeLabel" shows mm:ss, and once it is over the
// button is greyed and a tap only explains.

#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"

namespace orvel::ui::level {

class Match3FailTriggerGiftPackPanel : public Match3BaseGiftPackPanel {
public:
    void Init(Match3BaseGiftPack* pack, Action onBuy, Action onBuyFail, int32_t AddSteps) override;
    void OnGetButtonClick() override;
    bool CanBuy() const { return canBuy; }
    // Minutes and seconds of the whole seconds modulo one hour: 3725 reads "02:05".
    static std::string FormatTime(float seconds);

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    float duration = 0;
    float timer = 0;
    bool canBuy = true;
    platform::ObjectRef<platform::ui::Text> m_TimeLabel;
    platform::ObjectRef<platform::GameObject> m_GreyBtn;
};

} // namespace orvel::ui::level
