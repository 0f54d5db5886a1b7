/*
 * Fills the view's tuning, shared view, effect and clip names, and sorting table from three JSON
 * assets, and answers lookups on them. InitAsync loads the assets one after another and hands each
 * text to its Init...Object reader. A reader parses with the helpers at the top, which throw
 * BadAsset on a value of the wrong kind; the reader catches that, logs it and returns false.
 * Values are checked or gathered in locals before members are written, so a rejected asset leaves
 * its group as it was. The config asset is driven by tables that pair a JSON section and field
 * with a member pointer.
 */
#include "match3/view/config/Match3ViewConfig.h"

#include "match3/engine/core/interface/Match3.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

namespace orvel::match3::view {

namespace log = platform::log;
using nlohmann::json;
using platform::ui::AnimationCurve;

namespace {

// A value of the wrong kind: the whole asset counts as unreadable.
class BadAsset : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parsing runs with exceptions off, so broken syntax yields a discarded value instead of a throw.
// That value is no object either, so bad syntax and a root such as [1, 2] end in the same
// BadAsset.
json ParseObject(std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object()) {
        throw BadAsset("not a JSON object");
    }
    return root;
}

// A null node gives null back, so calls can be nested: Child(Child(&root, "Sound"), "Line") is
// null when either level is absent. Absent is thus allowed, while a parent that is present but no
// object throws; a JSON null counts as present. The result points into the parsed tree and is
// valid only while that tree lives.
const json* Child(const json* node, const char* name) {
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->is_object()) {
        throw BadAsset(std::string("not an object where '") + name + "' was looked for");
    }
    const auto it = node->find(name);
    return it == node->end() ? nullptr : &*it;
}

// Builds the dotted name used in error messages, such as "Sound.Line"; nothing is looked up by it.
std::string Path(const char* section, const char* field, const char* inner = nullptr) {
    std::string path = std::string(section) + "." + field;
    if (inner != nullptr) {
        path += std::string(".") + inner;
    }
    return path;
}

// Whole numbers pass as well as fractions, so 1 reads as 1.0f. No range is checked here, so a
// negative time is stored as given.
float ToFloat(const json& value, const std::string& what) {
    if (!value.is_number()) {
        throw BadAsset(what + " is not a number");
    }
    return value.get<float>();
}

std::string ToString(const json& value, const std::string& what) {
    if (!value.is_string()) {
        throw BadAsset(what + " is not a text");
    }
    return value.get<std::string>();
}

// The length must be exactly two: [1] and [1, 2, 3] are both refused. Each half goes through
// ToFloat, so ["1", 2] is refused as well.
float2 ToFloat2(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2) {
        throw BadAsset(what + " is not a pair [x, y]");
    }
    return {ToFloat(value[0], what), ToFloat(value[1], what)};
}

// The reason CurveFromJson gives is put behind the field's path, so the log names both the field
// and what was wrong in it.
AnimationCurve ToCurve(const json& value, const std::string& what) {
    AnimationCurve curve;
    std::string error;
    if (!CurveFromJson(value, curve, error)) {
        throw BadAsset(what + ": " + error);
    }
    return curve;
}

// One row of a table: where a value stands in the asset and which member receives it. The member
// pointer is bound to no object, so the tables can be constants and ReadFields supplies the
// instance. T ties the row to the member's type, so a string member listed among the floats does
// not compile.
template <class T> struct FieldOf {
    const char* section;
    const char* field;
    const char* inner;
    T Match3ViewConfig::*member;
};

// The section and field texts are matched exactly, letter case included, and need not resemble the
// member's name.
#define ORVEL_VIEW_FIELD(section, field, member)                                                                       \
    { section, field, nullptr, &Match3ViewConfig::member }
#define ORVEL_VIEW_INNER(section, field, inner, member)                                                                \
    { section, field, inner, &Match3ViewConfig::member }

// A new float needs its member in the class and a row here; without the row the asset's value is
// ignored and the member keeps its initial 0.
const FieldOf<float> kFloatFields[] = {
    ORVEL_VIEW_FIELD("SwapTips", "DelayTime", SwapTipsDelayTime),
    ORVEL_VIEW_FIELD("SwapTips", "ShowTime", SwapTipsShowTime),
    ORVEL_VIEW_FIELD("SwapTips", "IntervalTime", SwapTipsIntervalTime),
    ORVEL_VIEW_FIELD("Collect", "Duration", CollectDuration),
    ORVEL_VIEW_FIELD("Collect", "Interval", CollectInterval),
    ORVEL_VIEW_FIELD("Settlement", "DiamondFlyTime", SettlementDiamondFlyTime),
    ORVEL_VIEW_FIELD("Yoga", "RunTime", YogaRunTime),
    ORVEL_VIEW_FIELD("Yoga", "MetalTubeRunTime", YogaMetalTubeRunTime),
};

// The Sound rows are also copied into m_Sounds by UpdateSounds, so a new sound has to be added in
// both places. The Haptic rows have no such list and are read from their members.
const FieldOf<std::string> kStringFields[] = {
    ORVEL_VIEW_FIELD("Sound", "BGMFail", SoundBGMFail),
    ORVEL_VIEW_FIELD("Sound", "BGMSuccess", SoundBGMSuccess),
    ORVEL_VIEW_FIELD("Sound", "EffectMix", SoundEffectMix),
    ORVEL_VIEW_FIELD("Sound", "PlaneStart", SoundPlaneStart),
    ORVEL_VIEW_FIELD("Sound", "PlaneFly", SoundPlaneFly),
    ORVEL_VIEW_FIELD("Sound", "PlaneLand", SoundPlaneLand),
    ORVEL_VIEW_FIELD("Sound", "Line", SoundLine),
    ORVEL_VIEW_FIELD("Sound", "Cross", SoundCross),
    ORVEL_VIEW_FIELD("Sound", "Bomb", SoundBomb),
    ORVEL_VIEW_FIELD("Sound", "BombLine", SoundBombLine),
    ORVEL_VIEW_FIELD("Sound", "SwapBombLine", SoundSwapBombLine),
    ORVEL_VIEW_FIELD("Sound", "BombBomb", SoundBombBomb),
    ORVEL_VIEW_FIELD("Sound", "SwapBombomb", SoundSwapBombomb),
    ORVEL_VIEW_FIELD("Sound", "BallBall", SoundBallBall),
    ORVEL_VIEW_FIELD("Sound", "BallPiece", SoundBallPiece),
    ORVEL_VIEW_FIELD("Sound", "Hammer", SoundHammer),
    ORVEL_VIEW_FIELD("Sound", "Refresh", SoundRefresh),
    ORVEL_VIEW_FIELD("Sound", "Bowling", SoundBowling),
    ORVEL_VIEW_FIELD("Sound", "Dart", SoundDart),
    ORVEL_VIEW_FIELD("Haptic", "NormalMatch", HapticNormalMatch),
    ORVEL_VIEW_FIELD("Haptic", "EffectMix", HapticEffectMix),
    ORVEL_VIEW_FIELD("Haptic", "PlaneStart", HapticPlaneStart),
    ORVEL_VIEW_FIELD("Haptic", "PlaneFly", HapticPlaneFly),
    ORVEL_VIEW_FIELD("Haptic", "PlaneLand", HapticPlaneLand),
    ORVEL_VIEW_FIELD("Haptic", "Line", HapticLine),
    ORVEL_VIEW_FIELD("Haptic", "Cross", HapticCross),
    ORVEL_VIEW_FIELD("Haptic", "Bomb", HapticBomb),
    ORVEL_VIEW_FIELD("Haptic", "BombLine", HapticBombLine),
    ORVEL_VIEW_FIELD("Haptic", "SwapBombLine", HapticSwapBombLine),
    ORVEL_VIEW_FIELD("Haptic", "BombBomb", HapticBombBomb),
    ORVEL_VIEW_FIELD("Haptic", "SwapBombomb", HapticSwapBombomb),
    ORVEL_VIEW_FIELD("Haptic", "BallBall", HapticBallBall),
    ORVEL_VIEW_FIELD("Haptic", "BallPiece", HapticBallPiece),
};

// These pairs lie flat in the "Collect" section with the region in the field name, unlike the
// settlement and curtain sets, which nest an object for each region.
const FieldOf<float2> kFloat2Fields[] = {
    ORVEL_VIEW_FIELD("Collect", "CtrlPos1", CollectCtrlPos1),
    ORVEL_VIEW_FIELD("Collect", "CtrlPos2", CollectCtrlPos2),
    ORVEL_VIEW_FIELD("Collect", "RightTopCtrlPos1", CollectRightTopCtrlPos1),
    ORVEL_VIEW_FIELD("Collect", "RightTopCtrlPos2", CollectRightTopCtrlPos2),
    ORVEL_VIEW_FIELD("Collect", "LeftBottomCtrlPos1", CollectLeftBottomCtrlPos1),
    ORVEL_VIEW_FIELD("Collect", "LeftBottomCtrlPos2", CollectLeftBottomCtrlPos2),
    ORVEL_VIEW_FIELD("Collect", "RightBottomCtrlPos1", CollectRightBottomCtrlPos1),
    ORVEL_VIEW_FIELD("Collect", "RightBottomCtrlPos2", CollectRightBottomCtrlPos2),
};

// Rows may name any number of sections; a section missing from the asset leaves its curves as they
// were and is no error.
const FieldOf<AnimationCurve> kCurveFields[] = {
    ORVEL_VIEW_FIELD("Bonus", "KiteFlyCurve", BonusKiteFlyCurve),
    ORVEL_VIEW_FIELD("Bonus", "KiteScaleCurve", BonusKiteScaleCurve),
    ORVEL_VIEW_FIELD("Collect", "Curve", CollectCurve),
    ORVEL_VIEW_FIELD("Collect", "Scale", CollectScale),
    ORVEL_VIEW_FIELD("Collect", "ColorScale", CollectColorScale),
    ORVEL_VIEW_FIELD("Settlement", "DiamondFlyCurve", SettlementDiamondFlyCurve),
    ORVEL_VIEW_FIELD("Prop", "ReshuffleMoveCurve", PropReshuffleMoveCurve),
    ORVEL_VIEW_FIELD("MagicHat", "FlyCurve", MagicHatFlyCurve),
    ORVEL_VIEW_FIELD("Cauldron", "FlyCurve", CauldronFlyCurve),
    ORVEL_VIEW_FIELD("SeedBox", "FlyCurve", SeedBoxFlyCurve),
    ORVEL_VIEW_FIELD("Curtain", "FlyCurve", CurtainFlyCurve),
    ORVEL_VIEW_FIELD("Curtain", "FlyCameraCurve", CurtainFlyCameraCurve),
    ORVEL_VIEW_FIELD("Drill", "FlyCurve", DrillFlyCurve),
    ORVEL_VIEW_FIELD("CollectionCreator", "FlyCurve", CollectionCreatorFlyCurve),
};

// A row here stands for a whole set of four regions, which ToControlPoints reads and ReadFields
// stores in one assignment.
const FieldOf<BezierControlPoints> kControlPointFields[] = {
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint11", SettlementBezierControlPoint11),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint21", SettlementBezierControlPoint21),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint22", SettlementBezierControlPoint22),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint31", SettlementBezierControlPoint31),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint32", SettlementBezierControlPoint32),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint33", SettlementBezierControlPoint33),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint41", SettlementBezierControlPoint41),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint42", SettlementBezierControlPoint42),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint43", SettlementBezierControlPoint43),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint44", SettlementBezierControlPoint44),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint51", SettlementBezierControlPoint51),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint52", SettlementBezierControlPoint52),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint53", SettlementBezierControlPoint53),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint54", SettlementBezierControlPoint54),
    ORVEL_VIEW_FIELD("Settlement", "BezierControlPoint55", SettlementBezierControlPoint55),
    ORVEL_VIEW_FIELD("Curtain", "BezierControlPoint", CurtainBezierControlPoint),
};

#undef ORVEL_VIEW_FIELD
#undef ORVEL_VIEW_INNER

// Regions and points may be left out of the asset, but one that is present with the wrong shape
// throws. The member pointers let one loop serve the four regions; first is the target of CtrlPos1
// and second that of CtrlPos2.
BezierControlPoints ToControlPoints(const json& value, const std::string& what) {
    const std::pair<const char*, std::pair<float2 BezierControlPoints::*, float2 BezierControlPoints::*>> regions[] = {
        {"LeftTop", {&BezierControlPoints::LeftTopCtrlPos1, &BezierControlPoints::LeftTopCtrlPos2}},
        {"RightTop", {&BezierControlPoints::RightTopCtrlPos1, &BezierControlPoints::RightTopCtrlPos2}},
        {"LeftBottom", {&BezierControlPoints::LeftBottomCtrlPos1, &BezierControlPoints::LeftBottomCtrlPos2}},
        {"RightBottom", {&BezierControlPoints::RightBottomCtrlPos1, &BezierControlPoints::RightBottomCtrlPos2}},
    };
    // Starts from a fresh set, not from the member's current one. A set that gives only "LeftTop"
    // therefore replaces the old set entirely, and the other three regions do not keep earlier
    // values.
    BezierControlPoints points;
    for (const auto& [region, members] : regions) {
        const json* node = Child(&value, region);
        if (node == nullptr) {
            continue;
        }
        if (const json* p = Child(node, "CtrlPos1")) {
            points.*members.first = ToFloat2(*p, what + "." + region + ".CtrlPos1");
        }
        if (const json* p = Child(node, "CtrlPos2")) {
            points.*members.second = ToFloat2(*p, what + "." + region + ".CtrlPos2");
        }
    }
    return points;
}

// With `apply` false only checks the values, so that a bad asset changes nothing.
template <class T, size_t N, class Read>
void ReadFields(const json& root, Match3ViewConfig& config, const FieldOf<T> (&fields)[N], Read read, bool apply) {
    // A field whose section or name is absent is skipped, so an asset may list just the values it
    // wants to change.
    for (const FieldOf<T>& f : fields) {
        if (const json* value = Child(Child(&root, f.section), f.field)) {
            // The conversion runs even when nothing is to be stored, because its throw is the
            // check.
            T read_value = read(*value, Path(f.section, f.field));
            if (apply) {
                config.*f.member = std::move(read_value);
            }
        }
    }
}

// An absent list reads as an empty one, but a single entry that is not a text refuses the whole
// asset. Empty texts are kept: the position of an entry decides which field it fills.
std::vector<std::string> ToStringList(const json* value, const std::string& what) {
    std::vector<std::string> list;
    if (value == nullptr) {
        return list;
    }
    if (!value->is_array()) {
        throw BadAsset(what + " is not a list");
    }
    for (const json& item : *value) {
        list.push_back(ToString(item, what));
    }
    return list;
}

// Starts a load; null (logged) when there is nothing to load from.
std::unique_ptr<IAssetLoad> StartLoad(std::string_view address) {
    // The source must be set before the load starts; without one the asset is given up after this
    // line and is not tried again.
    if (Match3::AssetSource == nullptr) {
        log::Error("[Match3View] no asset source: \"{}\" is not loaded", address);
        return nullptr;
    }
    auto load = Match3::AssetSource->Load(address);
    if (load == nullptr) {
        log::Error("[Match3View] \"{}\" could not be requested", address);
    }
    return load;
}

// Ask only once the load is done. A null load was already logged by StartLoad, so it returns
// quietly here and the asset gets one error line, not two.
bool Succeeded(const std::unique_ptr<IAssetLoad>& load, std::string_view address) {
    if (load == nullptr) {
        return false;
    }
    if (!load->IsSucceeded()) {
        log::Error("[Match3View] \"{}\" failed to load; its values stay as they are", address);
        return false;
    }
    return true;
}

} // namespace

// Both outputs are written whatever the region. The numbers work as two bits: 1 stands for right
// and 2 for bottom, so 3 is right-bottom and 0 falls to the default, left-top.
void BezierControlPoints::Get(int region, float2& controlPoint1, float2& controlPoint2) const {
    switch (region) {
    case 3:
        controlPoint1 = RightBottomCtrlPos1;
        controlPoint2 = RightBottomCtrlPos2;
        break;
    case 2:
        controlPoint1 = LeftBottomCtrlPos1;
        controlPoint2 = LeftBottomCtrlPos2;
        break;
    case 1:
        controlPoint1 = RightTopCtrlPos1;
        controlPoint2 = RightTopCtrlPos2;
        break;
    default:
        controlPoint1 = LeftTopCtrlPos1;
        controlPoint2 = LeftTopCtrlPos2;
        break;
    }
}

// The provider is kept by reference and used again by InitConfigObject, so it must outlive this
// object. Filling the sound list here gives GetSounds its full length, with empty names, before
// anything is loaded.
Match3ViewConfig::Match3ViewConfig(IConfigProvider& configProvider)
    : ConfigBase(configProvider), m_ConfigProvider(configProvider) {
    UpdateSounds();
}

// The list holds copies, so it has to be rebuilt after the Sound members change. Callers see the
// names by position; a new name put in the middle would shift those behind it.
void Match3ViewConfig::UpdateSounds() {
    m_Sounds = {SoundBGMFail,      SoundBGMSuccess, SoundEffectMix,   SoundPlaneStart, SoundPlaneFly,
                SoundPlaneLand,    SoundLine,       SoundCross,       SoundBomb,       SoundBombLine,
                SoundSwapBombLine, SoundBombBomb,   SoundSwapBombomb, SoundBallBall,   SoundBallPiece,
                SoundHammer,       SoundRefresh,    SoundBowling,     SoundDart};
}

// Reads the same text twice, once for the engine's values and once for the view's, and stores
// neither unless both readings succeed.
bool Match3ViewConfig::InitConfigObject(std::string_view text) {
    // The engine's values come through the engine's own reader, into a configuration of our own.
    Match3Config engineValues(m_ConfigProvider);
    // Nothing of this object has been touched yet, so a refusal by the engine's reader can simply
    // return.
    if (!engineValues.InitConfigObject(text)) {
        return false;
    }
    try {
        const json root = ParseObject(text);
        // The first pass converts every listed value and stores none; the second stores them. With
        // a single pass, a bad "Drill.FlyCurve" would throw after the floats, names and points had
        // already been replaced.
        for (const bool apply : {false, true}) {
            ReadFields(root, *this, kFloatFields, ToFloat, apply);
            ReadFields(root, *this, kStringFields, ToString, apply);
            ReadFields(root, *this, kFloat2Fields, ToFloat2, apply);
            ReadFields(root, *this, kCurveFields, ToCurve, apply);
            ReadFields(root, *this, kControlPointFields, ToControlPoints, apply);
        }
    } catch (const std::exception& e) {
        // Catching std::exception covers BadAsset and also what the JSON library itself throws.
        log::Error("[Match3View] \"{}\" is not a readable config asset ({}); the view's values stay as they are",
                   ConfigAddress, e.what());
        return false;
    }
    // Copies only the Match3Tuning part, leaving the chip tables and the view's own fields alone.
    // It stands after the try block so that a bad view value keeps the old engine values too.
    static_cast<Match3Tuning&>(*this) = static_cast<const Match3Tuning&>(engineValues);
    // The Sound members may just have changed, and m_Sounds would go on giving the old names
    // without this.
    UpdateSounds();
    return true;
}

// Gathers views, effects, pool sizes and clips in locals first and writes the members only when
// all of them have been read. Unlike the config asset, an absent list here is not "keep the old":
// it reads as empty and clears its fields.
bool Match3ViewConfig::InitPreloadObject(std::string_view text) {
    try {
        const json root = ParseObject(text);
        std::vector<std::string> views = ToStringList(Child(&root, "m_Views"), "m_Views");
        std::vector<std::string> effects = ToStringList(Child(&root, "m_Effects"), "m_Effects");
        std::vector<std::pair<std::string, size_t>> poolSizes;
        if (const json* sizes = Child(&root, "m_PoolSizes")) {
            if (!sizes->is_object()) {
                throw BadAsset("m_PoolSizes is not an object");
            }
            // The JSON object keeps its keys sorted, which is what puts PoolSizes in address
            // order.
            for (const auto& [key, count] : sizes->items()) {
                // The integer test comes first because get<int64_t> would quietly cut 2.5 to 2.
                // Both 0 and 1024 are accepted; -1 and 1025 are not, and a count written as 4.0 is
                // a float and is left out too.
                if (!count.is_number_integer() || count.get<int64_t>() < 0 ||
                    count.get<int64_t>() > static_cast<int64_t>(kMaxPoolSize)) {
                    log::Error("[Match3View] \"{}\": m_PoolSizes \"{}\" is {}, not a count from 0 to {}: no instances "
                               "are built for it",
                               PreloadAddress, key, count.dump(), kMaxPoolSize);
                    continue;
                }
                poolSizes.emplace_back(key, static_cast<size_t>(count.get<int64_t>()));
            }
        }
        std::vector<ViewAnimationClip> clips;
        if (const json* list = Child(&root, "m_Clips")) {
            if (!list->is_array()) {
                throw BadAsset("m_Clips is not a list");
            }
            for (const json& item : *list) {
                ViewAnimationClip clip;
                std::string error;
                if (!ViewAnimationClip::FromJson(item, clip, error)) {
                    // A bad clip refuses the whole asset, unlike a bad pool size. Clips are
                    // assigned by position, so skipping one would move those after it onto the
                    // wrong fields.
                    throw BadAsset("m_Clips: " + error);
                }
                clips.push_back(std::move(clip));
            }
        }
        // The order of this array is part of the asset's format: m_Views[3] becomes SwapClawsView.
        // Add new fields at the end, or existing assets will fill the wrong ones. Addresses beyond
        // the thirteenth get no field but stay in PreloadViews.
        std::string* const viewFields[] = {
            &HammerView,
            &GridMaskView,
            &GridGlowView,
            &SwapClawsView,
            &ChoseView,
            &DartBoardView,
            &BowlingView,
            &RefreshView,
            &FlyPropsView,
            &MatchHintSingleView,
            &MatchHintHorizontalView,
            &MatchHintVerticalView,
            &SpecialBoomerangView,
        };
        // The order runs across each row, then down: m_Effects[2] is ClawsPathEffect and
        // m_Effects[4] is KiteFireEffect. There are seventeen fields, and reordering them for
        // looks would change their meaning.
        std::string* const effectFields[] = {
            &SpecialBombFireEffect,  &SpecialRocketTrailEffect,
            &ClawsPathEffect,        &ClawsHitBlueEffect,
            &KiteFireEffect,         &KiteFireBigEffect,
            &ChipLipstickRunEffect,  &ClawsEndEffect,
            &BombRowFireEffect,      &HitBlueEffect,
            &ChipChangeEffect,       &ChipCompEffect,
            &ChipTargetEffect,       &SpecialBombAddBombEffect,
            &SpecialBombAddVHEffect, &SpecialColoredBallsLoopEffect,
            &VfxFlyStepTrailEffect,
        };
        // Seven clips by position, so m_Clips[4] is SwapSp1Clip. The clips are not kept as a list,
        // so those past the seventh are dropped.
        ViewAnimationClip* const clipFields[] = {&FallStableClip, &GridGlowClip,     &SwapFail1Clip,   &SwapFail2Clip,
                                                 &SwapSp1Clip,    &SwapSuccess1Clip, &SwapSuccess2Clip};
        // A list shorter than the fields leaves the rest empty.
        for (size_t i = 0; i < std::size(viewFields); ++i) {
            *viewFields[i] = i < views.size() ? views[i] : std::string();
        }
        for (size_t i = 0; i < std::size(effectFields); ++i) {
            *effectFields[i] = i < effects.size() ? effects[i] : std::string();
        }
        for (size_t i = 0; i < std::size(clipFields); ++i) {
            *clipFields[i] = i < clips.size() ? clips[i] : ViewAnimationClip();
        }
        // The moves have to come after the loops above, which still read from these lists.
        PreloadViews = std::move(views);
        PreloadEffects = std::move(effects);
        PoolSizes = std::move(poolSizes);
        return true;
    } catch (const std::exception& e) {
        log::Error("[Match3View] \"{}\" is not a readable preload asset ({}); the shared views stay as they are",
                   PreloadAddress, e.what());
        return false;
    }
}

// Builds a complete new table and swaps it in at the end, so pairs of an earlier table do not
// survive. An asset without "OrderList" is accepted and leaves the table empty.
bool Match3ViewConfig::InitSortingOrderObject(std::string_view text) {
    try {
        const json root = ParseObject(text);
        std::map<std::pair<std::string, std::string>, int, SortingOrderLess> orders;
        if (const json* list = Child(&root, "OrderList")) {
            if (!list->is_array()) {
                throw BadAsset("OrderList is not a list");
            }
            int order = 0;
            for (const json& item : *list) {
                std::string key, name;
                // A missing Key or Name reads as an empty text; the entry is still stored and
                // still takes up its place in the order.
                if (const json* k = Child(&item, "Key")) {
                    key = ToString(*k, "OrderList.Key");
                }
                if (const json* n = Child(&item, "Name")) {
                    name = ToString(*n, "OrderList.Name");
                }
                // A repeated pair overwrites its earlier order, yet each entry advances the count.
                // For the entries A, B, A the result is B at 10 and A at 20, and 0 is left unused.
                orders[{std::move(key), std::move(name)}] = order;
                // Steps of ten leave nine free values between neighbouring entries.
                order += 10;
            }
        }
        SortingOrderDicts = std::move(orders);
        return true;
    } catch (const std::exception& e) {
        log::Error("[Match3View] \"{}\" is not a readable sorting-order asset ({}); the table stays as it is",
                   SortingOrderAddress, e.what());
        return false;
    }
}

// The coroutine works on this object between steps, so the object must outlive the returned task.
// The readers' results are not looked at: a refused asset does not stop those after it.
StepTask Match3ViewConfig::InitAsync() {
    // Pairs an address with the reader of its text. The addresses are views of class constants, so
    // they stay valid while the coroutine is suspended.
    struct Step {
        std::string_view address;
        bool (Match3ViewConfig::*read)(std::string_view);
    };
    const Step steps[] = {{ConfigAddress, &Match3ViewConfig::InitConfigObject},
                          {PreloadAddress, &Match3ViewConfig::InitPreloadObject},
                          {SortingOrderAddress, &Match3ViewConfig::InitSortingOrderObject}};
    for (const Step& step : steps) {
        std::unique_ptr<IAssetLoad> load = StartLoad(step.address);
        // Gives control back to the caller after each look at a pending load. A load that is
        // already done, or one that could not be started, passes without waiting.
        while (load != nullptr && !load->IsDone()) {
            co_await NextStep{};
        }
        // The load object lives until the end of this turn of the loop, so it is still there while
        // the reader works on its text.
        if (Succeeded(load, step.address)) {
            (this->*step.read)(load->Text());
        }
    }
    m_IsInit = true;
    // This macro and ORVEL_WARNINGS_END enclose just the closing brace of the coroutine; keep the
    // two together around it.
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void Match3ViewConfig::GetSettlementBezierControlPoint(float2& controlPoint1, float2& controlPoint2, int bezierIndex,
                                                       int bezierCount, int index) const {
    // Set n(k + 1) serves the (k + 1)-th of n flights that leave together.
    const BezierControlPoints* const sets[5][5] = {
        {&SettlementBezierControlPoint11},
        {&SettlementBezierControlPoint21, &SettlementBezierControlPoint22},
        {&SettlementBezierControlPoint31, &SettlementBezierControlPoint32, &SettlementBezierControlPoint33},
        {&SettlementBezierControlPoint41, &SettlementBezierControlPoint42, &SettlementBezierControlPoint43,
         &SettlementBezierControlPoint44},
        {&SettlementBezierControlPoint51, &SettlementBezierControlPoint52, &SettlementBezierControlPoint53,
         &SettlementBezierControlPoint54, &SettlementBezierControlPoint55},
    };
    // The rows of the table are shorter than five except the last, and their unused cells are
    // null. Checking the index against the count, not against 5, keeps those from being followed:
    // count 2 with index 2 would reach the empty sets[1][2].
    if (bezierCount < 1 || bezierCount > 5 || bezierIndex < 0 || bezierIndex >= bezierCount) {
        controlPoint1 = {};
        controlPoint2 = {};
        return;
    }
    // For the second of three flights, count 3 and index 1 pick sets[2][1], which is
    // SettlementBezierControlPoint32. The parameter named index is the region handed to Get, not
    // the flight.
    sets[bezierCount - 1][bezierIndex]->Get(index, controlPoint1, controlPoint2);
}

// The curtain has one set, whatever the number of flights; index is again the region.
void Match3ViewConfig::GetCurtainBezierControlPoint(float2& controlPoint1, float2& controlPoint2, int index) const {
    CurtainBezierControlPoint.Get(index, controlPoint1, controlPoint2);
}

// Both texts must match exactly; there is no fallback to the key alone. The first entry of the
// asset also has order 0, so the result does not tell it from an absent pair.
int Match3ViewConfig::GetSortingOrder(std::string_view key, std::string_view name) const {
    const auto it = SortingOrderDicts.find(std::pair<std::string_view, std::string_view>(key, name));
    return it == SortingOrderDicts.end() ? 0 : it->second;
}

} // namespace orvel::match3::view
