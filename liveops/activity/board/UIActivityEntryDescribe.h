#pragma once
// The description pop-up of an activity board poster ("UI_activity_entry_describe"): title, text, poster,
// the time text (hidden when empty) and a join button, unless the row is information only (`click_type` 2)
// or names nothing to join.
//
//   ui.Open("UI_activity_entry_describe", UIActivityEntryDescribe::OpenParam{.boardConfig = row});
//
// The row comes from a downloadable table, so joining opens only a name on the board's allow list
// (`CheckBoardJoin`): any other name is one warning line and opens nothing. Joining a config-window activity
// (the row's `function` is the `ui_prefab` of an activity table row) first checks its level gate (a player
// exactly at the level passes) and story task gate (the save's last task id), with a tip when one fails;
// then the player state's entry action of that name runs, or else the panel of that name is pushed. The
// pop-up closes itself 0.5 s after a join. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include "PBKxActivity.pb.h"
#include "PBKxActivityBoard.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui
namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::activity {

class IActivityScreens;

class UIActivityEntryDescribe : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityEntryDescribe";
    static constexpr std::string_view kUIName = "UI_activity_entry_describe";
    static constexpr double kCloseDelaySeconds = 0.5;

    struct OpenParam {
        ::Orvel::Match3::Config::ActivityBoardConfig boardConfig;
    };
    struct Services {
        std::function<player::PlayerData*()> player = {};
        shell::ConfigManager* configs = nullptr;
        IActivityScreens* screens = nullptr;
        std::function<bool(int32_t taskId)> taskExists = {};
    };
    static void SetServices(Services services);

    void OnOpen() override;
    void OnjoinBtnClick();
    void OncloseClick() { Close(); }
    bool JoinShown() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;
    // Once open: "[UI] activity description shown: <function>, join at <x> <y>" (or "join hidden").
    void LateUpdate() override;

private:
    platform::Routine DelayCloseSelf();

    bool m_IsInit = false;
    bool m_Reported = false;
    OpenParam _openParam;
    platform::ObjectRef<platform::ui::Button> joinBtn;
    platform::ObjectRef<ui::SpriteLoader> poster;
    platform::ObjectRef<platform::ui::Text> title;
    platform::ObjectRef<platform::ui::Text> describe;
    platform::ObjectRef<platform::ui::Text> time;
};

} // namespace orvel::liveops::activity
