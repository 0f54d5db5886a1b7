// Goal and diamond flights: a collected piece (or a copy of it, or a settlement diamond) flies along a
// curve to its counter on the level screen, and only its landing tells the level screen. Every start and
// landing is counted for the engine (FlyGoalCountThisFrame), which neither enters nor leaves the settlement
// while flights are in the air.

#include "match3/view/actions/ChipTable.h"
#include "match3/view/actions/FlyLandingTick.h"
#include "match3/view/actions/MatchViewParams.h"
#include "match3/view/animation/BezierMove.h"
#include "match3/view/animation/ViewScale.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {
namespace {

// Goal pieces fly at exactly this order. Diamonds add their running index to it, so the third of a
// wave gets 10004 and is drawn over the two before it.
constexpr int kFlyingSortingOrder = 10001;

// Region of a flight's start around the board root: 0 left-top, 1 right-top, 2 left-bottom, 3 right-bottom.
int Region(const ViewController& controller, platform::ui::Vector3 start) {
    platform::ui::Vector3 root;
    if (const auto* transform = platform::ui::Transform::Of(controller.Root())) {
        root = transform->GetPosition();
    }
    // Only x and y are compared; depth has no say in the region.
    return ConfigCollectParams::GetBezierControlIndex({root.x, root.y}, {start.x, start.y});
}

// Both points are written on every path: 1, 2 and 3 have their own pairs, and 0 shares the default
// branch with any other value.
void CollectControlPoints(const Match3ViewConfig& config, int region, float2& c1, float2& c2) {
    switch (region) {
    case 3:
        c1 = config.CollectRightBottomCtrlPos1;
        c2 = config.CollectRightBottomCtrlPos2;
        break;
    case 2:
        c1 = config.CollectLeftBottomCtrlPos1;
        c2 = config.CollectLeftBottomCtrlPos2;
        break;
    case 1:
        c1 = config.CollectRightTopCtrlPos1;
        c2 = config.CollectRightTopCtrlPos2;
        break;
    default:
        c1 = config.CollectCtrlPos1;
        c2 = config.CollectCtrlPos2;
        break;
    }
}

} // namespace

// Only logs. The payload is left as it was, neither recycled nor freed.
void ViewPayloadParam::Return() {
    platform::log::Error("[Match3View] a view payload was returned: it belongs to its handler");
}

// The Bezier flight of a goal piece: two control points by the region of its start, the collect curve,
// the collect scale.
class BezierFlyGoalAction final : public IFlyGoalAction {
public:
    // Both references are kept for the object's whole life, so the controller and the landing
    // receiver must outlive it. ViewGoalAction meets this by holding the object as a member and
    // passing itself as the receiver.
    BezierFlyGoalAction(view::ViewController& controller, IFlyLanding& onFlyEnd)
        : m_ViewController(controller), m_OnFlyEndCallback(onFlyEnd) {}

    // Lifts the view to the flying order and sets its starting depth, which Fly later reads back
    // and keeps for the whole curve.
    void Init(View& view, const FlyGoalParam& flyParam) override {
        view.SetSortingOrder(kFlyingSortingOrder);
        platform::ui::Transform* transform = view.GetTransform();
        if (transform == nullptr) {
            return;
        }
        platform::ui::Vector3 p = transform->GetPosition();
        // Depth follows from the place on the board: a piece at (2, 5) gets 0.5 - 0.2 = 0.3.
        p.z = p.y / 10.0f - p.x / 10.0f;
        const auto* chip = dynamic_cast<const ViewChip*>(&view);
        if (chip != nullptr && chip->ChipType == config::EChipType_Collection) {
            // Collection chips are also spread by flight index, so two that start at one spot do
            // not share a depth. The third flight of a wave adds 0.03.
            p.z += static_cast<float>(flyParam.FlyIndex) / 100.0f;
        }
        transform->SetPosition(p);
    }

    void Fly(View& view, float flyTime, const FlyGoalParam& flyParam) override {
        // Running animations are completed before the position is read below, so the curve starts
        // from where they leave the view.
        m_ViewController.CompleteAnimations(view, EViewAnimationMode::All);
        platform::ui::Transform* transform = view.GetTransform();
        const platform::ui::Vector3 s = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3{};
        // Carries the chip id and the goal index through the flight and hands them to OnLand at
        // its end.
        IRecycleTick* landed =
            FlyLandingTick::Get(m_ViewController.GetPool(), m_OnFlyEndCallback, flyParam.ChipId, flyParam.Index);
        view.SetSortingOrder(kFlyingSortingOrder);
        const Match3ViewConfig& config = m_ViewController.Config();
        BezierMove move({s.x, s.y}, flyParam.ToPos, flyTime);
        // The region is taken from the start point, so pieces from different quarters of the board
        // bend along different curves towards the same counter.
        CollectControlPoints(config, Region(m_ViewController, s), move.Ctrl, move.Ctrl2);
        move.Curve = &config.CollectCurve;
        move.Callback = landed;
        // The move alone releases the view and reports the landing. The scale clip below runs for
        // the same time and does neither, so the view is not released twice.
        move.CompleteRecycleView = true;
        // The curve is flat, so the depth has to be passed along separately to last through the
        // flight.
        move.PositionZ = s.z;
        m_ViewController.PlayAnimation(&view, move);
        m_ViewController.PlayAnimation(
            &view, ViewScaleClip{.Duration = flyTime,
                                 .Curve = flyParam.IsColor ? &config.CollectColorScale : &config.CollectScale});
    }

private:
    view::ViewController& m_ViewController;
    IFlyLanding& m_OnFlyEndCallback;
};

// Looks for the collected piece in three places in turn: the chip table, the chips gathering into
// a new special, and the chip groups. A piece that flies reports through OnLand, and one that
// cannot fly is collected at once; both ways end in CollectGoal.
class ViewGoalAction final : public ViewActionBase<GoalActionParam>, public IFlyLanding {
public:
    // Passes itself as the landing receiver while still under construction; the flight helper's
    // constructor just stores the reference and does not call it.
    explicit ViewGoalAction(view::ViewController& controller)
        : ViewActionBase(controller), m_FlyGoalAction(controller, *this) {}

    void Execute(GoalActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        // The counter's place is read once per message and travels in the request as the end of
        // the flight.
        const platform::ui::Vector3 target = ViewController.GetGoalPos(param->GoalIndex);
        FlyGoalParam request;
        request.ToPos = {target.x, target.y};
        request.ChipId = param->ChipId;
        request.Index = param->GoalIndex;
        request.IsSpawnBonus = param->IsSpawnBonus;
        request.MatchDestroyIndex = param->MatchDestroyIndex;
        request.IsColor = param->ChipType == config::EChipType_Color;

        if (ViewChip* chip = FindChip(ViewController, param->ChipKey)) {
            const ViewConfig* element = chip->GetViewConfig();
            // Without a collect animation the goal is counted straight away: no sound, no counted
            // flight, and the chip stays in the table.
            if (element == nullptr || !element->m_HasCollectAnimation) {
                CollectGoal(param->ChipId, param->GoalIndex);
                return;
            }
            PlayCollectSound(param->ChipId);
            // The flight is counted before OnCollect runs, so a landing cannot lower the counters
            // before they were raised.
            request.FlyIndex = StartCountedFlight();
            request.IgnoreStartAnimation = false;
            chip->OnCollect(param->PrevGrade, param->CurrGrade, request, &m_FlyGoalAction);
            // With a MinusGrade goal the chip keeps its table entry, and later messages can still
            // find it by key.
            if (param->GoalType != config::EGoalType_MinusGrade) {
                // The chip leaves the board with its flight, which releases the view on landing.
                ViewController.RemoveChip(param->ChipKey);
            }
            return;
        }
        // Reached only when the table has no chip for the key. The entry holds the gathering
        // chip's handle first and the special's position second.
        if (auto gathering = ViewController.SpawnBonusChips.find(param->ChipKey);
            gathering != ViewController.SpawnBonusChips.end()) {
            // The chip is gathering into a new special: a fresh copy flies from the special's place.
            const ViewChipHandle source = gathering->second.first;
            if (!source.IsVaild()) {
                return;
            }
            ViewChipHandle copy = ViewSpawner->SpawnChip(source.ViewChip()->GetChipInfo(), nullptr);
            copy.SetPosition(gathering->second.second);
            PlayCollectSound(param->ChipId);
            request.FlyIndex = StartCountedFlight();
            // This is the one route that asks to skip the start animation; the chips in the table
            // and in groups ask to play it.
            request.IgnoreStartAnimation = true;
            copy.ViewChip()->OnCollect(param->PrevGrade, param->CurrGrade, request, &m_FlyGoalAction);
            return;
        }
        ViewChipGroup* group = FindGroup(ViewController, param->ChipType, param->GroupId);
        if (group == nullptr) {
            return;
        }
        request.FlyIndex = m_FlyIndex;
        request.IgnoreStartAnimation = false;
        // The group answers whether it took up the collect. If not, the goal is counted at once
        // and without a sound, as for a single chip that has no collect animation.
        if (group->OnCollect(param->ChipKey, param->PrevGrade, param->CurrGrade, request, &m_FlyGoalAction)) {
            PlayCollectSound(param->ChipId);
        } else {
            CollectGoal(param->ChipId, param->GoalIndex);
        }
    }

    // A flight landed (or ended in the air; FlyLandingTick.h).
    void OnLand(uint32_t chipId, int32_t index) override {
        ViewController.Inputs().FlyGoalCountThisFrame -= 1;
        // The old count decides whether the wave is over. With two flights in the air the first
        // landing sees 2 and leaves the index alone; the second sees 1 and sets it back to 0. The
        // clamp keeps the count from going below zero.
        const int32_t before = m_FlyCount;
        m_FlyCount = std::max(0, m_FlyCount - 1);
        if (before <= 1) {
            m_FlyIndex = 0; // the wave is over
        }
        // The level screen is told last, when the counters already show this flight as landed.
        CollectGoal(chipId, index);
    }

    // Called directly for pieces that do not fly and by OnLand for those that do. The parameter
    // object is reused, so its values hold just until the next collect.
    void CollectGoal(uint32_t chipId, int32_t index) {
        m_CollectGoalParam.ChipId = chipId;
        m_CollectGoalParam.Index = index;
        ViewController.ExecuteMatchAction(EMatchActionType::CollectGoal, &m_CollectGoalParam);
    }

    // Stays silent when the chip has no configuration, there is no sound system, or the chip names
    // no sound.
    void PlayCollectSound(uint32_t chipId) {
        const PBChip* chip = Config.GetChip(chipId);
        if (chip != nullptr && SoundSystem != nullptr && !chip->collect_sounds().empty()) {
            SoundSystem->PlaySound(chip->collect_sounds());
        }
    }

private:
    // Raises the engine's count and this class's own together. The returned index starts at 1 and
    // keeps growing through a wave even as flights land: after three starts and one landing the
    // count is 2 and the next index is 4.
    int32_t StartCountedFlight() {
        ViewController.Inputs().FlyGoalCountThisFrame += 1;
        m_FlyCount += 1;
        m_FlyIndex += 1;
        return m_FlyIndex;
    }

    BezierFlyGoalAction m_FlyGoalAction;
    MatchCollectGoalParam m_CollectGoalParam;
    // Counted flights still in the air; reaching zero ends the wave.
    int32_t m_FlyCount = 0;
    // Index given to the latest counted flight of the wave, not the number in the air.
    int32_t m_FlyIndex = 0;
};

// Settlement diamonds: each flies from the fired special's cell to the first goal counter.
class ViewDiamondAction final : public ViewActionBase<SpawnDiamondActionParam>,
                                public IFlyGoalAction,
                                public IFlyLanding {
public:
    // Diamonds borrow the Gold chip's resource, which is looked up once here and reused for each
    // spawn.
    explicit ViewDiamondAction(view::ViewController& controller) : ViewActionBase(controller) {
        if (const PBChip* gold = Config.GetChip(config::EChipType_Gold)) {
            m_DiamondRes = gold->res();
        }
    }

    void Execute(SpawnDiamondActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        // A diamond count of zero or less spawns nothing and leaves the counters untouched.
        for (int32_t i = 0; i < param->Diamond; ++i) {
            ViewController.Inputs().FlyGoalCountThisFrame += 1;
            m_FlyCount += 1;
            m_FlyIndex += 1;
            Handle<View> diamond = ViewSpawner->SpawnView<View>(m_DiamondRes);
            diamond.Item->SetSortingOrder(m_FlyIndex + kFlyingSortingOrder);
            diamond.Item->SetSortingLayerID(ViewSortingLayerID::UI());
            const platform::ui::Vector3 p = GetPos(param->Pos);
            // The same depth rule as for goal pieces, applied here because this class's Init does
            // nothing.
            diamond.Item->SetPosition({p.x, p.y, p.y / 10.0f - p.x / 10.0f});
            FlyGoalParam request;
            // These two fields mean something else than in a goal flight: Index is the diamond's
            // place in the batch and FlyIndex the size of the batch. Of three diamonds the second
            // carries 1 and 3, and Fly uses both to choose its control points.
            request.Index = i;
            request.FlyIndex = param->Diamond;
            diamond.Item->OnCollect(0, -1, request, this);
        }
    }

    // Nothing is left to prepare: Execute has already set order, layer and position.
    void Init(View&, const FlyGoalParam&) override {}

    // The time passed in is ignored; a diamond's flight lasts as long as the configuration says.
    void Fly(View& view, float, const FlyGoalParam& flyParam) override {
        platform::ui::Transform* transform = view.GetTransform();
        const platform::ui::Vector3 s = transform != nullptr ? transform->GetPosition() : platform::ui::Vector3{};
        const platform::ui::Vector3 t = ViewController.GetGoalPos(0);
        BezierMove move({s.x, s.y}, {t.x, t.y}, Config.SettlementDiamondFlyTime);
        Config.GetSettlementBezierControlPoint(move.Ctrl, move.Ctrl2, flyParam.Index, flyParam.FlyIndex,
                                               Region(ViewController, s));
        move.Curve = &Config.SettlementDiamondFlyCurve;
        // The chip id is a plain 0, as this class's OnLand reads neither of its arguments.
        move.Callback = FlyLandingTick::Get(Pool, *this, 0, flyParam.Index);
        move.CompleteRecycleView = true;
        move.PositionZ = s.z;
        ViewController.PlayAnimation(&view, move);
    }

    void OnLand(uint32_t, int32_t) override {
        // The total grows on landing, not on spawning, so the level screen counts up one by one.
        // ViewMatchPreAction sets the starting value when the settlement begins: from 5, three
        // landings send 6, 7 and 8.
        ViewController.Diamond += 1;
        m_SpawnParam.TotalDiamond = ViewController.Diamond;
        ViewController.ExecuteMatchAction(EMatchActionType::SpawnDiamond, &m_SpawnParam);
        // Lowered after the new total is sent, so the engine's count still includes this flight
        // while the level screen handles it.
        ViewController.Inputs().FlyGoalCountThisFrame -= 1;
        const int32_t before = m_FlyCount;
        m_FlyCount = std::max(0, m_FlyCount - 1);
        if (before <= 1) {
            m_FlyIndex = 0;
        }
    }

private:
    MatchSpawnDiamond m_SpawnParam;
    std::string m_DiamondRes;
    int32_t m_FlyCount = 0;
    int32_t m_FlyIndex = 0;
};

ORVEL_VIEW_ACTION(EActionType::GoalAction, ViewGoalAction)
ORVEL_VIEW_ACTION(EActionType::SpawnDiamond, ViewDiamondAction)

} // namespace orvel::match3::view
