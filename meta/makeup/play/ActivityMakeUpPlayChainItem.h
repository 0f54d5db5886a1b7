#pragma once
// One phase of a make-up chain in the play panel's phase list: its picture ("MakeupDudu/" + `phaseIcon`),
// its name and its state, finished (marked, grey), running (white, highlighted) or still ahead (grey).
//
//   item->SetData(phaseRow, currentTask.phase());   // state by the current phase id
//   item->Finish();                                 // finished look and the "..._over" animation
//
// Scene references are authored ("loader", "img", "itemName", "bgobj", "finishObj", "anima"); each may be
// absent. Registered in prefabs as "ActivityMakeUpPlayChainItem". Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Animation;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::makeup::play {

namespace cfg = ::Orvel::Match3::Config;

class ActivityMakeUpPlayChainItem : public platform::Component {
public:
    enum class StageStatus : int32_t { finish = 0, runing = 1, unFinish = 2 };

    static constexpr std::string_view kIconFolder = "MakeupDudu/";
    static constexpr std::string_view kFinishAnimation = "UI_KxMetaMakeUpPlayPanel_over";
    static constexpr std::string_view kRunningColor = "#FFFFFF";
    static constexpr std::string_view kOtherColor = "#CCCCCC";

    static void RegisterType();

    void SetData(const cfg::PBKxMakeUpPhase& config, int32_t stage);
    void RefreshStatus(int32_t stage);
    void RefreshUI(StageStatus status);
    void Running() { RefreshUI(StageStatus::runing); }
    void Finish();

    StageStatus Status() const { return m_status; }
    const cfg::PBKxMakeUpPhase& Config() const { return config; }

    // --- authored ---
    platform::ObjectRef<ui::SpriteLoader> loader;
    platform::ObjectRef<platform::ui::Image> img;
    platform::ObjectRef<platform::ui::Text> itemName;
    platform::ObjectRef<platform::GameObject> bgobj;
    platform::ObjectRef<platform::GameObject> finishObj;
    platform::ObjectRef<platform::ui::Animation> anima;

private:
    cfg::PBKxMakeUpPhase config;
    int32_t stage = 0;
    StageStatus m_status = StageStatus::unFinish;
};

} // namespace orvel::meta::makeup::play
