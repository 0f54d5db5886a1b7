#pragma once
// The small share panel "UI_LifeFacebookPanel": share one of three pictures on Facebook for 1 life, at most
// 3 times per 12-hour window. The pictures rotate: each share picks at random among those not used in the
// current cycle (the preference "HasSharePictureIndexs", a bit per picture); once all were used the cycle
// starts again. A share that fails (or throws) shows the share-failure tip and grants nothing; while a share runs the
// button takes no taps.
//
//   manager.Push<UILifeFacebookPanel>();
//
// Main thread only; the share's answer comes back on it.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UILifeFacebookPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UILifeFacebookPanel";
    static constexpr std::string_view kMaskKey = "HasSharePictureIndexs";
    static constexpr int32_t kSharesPerWindow = 3;
    // The share pictures' asset addresses, by index.
    static constexpr std::array<std::string_view, 3> kPictures = {"Kxshare/livesKxshare_1", "Kxshare/livesKxshare_2",
                                                                  "Kxshare/livesKxshare_3"};

    // A uniform pick in [0, count); tests install a fixed one (null: the default random source).
    using Pick = std::function<int(int count)>;
    static void SetPick(Pick pick);

    // The picture to share for a mask and a pick among the free candidates, and the mask to store.
    static int ChoosePicture(int32_t mask, const Pick& pick, int32_t& newMask);

    void OnOpen() override;
    void OnShareButtonClick();
    void OnCloseButtonClick();
    bool IsSharing() const { return m_Sharing; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void OnShared(bool success);

    bool m_IsInit = false;
    bool m_Sharing = false;
    platform::ObjectRef<platform::GameObject> m_ShareButton;
    platform::ObjectRef<platform::ui::Text> m_ShareText;
};

} // namespace orvel::ui::level
