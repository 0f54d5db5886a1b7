#pragma once
// Small shared widgets of the main screen and the make-up screens.
//
// UIKxConnectSign: the online indicator; `Online = false` shows the offline picture.
//   sign->SetOnline(!network.IsOffline());
// SocialChannelWidget: its button opens the fan channel, a link set from the settings (no default; without
//   one, or with a link whose scheme the hyperlink allow-list refuses, nothing opens and one line is logged).
//   SocialChannelWidget::SetDiscordURL(settings.fanChannelUrl);
// UIFlyText: the flying hint text the main screen copies, fills and destroys after 2 s.
// UIHoverCheckTool: runs its move callbacks when a pointer enters its object and its exit callbacks when it
//   leaves; each RegisterMoveHandle adds one of each.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Image;
class Text;
struct Sprite;
} // namespace orvel::platform::ui

namespace orvel::ui {

class UIKxConnectSign : public platform::Component {
public:
    std::shared_ptr<const platform::ui::Sprite> onlineSprite;
    std::shared_ptr<const platform::ui::Sprite> offlineSprite;
    platform::ObjectRef<platform::ui::Image> onlineImage;

    bool Online() const { return _online; }
    void SetOnline(bool online);

private:
    bool _online = false;
};

class SocialChannelWidget : public platform::Component {
public:
    static void SetDiscordURL(std::string url);
    static const std::string& DiscordURL();
    // True when the link was handed to the system.
    bool OnClick();

protected:
    void Start() override;
};

class UIFlyText : public platform::Component {
public:
    static constexpr float kLifeSeconds = 2.0f;
    platform::ObjectRef<platform::ui::Image> icon;
    platform::ObjectRef<platform::ui::Text> text;
};

class UIHoverCheckTool : public platform::Component,
                         public platform::ui::IPointerEnterHandler,
                         public platform::ui::IPointerExitHandler {
public:
    void RegisterMoveHandle(std::function<void()> moveCallBack, std::function<void()> exitCallBack);
    void OnPointerEnter(platform::ui::PointerEventData& data) override;
    void OnPointerExit(platform::ui::PointerEventData& data) override;

private:
    std::vector<std::function<void()>> moveCallBack;
    std::vector<std::function<void()>> exitCallBack;
};

void RegisterSmallWidgets();

} // namespace orvel::ui
