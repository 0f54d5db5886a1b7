# Sources of a unity-built library that are compiled on their own, from the repository root: each defines a
# name or a namespace alias at file scope (in an unnamed namespace) that another source of its library defines too. Naming the two
# apart, or sharing the one definition, takes a source off the list. The network's operation tables are
# apart as they define and undefine their macros per source (and are split to compile side by side).
set(ORVEL_UNITY_APART
    liveops/flip_card/FlipCardWidgets.cpp
    liveops/flip_card/UIFlipCardPanel.cpp
    liveops/lightning_rush/LightningRushPanels.cpp
    liveops/makeup_battle/newpve/UINewPVEPanel.cpp
    liveops/ranked_battle/UIRankPvpPanel.cpp
    liveops/ranked_battle/UIRankPvpRankPanel.cpp
    liveops/ranked_battle/UIRankPvpResultPanel.cpp
    match3/engine/board/chessboard/ChessboardProp.cpp
    match3/engine/chips/specials/ChipRainbow.cpp
    meta/main_screen/entries/MainScreenProgress.cpp
    meta/makeup/bubble/UIBubbleDragItem.cpp
    meta/makeup/bubble/UIKxMetaPlay.cpp
    meta/makeup/play/UIKxMetaMakeUpPlay.cpp
    net/NetworkEventOperations.cpp
    net/NetworkGuildOperations.cpp
    net/NetworkOperations.cpp
    net/NetworkRankOperations.cpp
    profile/achievement/AchievementServices.cpp
    profile/achievement/UIAchievementComplete.cpp
    profile/achievement/UIAchievementItems.cpp
    shop/mall/UIMallItemWidget.cpp
    social/contest/vote/UISuitGamesVoteClubmatesPanel.cpp
    social/contest/vote/UISuitGamesVotePanel.cpp
    social/contest/vote/VoteRewardBlock.cpp
    social/guild_collect/UIGuildCollectWidget.cpp
    social/live_room/panel/UIPlayerLivePanel.cpp
    social/live_room/panel/UIPlayerLivePanelCollect.cpp
    social/live_room/panel/UIPlayerLivePanelView.cpp
    social/live_room/panel/UIPlayerLivePanelVisits.cpp
    tools/content_builder/ContentManifest.cpp
    tools/content_builder/SvgRasterizer.cpp
    ui/framework/reward/CommonRewardPopPanel.cpp
    ui/level/fail/UIMatch3ConfirmWidget.cpp
    ui/level/start/UIMatch3StartPanel.cpp
    ui/level/win/UIWelldownCollectIcon.cpp
)
