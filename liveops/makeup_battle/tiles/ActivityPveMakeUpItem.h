#pragma once
// One outfit tile of the battle pickers: a make-up item or a whole suit with its rarity frame, owned count,
// lock, selection and, on demand, the battle score or live speed the suit would bring.
//
//   tile->SetData(item, [this](ActivityPveMakeUpItem& t, bool on) { OnSelect(t, on); }, false, {});
//   tile->SetPvpScore({myScore, opponentScore});   // or SetLivestreamScore(currentLook)
//   tile->SetEquip(savedLook);                     // the worn mark when the look is exactly the suit
//
// A plain item's click flips its selection; a suit's click leaves it to the host (OnSelect). Suits read
// their row from `PBKxMakeUpSuits`; an item without one is drawn as an item. Registered in prefabs as
// "ActivityPveMakeUpItem". Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class ThemeIconWidget;
} // namespace orvel::ui

namespace orvel::liveops::makeup_battle {

class PVPScoreViewWidget;
class LivestreamScoreView;

namespace cfg = ::Orvel::Match3::Config;

class ActivityPveMakeUpItem : public platform::Component {
public:
    using ClickCallBack = std::function<void(ActivityPveMakeUpItem& tile, bool selected)>;
    using GotoShopCallBack = std::function<void(const cfg::PBItem& item)>;
    static constexpr std::string_view kClassName = "ActivityPveMakeUpItem";
    static constexpr float kItemIconSize = 210.0f;
    static void RegisterType();

    // --- drawing ---
    void SetData(const cfg::PBItem& item, ClickCallBack clickCallBack, bool highlight, GotoShopCallBack gotoShop);
    virtual void OnSelect(bool selected);
    void OnClick();
    void SetEquip(bool equipped);
    void SetEquip(std::span<const int32_t> look);
    // (my score, the opponent's score).
    void SetPvpScore(std::pair<int32_t, int32_t> scores);
    void SetLivestreamScore(std::span<const int32_t> currentLook);
    void OnClickAccess();
    void OnClickSuitDetail();

    // --- state ---
    bool IsSuit() const;
    const cfg::PBItem& itemConfig() const { return m_item; }
    bool Selected() const { return _selected; }
    bool Have() const { return m_have; }
    bool Equipped() const;
    int RarityIndex() const { return m_rarityIndex; }

    // The live speed bonus in percent of a look: the first suit in table order all of whose pieces it
    // holds, with the live room's theme and rarity bonuses; 0 without such a suit.
    static int32_t GetPlayerMakeUpSuitLiveSpeed(std::span<const int32_t> makeupDatas);

    std::function<void(int32_t itemId)> onClickSuitDetail;

    // --- authored on the tile ---
    platform::ObjectRef<platform::ui::Image> bg, rarityIcon, lockImage;
    std::vector<platform::ui::SpritePtr> raritySprites;
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::GameObject> selectObj, selectSuitObj, buyFlag, costInfo, suitDetailRoot, haveImage,
        LockObj, pvpScoreViewRoot, redDot;
    platform::ObjectRef<platform::ui::Text> costText, SuitUnLockNum, accessText, nameText;
    platform::ObjectRef<platform::ui::Button> clickBtn, buyBtn, accessButton;
    platform::ObjectRef<ui::ThemeIconWidget> themeIconWidget;
    platform::ObjectRef<PVPScoreViewWidget> pvpScoreViewWidget, pvpScoreViewWidget2;
    platform::ObjectRef<LivestreamScoreView> livestreamScoreView;  // "LivestreamScoreView" in prefabs
    platform::ui::Vector2 suitSizeDelta{370, 370};
    platform::ui::Vector2 suitRareDelta{-149, 172.5f};
    platform::ui::Color normalColor{1, 1, 1, 1};
    platform::ui::Color selectColor{1, 177.0f / 255.0f, 253.0f / 255.0f, 1};

protected:
    void Awake() override;

private:
    void DrawItem(bool highlight);
    void DrawSuit();
    void ShowRarity(int index);
    const cfg::PBKxMakeUpSuit* SuitRow() const;

    cfg::PBItem m_item;
    bool _selected = false;
    bool m_have = false;
    int m_rarityIndex = 0;
    ClickCallBack _clickCallBack;
    GotoShopCallBack _gotoShopCallBack;
};

} // namespace orvel::liveops::makeup_battle
