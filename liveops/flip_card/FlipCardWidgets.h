#pragma once
// The widgets of the flip-card board: one card of the 25 (`FlipCardCellItem`), one row of the points
// exchange (`FlipCardExchangeItem`), one treasure of the chooser's list (`FlipCardRewardTargetItem`) and one
// of the three chosen-treasure slots (`FlipCardRewardSelectTargetItem`). The cards mirror the save section,
// which FlipCardBoard writes; the exchange row makes the exchange.
//
//   card->SetData(FlipCardStatus::UnFlip, nullptr, 7, onCard, kFlipFloorNormal, started);
//   row->SetData(offer, [&] { RefreshScores(); });
//
// Main thread only.

#include "liveops/flip_card/FlipCardBoard.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include <functional>
#include <optional>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::liveops::flip_card {

// The count line of an item: the duration of a timed item (`validTime` >= 1) in the duration box, else
// "x{count}" in the count text; the icon from the catalogue. False for an item the catalogue lacks.
bool ShowItemLine(int32_t itemId, int32_t count, ui::SpriteLoader* icon, platform::ui::Text* countText,
                  platform::GameObject* durationBox, platform::ui::Text* durationText);

// A "Match3" tip of the board (logged), its argument filling "{0}".
void ShowFlipCardTip(std::string_view key, std::optional<int32_t> arg = std::nullopt);

class FlipCardCellItem : public ui::UIWidget {
public:
    void SetData(FlipCardStatus status, const cfg::FlipCardRewardConfigItem* targetConfig, int index,
                 std::function<void(FlipCardCellItem&)> clickaction, int32_t type, bool started,
                 std::function<void()> closeRewardAction = {});
    void Refresh();
    // The turn: the back of the card's type shows, then the face.
    void PlayFlipAnima();
    // The score shows on the card, then `callback`.
    void PlayGetedScoreAnima(int32_t score, std::function<void()> callback);
    // The treasure shows, is granted through the claim-reward flow (`onGrant` first), then `callback`.
    void PlayGetedRewardAnima(std::function<void()> callback, std::function<void()> onGrant = {});

    FlipCardStatus Status() const { return status; }
    int Index() const { return cellIndex; }
    const cfg::FlipCardRewardConfigItem* Target() const { return targetConfig; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    platform::Routine ScoreRoutine(int32_t score, std::function<void()> callback);
    platform::Routine RewardRoutine(std::function<void()> callback, std::function<void()> onGrant);
    void OnClick();

    bool m_IsInit = false;
    FlipCardStatus status = FlipCardStatus::UnFlip;
    const cfg::FlipCardRewardConfigItem* targetConfig = nullptr;
    int cellIndex = 0;
    std::function<void(FlipCardCellItem&)> clickaction;
    std::function<void()> closeRewardAction;
    int32_t type = schema::config::kFlipFloorNormal;
    bool started = false;
    bool canClick = true;
    platform::ObjectRef<ui::SpriteLoader> iconLoader;
    platform::ObjectRef<platform::ui::Text> itemNum, itemLimitTime, scoreText;
    platform::ObjectRef<platform::GameObject> flipedObj_rare, flipedObj_normal, door, rotateFx, commonFx, specialFx,
        rareFloorCardBack, normalFloorCardBack, cardbg_rare, addBtn, limitBox;
};

class FlipCardExchangeItem : public ui::UIWidget {
public:
    void SetData(const cfg::FlipCardPointChangeItem* config, std::function<void()> onExchangeFinish);
    void RefreshItem();
    // The row's press: the exchange, or the tip that refuses it.
    void Exchange();
    const cfg::FlipCardPointChangeItem* Config() const { return config; }
    int32_t CanExchangeTimes() const { return canExchangeTimes; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    const cfg::FlipCardPointChangeItem* config = nullptr;
    int32_t canExchangeTimes = 0;
    std::function<void()> OnExchangeFinish;
    platform::ObjectRef<platform::ui::Text> scoreNum, itemNum, exchangeText;
    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::GameObject> grayObj, soldOut;
};

class FlipCardRewardTargetItem : public ui::UIWidget {
public:
    virtual void SetData(const cfg::FlipCardRewardConfigItem* config,
                         std::function<void(FlipCardRewardTargetItem&)> clickCallBack, int32_t floorType);
    void SetSelect(bool selected);
    bool IsSelect() const { return isSelect; }
    void SetSelectGray(bool gray);
    virtual void OnClick();

    const cfg::FlipCardRewardConfigItem* Config() const { return config; }
    int32_t FloorType() const { return floorType; }
    int index = 0;

    static void RegisterType();

protected:
    void InitUIRefs() override;
    bool IsCurrentType() const;

    bool m_IsInit = false;
    const cfg::FlipCardRewardConfigItem* config = nullptr;
    std::function<void(FlipCardRewardTargetItem&)> clickCallBack;
    int32_t floorType = schema::config::kFlipFloorNormal;
    bool isSelect = false;
    platform::ObjectRef<platform::ui::Text> NumberLabel, TimeLabel;
    platform::ObjectRef<ui::SpriteLoader> icon;
    platform::ObjectRef<platform::GameObject> iconObj, selectBtn, selectedObj, graySelectBtn, lockObj, timeBox;
};

class FlipCardRewardSelectTargetItem final : public FlipCardRewardTargetItem {
public:
    void SetData(const cfg::FlipCardRewardConfigItem* config,
                 std::function<void(FlipCardRewardTargetItem&)> clickCallBack, int32_t floorType) override;
    // Hides the empty-place look (a treasure is on its way).
    void HideNullObjUI();
    void OnClick() override;

    bool IsEmpty() const { return SelectIndex == -1; }
    int32_t SelectIndex = -1;
    bool canUnSelect = false;
    bool geted = false;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    platform::ObjectRef<platform::GameObject> nullObj, getedObj, unSelectBn;
};

} // namespace orvel::liveops::flip_card
