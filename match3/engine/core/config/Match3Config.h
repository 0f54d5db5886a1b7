#pragma once
// The engine configuration, built once per process and shared by every level: the chip lookup tables of
// ConfigBase plus the tuning values and match shapes of the tuning assets.
//
//   Match3Config config(provider);       // tables now (check IsValid)
//   StepTask load = config.InitAsync(assets);
//   while (!load.Step()) { ... }         // one step per frame; IsInit at the end
//
// Tuning assets are JSON files of our own format ("Match3Datas/Config", the nine shape assets): objects
// keyed by the section and field names ({"Fall": {"Speed": 100, "FailureRule": {"Same": 50}}}), cell
// offsets as [x, y], int4 values as [a, b, c, d]; a field left out keeps its value. An asset that cannot be
// loaded or read leaves its values as constructed (0, empty lists), with one log line, and loading goes on
// with the next asset.

#include "match3/engine/core/config/ConfigBase.h"
#include "match3/engine/core/runtime/StepTask.h"
#include "match3/engine/core/util/MatchShape.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::match3 {

class IAssetSource;

struct WinningStreakRule {
    int32_t Times = 0;
    int32_t Start = 0;
    int32_t Max = 0;
    friend bool operator==(const WinningStreakRule&, const WinningStreakRule&) = default;
};

// The values of "Match3Datas/Config" the simulation reads, named by joining the asset's section, field and
// inner field ("Fall" -> "Speed" is FallSpeed). Frame counts are engine ticks; speeds and distances are in
// thousandths of a cell.
struct Match3Tuning {
    int32_t FallSpeed = 0, FallAcceleration = 0, FallMaxSpeed = 0, FallInterval = 0, FallStraigntDistance = 0,
            FallDiagonalDistance = 0, FallGlobalMaxFallSameChip = 0, FallMaxFallSameChip = 0,
            FallMaxFallSameChipStartLevel = 0, FallFailureRuleOrigin = 0, FallFailureRuleSame = 0;
    std::vector<WinningStreakRule> FallWinningStreakRules;

    int32_t SwapSuccessFrame = 0, SwapFailFrame = 0, SwapSpFrame = 0, SwapRainbowRainbowFrame = 0;
    int32_t SwapTipsTurnCount = 0;

    int32_t BonusRocketIntervalFame = 0, BonusRainbowLightningIntervalFrame = 0, BonusRainbowLightningMoveSpeed = 0,
            BonusRainbowDelayFireFrame = 0, BonusRainbowMinFrame = 0, BonusKiteFlySpeed = 0, BonusKiteFlyMinFrame = 0,
            BonusBombBombDelayFrame = 0, BonusBombRocketDelayFrame = 0, BonusSpawnDestroyProtectFrame = 0;

    int32_t CollectKitePriority = 0;

    int32_t SettlementBaseDiamond = 0, SettlementHardDiamond = 0, SettlementSuperHardDiamond = 0,
            SettlementBaseStar = 0, SettlementHardStar = 0, SettlementSuperHardStar = 0;
    int32_t SettlementKiteDiamond = 0, SettlementKiteProbability = 0, SettlementHRocketDiamond = 0,
            SettlementHRocketProbability = 0, SettlementVRocketDiamond = 0, SettlementVRocketProbability = 0,
            SettlementBombDiamond = 0, SettlementBombProbability = 0, SettlementRainbowDiamond = 0,
            SettlementRainbowProbability = 0;
    int32_t SettlementStartDelayFrame = 0, SettlementStepIntervalFrame = 0, SettlementFireIntervalFrame = 0,
            SettlementStepFlyFrame = 0;

    int32_t PropUseFrontInterval = 0, PropUseFrontFlyFrame = 0, PropReshuffleDelayFrame = 0, PropReshuffleFrame = 0,
            PropHammerDelayFrame = 0, PropDartDelayFrame = 0, PropDartIntervalFrame = 0, PropBowlingDelayFrame = 0,
            PropBowlingIntervalFrame = 0;

    int32_t MagicHatFlyFrame = 0, MagicHatDelayFlyFrame = 0, CauldronFlyFrame = 0, CauldronDelayFlyFrame = 0,
            SeedBoxFlyFrame = 0, SeedBoxDelayFlyFrame = 0;

    std::vector<int2> IceSculptureShape2x2Areas, IceSculptureShape1x1Areas, BubblePotShapeAreas, DivingHelmetShapeAreas;
    std::vector<int32_t> IceSculptureShape2x2Frames, IceSculptureShape1x1Frames, BubblePotShapeFrames,
        DivingHelmetShapeFrames;
    int32_t IceSculptureShape2x2IceGrade = 0, IceSculptureShape1x1IceGrade = 0;

    int32_t CurtainFlyFrame = 0, CurtainFlyCameraFrame = 0;
    int32_t DrillFlyFrame = 0, DrillIntervalFame = 0, DrillDelayFireFrame = 0;
    int32_t CollectionCreatorFlyFrame = 0;
    int32_t RoadMoveFrame = 0;
    int32_t CaseLeastDelayFrame = 0;
    int32_t BowDestroyIntervalFrame = 0;
    int32_t BowTieDelayChangeStateFrame = 0;
    int32_t ChainDestroyLockCellFrame = 0;
    int32_t LightBulbDelayChangeColorFrame = 0;
    int32_t LanternDelayChangeStateFrame = 0;
    int32_t PouchSpawnDestroyProtectFrame = 0;

    // Frames a chip id waits before it is destroyed.
    std::unordered_map<uint32_t, int32_t> DestroyWaitFrames;
};

class Match3Config : public ConfigBase, public Match3Tuning {
public:
    static constexpr std::string_view ConfigAddress = "Match3Datas/Config";

    explicit Match3Config(IConfigProvider& configProvider);

    // Loads the config asset, then the six match shape assets and the three area assets, one at a time.
    // `assets` may be null: every load then fails. IsInit is true at the end in every case.
    StepTask InitAsync(IAssetSource* assets);
    bool IsInit = false;

    StepTask LoadMatchShapeAsync(IAssetSource* assets, std::string_view address,
                                 std::vector<FallMatchShape>* fallMatchShapes,
                                 std::vector<SwapMatchShape>* swapMatchShapes);
    StepTask LoadAreaShapeAsync(IAssetSource* assets, std::string_view address, std::vector<int2>* areaShape,
                                std::vector<int32_t>* frameShape);

    // Copies the engine's values of a config asset's text; false (nothing copied) when it is not a config
    // asset.
    bool InitConfigObject(std::string_view json);

    // The board distance in thousandths of a cell: trunc(1000 * sqrt(dx^2 + dy^2)) in single precision.
    static int32_t GetDistance(int2 pos1, int2 pos2);

    // --- match shapes ---
    std::vector<FallMatchShape> FallRainBowMatchShapes, FallBombMatchShapes, FallRocketMatchShapes, FallKiteMatchShapes,
        FallNormalMatchShapes, FallFillMatchShapes;
    std::vector<SwapMatchShape> SwapRainBowMatchShapes, SwapBombMatchShapes, SwapRocketMatchShapes, SwapKiteMatchShapes,
        SwapNormalMatchShapes, SwapFillMatchShapes;
    std::vector<int2> BombAreaShape, BombBombAreaShape, KiteAreaShape;
    std::vector<int32_t> BombFrameShape, BombBombFrameShape, KiteFrameShape;

private:
    StepTask LoadConfigAsync(IAssetSource* assets);
};

// The collect flights' control-point pair by where fromPos lies relative to origin (equal x counts as
// left, equal y as above): 0 left/above, 1 right/above, 2 left/below, 3 right/below.
struct ConfigCollectParams {
    static int GetBezierControlIndex(float2 origin, float2 fromPos);
};

} // namespace orvel::match3
