// Action messages, match actions and the level analytics they carry.

#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/HeadlessView.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvel::match3 {
namespace {

using test::Match3Slots;

// Gives a test an initialised Context without running a board. The members are built in this order
// and destroyed in reverse, so the context goes first, before the level, config and slots it was
// set up with.
struct MessageFixture {
    Match3Slots slots;
    Match3Config config{*slots.Config};
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_1");
    Context context{config};

    // A failed Init is recorded by EXPECT and the test carries on, because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    explicit MessageFixture(ELevelType type = ELevelType::Main, EBattleMode battle = EBattleMode::None) {
        ContextInit init;
        init.level = &level;
        init.levelName = "main_1";
        init.levelPosId = 1;
        init.levelType = type;
        init.battleMode = battle;
        init.abTest = "main";
        EXPECT_TRUE(context.Init(init));
        // Init may emit messages of its own. Dropping them here lets the tests count from index 0.
        ReturnAll();
    }
    // Plays the view's part at the end of a frame. Both steps are needed: clearing alone would
    // keep the messages out of their pools, and returning alone would leave them in the list to be
    // returned a second time by the next call.
    void ReturnAll() {
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
    }
};

TEST(ActionMessageTest, MessagesReachTheListInEmissionOrder) {
    MessageFixture f;
    ChipDestroyParam::Execute(f.context, 5, 1, config::EChipType_Color, nullptr);
    ChipBirthParam::Execute(f.context, ChipInfo::FromKey(6, 2, config::EChipType_Color, {1, 1}));
    MatchActionParam::FireClick(f.context);
    // ASSERT rather than EXPECT, since the lines below index the list.
    ASSERT_EQ(f.context.Actions.size(), 3u);
    EXPECT_EQ(f.context.Actions[0]->ActionType(), EActionType::ChipDestroy);
    EXPECT_EQ(f.context.Actions[1]->ActionType(), EActionType::ChipBirth);
    EXPECT_EQ(f.context.Actions[2]->ActionType(), EActionType::MatchAction);
}

TEST(ActionMessageTest, MessagesArePooledPerClassAndReturnTheirSubRecords) {
    MessageFixture f;
    Pool& pool = f.context.GetPool();
    // The level's build reserved messages: the two taken here come back to what was free before.
    const size_t freeActions = pool.FreeCount<ChipActionParam>();
    const size_t freeGrades = pool.FreeCount<ChipGradeParam>();
    // Each MinusGrade call takes two pooled objects: the message and a ChipGradeParam holding the
    // grades before and after, here 2 and 1.
    ChipActionParam& a = ChipActionParam::MinusGrade(f.context, 3, config::EChipType_Block, nullptr, 2, 1);
    ChipActionParam& b = ChipActionParam::MinusGrade(f.context, 4, config::EChipType_Block, nullptr, 1, 0);
    EXPECT_NE(&a, &b) << "two messages of one class in one frame are two objects";
    auto* grade = static_cast<ChipGradeParam*>(a.ChipParam);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->PrevGrade, 2);
    EXPECT_EQ(grade->CurrGrade, 1);
    // A sub record reports None because it travels inside its parent's ChipParam and is not a
    // message of its own.
    EXPECT_EQ(grade->ActionType(), EActionType::None);

    // The counts are unsigned, so the subtraction relies on at least two objects of each class
    // being free at the start.
    EXPECT_EQ(pool.FreeCount<ChipActionParam>(), freeActions - 2);
    EXPECT_EQ(pool.FreeCount<ChipGradeParam>(), freeGrades - 2);
    // The list holds just the two parents, so the grade counts can recover only if returning a
    // parent also returns its sub record.
    f.ReturnAll();
    EXPECT_EQ(pool.FreeCount<ChipActionParam>(), freeActions);
    EXPECT_EQ(pool.FreeCount<ChipGradeParam>(), freeGrades);
    // The pool keeps returned objects alive, so a can still be read. Its links are cleared, so a
    // later user cannot reach the old sub record or context.
    EXPECT_EQ(a.ChipParam, nullptr);
    EXPECT_EQ(a.GetContext(), nullptr);

    ChipActionParam& again = ChipActionParam::GetClick(f.context, 9, EChipClickType::ClickStart);
    // ReturnAll walks the list in order, a and then b, which leaves b on top of the free list.
    EXPECT_EQ(&again, &b) << "last in, first out";
    EXPECT_EQ(again.ChipActionType, EChipActionType::ClickStart);
    EXPECT_EQ(again.ChipParam, nullptr);
}

TEST(ActionMessageTest, ListsInsideMessagesAreEmptiedButKeepTheirStorage) {
    MessageFixture f;
    const int32_t keys[] = {1, 2, 3};
    const int2 cells[] = {{0, 0}, {1, 0}};
    TutorialActionParam& fire =
        TutorialActionParam::FireTutorial(f.context, keys, cells, cells, {0.5f, 1}, "tip", keys);
    EXPECT_EQ(fire.TutorialActionType, ETutorialActionType::Fire);
    EXPECT_EQ(fire.HighlightChipKeys.size(), 3u);
    // Remembered before the return, to tell below whether the list kept its buffer.
    const int32_t* storage = fire.HighlightChipKeys.data();
    f.ReturnAll();
    TutorialActionParam& finish = TutorialActionParam::FinishTutorial(f.context, keys, {});
    EXPECT_EQ(&finish, &fire);
    EXPECT_EQ(finish.TutorialActionType, ETutorialActionType::Finish);
    // Three keys go back into a list that already had room for three. An equal address means that
    // the return emptied the list without freeing its buffer.
    EXPECT_EQ(finish.HighlightChipKeys.data(), storage);
    // The first use left two swap cells, the text "tip" and the offset 0.5, 1. None of it may show
    // up in the next message taken from the pool.
    EXPECT_TRUE(finish.SwapTipPoses.empty());
    EXPECT_TRUE(finish.TextKey.empty());
    EXPECT_EQ(finish.TextOffset, (float2{0, 0}));
}

TEST(ActionMessageTest, ReshuffleAndHintMessagesReleaseTheirPooledLists) {
    MessageFixture f;
    Pool& pool = f.context.GetPool();
    ReshuffleParam& reshuffle = ReshuffleParam::Get(f.context);
    ListHandle<int32_t> keys = pool.GetList<int32_t>();
    keys.Add(5);
    // The message receives a copy of the handle, while the test keeps its own to see what becomes
    // of the list.
    reshuffle.ReshuffleChips.push_back(keys);
    SwapTipsParam& tips = SwapTipsParam::GetUpdate(f.context);
    ListHandle<int2> poses = pool.GetList<int2>();
    tips.SwapTipPosesList.push_back({{0, 0}, {1, 0}, poses.GetHandle()});
    tips.PropTips.PropId = EPropId::Hammer;
    f.ReturnAll();
    // Nothing here releases the lists by hand. Returning the message does it, and handles kept
    // elsewhere turn invalid, so a list put into a message must not be used after that message's
    // return.
    EXPECT_FALSE(keys.IsVaild());
    EXPECT_FALSE(poses.IsVaild());
    EXPECT_TRUE(tips.SwapTipPosesList.empty());
    EXPECT_EQ(tips.PropTips.PropId, EPropId::None);
}

TEST(ActionMessageTest, ChipInfoFromASpawnRequestNeedsAKey) {
    SpawnParam spawn{3, 1, 7, 0, 0};
    // Written out instead of EXPECT_THROW so that the text of the exception can be checked too.
    try {
        ChipInfo::FromSpawn(spawn, config::EChipType_Color, config::EColor_Color3, {2, 2});
        FAIL() << "a spawn without a key is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ChipKey = 0");
    }
    // The same request passes once it has a key. The other values stay as they were, and the 7
    // comes out as PatternId.
    spawn.ChipKey = 12;
    const ChipInfo info = ChipInfo::FromSpawn(spawn, config::EChipType_Color, config::EColor_Color3, {2, 2});
    EXPECT_EQ(info.Key, 12);
    EXPECT_EQ(info.PatternId, 7u);
    EXPECT_EQ(info.GroupId, 0);
}

TEST(ActionMessageTest, MessageReturnedTwiceIsRefused) {
    MessageFixture f;
    // Counted before the message is taken, so the first return brings the count back to this
    // number and a second one must not raise it. An object listed twice could be handed to two
    // users at once.
    const size_t free = f.context.GetPool().FreeCount<MatchActionParam>();
    MatchActionParam& param = MatchActionParam::FireClick(f.context);
    f.ReturnAll();
    // Must exist before the second Return, whose error line it is meant to catch.
    platform::log::Capture capture;
    param.Return();
    EXPECT_TRUE(capture.Contains("returned twice", platform::log::Level::Error));
    EXPECT_EQ(f.context.GetPool().FreeCount<MatchActionParam>(), free) << "in the free list once";
}

TEST(MatchActionTest, BuildersFillTheirRecords) {
    MessageFixture gold(ELevelType::Gold);
    gold.context.Diamond = 20;
    // No prop is used in this test, so the extra steps alone have to set HasUsePropOrAddStep.
    gold.context.HasAdd5Step = true;
    auto& success = MatchActionParam::GameSuccess(gold.context, true, 300);
    auto& record = static_cast<MatchSuccessParam&>(*success.Param);
    // 20 diamonds held plus 300 gold goals.
    EXPECT_EQ(record.Diamond, 320) << "a gold level adds its gold goals to the settlement's diamonds";
    EXPECT_TRUE(record.IsSkip);
    EXPECT_TRUE(record.HasUsePropOrAddStep);
    EXPECT_EQ(record.LevelType, ELevelType::Gold);

    MessageFixture main;
    main.context.Diamond = 20;
    auto& mainSuccess = MatchActionParam::GameSuccess(main.context, false, 300);
    // Same input on a main level: the 300 is left out and the 20 stays.
    EXPECT_EQ(static_cast<MatchSuccessParam&>(*mainSuccess.Param).Diamond, 20);

    auto& change = MatchActionParam::ChangeUseProp(main.context, EPropId::Dart);
    EXPECT_EQ(change.MatchActionType, EMatchActionType::ChangeUseProp);
    EXPECT_FALSE(static_cast<MatchPropParam&>(*change.Param).IsScueess);
    EXPECT_EQ(static_cast<MatchPropParam&>(*change.Param).PropId, EPropId::Dart);

    auto& dialog = MatchActionParam::ReactDialog(main.context, ELevelReactDialogType::Combination);
    // The 1 is the levelPosId that the fixture gave to Init.
    EXPECT_EQ(static_cast<MatchReactDialogParam&>(*dialog.Param).LevelPosId, 1);

    MatchInitActionParam init;
    init.Seed = 9;
    auto& first = MatchActionParam::Init(main.context, init);
    // The message points at the caller's record instead of copying it, so the record has to
    // outlive the message.
    EXPECT_EQ(first.Param, &init);
    main.ReturnAll(); // the fresh record is not the pool's: returning it does nothing
    EXPECT_EQ(init.Seed, 9u);
}

// The view's debug requests: the next tick answers each once, after the board's own step.
TEST(MatchActionTest, DebugCellTextsAnswerTheRequestOfTheirKind) {
    test::LevelBuilder level(3, 3);
    // Rows are listed from the top, so the dot is cell (1,2), which stays without a chip, and B is
    // the box at (1,1).
    level.Rows({"1.3", "2B1", "312"}).Goal(1, 10);
    test::BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.TickUntilSettled());
    const auto texts = [&run](ECellDataType kind) {
        // The request is the number of the kind, and 0 stands for no request. The tick that
        // answers sets it back to 0.
        run.Ctx().NeedAllCellDatas = static_cast<int32_t>(kind);
        run.Tick();
        EXPECT_EQ(run.Ctx().NeedAllCellDatas, 0) << "answered once";
        const std::vector<MatchActionParam*> actions = run.MatchActions(EMatchActionType::AllCellDatas);
        std::map<std::pair<int32_t, int32_t>, std::string> byCell;
        // ASSERT macros cannot leave a lambda that returns a value, so a wrong count is recorded
        // as a failure and an empty map is returned.
        if (actions.size() != 1) {
            ADD_FAILURE() << actions.size() << " answers";
            return byCell;
        }
        const auto* detail = dynamic_cast<const MatchAllCellDatasParam*>(actions[0]->Param);
        EXPECT_NE(detail, nullptr);
        if (detail == nullptr) {
            return byCell;
        }
        EXPECT_EQ(detail->CellDatas.size(), run.Board().Cells().size()) << "one text per cell";
        // Bounded by both sizes, because the EXPECT above does not stop the run when they differ.
        for (size_t i = 0; i < detail->CellDatas.size() && i < run.Board().Cells().size(); ++i) {
            const CellData& cell = detail->CellDatas[i];
            EXPECT_EQ(cell.Pos, run.Board().Cells()[i]->Pos()) << "board order";
            byCell[{cell.Pos.x, cell.Pos.y}] = cell.Data;
        }
        return byCell;
    };

    auto positions = texts(ECellDataType::CellPos);
    EXPECT_EQ(positions[std::make_pair(2, 0)], "2,0");
    EXPECT_EQ(positions[std::make_pair(1, 2)], "1,2");
    auto states = texts(ECellDataType::CellState);
    EXPECT_EQ(states[std::make_pair(1, 1)], "S 1") << "the box blocks falling";
    EXPECT_EQ(states[std::make_pair(0, 0)], "S 0");
    auto grades = texts(ECellDataType::Grade);
    EXPECT_EQ(grades[std::make_pair(0, 0)], "1") << "a colour chip of grade 0";
    EXPECT_EQ(grades[std::make_pair(1, 2)], "") << "no chip";
    for (const ECellDataType kind : {ECellDataType::Normal, ECellDataType::Carpet, ECellDataType::Bomb,
                                     ECellDataType::HRocketWithCarpet, ECellDataType::VRocket}) {
        for (const auto& [cell, text] : texts(kind)) {
            EXPECT_FALSE(text.empty()) << static_cast<int32_t>(kind);
            // An empty text would pass this digits test as well, hence the separate check before
            // it.
            EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
        }
    }
    // Such a request still gets its one answer with a text for each cell; the texts are just
    // empty.
    for (const auto& [cell, text] : texts(static_cast<ECellDataType>(12))) {
        EXPECT_EQ(text, "") << "a kind without a text";
    }
    run.Tick();
    EXPECT_TRUE(run.MatchActions(EMatchActionType::AllCellDatas).empty()) << "no request, no answer";
}

TEST(MatchActionTest, DebugSpawnRuleDumpListsTheDefaultRuleWhileItIsOnThenEveryRule) {
    test::LevelBuilder level(3, 3);
    level.Rows({"123", "231", "312"}).BirthRow(2).Goal(5, 50);
    auto* rule = level.level.add_birth_rules();
    auto* watched = rule->add_chips();
    watched->set_chip_id(5);
    watched->set_type(config::EBirthRuleType_Goal);
    rule->set_number(60);
    rule->set_from_steps(10);
    rule->set_to_steps(20);
    rule->set_sequence(2);
    // A protobuf repeated message field keeps its elements in place when it grows, so watched is
    // still valid for the copy below. The second rule differs from the first in its step range and
    // sequence.
    auto* idle = level.level.add_birth_rules();
    *idle->add_chips() = *watched;
    idle->set_number(60);
    idle->set_from_steps(1);
    idle->set_to_steps(5);
    idle->set_sequence(3);
    test::BoardRun run;
    run.Config().FallMaxFallSameChip = 3; // the default rule can be on
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.TickUntilSettled());

    run.Ctx().NeedBirthRuleDatas = true;
    run.Tick();
    EXPECT_FALSE(run.Ctx().NeedBirthRuleDatas);
    std::vector<MatchActionParam*> actions = run.MatchActions(EMatchActionType::BirthRuleDatas);
    ASSERT_EQ(actions.size(), 1u);
    const auto* dump = dynamic_cast<const MatchBirthRuleDatasParam*>(actions[0]->Param);
    ASSERT_NE(dump, nullptr);
    // The first rule's entry carries its steps 10 to 20, number 60 and sequence 2; the closing 50
    // equals the goal set for chip 5. The second rule is listed although it is off.
    const std::vector<RuleData> rules = {{0, true, 10, 20, 60, 2, 50}, {1, false, 1, 5, 60, 3, 50}};
    EXPECT_EQ(dump->RuleDatas, rules) << "the board rests: the default rule is off";

    // Hands the first dump back to the pool, so dump must not be read from here on. The expected
    // values live in rules, a separate vector.
    run.ReturnMessages();
    run.Ctx().GetBirthRuleGroup().UseDefaultRule();
    // Asked for directly instead of through a tick, so no board step comes between switching the
    // default rule on and listing it.
    MatchActionParam& withDefault = MatchActionParam::SetNeedBirthRuleDatas(run.Ctx());
    const auto* both = dynamic_cast<const MatchBirthRuleDatasParam*>(withDefault.Param);
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->RuleDatas.size(), 3u);
    // The default rule comes first, with index -1 and the other fields at their defaults, and
    // moves the level's rules up by one.
    EXPECT_EQ(both->RuleDatas[0], (RuleData{.Index = -1}));
    EXPECT_EQ(both->RuleDatas[1], rules[0]);
}

TEST(MatchActionTest, CollectTipsAreNotShownInBattles) {
    MessageFixture battle(ELevelType::Main, EBattleMode::Pvp);
    // The result is a pointer because there may be no message: in a battle it is null and nothing
    // joins the list.
    EXPECT_EQ(MatchActionParam::ShowCollectTips(battle.context, {1, 1}, 1, GenerateCollectType::Spawn), nullptr);
    EXPECT_TRUE(battle.context.Actions.empty());
    MessageFixture normal;
    EXPECT_NE(MatchActionParam::ShowCollectTips(normal.context, {1, 1}, 1, GenerateCollectType::Spawn), nullptr);
}

// The tables fit snapshot k falling on move k * total / 10, rounded down. With 20 moves, snapshot
// 3 falls on move 6. With 5 moves, snapshots 2 and 3 both fall on move 1, while snapshot 1 would
// fall on move 0 and is never taken.
TEST(LevelEventTest, GoalSnapshotsAtEveryTenthOfTheMoves) {
    struct Case {
        int32_t total;
        std::vector<std::vector<int>> takenAfterMove; // snapshots (1-based) taken by moves 1, 2, ...
    };
    const Case cases[] = {
        {20, {{}, {1}, {}, {2}, {}, {3}, {}, {4}, {}, {5}, {}, {6}, {}, {7}, {}, {8}, {}, {9}}},
        {5, {{2, 3}, {4, 5}, {6, 7}, {8, 9}, {}}},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, since snapshots already taken would hide those of the next
        // case.
        MessageFixture f;
        LevelEvent& event = *f.context.GetLevelEvent();
        for (size_t move = 0; move < c.takenAfterMove.size(); ++move) {
            const LevelEventData before = event.GetEventData();
            // OnUseStep receives the moves left after this one: the first of 20 passes 19.
            event.OnUseStep(c.total - static_cast<int32_t>(move) - 1, c.total);
            const LevelEventData after = event.GetEventData();
            std::vector<int> taken;
            for (int k = 0; k < 9; ++k) {
                // A flag going from 0 to 1 marks a snapshot taken by this very move. Both states
                // are held by value, so the call cannot alter the earlier one.
                if (before.step_progress[k] == 0 && after.step_progress[k] == 1) {
                    taken.push_back(k + 1);
                    // Nothing is collected in this test, so the first target still has 10 to go in
                    // each snapshot.
                    EXPECT_EQ(after.step_progress_trgt_remain[k][0], 10);
                }
            }
            EXPECT_EQ(taken, c.takenAfterMove[move]) << c.total << " moves, move " << move + 1;
        }
        EXPECT_EQ(event.GetEventData().step_progress[0], c.total == 5 ? 0 : 1);
    }
}

// In these cases a pair's key is the smaller code times 100 plus the larger, whatever the argument
// order: kite 2 and rocket 3 give 203, rainbow 6 and bomb 5 give 506. Both rocket directions share
// code 3 in a pair, but a vertical rocket fired alone has the key 400.
TEST(LevelEventTest, FireKeys) {
    struct Case {
        EBonusType a;
        EBonusType b;
        int32_t key;
    };
    const Case cases[] = {
        {config::EBonusType_V_Rocket, config::EBonusType_Kite, 203},
        {config::EBonusType_H_Rocket, config::EBonusType_Kite, 203},
        {config::EBonusType_Rainbow, config::EBonusType_Bomb, 506},
        {config::EBonusType_V_Rocket, config::EBonusType_V_Rocket, 303},
        {config::EBonusType_Rainbow, config::EBonusType_Rainbow, 606},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelEvent::GetFireBonusKey(c.a, c.b), c.key);
        EXPECT_EQ(LevelEvent::GetFireBonusKey(c.b, c.a), c.key);
    }
    EXPECT_EQ(LevelEvent::GetFireBonusKey(config::EBonusType_V_Rocket), 400);

    MessageFixture f;
    LevelEvent& event = *f.context.GetLevelEvent();
    event.OnFireBonus(config::EBonusType_V_Rocket);
    event.OnFireBonuses(config::EBonusType_V_Rocket, config::EBonusType_Kite);
    event.OnSpawnBonus(config::EBonusType_Bomb);
    const LevelEventData data = event.GetEventData();
    // Still 1 after the rocket was also fired together with a kite: a pair goes to its own counter
    // and not to the single one.
    EXPECT_EQ(data.passively_produce_sparklingray_vertical, 1);
    EXPECT_EQ(data.match_paperplane_sparklingray, 1);
    EXPECT_EQ(data.initiative_produce_energycube, 1);
}

// The cases fix the precedence: the battle mode decides first, then the level type, and the level
// mode matters for a main level without a battle. A gold endless level in Pvp is therefore
// "pvp_lv", and without a battle "goldcion_lv".
TEST(LevelEventTest, LevelTypeNames) {
    struct Case {
        ELevelType type;
        ELevelMode mode;
        EBattleMode battle;
        const char* name;
    };
    const Case cases[] = {
        {ELevelType::Main, ELevelMode::Normal, EBattleMode::Live, "loot"},
        {ELevelType::Gold, ELevelMode::Endless, EBattleMode::Pvp, "pvp_lv"},
        {ELevelType::Infinity, ELevelMode::Normal, EBattleMode::None, "infinity_lv"},
        {ELevelType::Gold, ELevelMode::Endless, EBattleMode::None, "goldcion_lv"},
        {ELevelType::Main, ELevelMode::Normal, EBattleMode::None, "normal_lv"},
        {ELevelType::Main, ELevelMode::Hard, EBattleMode::None, "hard_lv"},
        {ELevelType::Main, ELevelMode::SuperHard, EBattleMode::None, "superhard_lv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelEvent::GetLevelType(c.type, c.mode, c.battle), c.name);
    }
}

TEST(LevelEventTest, EndEventsCarryTheirAttributionEvents) {
    MessageFixture f;
    LevelEvent& event = *f.context.GetLevelEvent();
    event.Send(ELevelEventType::QuitEnd);
    // The level event itself comes first and its attribution events follow it.
    ASSERT_EQ(f.context.Actions.size(), 2u);
    auto& adjust = static_cast<LevelEventParam&>(*f.context.Actions[1]);
    EXPECT_EQ(adjust.SubActionType, ELevelEventActionType::Adjust);
    EXPECT_EQ(adjust.AdjustType, ELevelAdjustType::QuitLeftSteps);
    f.ReturnAll();

    event.OnUseProp(EPropId::Hammer);
    event.OnUseProp(EPropId::Dart);
    event.OnFireBonus(config::EBonusType_Bomb);
    event.Send(ELevelEventType::PassEnd);
    ASSERT_EQ(f.context.Actions.size(), 3u);
    // The value 2 matches the two props used above.
    EXPECT_EQ(static_cast<LevelEventParam&>(*f.context.Actions[1]).AdjustValue, 2);
    EXPECT_EQ(static_cast<LevelEventParam&>(*f.context.Actions[2]).AdjustType, ELevelAdjustType::Click);
    f.ReturnAll();

    event.Send(ELevelEventType::FailEnd);
    // A failed end brings no attribution event, even though the props and the bonus counted above
    // are still on record.
    EXPECT_EQ(f.context.Actions.size(), 1u);
}

TEST(LevelEventTest, PlayTimeIsWholeSecondsOfTheInjectedClock) {
    platform::ManualClock clock;
    // A start other than zero shows that play time counts from the level's Init and not from the
    // clock's own zero. The clock is declared first so that it outlives everything that may read
    // it through the static pointer.
    clock.AdvanceSeconds(100.0);
    Match3Slots slots;
    Match3::Clock = &clock;
    Match3Config config(*slots.Config);
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_1");
    Context context(config);
    ContextInit init;
    init.level = &level;
    ASSERT_TRUE(context.Init(init));
    clock.AdvanceSeconds(12.7);
    // 12.7 seconds are cut to 12, not rounded to 13.
    EXPECT_EQ(context.GetLevelEvent()->GetEventData().lv_tm, 12);
    for (IActionParam* param : context.Actions) {
        param->Return();
    }
    context.Actions.clear();
}

TEST(LevelEventTest, ToolsTaughtByTheTutorialDoNotCountAsUsed) {
    MessageFixture f;
    // Added after the fixture's Init, and still seen: the context was given a pointer to this
    // level, so the tutorial is read later, from the live object.
    auto* step = f.level.mutable_tutorial()->add_steps();
    step->mutable_ui()->set_ui_type(config::PBTutorialUI::EType_Hammer);
    LevelEvent& event = *f.context.GetLevelEvent();
    event.OnUseProp(EPropId::Hammer);
    event.OnUseProp(EPropId::Refresh);
    // Two tools were used, but the hammer is taught by the tutorial, which leaves the refresh. The
    // hammer's own counter below still records its use.
    EXPECT_EQ(event.GetUseInGamePropCount(), 1);
    EXPECT_EQ(event.GetEventData().ingame_hammer, 1);
}

} // namespace
} // namespace orvel::match3
