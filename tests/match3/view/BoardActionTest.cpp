// The message handlers that move, swap, remove and fire chips, set the board up and pass match actions on,
// driven with hand-made messages the way the engine sends them.

#include "ViewFixture.h"

#include "match3/view/animation/ViewClip.h"
#include "match3/view/effects/EffectSpawner.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Transform;
using platform::ui::Vector3;

// Gives each test a 9 x 9 board with its common chips and the effects already loaded, so that what
// a message spawns can be counted directly after Send.
class BoardActionTest : public ViewFixture {
protected:
    BoardActionTest() {
        AddContentFolder(*m_Assets, "Match3Effects");
        InitBoard(9, 9);
        for (uint32_t chip : {1u, 2u, 10u, 11u, 12u, 13u, 14u}) {
            m_Controller->ViewSpawner()->Load(chip);
        }
        m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
        // No frame runs between the polls, so the loop ends only if loading can finish without
        // one.
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        m_Controller->PreloadEffects();
        while (!m_Controller->IsEffectPreloadCompleted()) {
        }
    }
    // Delivers the message as a batch of one. The handler has run when this returns, so tests can
    // check the state without a frame in between.
    void Send(IActionParam& param) { m_Controller->ExecuteActions({&param}); }
    // Keeps the order of a running game: delayed calls, the scene's frame, then animations. What
    // was registered since the last pass is only taken in by the next one, so n frames advance a
    // new entry n - 1 times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_Controller->OnUpdate(false);
            RunFrame();
            m_Controller->OnAnimationStateUpdate();
        }
    }
    // Counts exact matches since the log was last cleared, so a test with several steps sees a
    // running total.
    size_t Played(const std::string& sound) const {
        return static_cast<size_t>(std::count(m_Sounds.Played.begin(), m_Sounds.Played.end(), sound));
    }
    size_t Felt(const std::string& haptic) const {
        return static_cast<size_t>(std::count(m_Haptics.Played.begin(), m_Haptics.Played.end(), haptic));
    }
    // The key has to be in the chip table, since the view is used without a check.
    Vector3 At(int32_t key) const { return Transform::Of(m_Controller->GetChip(key)->GetGameObject())->GetPosition(); }
    EffectSpawner& Effects() { return *m_Controller->EffectSpawner(); }

    // Fills one step of a fall for a chip with id 1 and height 1; Percent is the part of the way
    // from From to To already covered.
    static void Fill(ChipFallingParam& fall, int32_t key, int2 from, int2 to, bool cross = false, float percent = 0) {
        fall.Key = key;
        fall.ChipId = 1;
        fall.Height = 1;
        fall.From = from;
        fall.To = to;
        fall.IsCross = cross;
        fall.Percent = percent;
    }
};

TEST_F(BoardActionTest, FallsMarkTheirChipOnceCopyCrossingsOnceAndTakeOverFromClips) {
    AddChip(1, {3, 5}, 7);
    ChipFallingParam step;
    // The last argument makes this a crossing, which shows the chip twice: under its own key 7 and
    // as a copy under -7.
    Fill(step, 7, {3, 5}, {3, 4}, true);
    IViewAction* begin = m_Controller->GetHandler(EActionType::ChipBeginFalling);
    IViewAction* falling = m_Controller->GetHandler(EActionType::ChipFalling);
    IViewAction* end = m_Controller->GetHandler(EActionType::ChipEndFallling);
    ASSERT_NE(begin, nullptr);
    // Handlers are called directly here, without going through ExecuteActions.
    begin->Execute(step);
    begin->Execute(step); // the same crossing again: still one copy
    EXPECT_TRUE(m_Controller->GetChip(7)->IsFalling);
    EXPECT_TRUE(m_Controller->Chips().contains(-7));
    EXPECT_EQ(m_Controller->Chips().size(), 2u);

    // Half way: the chip slides in from above its target, the copy out of its cell downward.
    step.Percent = 0.5f;
    falling->Execute(step);
    const float cell = ViewController::CellSize;
    // In a crossing the chip is placed relative to its target cell and the copy relative to its
    // source cell.
    EXPECT_NEAR(At(7).y, m_Controller->GetPos(int2{3, 4}).y + 0.5f * cell, 1e-4f);
    EXPECT_NEAR(At(-7).y, m_Controller->GetPos(int2{3, 5}).y - 0.5f * cell, 1e-4f);
    // Ending the crossing takes away the copy; chip 7 stays and is still marked as falling until
    // it rests.
    end->Execute(step);
    EXPECT_FALSE(m_Controller->Chips().contains(-7));

    // A fall takes over from a running swap clip at once.
    m_Controller->PlayAnimation(
        m_Controller->GetChip(7),
        ViewClip(m_Config->SwapSuccess1Clip, m_Controller->GetPos(int2{3, 4}), EDirection::Right, 0.3f));
    // Makes sure the clip is running, as the zero expected after the fall would otherwise prove
    // nothing.
    ASSERT_EQ(m_Controller->AnimationStateCount(), 1u);
    ChipFallingParam plain;
    Fill(plain, 7, {3, 4}, {3, 3}, false, 0.25f);
    falling->Execute(plain);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
    // Without a crossing the position is measured from the source: a quarter of the way from row 4
    // to row 3 is 0.25 cells below row 4.
    EXPECT_NEAR(At(7).y, m_Controller->GetPos(int2{3, 4}).y - 0.25f * cell, 1e-4f);

    // Resting clears the mark; the next step marks it again.
    ChipFallStableParam stable;
    stable.Key = 7;
    stable.ChipId = 1;
    stable.Pos = {3, 3};
    Send(stable);
    EXPECT_FALSE(m_Controller->GetChip(7)->IsFalling);
    // The same message as before, so the mark can only come from this call.
    begin->Execute(plain);
    EXPECT_TRUE(m_Controller->GetChip(7)->IsFalling);
}

TEST_F(BoardActionTest, SwapsChooseTheirClipsAndEffectByWhatIsSwapped) {
    // The clips and effects are the counts expected directly after the message, before any frame
    // has run.
    struct Case {
        const char* name;
        bool success;
        int2 types;
        size_t clips;
        size_t effects;
    };
    // Two specials leave one clip and no effect, while a rainbow with a plain chip still moves
    // both cells but has no effect either.
    const Case cases[] = {
        {"a failed swap swings both back", false, {0, 0}, 2, 1},
        {"a plain swap", true, {0, 0}, 2, 1},
        {"a rocket with a plain chip", true, {3, 0}, 2, 1},
        {"two rockets: only the first cell moves", true, {3, 4}, 1, 0},
        {"a kite with a bomb", true, {2, 5}, 1, 0},
        {"a rainbow with a plain chip", true, {6, 0}, 2, 0},
    };
    // Both chips serve all cases, which is why each case also checks that the table still holds
    // them.
    AddChip(1, {2, 2}, 1);
    AddChip(2, {3, 2}, 2);
    for (const Case& c : cases) {
        // Effects are compared as a difference, since earlier ones may still be alive.
        const size_t effectsBefore = Effects().LiveCount();
        ChipSwapParam swap;
        swap.Chip1Keys = {1};
        swap.Chip2Keys = {2};
        swap.Pos1 = {2, 2};
        swap.Pos2 = {3, 2};
        swap.IsSuccess = c.success;
        swap.Frame = 12;
        swap.SwapType = c.types;
        Send(swap);
        EXPECT_EQ(m_Controller->AnimationStateCount(), c.clips) << c.name;
        EXPECT_EQ(Effects().LiveCount() - effectsBefore, c.effects) << c.name;
        // Outlasts the 12-frame swap. The clip count is checked as an absolute number, so a clip
        // left running would spoil the next case.
        Frames(40);
        // The table keeps both views under their keys.
        EXPECT_TRUE(m_Controller->Chips().contains(1)) << c.name;
        EXPECT_TRUE(m_Controller->Chips().contains(2)) << c.name;
    }

    // Two rainbows vanish into the claws.
    ChipSwapParam rainbows;
    rainbows.Chip1Keys = {1};
    rainbows.Chip2Keys = {2};
    rainbows.Pos1 = {2, 2};
    rainbows.Pos2 = {3, 2};
    rainbows.IsSuccess = true;
    rainbows.SwapType = {6, 6};
    Send(rainbows);
    // No frame has run since the message, so both chips leave the table while it is being handled.
    EXPECT_TRUE(m_Controller->Chips().empty());
    EXPECT_EQ(Played(m_Config->SoundBallBall), 1u);
    EXPECT_EQ(Felt(m_Config->HapticBallBall), 1u);
}

TEST_F(BoardActionTest, ASwapLeavesEachPictureOnTheOtherCellInEveryDirection) {
    // Each case gives both cells in swap order, so swapping pos1 and pos2 reverses the direction.
    struct Case {
        const char* name;
        int2 pos1;
        int2 pos2;
        bool success;
    };
    const Case cases[] = {
        {"rightward", {2, 2}, {3, 2}, true},
        {"leftward", {3, 2}, {2, 2}, true},
        {"upward", {2, 2}, {2, 3}, true},
        {"downward", {2, 3}, {2, 2}, true},
        {"failed, leftward", {3, 2}, {2, 2}, false},
        {"failed, downward", {2, 3}, {2, 2}, false},
    };
    for (const Case& c : cases) {
        // Fresh chips under the same keys in each case, so no offset from an earlier swap can
        // carry over.
        AddChip(1, c.pos1, 1);
        AddChip(2, c.pos2, 2);
        ChipSwapParam swap;
        swap.Chip1Keys = {1};
        swap.Chip2Keys = {2};
        swap.Pos1 = c.pos1;
        swap.Pos2 = c.pos2;
        swap.IsSuccess = c.success;
        swap.Frame = 12;
        Send(swap);
        Frames(40);
        // Positions are only final once no clip is running.
        ASSERT_EQ(m_Controller->AnimationStateCount(), 0u) << c.name;
        // A successful swap exchanges the cells, a failed one returns each chip to its own. In
        // "rightward" key 1 ends on (3, 2); in "failed, leftward" it starts on (3, 2) and ends
        // there too.
        const Vector3 end1 = m_Controller->GetPos(c.success ? c.pos2 : c.pos1);
        const Vector3 end2 = m_Controller->GetPos(c.success ? c.pos1 : c.pos2);
        EXPECT_NEAR(At(1).x, end1.x, 1e-3f) << c.name;
        EXPECT_NEAR(At(1).y, end1.y, 1e-3f) << c.name;
        EXPECT_NEAR(At(2).x, end2.x, 1e-3f) << c.name;
        EXPECT_NEAR(At(2).y, end2.y, 1e-3f) << c.name;
        for (int32_t key : {1, 2}) {
            // The handle is copied out before RemoveChip, because the reference still has to be
            // given back once the table no longer leads to it.
            const ViewChipHandle handle = m_Controller->Chips().find(key)->second;
            m_Controller->RemoveChip(key);
            handle.RemoveReference();
        }
    }
}

TEST_F(BoardActionTest, APieceLosingAGradeBurstsIntoTheHitEffect) {
    // The grades are those before and after the hit; -1 means that nothing is left of the piece.
    struct Case {
        const char* name;
        uint32_t chipId;
        int32_t prevGrade;
        int32_t currGrade;
    };
    const Case cases[] = {
        {"a plain piece matched away", 1, 0, -1},
        {"a box losing a layer", 30, 1, 0},
    };
    // Chip 30 is not among those the fixture loads.
    m_Controller->ViewSpawner()->Load(30);
    int32_t key = 60;
    for (const Case& c : cases) {
        // Keys run 61, 62, so the second chip does not clash with the first, which is not removed
        // from the table here.
        AddChip(c.chipId, {4, 4}, ++key, 0, c.prevGrade);
        const size_t before = Effects().LiveCount();
        ChipGradeParam grade;
        grade.PrevGrade = c.prevGrade;
        grade.CurrGrade = c.currGrade;
        // Goes straight to the chip's view, so this covers the view's own reaction and not a
        // message handler.
        m_Controller->GetChip(key)->OnAction(EChipActionType::MinusGrade, &grade);
        // The effect is counted after one full frame, not directly after the action.
        Frames(1);
        EXPECT_EQ(Effects().LiveCount() - before, 1u) << c.name;
    }
}

TEST_F(BoardActionTest, DestroyingAChipSoundsItAndLetsItsViewGo) {
    AddChip(1, {4, 4}, 5);
    ChipDestroyParam destroy;
    destroy.Key = 5;
    destroy.ChipId = 1;
    // The type has to be set by hand, as the message carries it separately from the chip id.
    destroy.ChipType = config::EChipType_Color;
    Send(destroy);
    EXPECT_FALSE(m_Controller->Chips().contains(5));
    EXPECT_EQ(Played("SE_Match3_Color"), 1u);

    // A group member that its group does not show: no sound.
    PBGroupInfo group;
    group.set_group(3);
    // Registers group 3 without ever adding a chip under key 44, so the group exists but cannot
    // show that member.
    m_Controller->ChipGroups[{config::EChipType_Color, 3}] =
        m_Controller->ViewSpawner()->SpawnChipGroup(config::EChipType_Color, 3, {});
    destroy.Key = 44;
    destroy.Group = &group;
    Send(destroy);
    // The total is still the 1 from the first chip, so the second message added no sound.
    EXPECT_EQ(Played("SE_Match3_Color"), 1u);
    // destroy was declared before group and outlives it, so the pointer is cleared while group
    // still exists.
    destroy.Group = nullptr;
}

TEST_F(BoardActionTest, ARainbowStrikesItsCellsOneIntervalApartAndEndsItsEffects) {
    AddChip(13, {4, 4}, 9);
    BonusActionParam begin;
    begin.Pos = {4, 4};
    begin.BonusActionType = EBonusActionType::FireRainbowBegin;
    RainbowBeginParam strikes;
    strikes.RainbowChipKey = 9;
    strikes.RainbowKey = 1;
    // Three frames of 1/60 s make the 0.05 s between strikes.
    strikes.IntervalFame = 3;
    for (int i = 0; i < 12; ++i) {
        // Fills row 0 with the first nine cells and goes on with (0, 1), (1, 1) and (2, 1).
        strikes.SelectCells.push_back({i % 9, i / 9});
        strikes.MoveFrames.push_back(6);
    }
    begin.BonusParam = &strikes;
    Send(begin);
    // The message outlives strikes, so it must not keep pointing at it.
    begin.BonusParam = nullptr;
    EXPECT_FALSE(m_Controller->Chips().contains(9));
    // All twelve haptics are requested while the message is handled, although eleven strikes are
    // still waiting; the sound comes once for the whole volley.
    EXPECT_EQ(Felt(m_Config->HapticBallPiece), 12u);
    EXPECT_EQ(Played(m_Config->SoundBallPiece), 1u);
    // The first strike at once, the other eleven 0.05 s apart.
    EXPECT_EQ(m_Controller->DelayTickCount(), 11u);
    const size_t live = Effects().LiveCount();
    // The first pass takes the delayed calls in and the next three count 3/60 s, which makes the
    // second strike due. The third needs 0.1 s and is still waiting.
    Frames(4); // 0.05 s after the first pass that counts
    EXPECT_EQ(Effects().LiveCount(), live + 1);

    BonusActionParam end;
    end.Pos = {4, 4};
    end.BonusActionType = EBonusActionType::FireRainbowEnd;
    RainbowEndParam over;
    // The same key as in the begin message ties this end to the effects started there.
    over.RainbowKey = 1;
    end.BonusParam = &over;
    const size_t beforeEnd = Effects().LiveCount();
    Send(end);
    end.BonusParam = nullptr;
    // The ball loop goes; the end effect comes.
    EXPECT_EQ(Effects().LiveCount(), beforeEnd);
}

TEST_F(BoardActionTest, RocketPairsPlayTheirFireOnceAndEachFliesTwoTrails) {
    // The two counts are the sounds expected from this single message, not from the whole pair.
    struct Case {
        ERocketType type;
        ERocketSource source;
        size_t crossSounds, lineSounds;
    };
    // For a rocket pair only the horizontal message sounds; the vertical one stays silent, so the
    // pair is heard once.
    const Case cases[] = {
        {ERocketType::Horizontal, ERocketSource::Rocket, 0, 1},
        {ERocketType::Horizontal, ERocketSource::RocketRocket, 1, 0},
        {ERocketType::Vertical, ERocketSource::RocketRocket, 0, 0},
        {ERocketType::Vertical, ERocketSource::BombRocket, 0, 0},
    };
    for (const Case& c : cases) {
        // Sounds are counted per case, so the log starts empty each time.
        m_Sounds.Played.clear();
        const size_t live = Effects().LiveCount();
        BonusActionParam fire;
        fire.Pos = {4, 4};
        fire.BonusActionType = EBonusActionType::FireRocket;
        RocketParam rocket;
        rocket.RocketType = c.type;
        rocket.RocketSource = c.source;
        // Two frames per cell, which gives the 40 frames for 20 cells.
        rocket.IntervalFame = 2;
        fire.BonusParam = &rocket;
        Send(fire);
        fire.BonusParam = nullptr;
        EXPECT_EQ(Played(m_Config->SoundCross), c.crossSounds);
        EXPECT_EQ(Played(m_Config->SoundLine), c.lineSounds);
        // The fire effect is expected only along with a sound. The first two cases therefore come
        // to 2 + 1 = 3 effects and the last two to the 2 trails alone.
        const size_t fireEffect = c.source == ERocketSource::BombRocket || c.crossSounds + c.lineSounds == 0 ? 0 : 1;
        EXPECT_EQ(Effects().LiveCount() - live, 2 + fireEffect);
        Frames(60); // the trails fly 20 cells in 40 frames and go
    }
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(BoardActionTest, KitesLaunchFlyAndTurnInTheAir) {
    AddChip(14, {1, 1}, 3);
    BonusActionParam start;
    start.Pos = {1, 1};
    start.BonusActionType = EBonusActionType::FireKiteStart;
    KiteParam kite;
    // KiteKey names the flight and stays the same in all three messages, while KiteChipKey names
    // the chip on the board that is taken away.
    kite.KiteKey = 1;
    kite.KiteChipKey = 3;
    kite.BonusType = config::EBonusType_None;
    start.BonusParam = &kite;
    Send(start);
    EXPECT_FALSE(m_Controller->Chips().contains(3));
    EXPECT_EQ(Played(m_Config->SoundPlaneStart), 1u);

    // The message holds only a pointer to the path, so the path has to live at least as long as
    // the sends that use it.
    const PoolVector<float3> path = {{5, 5, 0}, {6, 6, 0}};
    BonusActionParam fly;
    fly.Pos = {1, 1};
    fly.BonusActionType = EBonusActionType::FireKiteFly;
    kite.FlyPath = &path;
    kite.FlyFrame = 60;
    fly.BonusParam = &kite;
    Send(fly);
    const size_t flights = m_Controller->AnimationStateCount();
    EXPECT_EQ(flights, 2u); // the flight and its scale
    // Only a third of the 60-frame flight, so the next message meets the kite in the air.
    Frames(20);

    // Re-directed to a single cell: it turns where it is and flies straight there (no bend of n - 1 = 0).
    const PoolVector<float3> single = {{8, 0, 0}};
    BonusActionParam refly;
    refly.Pos = {1, 1};
    refly.BonusActionType = EBonusActionType::FireKiteRefly;
    kite.FlyPath = &single;
    kite.FlyFrame = 30;
    refly.BonusParam = &kite;
    Send(refly);
    // Longer than the new 30-frame flight, so both of its animations have ended.
    Frames(40);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
    // One landing for two flights: the flight that was cut short does not sound.
    EXPECT_EQ(Played(m_Config->SoundPlaneLand), 1u);
    start.BonusParam = fly.BonusParam = refly.BonusParam = nullptr;
    kite.FlyPath = nullptr;

    // A kite with nothing to fly to goes at once.
    AddChip(14, {2, 2}, 4);
    // No FlyPath is set, which is the case under test.
    KiteParam idle;
    idle.KiteKey = 2;
    idle.KiteChipKey = 4;
    start.BonusParam = &idle;
    Send(start);
    fly.BonusParam = &idle;
    Send(fly);
    start.BonusParam = fly.BonusParam = nullptr;
    // No frame has run since the fly message, so no flight was started at all.
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(BoardActionTest, GridMasksSpanEachRunOfMaskedCells) {
    // The expected masks are listed from left to right, one for each unbroken run.
    struct Case {
        const char* name;
        int width;
        std::vector<int2> masked;
        std::vector<std::pair<float, float>> masks; // centre x (cells), scale
    };
    const std::vector<Case> cases = {
        {"a whole row of three", 3, {{0, 0}, {1, 0}, {2, 0}}, {{1.0f, 3.0f}}},
        {"runs of two and one", 5, {{0, 0}, {1, 0}, {3, 0}}, {{0.5f, 2.0f}, {3.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        // The fixture has already set up a 9 x 9 board, so each case gets a new controller that
        // has seen no board yet.
        m_Controller->OnDestroy();
        m_Controller = std::make_unique<ViewController>();
        m_Controller->Init(*m_Config, nullptr, &m_LevelActions, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                           EMatchActivity::None);
        // The new controller brings its own spawner, which has to be preloaded again.
        m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
        InitChessboardParam board;
        board.Width = c.width;
        board.Height = 1;
        // Both lists come from the message pool and are given back by hand at the end of the case.
        board.Cells = m_MessagePool.GetList<int2>();
        board.MaskCells = m_MessagePool.GetList<int2>();
        for (int x = 0; x < c.width; ++x) {
            board.Cells.Add({x, 0});
        }
        for (const int2& cell : c.masked) {
            board.MaskCells.Add(cell);
        }
        // Children below this index were there before the message, so only new ones are looked at.
        const size_t before = m_Root->GetChildCount();
        Send(board);
        std::vector<std::pair<float, float>> masks;
        for (size_t i = before; i < m_Root->GetChildCount(); ++i) {
            platform::GameObject* child = m_Root->GetChild(i);
            if (child->GetName() != "GridMaskView") {
                continue;
            }
            const Transform* t = Transform::Of(child);
            // The board is centred on x = 0, so half its width turns a position back into a cell
            // index. With a width of 5, a mask over cells 0 and 1 sits at -1.5 cells, and -1.5 + 2
            // gives 0.5.
            const float x = t->GetPosition().x / ViewController::CellSize + (c.width - 1) / 2.0f;
            // Rounded to hundredths, because the pairs are compared for exact equality.
            masks.push_back({std::round(x * 100) / 100, t->GetLocalScale().x});
        }
        EXPECT_EQ(masks, c.masks) << c.name;
        board.Cells.RemoveReference();
        board.MaskCells.RemoveReference();
    }
}

TEST_F(BoardActionTest, TheMatchGatePlaysResultAndBoosterSoundsAndPassesEverythingOn) {
    // The prop and its success flag matter for EndUseProp; the other types are sent with None and
    // false.
    struct Case {
        EMatchActionType type;
        EPropId prop;
        bool success;
        std::string sound; // empty: none
    };
    // A booster sounds only when its use succeeded, and HRocket makes no sound here even then.
    const std::vector<Case> cases = {
        {EMatchActionType::EndUseProp, EPropId::Hammer, true, m_Config->SoundHammer},
        {EMatchActionType::EndUseProp, EPropId::Hammer, false, ""},
        {EMatchActionType::EndUseProp, EPropId::Dart, true, m_Config->SoundDart},
        {EMatchActionType::EndUseProp, EPropId::HRocket, true, ""},
        {EMatchActionType::GameFail, EPropId::None, false, m_Config->SoundBGMFail},
        {EMatchActionType::GameSuccess, EPropId::None, false, m_Config->SoundBGMSuccess},
        {EMatchActionType::UseStep, EPropId::None, false, ""},
    };
    for (const Case& c : cases) {
        m_Sounds.Played.clear();
        m_LevelActions.MatchActionTypes.clear();
        MatchActionParam action;
        action.MatchActionType = c.type;
        MatchPropParam prop;
        prop.PropId = c.prop;
        prop.IsScueess = c.success;
        // The parameter is attached in every case, also for actions that are not about a booster.
        action.Param = &prop;
        Send(action);
        action.Param = nullptr;
        // Comparing the whole log also catches a sound that was played twice or in addition.
        EXPECT_EQ(m_Sounds.Played, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound})
            << static_cast<int>(c.type) << " " << static_cast<int>(c.prop);
        // The action arrives exactly once whether or not it made a sound, as UseStep and the
        // failed hammer show.
        EXPECT_EQ(m_LevelActions.MatchActionTypes, (std::vector<int32_t>{static_cast<int32_t>(c.type)}));
    }
}

} // namespace
} // namespace orvel::match3::view::test
