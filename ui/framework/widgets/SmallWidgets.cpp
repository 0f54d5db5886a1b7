/*
 * Implements several small independent widgets: an online sign, a channel link button and a hover
 * callback list, along with their registration. The link is kept in a context slot instead of in a
 * widget, so the code that sets it needs no particular button. The hover tool collects callbacks
 * and runs them when the pointer enters or leaves.
 */
#include "ui/framework/widgets/SmallWidgets.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/text/OpenHyperlink.h"

namespace orvel::ui {

namespace {
// A type of its own gives the link its own slot, apart from other strings kept in the context.
struct SmallWidgetsFanChannelUrlSeam {
    std::string value;
};
// Returns a reference, so the setter and the getter below work on the same stored string.
std::string& FanChannelUrl() {
    return platform::ContextSlot<SmallWidgetsFanChannelUrlSeam>().value;
}

} // namespace

void RegisterSmallWidgets() {
    using R = platform::ui::ComponentRegistry;
    R::Register<UIKxConnectSign>("UIKxConnectSign")
        .Field("onlineSprite", &UIKxConnectSign::onlineSprite)
        .Field("offlineSprite", &UIKxConnectSign::offlineSprite)
        .Field("onlineImage", &UIKxConnectSign::onlineImage);
    R::Register<SocialChannelWidget>("SocialChannelWidget");
    R::Register<UIFlyText>("UIFlyText").Field("icon", &UIFlyText::icon).Field("text", &UIFlyText::text);
    R::Register<UIHoverCheckTool>("UIHoverCheckTool");
}

void UIKxConnectSign::SetOnline(bool online) {
    // Stored even when there is no image to update.
    _online = online;
    if (platform::ui::Image* image = onlineImage.Get()) {
        image->SetSprite(online ? onlineSprite : offlineSprite);
    }
}

void SocialChannelWidget::SetDiscordURL(std::string url) {
    FanChannelUrl() = std::move(url);
}

const std::string& SocialChannelWidget::DiscordURL() {
    return FanChannelUrl();
}

void SocialChannelWidget::Start() {
    if (auto* button = GetComponent<platform::ui::Button>()) {
        button->OnClick().AddListener([this] { OnClick(); });
    }
}

bool SocialChannelWidget::OnClick() {
    // An empty link is logged and reported as false without trying to open anything.
    if (DiscordURL().empty()) {
        platform::log::Warning("[SocialChannel] no fan channel link is set");
        return false;
    }
    return shell::OpenHyperlink::OpenURL(DiscordURL());
}

// Either function may be empty and is then left out, because calling an empty std::function
// throws.
void UIHoverCheckTool::RegisterMoveHandle(std::function<void()> move, std::function<void()> exit) {
    if (move) {
        moveCallBack.push_back(std::move(move));
    }
    if (exit) {
        exitCallBack.push_back(std::move(exit));
    }
}

void UIHoverCheckTool::OnPointerEnter(platform::ui::PointerEventData&) {
    // Adding to the vector during the loop could reallocate it and invalidate the iterators. With
    // the copy, a callback added meanwhile first runs on the next enter.
    const auto callbacks = moveCallBack; // a callback may register more while they run
    for (const auto& callback : callbacks) {
        callback();
    }
}

void UIHoverCheckTool::OnPointerExit(platform::ui::PointerEventData&) {
    // Copied for the same reason as on enter.
    const auto callbacks = exitCallBack;
    for (const auto& callback : callbacks) {
        callback();
    }
}

} // namespace orvel::ui
