#pragma once
// Guild collect's panels: the info panel `UIGuildCollectInfo` ("UI_GuildCollectInfo"), which explains the
// event and leads into a level or into the guild screens, and the main panel `UIGuildCollectMain`
// ("UI_GuildCollectMain"): the guild's badge and name, the guild total, the strip of shared gift boxes
// (`UIGuildCollectGiftBox`) along the progress bar and the guild's ranking (`UIGuildCollectRankItem` rows,
// the divider before the members without donuts, the player's own row pinned at the bottom while his row in
// the list is below the view). Both read the controller while opening; the ranking arrives later.
//
//   ui.Push("UI_GuildCollectMain");    // a guild member's entry
//   ui.Push("UI_GuildCollectInfo");    // the edition's opening pop-up, a player without a guild
//
// Names from the server are shown as written (rich text off). Main thread only.

#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"
#include "PBEVGuildCollect.pb.h"
#include "PBGuild.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Image;
class ScrollRect;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class AvatarLoader;
class SpriteLoader;
} // namespace orvel::ui
namespace orvel::profile::widgets {
class UIUserCardBtnTrigger;
}

namespace orvel::social::guild_collect {

namespace cfg = ::Orvel::Match3::Config;

class GuildCollectController;

void RegisterGuildCollectPanelTypes();

// The order of the ranking's rows: the ranked entries in the server's order with the divider before the
// first one without donuts; then, when the player is not ranked, the divider (once) and his own row; then
// the guild's other members that are not ranked, after the divider.
struct GuildCollectRankRow {
    int32_t place = 0; // 2147483647: no place
    ::pb::PackRankData data;
};
struct GuildCollectRankLayout {
    std::vector<GuildCollectRankRow> rows;
    // The divider stands before rows[divider]; nullopt: no divider.
    std::optional<size_t> divider;
    // The player's own row in `rows`.
    size_t self = 0;
};
GuildCollectRankLayout LayoutGuildCollectRank(const std::vector<::pb::PackRankData>& rank, std::string_view selfId,
                                              std::string_view selfName, bool selfEndLevel,
                                              const ::pb::GetGuildMemberListReply* members);

class UIGuildCollectGiftBox : public ui::UIWidget {
public:
    void Init(const cfg::PBEVGuildCollectReward& rewardConfig);
    void OnOpenButtonClick();
    void OnIconButtonClick();
    const cfg::PBEVGuildCollectReward& Config() const { return m_RewardConfig; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    cfg::PBEVGuildCollectReward m_RewardConfig;
    platform::ObjectRef<platform::ui::Text> NumText;
    platform::ObjectRef<platform::GameObject> OpenButton, IconButton;
    platform::ObjectRef<ui::SpriteLoader> IconLoader;
};

class UIGuildCollectRankItem : public ui::UIWidget {
public:
    void Init(int32_t index, int32_t count, const ::pb::PackRankData& rankData);
    void InitGiftBox(int32_t index);
    void OnGiftBoxButtonClick();
    int32_t RankIndex() const { return m_RankIndex; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_RankCount = 0;
    int32_t m_RankIndex = 2147483647;
    std::optional<cfg::PBEVGuildCollectLBReward> m_RewardConfig;
    platform::ObjectRef<platform::ui::Text> IndexText, NameText, NumText;
    platform::ObjectRef<ui::AvatarLoader> Avatar;
    platform::ObjectRef<platform::GameObject> Bg, SelfBg, GiftBoxIcon, GiftBoxButton, EndLevel, HeadIcon;
    platform::ObjectRef<ui::SpriteLoader> GiftBoxLoader;
    platform::ObjectRef<profile::widgets::UIUserCardBtnTrigger> HeadTrigger;
};

class UIGuildCollectInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildCollectInfo";
    static constexpr std::string_view kUIName = "UI_GuildCollectInfo";

    void OnOpen() override;
    void OnPlayButtonClick();
    void OnCloseButtonClick();
    void OnJoinBtnClick();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> PlayButton, PlayRoot, JoinRoot;
};

class UIGuildCollectMain : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGuildCollectMain";
    static constexpr std::string_view kUIName = "UI_GuildCollectMain";

    void OnOpen() override;
    void InitGiftBoxs();
    void InitRankItems();
    void OnScrollValueChanged();
    void OnInfoButtonClick();
    void OnCloseButtonClick();

    const std::vector<UIGuildCollectGiftBox*>& GiftBoxs() const { return m_GiftBoxs; }
    const std::vector<UIGuildCollectRankItem*>& RankItems() const { return m_RankItems; }
    float BarFill() const;
    bool PinnedRowShown() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void NetworkFailed();
    void FillRank(GuildCollectController& collect, const ::pb::GetGuildMemberListReply* members);

    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> GuildIcon;
    platform::ObjectRef<platform::ui::Text> GuildName, DonutNumText;
    platform::ObjectRef<UIGuildCollectGiftBox> GiftBox;
    platform::ObjectRef<platform::ui::Image> ProgressBar;
    platform::ObjectRef<UIGuildCollectRankItem> TopRankItem;
    platform::ObjectRef<platform::ui::ScrollRect> ScrollViewRect;
    platform::ObjectRef<platform::GameObject> DividerItem;
    std::vector<UIGuildCollectGiftBox*> m_GiftBoxs;
    std::vector<UIGuildCollectRankItem*> m_RankItems;
    platform::ObjectRef<platform::GameObject> m_SelfRankItem;
    platform::Subscription m_scrollListener;
    // Cleared when the panel object goes: replies still in flight then touch nothing.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::social::guild_collect
