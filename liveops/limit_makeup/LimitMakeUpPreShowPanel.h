#pragma once
// The limited make-up event's small pages: the preview and invitation page ("UI_LimitMakeUpPreShowPanel")
// and the rules page ("UI_LimitMakeUpDesPanel", the edition's `InfoIcon` picture under "image").
//
//   screens.Push("LimitMakeUpPreShowPanel", LimitMakeUpPreShowParam{.tipsKey = LimitMakeUpPreShowParam::kPreviewKey,
//                                                                   .lockStatus = true, .type = 1});
//
// The preview page (type 1) tells what is coming or what unlocks it and closes with "sureBtn"; the
// invitation (type 2, from the pop-up queue) leads to the event with "makeupBtn", back from a level screen
// first. Both read the event through the player state's controller; without one they show their texts
// only. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}

namespace orvel::liveops::limit_makeup {

class LimitMakeUpController;

struct LimitMakeUpPreShowParam {
    static constexpr std::string_view kPreviewKey = "UI_activity_limitedmakeup_preview";
    static constexpr std::string_view kDescKey = "UI_activity_limitedmakeup_desc";
    static constexpr int kPreview = 1;    // the preview or lock notice of the open flow
    static constexpr int kInvitation = 2; // the opening pop-up
    std::string tipsKey = std::string(kPreviewKey);
    bool lockStatus = false;
    int type = kPreview;
};

// The controller of the running player state; null without one.
LimitMakeUpController* CurrentLimitMakeUp();
// The "Match3" text of `key`; `fallback` when the running strings have none.
std::string LimitMakeUpText(std::string_view key, std::string_view fallback);

class LimitMakeUpPreShowPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "LimitMakeUpPreShowPanel";
    static constexpr std::string_view kUIName = "UI_LimitMakeUpPreShowPanel";
    static constexpr std::string_view kLockKey = "UI_activity_limitedmakeup_lock";
    static constexpr std::string_view kTitleKey = "UI_activity_limitedmakeup_title";

    void OnOpen() override;
    // Once opened, one log line with the page's type and its buttons' window positions (the scripts that
    // tap by the log close or follow it).
    void LateUpdate() override;
    void OnMakeUp();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_Reported = false;
    int m_type = LimitMakeUpPreShowParam::kPreview;
    platform::ObjectRef<platform::ui::Text> preShowTips, title, lockTips;
    platform::ObjectRef<platform::GameObject> sureBtn, makeupBtn, preShowRoot;
};

class LimitMakeUpDesPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "LimitMakeUpDesPanel";
    static constexpr std::string_view kUIName = "UI_LimitMakeUpDesPanel";

    void OnOpen() override;
    // The rules picture made under "image"; null until it has loaded (or without one).
    platform::GameObject* Picture() const { return m_picture.Get(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> image, m_picture;
    platform::assets::InstantiateHandle m_loading;
};

} // namespace orvel::liveops::limit_makeup
