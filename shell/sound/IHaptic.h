#pragma once
// What the haptics manager needs of a device's vibration: named patterns, and a switch the implementation
// honours itself (the manager passes every Play through). DummyHaptic is the only implementation: the game
// calls haptics everywhere and the device does not vibrate.

#include <string_view>

namespace orvel::shell {

class IHaptic {
public:
    virtual ~IHaptic() = default;
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;
    virtual void Init() = 0;
    // A pattern by name (those of the match-three view tuning, of buttons and of haptic triggers).
    virtual void Play(std::string_view pattern) = 0;
};

class DummyHaptic final : public IHaptic {
public:
    bool Enable() const override { return m_enable; }
    void SetEnable(bool enable) override { m_enable = enable; }
    void Init() override {}
    void Play(std::string_view) override {}

private:
    bool m_enable = false;
};

} // namespace orvel::shell
