#pragma once
// The level screens' meta seam with the console in it: every call goes on to the main screen's link, and
// the level screen's arrival, departure, replay export and tips also reach the console.
//
//   CheatLevelLink link(mainScreenLink, console);
//   LevelServices::SetMeta(&link);
//
// Forwards every operation of ILevelMeta: an operation added there needs its line here.

#include "debug/shell/UICheatController.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::debug {

class CheatLevelLink final : public ui::level::ILevelMeta {
public:
    CheatLevelLink(ui::level::ILevelMeta& inner, UICheatController& console) : m_inner(inner), m_console(console) {}

    void SetMatch3Mode() override { m_inner.SetMatch3Mode(); }
    void DisplayMetaScene() override { m_inner.DisplayMetaScene(); }
    void SetupCamera() override { m_inner.SetupCamera(); }
    void SetRoomVisible(bool visible) override { m_inner.SetRoomVisible(visible); }
    bool IsLimitedRoom() const override { return m_inner.IsLimitedRoom(); }
    void PlayLimitedRoom() override { m_inner.PlayLimitedRoom(); }
    void SetLaunchCameraEnabled(bool enabled) override { m_inner.SetLaunchCameraEnabled(enabled); }
    void OnEnterMatch3() override {
        m_inner.OnEnterMatch3();
        m_console.OnEnterMatch3();
    }
    void OnExitMatch3() override {
        m_inner.OnExitMatch3();
        m_console.OnExitMatch3();
    }
    void OnUploadReplay(std::string_view name, std::string_view json) override {
        m_inner.OnUploadReplay(name, json);
        m_console.OnUpload(name, json);
    }
    void OnShowTips(std::string_view tips) override {
        m_inner.OnShowTips(tips);
        m_console.OnShowTips(tips);
    }
    void OpenPersonalSkills() override { m_inner.OpenPersonalSkills(); }
    void SetDiamondButtonEnabled(bool enabled) override { m_inner.SetDiamondButtonEnabled(enabled); }

private:
    ui::level::ILevelMeta& m_inner;
    UICheatController& m_console;
};

} // namespace orvel::debug
