#pragma once
// The level-won panel's side column of time-limited events (total pass, player rank, guild versus guild,
// pinata, battle pass, big exchange, guild collect, limited make-up, lightning rush, flip card): drawn as it
// stood before the level while the panel turns to the side, then updated with what the level added (cards
// with plus-counts, bars that move, the rank counter, red dots). The entry buttons open the events.
//
//   UIWelldoneActivityColumn column(panel);          // binds the panel's children, wires the entries
//   column.Subscribe();                              // rank change and total-pass update, until Unsubscribe
//   bool shown = column.RefreshInitActivity(param);  // true: show "ActivitiesRoot"
//   column.RefreshAllActivities(param);              // at the end of either settlement road
//   column.Release();                                // after the panel's close: the loaded cards go back
//
// The three cards the event config names (battle pass, big exchange, limited make-up `welldoneIcon`) are
// loaded and placed within RefreshAllActivities. The pinata's refresh runs as a routine of the panel. The
// rank entry asks the server for the activity state, then for the rank list, through the rank requests.
// Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/level/screen/LevelPanelParams.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pb {
class GetActivityStateReply;
}
namespace orvel::platform::ui {
class Animation;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {
class UIBase;
}

namespace orvel::ui::level {

class UIWelldownGVGWidget;
class UIWelldownGuildCollectWidget;
class UIWelldownLimitMakeUpWidget;
class UIWelldownPinataWidget;
class UIWelldownPlayerRankWidget;
class UIWelldoneLightningRustWidget;

class UIWelldoneActivityColumn {
public:
    static constexpr float kRankCountSeconds = 1.0f;

    explicit UIWelldoneActivityColumn(UIBase& panel);
    ~UIWelldoneActivityColumn();
    UIWelldoneActivityColumn(const UIWelldoneActivityColumn&) = delete;
    UIWelldoneActivityColumn& operator=(const UIWelldoneActivityColumn&) = delete;

    bool RefreshInitActivity(const WelldoneOpenParam& param);
    void RefreshAllActivities(const WelldoneOpenParam& param);
    void RefreshTotalPass();
    void OnPlayRankChangeAnima();
    void Subscribe();
    void Unsubscribe();
    void Release();

    // Entry buttons.
    void OnTotalPassButton();
    void OnPinataEnter();
    void OnFlipCardEntry();
    void OnGVGEnter();
    void OnPlayerRankEnter();
    // Main-screen checks the asset may bind.
    void TryRegisterPlayerRankOpenView();
    void TryRegisterTotalpass();
    void TryRegisterPveShop();

    int32_t RankFromCounter() const { return _pRankFromCounter; }

private:
    void RefreshTotalPassTips();
    void RefreshPlayerRank(bool withCard, int32_t score);
    void RefreshGVG(bool withCard, int32_t score);
    platform::Routine RefreshPinataOpen(bool withCard, int32_t points);
    platform::Routine CountRank(int32_t from, int32_t to);
    void RefreshCards(const WelldoneOpenParam& param);
    // Loads a card asset under `holder` (waiting for it), keeps its handle; the card's root widget, or null.
    template <class Card>
    Card* LoadCard(const std::string& address, platform::GameObject* holder,
                   platform::assets::InstantiateHandle& handle);
    // The rank entry's replies.
    void OnActivityState(int32_t activityId, const ::pb::GetActivityStateReply& reply);

    UIBase& m_Panel;
    platform::ObjectRef<UIBase> m_Self;
    int32_t _pRankFromCounter = 0;
    uint64_t m_RankListener = 0;
    uint64_t m_TotalPassListener = 0;
    platform::assets::InstantiateHandle _battlePassLoader;
    platform::assets::InstantiateHandle _bigExchangeLoader;
    platform::assets::InstantiateHandle _limitedMakeupLoader;

    platform::ObjectRef<platform::GameObject> totalpass;
    platform::ObjectRef<platform::ui::Image> totalpass_progress;
    platform::ObjectRef<platform::ui::Text> totalpass_text;
    platform::ObjectRef<platform::GameObject> totalPasssProcessRoot;
    platform::ObjectRef<platform::GameObject> totalPasssRedRoot;
    platform::ObjectRef<platform::ui::Text> totalPasssRedNum;
    platform::ObjectRef<platform::GameObject> TotalPassIconFinished;
    platform::ObjectRef<platform::ui::Animation> TotalPassAni;
    platform::ObjectRef<platform::GameObject> playerRankRoot;
    platform::ObjectRef<platform::GameObject> playerRankTimer;
    platform::ObjectRef<platform::GameObject> playerRankFinish;
    platform::ObjectRef<platform::ui::Text> playerRank;
    platform::ObjectRef<UIWelldownPlayerRankWidget> PlayerRankCard;
    platform::ObjectRef<platform::GameObject> GVGRoot;
    platform::ObjectRef<platform::GameObject> GVGTimer;
    platform::ObjectRef<platform::GameObject> GVGFinish;
    platform::ObjectRef<UIWelldownGVGWidget> GVGCard;
    platform::ObjectRef<platform::GameObject> pinataRoot;
    platform::ObjectRef<platform::GameObject> pinataFinish;
    platform::ObjectRef<platform::GameObject> pinataProcessRoot;
    platform::ObjectRef<platform::ui::Image> pinata_progress;
    platform::ObjectRef<platform::ui::Text> pinata_text;
    platform::ObjectRef<platform::GameObject> pinataRedRoot;
    platform::ObjectRef<platform::ui::Text> pinataRedNum;
    platform::ObjectRef<UIWelldownPinataWidget> pinataCard;
    platform::ObjectRef<platform::GameObject> BattlePassCard;
    platform::ObjectRef<platform::GameObject> BigExchangeCard;
    platform::ObjectRef<platform::GameObject> LimitMakeUpEntry;
    platform::ObjectRef<UIWelldownGuildCollectWidget> GuildCollectCard;
    platform::ObjectRef<UIWelldoneLightningRustWidget> LightningRust;
    platform::ObjectRef<UIWelldownLimitMakeUpWidget> flipCardEntry;
    platform::ObjectRef<platform::GameObject> GuildUI;
};

} // namespace orvel::ui::level
