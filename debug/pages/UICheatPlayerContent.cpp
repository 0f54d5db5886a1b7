/*
 * Shows the player's ids, progress and currencies as rows, many of them editable, and refreshes
 * the page when a state that decides the row set changes. GetState packs the level type and the
 * unlimited life status into bits; OnUpdate compares them with m_State and calls Refresh on a
 * difference, and OnInit picks its optional rows through Has. OnUpdate also raises OnTimerUpdate
 * about once a second, which keeps the unlimited life text current. The rows hold the player by
 * reference, so that object must live as long as they do.
 */
#include "debug/pages/UICheatPlayerContent.h"

#include "platform/core/Engine.h"
#include "platform/ui/widgets/InputField.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"
#include "ui/level/providers/Match3PlayerProvider.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

namespace orvel::debug {

using match3::ELevelType;
using platform::GameObject;

namespace {

constexpr int32_t kLifeItem = static_cast<int32_t>(player::EItemId::Life);
constexpr ELevelType kLevelTypes[] = {ELevelType::Main, ELevelType::Gold, ELevelType::Infinity};

// Takes the getter as a member pointer, so one helper serves both ids. A missing Adjust instance
// and an absent id both give an empty text.
std::string AdjustId(std::optional<std::string> (sdk::IAdjust::*get)() const) {
    const sdk::IAdjust* adjust = sdk::SDK::Adjust();
    return adjust != nullptr ? (adjust->*get)().value_or("") : std::string();
}

} // namespace

UICheatPlayerContent::UICheatPlayerContent() : UICheatPlayerContent(CheatPlayerSources::FromUIServices()) {}

UICheatPlayerContent::UICheatPlayerContent(Sources sources) : m_Sources(std::move(sources)) {
    // Taken at construction, so the first OnUpdate does not refresh unless something changed in
    // between.
    m_State = GetState();
}

// The level bits exclude each other, since they come from one type, while the life bit is
// independent: a gold level with unlimited life sets GoalLevel and UnlimitLife together. A main
// level without a limit gives 0, the same as no loaded player.
int UICheatPlayerContent::GetState() const {
    player::PlayerData* player = m_Sources.player ? m_Sources.player() : nullptr;
    if (player == nullptr || player->Data() == nullptr) {
        return 0;
    }
    int state = 0;
    const ELevelType type = player->GetLevelType();
    if (type == ELevelType::Gold) {
        state |= 1 << static_cast<int>(EState::GoalLevel);
    } else if (type == ELevelType::Infinity) {
        state |= 1 << static_cast<int>(EState::InfinityLevel);
    }
    if (player->HaveCurItemLimit(kLifeItem) != nullptr) {
        state |= 1 << static_cast<int>(EState::UnlimitLife);
    }
    return state;
}

void UICheatPlayerContent::OnUpdate() {
    if (const int state = GetState(); state != m_State) {
        // Stored before Refresh, so whatever that sets off finds the new state, and the next call
        // does not refresh again.
        m_State = state;
        Refresh();
    }
    const platform::Engine* engine = platform::Engine::Current();
    m_Time += engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0;
    if (m_Time > 1.0) {
        // Subtracting keeps the remainder: 0.98 plus a frame of 0.05 gives 1.03, fires, and leaves
        // 0.03. After a long stall the event fires once per call until the rest is down to 1.0 or
        // less.
        m_Time -= 1.0;
        OnTimerUpdate.Invoke();
    }
}

std::string UICheatPlayerContent::SkillLine(float rate, int32_t streak, int32_t failures, int32_t challenges) {
    return fmt::format("{} 连胜:{} 连败:{}挑战次数:{}", rate, streak, failures, challenges);
}

// Zeroes the counts in place, keeps the map's keys, and saves once if some count was 1 or more.
// Data() is dereferenced unchecked, so the caller must pass a loaded player.
bool UICheatPlayerContent::ClearUnlimitedLives(player::PlayerData& player) {
    bool changed = false;
    for (auto& [item, count] : *player.Data()->mutable_unlimitlife()) {
        if (count >= 1) {
            count = 0;
            changed = true;
        }
    }
    if (changed) {
        player.SaveAndUpload();
    }
    return changed;
}

// Empty when no limit is running, which is also what the box gets if the limit ends before the row
// is replaced.
std::string UICheatPlayerContent::UnlimitedLivesText() const {
    player::PlayerData* player = m_Sources.player ? m_Sources.player() : nullptr;
    shell::ConfigManager* configs = m_Sources.configs ? m_Sources.configs() : nullptr;
    const auto* item = player != nullptr ? player->HaveCurItemLimit(kLifeItem) : nullptr;
    if (item == nullptr || configs == nullptr) {
        return {};
    }
    int64_t seconds = 0;
    return "无限体力 " + ui::GetCurPropTimeStr(*item, *player, *configs, seconds);
}

void UICheatPlayerContent::OnInit() {
    player::PlayerData* player = m_Sources.player ? m_Sources.player() : nullptr;
    if (player == nullptr || player->Data() == nullptr) {
        Field("", [&](GameObject* row) { Text(row, {500, 50}, Fixed("no player loaded")); });
        return;
    }
    player::PlayerData& p = *player;
    const Vector2 idSize{300, 50};
    const Vector2 countSize{200, 50};
    Field("UserId", [&](GameObject* row) { Text(row, idSize, Fixed(p.UserId())); });
    Field("OAID", [&](GameObject* row) { Text(row, idSize, Fixed(AdjustId(&sdk::IAdjust::oaid))); });
    Field("MSAOAID", [&](GameObject* row) { Text(row, idSize, Fixed(AdjustId(&sdk::IAdjust::msa_oaid))); });
    Field("Rate Score", [&](GameObject* row) {
        ui::level::Match3PlayerProvider provider;
        const int32_t streak = provider.GetWinningStreakTimes(false);
        const int32_t failures = provider.GetConsecutiveFailureTimes(false);
        const int32_t challenges = p.Data()->has_challengetimes() ? p.Data()->challengetimes().times() : 0;
        Text(row, {500, 50}, Fixed(SkillLine(p.RateScore(), streak, failures, challenges)));
    });
    // The row callback moves get and set into the model, so it may run just once per levelRow
    // call. Every level row follows the same OnLevelChanged event.
    const auto levelRow = [&](const char* title, ELevelType type, std::function<int32_t()> get,
                              std::function<void(int32_t)> set) {
        Field(title, [&](GameObject* row) {
            Input(row, FollowEvent<int>(std::move(get), std::move(set), p.OnLevelChanged));
            shell::ConfigManager* configs = m_Sources.configs ? m_Sources.configs() : nullptr;
            Text(row, countSize, Fixed(configs != nullptr ? std::to_string(configs->GetLevelCount(type)) : ""));
        });
    };
    levelRow(
        "关卡", kLevelTypes[0], [&p] { return p.Level(); },
        [&p](int32_t level) {
            // Cleared before the level is written, so whatever SetLevel sets off already sees the
            // flag as false.
            p.Data()->set_goldlevelused(false);
            p.SetLevel(level);
        });
    if (Has(EState::GoalLevel)) {
        levelRow(
            "金币关卡", kLevelTypes[1], [&p] { return p.GoldLevel(); }, [&p](int32_t v) { p.SetGoldLevel(v); });
    }
    if (Has(EState::InfinityLevel)) {
        levelRow(
            "无限关", kLevelTypes[2], [&p] { return p.InfinityLevel(); }, [&p](int32_t v) { p.SetInfinityLevel(v); });
    }
    // A working copy: the boxes edit it, and the player gets both values together when the button
    // is pressed. Building the rows again reads the player's values anew and drops edits not yet
    // applied.
    m_LevelTest = p.GetLevelABTest();
    Field("关卡AB Test", [&](GameObject* row) {
        using Str = std::string;
        Input(row, PlainModel<Str>([this] { return m_LevelTest.groupname(); },
                                   [this](Str v) { m_LevelTest.set_groupname(v); }));
        Input(row, PlainModel<Str>([this] { return m_LevelTest.treatment(); },
                                   [this](Str v) { m_LevelTest.set_treatment(v); }))
            ->GetGameObject()
            ->GetComponent<RectTransform>()
            ->SetSizeDelta({130, 50});
        Button(
            row, {100, 50},
            [this, &p, configs = m_Sources.configs] {
                p.SetLevelABTest(m_LevelTest.groupname(), m_LevelTest.treatment());
                if (shell::ConfigManager* c = configs ? configs() : nullptr) {
                    // Runs after the new group is stored, so the reset happens with that group
                    // already in place.
                    c->ResetLevelData();
                }
            },
            Fixed("设置"));
    });
    if (Has(EState::UnlimitLife)) {
        Field("体力", [&](GameObject* row) {
            auto text = std::make_shared<ViewModel<std::string>>();
            text->Get = [this] { return UnlimitedLivesText(); };
            // The text is computed from the remaining time, so typed input is dropped.
            text->Set = [](std::string) {};
            // Shared by Init and Destroy, so the listener removed is the one that was added.
            auto id = std::make_shared<platform::ui::ListenerId>(0);
            std::weak_ptr<ViewModel<std::string>> weak = text;
            // Init is stored in the model itself, so a strong pointer here would make the model
            // own itself and never be freed. The listener holds it weakly too and does nothing
            // once the model is gone.
            text->Init = [this, id, weak](ViewModel<std::string>&) {
                *id = OnTimerUpdate.AddListener([weak] {
                    if (auto vm = weak.lock()) {
                        vm->OnChanged.Invoke();
                    }
                });
            };
            text->Destroy = [this, id](ViewModel<std::string>&) { OnTimerUpdate.RemoveListener(*id); };
            Input(row, text);
            Button(
                row, {100, 50}, [&p] { ClearUnlimitedLives(p); }, Fixed("清空"));
        });
    } else {
        Field("体力", [&](GameObject* row) {
            Input(row, FollowEvent<int>([&p] { return p.Life(); }, [&p](int32_t v) { p.SetLife(v); }, p.OnLifeChanged));
        });
    }
    Field("钻石", [&](GameObject* row) {
        Input(row,
              FollowEvent<int>([&p] { return p.Diamond(); }, [&p](int32_t v) { p.SetDiamond(v); }, p.OnDiamondChanged));
    });
    Field("星星", [&](GameObject* row) {
        Input(row, FollowEvent<int>([&p] { return p.Star(); }, [&p](int32_t v) { p.SetStar(v); }, p.OnStarChanged));
    });
    Field("MakeUp", [&](GameObject* row) {
        Input(row, FollowEvent<int>([&p] { return p.MakeUpMoney(); }, [&p](int32_t v) { p.SetMakeUpMoney(v); },
                                    p.OnMakeUpMoneyChanged));
    });
    Field("总充值", [&](GameObject* row) {
        // No event is followed here, so a total changed elsewhere does not raise this model's
        // OnChanged.
        Input(row, PlainModel<float>([&p] { return p.Data()->total_payment_prices(); },
                                     [&p](float v) { p.SetTotalPayments(v); }));
    });
}

} // namespace orvel::debug
