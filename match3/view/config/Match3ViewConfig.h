#pragma once
// The view tuning: the chip tables (ConfigBase), the tuning values the view reads, the shared views,
// effects and clips, and the sorting-order table of view renderers. One instance per process, shared by
// every level; the runner builds it with the config provider and runs InitAsync once.
//
//   Match3ViewConfig config(provider);
//   StepTask load = config.InitAsync();          // one asset per step, through Match3::AssetSource
//   while (!load.Step()) { ... }                 // IsInit() at the end, whatever failed
//   config.GetSettlementBezierControlPoint(c1, c2, flight, flights, region);
//
// Assets (JSON of our own format, like the engine's tuning):
// - "Match3Datas/Config": the engine's sections; the view copies the engine's values (Match3Tuning, read by
//   the engine's own reader) and its own fields: the hint times, sound and haptic names, collect and
//   settlement flights (control points as [x, y], curves as in ViewAnimationClip.h), per-element curves.
//   The settlement sets are "Settlement": {"BezierControlPoint11": {"LeftTop": {"CtrlPos1": [x, y],
//   "CtrlPos2": [x, y]}, "RightTop": ..., "LeftBottom": ..., "RightBottom": ...}, ... "BezierControlPoint55"},
//   the curtain's "Curtain": {"BezierControlPoint": {...the same four regions...}}.
// - "Match3Datas/Preload": {"m_Views": [address...], "m_Effects": [address...], "m_Clips": [clip...],
//   "m_PoolSizes": {address: count, ...}}; the shared properties are taken by position (HammerView is
//   m_Views[0], ...). m_PoolSizes names the view keys and effect addresses whose instances are built before
//   play (parked, so a busy board takes them instead of building new ones); the view keys named there are
//   pooled. A count that is not a whole number from 0 to kMaxPoolSize is one error line and left out.
// - "Match3Datas/SortingOrder": {"OrderList": [{"Key": "...", "Name": "...", "GUID": "..."}, ...]}: entry i
//   gives (Key, Name) the order i * 10; a later entry of the same pair wins.
// An asset that does not load or read leaves its group as constructed (one error line); the load goes on.

#include "match3/engine/core/config/ConfigBase.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/BoardView.h"
#include "match3/view/config/ViewAnimationClip.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::match3::view {

// Two control points of a flight for each region of its start around the board root.
struct BezierControlPoints {
    float2 LeftTopCtrlPos1, LeftTopCtrlPos2, RightTopCtrlPos1, RightTopCtrlPos2, LeftBottomCtrlPos1, LeftBottomCtrlPos2,
        RightBottomCtrlPos1, RightBottomCtrlPos2;

    // Region 3 right-bottom, 2 left-bottom, 1 right-top, any other left-top.
    void Get(int region, float2& controlPoint1, float2& controlPoint2) const;
};

// Sorting-order lookups by (view key, renderer name) without building strings.
struct SortingOrderLess {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        const int first = std::string_view(a.first).compare(std::string_view(b.first));
        return first < 0 || (first == 0 && std::string_view(a.second) < std::string_view(b.second));
    }
};

class Match3ViewConfig : public ConfigBase, public Match3Tuning, public IViewConfig {
public:
    static constexpr std::string_view ConfigAddress = "Match3Datas/Config";
    static constexpr std::string_view PreloadAddress = "Match3Datas/Preload";
    static constexpr std::string_view SortingOrderAddress = "Match3Datas/SortingOrder";

    explicit Match3ViewConfig(IConfigProvider& configProvider);

    // --- IViewConfig ---
    bool IsInit() const override { return m_IsInit; }
    StepTask InitAsync() override;
    // The 19 sound names in their fixed order, empty names included.
    const std::vector<std::string>& GetSounds() const override { return m_Sounds; }

    // --- reading an asset's text (what InitAsync does with each; false, nothing changed, when unreadable) ---
    bool InitConfigObject(std::string_view json);
    bool InitPreloadObject(std::string_view json);
    bool InitSortingOrderObject(std::string_view json);

    // --- lookups ---
    // Sets 11, 21, 22, 31 ... 55 (count, index + 1); (0, 0) twice outside them.
    void GetSettlementBezierControlPoint(float2& controlPoint1, float2& controlPoint2, int bezierIndex, int bezierCount,
                                         int index) const;
    void GetCurtainBezierControlPoint(float2& controlPoint1, float2& controlPoint2, int index) const;
    // The table's order of (view key, renderer name); 0 when absent.
    int GetSortingOrder(std::string_view key, std::string_view name) const;
    template <class T> static std::vector<T> Clone(const std::vector<T>& list) { return list; }

    std::vector<std::string> PreloadViews;
    std::vector<std::string> PreloadEffects;
    // Instances built before play, by view key or effect address (sorted by address).
    static constexpr size_t kMaxPoolSize = 1024;
    std::vector<std::pair<std::string, size_t>> PoolSizes;
    std::map<std::pair<std::string, std::string>, int, SortingOrderLess> SortingOrderDicts;

    // --- tuning of the view (the engine's values come with Match3Tuning) ---
    float SwapTipsDelayTime = 0, SwapTipsShowTime = 0, SwapTipsIntervalTime = 0;
    platform::ui::AnimationCurve BonusKiteFlyCurve, BonusKiteScaleCurve;

    std::string SoundBGMFail, SoundBGMSuccess, SoundEffectMix, SoundPlaneStart, SoundPlaneFly, SoundPlaneLand,
        SoundLine, SoundCross, SoundBomb, SoundBombLine, SoundSwapBombLine, SoundBombBomb, SoundSwapBombomb,
        SoundBallBall, SoundBallPiece, SoundHammer, SoundRefresh, SoundBowling, SoundDart;
    std::string HapticNormalMatch, HapticEffectMix, HapticPlaneStart, HapticPlaneFly, HapticPlaneLand, HapticLine,
        HapticCross, HapticBomb, HapticBombLine, HapticSwapBombLine, HapticBombBomb, HapticSwapBombomb, HapticBallBall,
        HapticBallPiece;

    float CollectDuration = 0, CollectInterval = 0;
    float2 CollectCtrlPos1, CollectCtrlPos2, CollectRightTopCtrlPos1, CollectRightTopCtrlPos2,
        CollectLeftBottomCtrlPos1, CollectLeftBottomCtrlPos2, CollectRightBottomCtrlPos1, CollectRightBottomCtrlPos2;
    platform::ui::AnimationCurve CollectCurve, CollectScale, CollectColorScale;

    float SettlementDiamondFlyTime = 0;
    platform::ui::AnimationCurve SettlementDiamondFlyCurve;
    BezierControlPoints SettlementBezierControlPoint11, SettlementBezierControlPoint21, SettlementBezierControlPoint22,
        SettlementBezierControlPoint31, SettlementBezierControlPoint32, SettlementBezierControlPoint33,
        SettlementBezierControlPoint41, SettlementBezierControlPoint42, SettlementBezierControlPoint43,
        SettlementBezierControlPoint44, SettlementBezierControlPoint51, SettlementBezierControlPoint52,
        SettlementBezierControlPoint53, SettlementBezierControlPoint54, SettlementBezierControlPoint55;

    platform::ui::AnimationCurve PropReshuffleMoveCurve;
    float YogaRunTime = 0, YogaMetalTubeRunTime = 0;
    platform::ui::AnimationCurve MagicHatFlyCurve, CauldronFlyCurve, SeedBoxFlyCurve;
    platform::ui::AnimationCurve CurtainFlyCurve, CurtainFlyCameraCurve;
    BezierControlPoints CurtainBezierControlPoint;
    platform::ui::AnimationCurve DrillFlyCurve, CollectionCreatorFlyCurve;

    // --- shared views, effects and clips (from "Match3Datas/Preload", by position) ---
    std::string HammerView, GridMaskView, GridGlowView, SwapClawsView, ChoseView, DartBoardView, BowlingView,
        RefreshView, FlyPropsView, MatchHintSingleView, MatchHintHorizontalView, MatchHintVerticalView,
        SpecialBoomerangView;
    std::string SpecialBombFireEffect, SpecialRocketTrailEffect, ClawsPathEffect, ClawsHitBlueEffect, KiteFireEffect,
        KiteFireBigEffect, ChipLipstickRunEffect, ClawsEndEffect, BombRowFireEffect, HitBlueEffect, ChipChangeEffect,
        ChipCompEffect, ChipTargetEffect, SpecialBombAddBombEffect, SpecialBombAddVHEffect,
        SpecialColoredBallsLoopEffect, VfxFlyStepTrailEffect;
    ViewAnimationClip FallStableClip, GridGlowClip, SwapFail1Clip, SwapFail2Clip, SwapSp1Clip, SwapSuccess1Clip,
        SwapSuccess2Clip;

private:
    void UpdateSounds();

    IConfigProvider& m_ConfigProvider;
    bool m_IsInit = false;
    std::vector<std::string> m_Sounds;
};

} // namespace orvel::match3::view
