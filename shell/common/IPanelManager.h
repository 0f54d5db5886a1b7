#pragma once
// What the shell's shared flows ask of the panel manager. The UI framework's manager implements it; the
// shell sits below the UI and knows panels only by their asset names.

#include <cstdint>
#include <string_view>

namespace orvel::shell {

class IPanelManager {
public:
    virtual ~IPanelManager() = default;

    // Closes the panel on top of the stack.
    virtual void CloseTop() = 0;
    // Closes every panel.
    virtual void CloseAll() = 0;
    // Opens the panel on top of the stack, without an open parameter ("UI_KxShop").
    virtual void Push(std::string_view panel) = 0;
    // Opens the panel without stacking it.
    virtual void Open(std::string_view panel) = 0;
    // Pushes the mall "UIKxMall"; its open parameter (owned by the shop) gets this payment source.
    virtual void PushMall(int32_t paymentSource) = 0;
    // A short text over the screen that fades by itself.
    virtual void ShowTip(std::string_view text) = 0;
};

} // namespace orvel::shell
