/*
 * Builds the rows of a page that changes what the player holds, and carries out their edits and
 * presses. OnInit ties an id row, a count row and a set of buttons to the handlers; a new id
 * raises OnPropChange, which makes the count row read again. The handlers ask m_Sources for the
 * player when they run and return without effect if it is absent. Item changes go through
 * player::Grants, while the task and purchase resets edit the player's data directly and then call
 * SaveAndUpload.
 */
#include "debug/pages/UICheatPropContent.h"

#include "platform/core/Log.h"
#include "player/FeatureInterfaces.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/totalpass/TotalPassControler.h"

#include "PBKxLimitMakeUp.pb.h"
#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::debug {

using platform::GameObject;
using player::EItemReason;
using player::FeatureSlot;
namespace cfg = ::Orvel::Match3::Config;

UICheatPropContent::UICheatPropContent(CheatPlayerSources sources) : m_Sources(std::move(sources)) {}

// Grants works by amounts, so the wanted count is turned into a signed difference: with 5 held, 12
// adds 7, 3 takes 2 away, and 5 calls neither branch.
void UICheatPropContent::ChangePropNum(int32_t value) {
    player::PlayerData* player = m_Sources.Player();
    if (player == nullptr) {
        return;
    }
    const int32_t current = player->GetProp(CurrentPropId);
    // In 64 bits: the difference of two counts can pass the 32-bit range.
    const int64_t difference = int64_t{value} - current;
    if (difference > 0) {
        // The cap keeps the narrowing cast in range: going from -2,000,000,000 to 2,000,000,000
        // needs 4,000,000,000, and 2,147,483,647 is added.
        player::Grants(*player).AddItem(CurrentPropId, static_cast<int32_t>(std::min<int64_t>(difference, INT32_MAX)),
                                        EItemReason::None);
    } else if (difference < 0) {
        player::Grants(*player).MinusProp(
            CurrentPropId, static_cast<int32_t>(std::min<int64_t>(-difference, INT32_MAX)), EItemReason::None);
    }
}

void UICheatPropContent::OnFinishAllPuzzle() {
    player::PlayerData* player = m_Sources.Player();
    auto* puzzle = player != nullptr
                       ? player->Controllers().Get<player::IPuzzleActivity>(FeatureSlot::PuzzleActivityCtrl)
                       : nullptr;
    // The short circuit matters: HasCurrentPuzzle is asked only once the slot has yielded a
    // controller.
    if (puzzle == nullptr || !puzzle->HasCurrentPuzzle()) {
        return;
    }
    // Every piece still locked, in cell order; the controller marks and saves each.
    for (const int32_t cell : puzzle->LockedCells()) {
        puzzle->UnlockCell(cell);
    }
    platform::log::Info("[Cheat] the current puzzle is finished");
}

void UICheatPropContent::OnFinishAllTotalPass() {
    player::PlayerData* player = m_Sources.Player();
    shop::totalpass::TotalPassControler* pass =
        player != nullptr ? shop::totalpass::TotalPassControler::Of(*player) : nullptr;
    if (pass != nullptr && pass->IsOpen()) {
        pass->AddTotalPassLevelNum();
    }
}

void UICheatPropContent::OnClearAllLimitMakeup() {
    player::PlayerData* player = m_Sources.Player();
    const auto* event = player != nullptr
                            ? player->Controllers().Get<player::ILimitMakeUpEvent>(FeatureSlot::LimitMakeUpCtrl)
                            : nullptr;
    const cfg::PBMakeupEventOverallItem* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
    // A non-null edition implies a non-null player, because the event it came from was looked up
    // through that player; only Data() still needs a check.
    if (edition == nullptr || player->Data() == nullptr) {
        return;
    }
    auto& completed = *player->Data()->mutable_complete_task_ids();
    const auto inEdition = [edition](int32_t id) {
        return std::find(edition->tasks1().begin(), edition->tasks1().end(), id) != edition->tasks1().end();
    };
    // remove_if moves the ids to keep to the front and erase cuts off the rest: completed ids 3,
    // 7, 9 with tasks1 holding 7 and 9 leave 3. Ids outside tasks1 keep their order.
    completed.erase(std::remove_if(completed.begin(), completed.end(), inEdition), completed.end());
    player->SaveAndUpload();
}

void UICheatPropContent::OnClearGachaReward() {
    player::PlayerData* player = m_Sources.Player();
    if (player == nullptr || player->Data() == nullptr) {
        return;
    }
    player->Data()->mutable_gachabuytimes()->clear();
    player->SaveAndUpload();
}

void UICheatPropContent::OnGetAllCloths() {
    player::PlayerData* player = m_Sources.Player();
    shell::ConfigManager* configs = m_Sources.Configs();
    const auto* items = configs != nullptr ? configs->Get<cfg::PBItems>() : nullptr;
    if (player == nullptr || items == nullptr) {
        return;
    }
    int granted = 0;
    for (const auto& entry : items->items()) {
        const cfg::PBItem& item = entry.value();
        // Suits share the make-up type with single pieces, so the type test alone would grant them
        // too.
        if (item.type() == cfg::EItemType_MakeUp && !schema::config::IsSuit(item)) {
            player::Grants(*player).AddProp(item.id(), 1, EItemReason::None);
            ++granted;
        }
    }
    // One save after the loop covers the whole batch. It also runs when no item matched.
    player->SaveAndUpload();
    platform::log::Info("[Cheat] one more of each of {} make-up items", granted);
}

void UICheatPropContent::OnInit() {
    player::PlayerData* player = m_Sources.Player();
    if (player == nullptr || player->Data() == nullptr) {
        // Without player data the page is this single row; the rows below need a loaded player.
        Field("", [&](GameObject* row) { Text(row, {500, 50}, Fixed("no player loaded")); });
        return;
    }
    player::PlayerData& p = *player;
    Field("PropID", [&](GameObject* row) {
        Input(row, PlainModel<int>([this] { return CurrentPropId; },
                                   [this](int id) {
                                       // The id must be stored before the event is raised, because
                                       // the count row's listener leads to a getter that reads
                                       // CurrentPropId.
                                       CurrentPropId = id;
                                       OnPropChange.Invoke();
                                   }));
    });
    Field("PropNum", [&](GameObject* row) {
        auto count = PlainModel<int>([this, &p] { return p.GetProp(CurrentPropId); },
                                     [this](int value) { ChangePropNum(value); });
        // Init and Destroy share this id through the shared_ptr: the first writes it when it
        // subscribes, the second reads it to unsubscribe.
        auto id = std::make_shared<platform::ui::ListenerId>(0);
        // The model owns its Init function, so a shared_ptr captured there would make the model
        // own itself and never be freed. The weak pointer also lets the listener do nothing once
        // the model is gone.
        std::weak_ptr<ViewModel<int>> weak = count;
        count->Init = [this, id, weak](ViewModel<int>&) {
            *id = OnPropChange.AddListener([weak] {
                if (auto vm = weak.lock()) {
                    vm->OnChanged.Invoke();
                }
            });
        };
        count->Destroy = [this, id](ViewModel<int>&) { OnPropChange.RemoveListener(*id); };
        Input(row, count);
    });
    // The handler pointer is copied into the press callback, which runs long after this helper's
    // parameters are gone.
    const auto button = [this](const char* text, void (UICheatPropContent::*press)()) {
        Field(text, [&](GameObject* row) {
            Button(
                row, {150, 60}, [this, press] { (this->*press)(); }, Fixed(text));
        });
    };
    button("完成当期拼图", &UICheatPropContent::OnFinishAllPuzzle);
    button("完成累积打关", &UICheatPropContent::OnFinishAllTotalPass);
    button("清空限时化妆任务", &UICheatPropContent::OnClearAllLimitMakeup);
    button("清空Gacha购买次数", &UICheatPropContent::OnClearGachaReward);
    Field("完成", [&](GameObject* row) {
        Button(
            row, {150, 60}, [this] { OnGetAllCloths(); }, Fixed("获取所有衣服"));
    });
}

} // namespace orvel::debug
