#pragma once
// The returned likes: likes given on other players' cards are kept as praise records in the save; some
// time later (the praise-back table's delay for that many likes) the game shows a toast and sends the same
// number of likes to the player's own card. Owned by the player state (FeatureSlot::PraiseBackController)
// and ticked by its game tick.
//
//   controller->AddPraiseInfo(cardOwnerId, 10);        // the card, closed after ten likes (the card saves)
//   controller->SetCanPopPraiseBack(true);             // the main screen, after its pop-up pass
//
// Nothing is shown before the main screen allowed it. A record whose count no row covers stays for good. A
// due record is removed, and its likes sent, in one save with upload; the reply is not awaited. Main thread
// only.

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/FeatureInterfaces.h"

#include "PBLevelReactDialoguesCardlikes.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::profile::card {

struct PraiseBackContext {
    player::PlayerData& player;
    shell::ConfigManager* configs = nullptr;
    // Shows the toast text; none: the card services' panel manager.
    std::function<void(const std::string& text)> showTip{};
};

class PraiseBackController final : public player::ITickedController, public meta::main_screen::IPraiseBackFeature {
public:
    explicit PraiseBackController(PraiseBackContext context);

    static PraiseBackController* Of(player::PlayerData& player);

    void OnUpdate() override;
    void AddPraiseInfo(std::string_view toUserID, int32_t praiseCount);
    bool CanPopPraiseBack() const { return m_canPopPraiseBack; }
    void SetCanPopPraiseBack(bool can) override { m_canPopPraiseBack = can; }
    // The toast of the row's key: the "Match3" text with the unlock level of item 1 as its argument.
    void PraiseBackPopup(std::string_view textKey);

private:
    void CheckForPraiseBack();

    PraiseBackContext m_context;
    std::optional<::Orvel::Match3::Config::PBLevelReactDialogsCardlikes> _cardLikeConfig;
    bool _init = false;
    bool m_canPopPraiseBack = false;
};

} // namespace orvel::profile::card
