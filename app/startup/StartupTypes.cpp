#include "app/startup/StartupTypes.h"

#include "app/startup/UIKxLogin.h"
#include "app/startup/UIPlayerDataChoice.h"
#include "liveops/activity/ActivityComposition.h"
#include "liveops/infinite_level/InfiniteLevelComposition.h"
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "liveops/share_code/ShareCodeComposition.h"
#include "liveops/gacha/GachaComposition.h"
#include "liveops/pinata/PinataComposition.h"
#include "liveops/limit_makeup/LimitMakeUpComposition.h"
#include "liveops/flip_card/FlipCardComposition.h"
#include "liveops/collect/CollectComposition.h"
#include "liveops/puzzle/PuzzleComposition.h"
#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "liveops/big_exchange/BigExchangeComposition.h"
#include "liveops/free_lives/FreeLivesComposition.h"
#include "liveops/lucky_draw/LuckyDrawComposition.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/ranked_battle/RankedBattleComposition.h"
#include "liveops/seven_days/SevenDaysComposition.h"
#include "meta/makeup/bubble/BubbleTypes.h"
#include "meta/makeup/looks/LooksTypes.h"
#include "meta/makeup/play/PlayTypes.h"
#include "meta/makeup/play/variants/PlayVariantTypes.h"
#include "meta/makeup/steps/StepsTypes.h"
#include "meta/makeup/suits/SuitsTypes.h"
#include "meta/rooms/RoomTypes.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/rooms/glam/selfie/UIGlamRoomSelfie.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"
#include "meta/story/StoryTypes.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "shop/ShopServices.h"
#include "social/live_room/LiveRoomComposition.h"
#include "social/rank/RankComposition.h"
#include "social/guild_collect/GuildCollectComposition.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/vote/ContestPlayTypes.h"
#include "social/gvg/GvgComposition.h"
#include "shop/accumulate/AccumulateChargeComposition.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/birthday/BirthdayGiftComposition.h"
#include "shop/endless/EndlessGiftComposition.h"
#include "shop/giftpack/UILadderGiftPackBGWidget.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/themepack/ThemePackComposition.h"
#include "shop/totalpass/TotalPassComposition.h"

namespace orvel::app {

void RegisterStartupTypes() {
    static const bool registered = [] {
        UIKxLogin::RegisterType();
        UIPlayerDataChoice::RegisterType();
        meta::story::RegisterStoryTypes();
        meta::story::plot::RegisterPlotTypes();
        meta::story::taskmap::RegisterTaskMapTypes();
        meta::story::tutorial::RegisterTutorialTypes();
        meta::makeup::looks::RegisterLooksTypes();
        meta::makeup::steps::RegisterStepsTypes();
        meta::rooms::glam::RegisterGlamRoomTypes();
        meta::rooms::limited::RegisterLimitedRoomTypes();
        meta::rooms::limited::UIKxLimitedRoomShop::RegisterType();
        meta::makeup::bubble::RegisterBubbleTypes();
        meta::makeup::play::RegisterPlayTypes(); // the make-up chain panels, after the steps and bubbles
        meta::rooms::RegisterRoomTypes();        // the room title panel
        shop::RegisterShopTypes();
        shop::birthday::RegisterBirthdayGiftTypes();
        shop::endless::RegisterEndlessGiftTypes();
        shop::totalpass::RegisterTotalPassTypes();
        shop::giftpack::RegisterGiftPackTypes();
        shop::accumulate::RegisterAccumulateChargeTypes();
        meta::makeup::suits::RegisterSuitsTypes();
        meta::rooms::glam::selfie::UIGlamRoomSelfie::RegisterType();
        shop::makeupgift::MakeUpGiftComposition::RegisterTypes();
        meta::makeup::play::variants::RegisterPlayVariantTypes();
        shop::themepack::RegisterThemePackTypes();
        shop::battlepass::RegisterBattlepassPanelTypes();
        liveops::activity::RegisterActivityTypes(); // the activity board and the countdown widget
        liveops::infinite_level::RegisterInfiniteLevelTypes();
        liveops::lightning_rush::RegisterLightningRushTypes();
        liveops::share_code::RegisterShareCodeTypes();
        liveops::gacha::RegisterGachaTypes();
        liveops::pinata::RegisterPinataTypes();
        liveops::limit_makeup::RegisterLimitMakeUpTypes();
        liveops::flip_card::RegisterFlipCardTypes();
        liveops::collect::RegisterCollectTypes();
        liveops::puzzle::RegisterPuzzleTypes();
        liveops::personal_skills::RegisterPersonalSkillsTypes();
        liveops::big_exchange::RegisterBigExchangeTypes();
        liveops::makeup_battle::RegisterMakeUpBattleTypes();
        liveops::ranked_battle::RegisterRankedBattleTypes();
        liveops::lucky_draw::RegisterLuckyDrawTypes();
        liveops::free_lives::RegisterFreeLivesTypes();
        liveops::seven_days::RegisterSevenDaysTypes();
        social::live_room::RegisterLiveRoomTypes();
        social::rank::RegisterRankTypes(); // the ladder's panels and rows
        social::guild_collect::RegisterGuildCollectTypes();
        social::contest::RegisterContestTypes(); // the contest's main, opening, info, preview and rank panels
        // The contest's vote panels, guild-mate rows and shop (after the battles' tabs they reuse).
        social::contest::RegisterContestPlayTypes();
        social::gvg::RegisterGvgTypes();
        return true;
    }();
    (void)registered;
}

} // namespace orvel::app
