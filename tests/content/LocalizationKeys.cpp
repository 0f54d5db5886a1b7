#include "content/LocalizationKeys.h"

namespace orvel::test {
namespace {

constexpr std::string_view Match3 = "Match3";
// Make-up task targets and the lines of room characters.
constexpr std::string_view Meta = "Meta";

// Left out on purpose, although their sample values may look like keys: fields that nothing in the game
// reads (PBKxTask.name, PBText.text, LotteryOverallItem.name and tips, MakeupContestConfigItem.Title,
// ActivityBaseConfig.title, PBLimitedRoom.description, PBEndlessGiftDetail.title and desc,
// ItemGetWay.descriptionKey, WinningStreakReward.gifts_name, PBThemePackData.pack_name,
// PBNovicePropsPackItem.icon_text, StageGiftPack.name, PBpetSkill.*, PveShopCatalogData.name,
// MakeupRankPVPRankItem.LevelName), and fields shown as written: StageGiftPack.description and discount,
// PBWeekCircleGift.name and description, BattlePassUIConfig.showReward1..4, ActivityBoardConfig.time,
// the make-up stage names of PBKxMakeUpEpisode, PBpetSkin.name (a pet's stored default name),
// WinningStreakMessage.user_name, PBShareFriendWord.text, LocalizationSettingItem.language.
constexpr LocalizationKeyField kFields[] = {
    // PBGameSetting.proto, PBNotice.proto, common_error_code.proto
    {"GameTips", "tips.tip", Match3},
    {"PBNoticeConfigs", "notices.title", Match3},
    {"PBNoticeConfigs", "notices.text", Match3},
    {"ServerError", "items.value.text", Match3},

    // PBItem.proto
    {"PBItems", "items.value.item_name", Match3},
    {"PBItems", "items.value.access_desc", Match3},
    {"PBAccess", "accessData.value.desc", Match3},
    {"PBAccess", "accessData.value.TimeTips", Match3},
    {"PBAccess", "accessData.value.LevelTips", Match3},
    {"PBAccess", "accessData.value.MetaTips", Match3},
    {"PBAccess", "accessData.value.NoTips", Match3},
    {"PBItemGetWay", "ways.value.tipsKey", Match3},

    // PBKxPay.proto, PBBankGiftPacks.proto, PBBattlepass.proto, PBMetaPackGiftID.proto, PBPowerGift.proto
    {"PBKxPays", "pays.text_name", Match3},
    {"PBBankGiftPacks", "gifts.goodsName", Match3},
    {"PBBattlePassResConfig", "config.mainTitle", Match3},
    {"PBMetaPackGiftIDCollection", "ConfigMap.value.metagift_name", Match3},
    {"PBPowerGifts", "gifts.desc", Match3},
    {"PBExhaustedChargeShowCollection", "ConfigMap.value.showtext", Match3},
    {"PBExhaustedChargeShowCollection", "ConfigMap.value.suitname", Match3},

    // PBKxTask.proto, PBKxTaskGroupMap.proto
    {"PBKxTasks", "tasks.taskTarget", Meta},
    {"PBKxTaskCharacterDetails", "characterDetails.dialog", Meta},
    {"PBKxTaskGroups", "taskGroups.groupText", Match3},
    {"PBKxTaskGroups", "taskGroups.groupTitle", Match3},
    {"PBKxTaskGroups", "taskGroups.taskSubGroupName", Match3},
    {"PBKxRooms", "rooms.value.name", Match3},
    {"PBKxRooms", "rooms.value.access_desc", Match3},
    // Wardrobe sections and sub-types label their tabs with the key; make-up stages show their name as it
    // stands.
    {"PBKxMakeUpPhases", "makeupphases.value.name", Match3},
    {"PBKxMakeUpSubTypes", "subType.value.name", Match3},
    {"PBKxMakeUpSuits", "suits.name", Match3},
    {"PBKxMakeUpSuits", "suits.content", Match3},

    // PBKxChapter.proto, PBKxPlot.proto, PBLimitedRoom.proto
    {"PBKxChapter", "chapters.title", Match3},
    {"PBKxChapter", "chapters.desc", Match3},
    {"PBKxChapterSeason", "seasons.name", Match3},
    {"PBKxChapterSeason", "seasons.summary", Match3},
    {"PBKxChapterSeason", "seasons.title", Match3},
    {"PBKxChapterSeason", "seasons.place", Match3},
    {"PBKxPlots", "plots.textkey", Match3},
    {"PBKxCharacters", "characters.value.name", Match3},
    {"PBLimitedRoomData", "limitedRoom.name", Match3},

    // Level screen: reaction lines, praise-back tips and tutorial texts (in levels and in the tutorial lists).
    {"PBLevelReactDialogs", "react_dialogs.text", Match3},
    {"PBLevelReactDialogsCardlikes", "items.text", Match3},
    {"PBLevelDef", "tutorial.steps.text.key", Match3},
    {"PBTutorialList", "tutorials.steps.text.key", Match3},

    // Activities
    {"PBActivityBattlepassConfigs", "configs.pregameTitle", Match3},
    {"PBWinningStreakMessage", "messages.message", Match3},
    {"PBsevenDaysCheckin", "configs.Title", Match3},
    {"PBActivityBadgeConfig", "configs.value.TipsKey_Lock", Match3},
    {"PBActivityBadgeConfig", "configs.value.TipsKey_Unlock", Match3},
    {"PBKxActivityBoard", "boards.name", Match3},
    {"PBKxActivityBoard", "boards.description", Match3},
    {"PBExchangeEventOverall", "configs.value.eventTitle", Match3},
    {"PBMakeupEventOverall", "configs.value.task1Name", Match3},
    {"LotteryRarity", "configs.value.description", Match3},
    {"PBRankPVPRank", "configs.LevelName", Match3},
    {"PveShopTypes", "shopTypes.typeName", Match3},
    {"PveShopSubTypes", "subTypes.subtypeName", Match3},

    // Social: contest, achievements, guild, live room, player leaderboard
    {"MakeupContestConfig", "items.value.Theme", Match3},
    {"PBAchievementSuitGroups", "suit_groups.group_name", Match3},
    {"PBAchievementRoomGroups", "room_groups.group_name", Match3},
    {"PBKxGuildActivity", "items.text", Match3},
    {"FarmingReward", "configs.buffDescribes", Match3},
    {"SuitTheme", "configs.value.Name", Match3},
    {"PBEVPLaerderboardDivision", "items.value.divisionName", Match3},
};

} // namespace

std::span<const LocalizationKeyField> LocalizationKeyFields() {
    return kFields;
}

} // namespace orvel::test
