#pragma once
// One booster slot of the start panel, and the duration texts of time-limited items that many panels use.
//
//   slot->PropId = match3::EPropId::Bomb;      // set by the start panel at creation
//   slot->RefreshItemStatus();                 // locked, time-limited ("always on"), or count view
//   UIMatch3StartPropWidget::ConvertTimeFormat(3660, true);   // "01H01M" with the localized units
//
// A tap switches the booster on or off, opens the booster purchase panel with nothing owned, or shows the
// unlock toast while locked; a time-limited holding keeps the slot on and ignores taps. The time view
// refreshes every second within the last hour, else every minute. Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "ui/framework/UIWidget.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class Animator;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3StartPropWidget : public UIWidget {
public:
    // Seconds left of the time-limited holding of that item kind (may be 0 or negative once it ran out).
    static int64_t GetCurPropLastTime(const ::Orvel::Match3::Config::PBItem& item);
    // "00:45", "01:01", "02M", "01H01M", "02H", "99h" (H and M are the localized units).
    static std::string ConvertTimeFormat(int64_t seconds, bool withzero);
    static std::string GetCurPropTimeStr(const ::Orvel::Match3::Config::PBItem& item, int64_t& time);

    bool IsOn() const;
    void SetIsOn(bool on);
    bool IsLock() const;
    int32_t UnlockLevel() const;
    void RefreshItemStatus();
    void Refresh(int32_t id, int32_t num);
    void OnFlyComplete(int32_t id);
    void OnButtonClick();
    // The slot is in the time view (a time-limited holding runs).
    bool InTimeView() const { return m_HasPropItem; }

    static void RegisterType();

    match3::EPropId PropId = match3::EPropId::None;
    bool playAnimation = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    platform::Routine CountUp(int32_t count);

    bool m_IsInit = false;
    bool m_HasPropItem = false;
    ::Orvel::Match3::Config::PBItem m_PropItem;
    int64_t m_BeginOffsetTime = 60;
    double m_Timer = 0;
    platform::Subscription m_PropSubscription;
    platform::ObjectRef<platform::ui::Animator> m_Animator;
    platform::ObjectRef<platform::GameObject> m_LockGameObject;
    platform::ObjectRef<platform::GameObject> m_CountGameObject;
    platform::ObjectRef<platform::ui::Text> m_NumLabel;
    platform::ObjectRef<platform::GameObject> m_IconImage;
    platform::ObjectRef<platform::GameObject> m_ZeroObject;
    platform::ObjectRef<platform::GameObject> m_TimeObj;
    platform::ObjectRef<platform::ui::Text> m_TimeLabel;
    platform::ObjectRef<platform::GameObject> m_AlwaysObj;
    bool m_LocalOn = false;
};

} // namespace orvel::ui::level
