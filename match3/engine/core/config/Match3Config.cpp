/*
 * Fills the tuning values and the match and area shapes from JSON assets. InitAsync runs the loads
 * one after another; each yields step by step until its asset is done and then parses the text.
 * The readers build their results aside and throw on a malformed value, and the catch around them
 * logs the asset and applies nothing of it. A failed asset therefore leaves the earlier values in
 * place, and loading goes on with the next one.
 */
#include "match3/engine/core/config/Match3Config.h"

#include "match3/engine/core/interface/Providers.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace orvel::match3 {

namespace log = platform::log;
using nlohmann::json;

namespace {

// A value of the wrong kind: the whole asset counts as unreadable.
class BadAsset : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One step down a JSON path, made to be nested: a null node passes straight through, so a chain of
// calls yields null as soon as one key is absent. A null name returns the node itself, which lets
// two-part and three-part paths share one expression. A key that is present with the value null is
// not absent: it is returned, and the next reader refuses it.
const json* Child(const json* node, const char* name) {
    if (node == nullptr || name == nullptr) {
        return node;
    }
    if (!node->is_object()) {
        throw BadAsset(std::string("not an object where '") + name + "' was looked for");
    }
    auto it = node->find(name);
    return it == node->end() ? nullptr : &*it;
}

// Accepts only numbers written as integers: 3.0 is refused just like 3.5, and so are true and "3".
// `what` serves only to name the value in the message.
int32_t ToInt(const json& value, const std::string& what) {
    if (!value.is_number_integer()) {
        throw BadAsset(what + " is not a whole number");
    }
    const auto number = value.get<int64_t>();
    // Compared in 64 bits, before the cast: narrowing first would turn 4294967297 into 1 and let
    // it pass.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        throw BadAsset(what + " does not fit 32 bits");
    }
    return static_cast<int32_t>(number);
}

// The length must be exactly 2; a longer list is refused rather than cut. A bad component is
// reported under the pair's name.
int2 ToInt2(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2) {
        throw BadAsset(what + " is not a pair [x, y]");
    }
    return {ToInt(value[0], what), ToInt(value[1], what)};
}

int4 ToInt4(const json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 4) {
        throw BadAsset(what + " is not a quadruple");
    }
    return {ToInt(value[0], what), ToInt(value[1], what), ToInt(value[2], what), ToInt(value[3], what)};
}

// Needed before each loop over a list, because iterating a json value also works on an object,
// whose values it visits, and on a single number. The result refers to `value` itself and lives no
// longer than the parsed root.
const json& ArrayOf(const json& value, const std::string& what) {
    if (!value.is_array()) {
        throw BadAsset(what + " is not a list");
    }
    return value;
}

// The items of an optional list, each read by `item`; an absent list is empty.
template <class T>
std::vector<T> ToList(const json* value, const std::string& what, T (*item)(const json&, const std::string&)) {
    std::vector<T> list;
    if (value != nullptr) {
        for (const json& entry : ArrayOf(*value, what)) {
            list.push_back(item(entry, what));
        }
    }
    return list;
}

// Passing ToInt2 fixes the element type of ToList, so one bad pair makes the whole list throw
// instead of being skipped.
std::vector<int2> ToInt2List(const json* value, const std::string& what) {
    return ToList(value, what, &ToInt2);
}

std::vector<int32_t> ToIntList(const json* value, const std::string& what) {
    return ToList(value, what, &ToInt);
}

// The last argument turns parse exceptions off; a syntax error then comes back as a discarded
// value. Broken text and a valid root of another kind, such as [1, 2], thus end in the same
// BadAsset.
json ParseObject(std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw BadAsset("not a JSON object");
    }
    return root;
}

// One row of the table that drives ReadTuning: the JSON path of a whole number and the tuning
// member it is written to.
struct IntField {
    const char* section;
    const char* field;
    const char* inner;
    // A pointer to member, not to a value, so the same table can write into any Match3Tuning, the
    // staged copy included.
    int32_t Match3Tuning::*member;
};

// The member name is checked by the compiler, but the strings are not: a key that matches nothing
// in the asset is passed over without a message, and the member keeps its value.
#define ORVEL_FIELD(section, field, name)                                                                              \
    { section, field, nullptr, &Match3Tuning::name }
#define ORVEL_INNER(section, field, inner, name)                                                                       \
    { section, field, inner, &Match3Tuning::name }

// A new whole-number setting needs a member in Match3Tuning and a row here, nothing more. Keys are
// matched exactly, so each string has to be spelt as the asset spells it. The order of the rows
// matters only for which bad value is reported first.
const IntField kIntFields[] = {
    ORVEL_FIELD("Fall", "Speed", FallSpeed),
    ORVEL_FIELD("Fall", "Acceleration", FallAcceleration),
    ORVEL_FIELD("Fall", "MaxSpeed", FallMaxSpeed),
    ORVEL_FIELD("Fall", "Interval", FallInterval),
    ORVEL_FIELD("Fall", "StraigntDistance", FallStraigntDistance),
    ORVEL_FIELD("Fall", "DiagonalDistance", FallDiagonalDistance),
    ORVEL_FIELD("Fall", "GlobalMaxFallSameChip", FallGlobalMaxFallSameChip),
    ORVEL_FIELD("Fall", "MaxFallSameChip", FallMaxFallSameChip),
    ORVEL_FIELD("Fall", "MaxFallSameChipStartLevel", FallMaxFallSameChipStartLevel),
    ORVEL_INNER("Fall", "FailureRule", "Origin", FallFailureRuleOrigin),
    ORVEL_INNER("Fall", "FailureRule", "Same", FallFailureRuleSame),
    ORVEL_FIELD("Swap", "SuccessFrame", SwapSuccessFrame),
    ORVEL_FIELD("Swap", "FailFrame", SwapFailFrame),
    ORVEL_FIELD("Swap", "SpFrame", SwapSpFrame),
    ORVEL_FIELD("Swap", "RainbowRainbowFrame", SwapRainbowRainbowFrame),
    ORVEL_FIELD("SwapTips", "TurnCount", SwapTipsTurnCount),
    ORVEL_FIELD("Bonus", "RocketIntervalFame", BonusRocketIntervalFame),
    ORVEL_FIELD("Bonus", "RainbowLightningIntervalFrame", BonusRainbowLightningIntervalFrame),
    ORVEL_FIELD("Bonus", "RainbowLightningMoveSpeed", BonusRainbowLightningMoveSpeed),
    ORVEL_FIELD("Bonus", "RainbowDelayFireFrame", BonusRainbowDelayFireFrame),
    ORVEL_FIELD("Bonus", "RainbowMinFrame", BonusRainbowMinFrame),
    ORVEL_FIELD("Bonus", "KiteFlySpeed", BonusKiteFlySpeed),
    ORVEL_FIELD("Bonus", "KiteFlyMinFrame", BonusKiteFlyMinFrame),
    ORVEL_FIELD("Bonus", "BombBombDelayFrame", BonusBombBombDelayFrame),
    ORVEL_FIELD("Bonus", "BombRocketDelayFrame", BonusBombRocketDelayFrame),
    ORVEL_FIELD("Bonus", "SpawnDestroyProtectFrame", BonusSpawnDestroyProtectFrame),
    ORVEL_FIELD("Collect", "KitePriority", CollectKitePriority),
    ORVEL_FIELD("Settlement", "BaseDiamond", SettlementBaseDiamond),
    ORVEL_FIELD("Settlement", "HardDiamond", SettlementHardDiamond),
    ORVEL_FIELD("Settlement", "SuperHardDiamond", SettlementSuperHardDiamond),
    ORVEL_FIELD("Settlement", "BaseStar", SettlementBaseStar),
    ORVEL_FIELD("Settlement", "HardStar", SettlementHardStar),
    ORVEL_FIELD("Settlement", "SuperHardStar", SettlementSuperHardStar),
    ORVEL_INNER("Settlement", "Kite", "Diamond", SettlementKiteDiamond),
    ORVEL_INNER("Settlement", "Kite", "Probability", SettlementKiteProbability),
    ORVEL_INNER("Settlement", "HRocket", "Diamond", SettlementHRocketDiamond),
    ORVEL_INNER("Settlement", "HRocket", "Probability", SettlementHRocketProbability),
    ORVEL_INNER("Settlement", "VRocket", "Diamond", SettlementVRocketDiamond),
    ORVEL_INNER("Settlement", "VRocket", "Probability", SettlementVRocketProbability),
    ORVEL_INNER("Settlement", "Bomb", "Diamond", SettlementBombDiamond),
    ORVEL_INNER("Settlement", "Bomb", "Probability", SettlementBombProbability),
    ORVEL_INNER("Settlement", "Rainbow", "Diamond", SettlementRainbowDiamond),
    ORVEL_INNER("Settlement", "Rainbow", "Probability", SettlementRainbowProbability),
    ORVEL_FIELD("Settlement", "StartDelayFrame", SettlementStartDelayFrame),
    ORVEL_FIELD("Settlement", "StepIntervalFrame", SettlementStepIntervalFrame),
    ORVEL_FIELD("Settlement", "FireIntervalFrame", SettlementFireIntervalFrame),
    ORVEL_FIELD("Settlement", "StepFlyFrame", SettlementStepFlyFrame),
    ORVEL_FIELD("Prop", "UseFrontInterval", PropUseFrontInterval),
    ORVEL_FIELD("Prop", "UseFrontFlyFrame", PropUseFrontFlyFrame),
    ORVEL_FIELD("Prop", "ReshuffleDelayFrame", PropReshuffleDelayFrame),
    ORVEL_FIELD("Prop", "ReshuffleFrame", PropReshuffleFrame),
    ORVEL_FIELD("Prop", "HammerDelayFrame", PropHammerDelayFrame),
    ORVEL_FIELD("Prop", "DartDelayFrame", PropDartDelayFrame),
    ORVEL_FIELD("Prop", "DartIntervalFrame", PropDartIntervalFrame),
    ORVEL_FIELD("Prop", "BowlingDelayFrame", PropBowlingDelayFrame),
    ORVEL_FIELD("Prop", "BowlingIntervalFrame", PropBowlingIntervalFrame),
    ORVEL_FIELD("MagicHat", "FlyFrame", MagicHatFlyFrame),
    ORVEL_FIELD("MagicHat", "DelayFlyFrame", MagicHatDelayFlyFrame),
    ORVEL_FIELD("Cauldron", "FlyFrame", CauldronFlyFrame),
    ORVEL_FIELD("Cauldron", "DelayFlyFrame", CauldronDelayFlyFrame),
    ORVEL_FIELD("SeedBox", "FlyFrame", SeedBoxFlyFrame),
    ORVEL_FIELD("SeedBox", "DelayFlyFrame", SeedBoxDelayFlyFrame),
    ORVEL_FIELD("IceSculpture", "Shape2x2IceGrade", IceSculptureShape2x2IceGrade),
    ORVEL_FIELD("IceSculpture", "Shape1x1IceGrade", IceSculptureShape1x1IceGrade),
    ORVEL_FIELD("Curtain", "FlyFrame", CurtainFlyFrame),
    ORVEL_FIELD("Curtain", "FlyCameraFrame", CurtainFlyCameraFrame),
    ORVEL_FIELD("Drill", "FlyFrame", DrillFlyFrame),
    ORVEL_FIELD("Drill", "IntervalFame", DrillIntervalFame),
    ORVEL_FIELD("Drill", "DelayFireFrame", DrillDelayFireFrame),
    ORVEL_FIELD("CollectionCreator", "FlyFrame", CollectionCreatorFlyFrame),
    ORVEL_FIELD("Road", "MoveFrame", RoadMoveFrame),
    ORVEL_FIELD("Case", "LeastDelayFrame", CaseLeastDelayFrame),
    ORVEL_FIELD("Bow", "DestroyIntervalFrame", BowDestroyIntervalFrame),
    ORVEL_FIELD("BowTie", "DelayChangeStateFrame", BowTieDelayChangeStateFrame),
    ORVEL_FIELD("Chain", "DestroyLockCellFrame", ChainDestroyLockCellFrame),
    ORVEL_FIELD("LightBulb", "DelayChangeColorFrame", LightBulbDelayChangeColorFrame),
    ORVEL_FIELD("Lantern", "DelayChangeStateFrame", LanternDelayChangeStateFrame),
    ORVEL_FIELD("Pouch", "SpawnDestroyProtectFrame", PouchSpawnDestroyProtectFrame),
};

#undef ORVEL_FIELD
#undef ORVEL_INNER

// A row for a shape stored inside the config asset itself, unlike the area shapes that
// LoadAreaShapeAsync reads from assets of their own.
struct ShapeField {
    const char* section;
    const char* field; // a ConfigShapeParams: its Areas and Frames are copied, its Shape grid is not
    std::vector<int2> Match3Tuning::*areas;
    std::vector<int32_t> Match3Tuning::*frames;
};

const ShapeField kShapeFields[] = {
    {"IceSculpture", "Shape2x2", &Match3Tuning::IceSculptureShape2x2Areas, &Match3Tuning::IceSculptureShape2x2Frames},
    {"IceSculpture", "Shape1x1", &Match3Tuning::IceSculptureShape1x1Areas, &Match3Tuning::IceSculptureShape1x1Frames},
    {"BubblePot", "Shape", &Match3Tuning::BubblePotShapeAreas, &Match3Tuning::BubblePotShapeFrames},
    {"DivingHelmet", "Shape", &Match3Tuning::DivingHelmetShapeAreas, &Match3Tuning::DivingHelmetShapeFrames},
};

// Builds the dotted name used in error messages, for example "Fall.FailureRule.Same", or
// "Fall.Speed" when `inner` is null.
std::string PathOf(const char* section, const char* field, const char* inner = nullptr) {
    std::string path = std::string(section) + "." + field;
    if (inner != nullptr) {
        path += std::string(".") + inner;
    }
    return path;
}

// Reads every engine value of a config asset into `tuning`; values the asset leaves out stay as they are.
void ReadTuning(const json& root, Match3Tuning& tuning) {
    for (const IntField& f : kIntFields) {
        // For a two-part row `inner` is null and the outermost Child returns the field itself; for
        // "Settlement", "Kite", "Diamond" it goes one level deeper.
        if (const json* value = Child(Child(Child(&root, f.section), f.field), f.inner)) {
            tuning.*f.member = ToInt(*value, PathOf(f.section, f.field, f.inner));
        }
    }
    for (const ShapeField& f : kShapeFields) {
        const json* shape = Child(Child(&root, f.section), f.field);
        // Only a shape that is missing altogether keeps its lists. Once the shape is there, both
        // lists are replaced, and an absent "Areas" or "Frames" leaves an empty one.
        if (shape == nullptr) {
            continue;
        }
        tuning.*f.areas = ToInt2List(Child(shape, "Areas"), PathOf(f.section, f.field, "Areas"));
        tuning.*f.frames = ToIntList(Child(shape, "Frames"), PathOf(f.section, f.field, "Frames"));
    }
    if (const json* rules = Child(Child(&root, "Fall"), "WinningStreakRules")) {
        // The asset's rules replace the present ones instead of being added to them. The clearing
        // waits until the key is found, so an asset without it keeps the old rules, while an empty
        // list removes them all.
        tuning.FallWinningStreakRules.clear();
        for (const json& rule : ArrayOf(*rules, "Fall.WinningStreakRules")) {
            // Members the asset leaves out keep the defaults of WinningStreakRule, and the rules
            // stay in the asset's order.
            WinningStreakRule read;
            if (const json* v = Child(&rule, "Times")) {
                read.Times = ToInt(*v, "Fall.WinningStreakRules.Times");
            }
            if (const json* v = Child(&rule, "Start")) {
                read.Start = ToInt(*v, "Fall.WinningStreakRules.Start");
            }
            if (const json* v = Child(&rule, "Max")) {
                read.Max = ToInt(*v, "Fall.WinningStreakRules.Max");
            }
            tuning.FallWinningStreakRules.push_back(read);
        }
    }
    if (const json* destroy = Child(&root, "Destroy")) {
        // The asset stores the wait-frame map as two parallel lists.
        const std::vector<int32_t> keys = ToIntList(Child(destroy, "Keys"), "Destroy.Keys");
        const std::vector<int32_t> frames = ToIntList(Child(destroy, "Frames"), "Destroy.Frames");
        // Each key needs a frame at the same index, as the loop below reads frames[i]. Three keys
        // with two frames are refused; two keys with three frames are accepted, and the third
        // frame is ignored.
        if (frames.size() < keys.size()) {
            throw BadAsset("Destroy.Frames is shorter than Destroy.Keys");
        }
        tuning.DestroyWaitFrames.clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto key = static_cast<uint32_t>(keys[i]);
            // emplace leaves an existing entry untouched, which is what makes the first one count.
            // A duplicate is only logged and does not refuse the asset.
            if (!tuning.DestroyWaitFrames.emplace(key, frames[i]).second) {
                log::Error("[Match3] \"Match3Datas/Config\": Destroy.Keys lists chip {} twice; the first entry counts",
                           key);
            }
        }
    }
}

// An absent list gives an empty result, not an error. The loader then stores that empty list over
// the old one, so a shape asset without this key clears the target's shapes.
std::vector<FallMatchShape> ReadFallShapes(const json* list, const std::string& what) {
    std::vector<FallMatchShape> shapes;
    if (list == nullptr) {
        return shapes;
    }
    for (const json& item : ArrayOf(*list, what)) {
        FallMatchShape shape;
        if (const json* points = Child(&item, "Points")) {
            for (const json& point : ArrayOf(*points, what + ".Points")) {
                // Starts from the defaults of FallMatchPoint, so a point may leave out "Pos" or
                // "MatchCount"; a value that is present but malformed still throws.
                FallMatchPoint read;
                if (const json* v = Child(&point, "Pos")) {
                    read.Pos = ToInt2(*v, what + ".Points.Pos");
                }
                if (const json* v = Child(&point, "MatchCount")) {
                    read.MatchCount = ToInt2(*v, what + ".Points.MatchCount");
                }
                shape.Points.push_back(read);
            }
        }
        shape.Poses = ToInt2List(Child(&item, "Poses"), what + ".Poses");
        shape.BonusPoses = ToInt2List(Child(&item, "BonusPoses"), what + ".BonusPoses");
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// Works like ReadFallShapes, but a swap shape carries its counts and position itself instead of in
// a list of points, and the two four-part values must have exactly four numbers.
std::vector<SwapMatchShape> ReadSwapShapes(const json* list, const std::string& what) {
    std::vector<SwapMatchShape> shapes;
    if (list == nullptr) {
        return shapes;
    }
    for (const json& item : ArrayOf(*list, what)) {
        SwapMatchShape shape;
        if (const json* v = Child(&item, "MatchCount")) {
            shape.MatchCount = ToInt4(*v, what + ".MatchCount");
        }
        if (const json* v = Child(&item, "NeedDiagonal")) {
            shape.NeedDiagonal = ToInt4(*v, what + ".NeedDiagonal");
        }
        if (const json* v = Child(&item, "Pos")) {
            shape.Pos = ToInt2(*v, what + ".Pos");
        }
        shape.Poses = ToInt2List(Child(&item, "Poses"), what + ".Poses");
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// Starts a load and waits for it; null when there is nothing to load from.
std::unique_ptr<IAssetLoad> StartLoad(IAssetSource* assets, std::string_view address) {
    // Both failures here are logged on the spot and end in a null load. The callers' wait loops
    // skip a null load, and Succeeded turns it into false without a second message.
    if (assets == nullptr) {
        log::Error("[Match3] no asset source: \"{}\" is not loaded", address);
        return nullptr;
    }
    auto load = assets->Load(address);
    if (load == nullptr) {
        log::Error("[Match3] \"{}\" could not be requested", address);
    }
    return load;
}

// To be asked only once the load is done, as the callers' loops ensure.
bool Succeeded(const std::unique_ptr<IAssetLoad>& load, std::string_view address) {
    if (load == nullptr) {
        return false;
    }
    if (!load->IsSucceeded()) {
        log::Error("[Match3] \"{}\" failed to load; its values stay as constructed", address);
        return false;
    }
    return true;
}

} // namespace

Match3Config::Match3Config(IConfigProvider& configProvider) : ConfigBase(configProvider) {}

// Applies the text of the config asset and returns whether it was accepted. It can be called on
// text from any source; LoadConfigAsync is just one caller.
bool Match3Config::InitConfigObject(std::string_view text) {
    try {
        const json root = ParseObject(text);
        // Copies only the tuning part of this object, as the base for values the asset leaves out.
        // If "Fall" reads well and "Swap" then holds a bad number, the new fall values are lost
        // with the copy.
        Match3Tuning staged = *this; // all or nothing
        ReadTuning(root, staged);
        // The cast limits the assignment to the Match3Tuning base; the ConfigBase part and the
        // remaining members are not touched.
        static_cast<Match3Tuning&>(*this) = std::move(staged);
        return true;
    } catch (const std::exception& e) {
        // std::exception covers both BadAsset and the JSON library's own errors, so neither
        // escapes into the coroutine that called.
        log::Error("[Match3] \"{}\" is not a readable config asset ({}); its values stay as constructed", ConfigAddress,
                   e.what());
        return false;
    }
}

// The load object is held by the coroutine across its waits and so is still there when its text is
// read.
StepTask Match3Config::LoadConfigAsync(IAssetSource* assets) {
    std::unique_ptr<IAssetLoad> load = StartLoad(assets, ConfigAddress);
    while (load != nullptr && !load->IsDone()) {
        co_await NextStep{};
    }
    if (Succeeded(load, ConfigAddress)) {
        // The result is dropped on purpose of flow: InitConfigObject has already logged a failure,
        // and the shape loads follow either way.
        InitConfigObject(load->Text());
    }
}

// The two lists are written after the waits, so whatever the pointers refer to must live until the
// task has finished. Either pointer may be null when that list is not wanted.
StepTask Match3Config::LoadMatchShapeAsync(IAssetSource* assets, std::string_view address,
                                           std::vector<FallMatchShape>* fallMatchShapes,
                                           std::vector<SwapMatchShape>* swapMatchShapes) {
    const std::string name(address); // the caller's text need not outlive the first wait
    std::unique_ptr<IAssetLoad> load = StartLoad(assets, name);
    while (load != nullptr && !load->IsDone()) {
        co_await NextStep{};
    }
    if (!Succeeded(load, name)) {
        co_return;
    }
    try {
        const json root = ParseObject(load->Text());
        // Both lists are read before either is stored: a malformed swap list also keeps the fall
        // list of the same asset from being replaced. Each is parsed even if its pointer is null,
        // so errors in an unwanted list still refuse the asset.
        auto fall = ReadFallShapes(Child(&root, "FallMatchShapes"), "FallMatchShapes");
        auto swap = ReadSwapShapes(Child(&root, "SwapMatchShapes"), "SwapMatchShapes");
        if (fallMatchShapes != nullptr) {
            *fallMatchShapes = std::move(fall);
        }
        if (swapMatchShapes != nullptr) {
            *swapMatchShapes = std::move(swap);
        }
    } catch (const std::exception& e) {
        log::Error("[Match3] \"{}\" is not a readable shape asset ({}); its lists stay as they were", name, e.what());
    }
}

// Follows the same course as LoadMatchShapeAsync, with the same demand that the target lists
// outlive the task.
StepTask Match3Config::LoadAreaShapeAsync(IAssetSource* assets, std::string_view address, std::vector<int2>* areaShape,
                                          std::vector<int32_t>* frameShape) {
    const std::string name(address);
    std::unique_ptr<IAssetLoad> load = StartLoad(assets, name);
    while (load != nullptr && !load->IsDone()) {
        co_await NextStep{};
    }
    if (!Succeeded(load, name)) {
        co_return;
    }
    try {
        const json root = ParseObject(load->Text());
        auto area = ToInt2List(Child(&root, "AreaShape"), "AreaShape");
        auto frames = ToIntList(Child(&root, "AreaFrame"), "AreaFrame");
        // The frames may be left out entirely; otherwise there must be one per position. An area
        // of 9 positions goes with 0 or 9 frames, and 8 are refused.
        if (!frames.empty() && frames.size() != area.size()) {
            // Thrown inside the try, so the mismatch is logged below like any unreadable asset and
            // neither list changes.
            throw BadAsset("AreaFrame and AreaShape differ in length");
        }
        if (areaShape != nullptr) {
            *areaShape = std::move(area);
        }
        if (frameShape != nullptr) {
            *frameShape = std::move(frames);
        }
    } catch (const std::exception& e) {
        log::Error("[Match3] \"{}\" is not a readable shape asset ({}); its lists stay as they were", name, e.what());
    }
}

// Each load is awaited before the next is started, so the assets arrive strictly in this order.
// The targets are members, so this object has to stay in place until the task ends.
StepTask Match3Config::InitAsync(IAssetSource* assets) {
    co_await LoadConfigAsync(assets);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Rainbow", &FallRainBowMatchShapes,
                                 &SwapRainBowMatchShapes);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Bomb", &FallBombMatchShapes, &SwapBombMatchShapes);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Rocket", &FallRocketMatchShapes,
                                 &SwapRocketMatchShapes);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Kite", &FallKiteMatchShapes, &SwapKiteMatchShapes);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Normal", &FallNormalMatchShapes,
                                 &SwapNormalMatchShapes);
    co_await LoadMatchShapeAsync(assets, "Match3Datas/Shape_Match_Fill", &FallFillMatchShapes, &SwapFillMatchShapes);
    co_await LoadAreaShapeAsync(assets, "Match3Datas/Shape_Area_Bomb", &BombAreaShape, &BombFrameShape);
    co_await LoadAreaShapeAsync(assets, "Match3Datas/Shape_Area_BombBomb", &BombBombAreaShape, &BombBombFrameShape);
    co_await LoadAreaShapeAsync(assets, "Match3Datas/Shape_Area_Kite", &KiteAreaShape, &KiteFrameShape);
    // Set once every load has ended, whether or not it succeeded: it says that loading is over,
    // not that all the assets were read.
    IsInit = true;
}

// The straight-line distance in thousandths of a coordinate unit, with the rest cut off: from (0,
// 0) to (3, 4) it is 5000, and to (1, 1) it is 1414.
int32_t Match3Config::GetDistance(int2 pos1, int2 pos2) {
    const auto dx = static_cast<float>(pos2.x - pos1.x);
    const auto dy = static_cast<float>(pos2.y - pos1.y);
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) * 1000.0f);
}

// Numbers the four quadrants around `origin`: 0 upper left, 1 upper right, 2 lower left, 3 lower
// right, where a smaller y is lower. Both comparisons are strict, so a point level with the origin
// counts as upper and one straight above or below it as left; equal points give 0. From origin (0,
// 0), the point (2, -1) gives 2 + 1 = 3.
int ConfigCollectParams::GetBezierControlIndex(float2 origin, float2 fromPos) {
    const bool right = fromPos.x > origin.x;
    const bool below = fromPos.y < origin.y;
    return (below ? 2 : 0) + (right ? 1 : 0);
}

} // namespace orvel::match3
