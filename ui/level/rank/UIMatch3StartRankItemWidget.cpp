/*
 * Fills one row of the ranking and is written to be filled again and again, as the list reuses its
 * cells. UpdateContent passes the row to Init, which sets every part of the cell afresh, then
 * records the cell in the shared context if it is the selected one. The avatar is the part that
 * arrives later: Init blanks the image and sets a waiting flag, and Update watches for the texture
 * and starts the fade.
 */
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace {
// Unlike the tier frames, this name is complete and is loaded without a prefix.
constexpr std::string_view kPlainFrame = "UICommon/AvatarFrame";
// The ranked battle's tier frames are named in its rank table without their atlas.
constexpr std::string_view kTierFrames = "RankPVP/";
} // namespace

void UIMatch3StartRankItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartRankItemWidget>("UIMatch3StartRankItemWidget", "UIWidget");
}

void UIMatch3StartRankItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BgSelf = GetUIRef<platform::GameObject>("BgSelf");
    TogBg1 = GetUIRef<platform::GameObject>("TogBg1");
    TogBg2 = GetUIRef<platform::GameObject>("TogBg2");
    TogBg3 = GetUIRef<platform::GameObject>("TogBg3");
    Crown = GetUIRef<platform::GameObject>("Crown");
    RankText = GetUIRef<platform::ui::Text>("RankText");
    Score = GetUIRef<platform::ui::Text>("Score");
    AvatarImage = GetUIRef<platform::ui::RawImage>("AvatarLoader");
    // The loader sits on the same object as the image, so a missing image also leaves the loader
    // reference empty.
    if (AvatarImage.Get() != nullptr) {
        Avatar = AvatarImage->GetComponent<AvatarLoader>();
    }
    if (auto* frame = GetUIRef<platform::GameObject>("avatarFrame")) {
        avatarFrame = frame->GetComponent<SpriteLoader>();
    }
}

void UIMatch3StartRankItemWidget::Init(int index, const ::pb::PackRankData& rankData) {
    // Makes the references ready even if the cell is filled before anything else has set them up;
    // later calls return at once.
    InitUIRefs();
    m_Index = index;
    SetText(RankText, fmt::format("{}", index));
    // Here the index is the place, counted from 1. Place 1 gets the first background and the
    // crown; place 4 and below get none of the three backgrounds.
    SetActive(TogBg1, index == 1);
    SetActive(TogBg2, index == 2);
    SetActive(TogBg3, index == 3);
    const player::PlayerData* player = UIServices::Player();
    // The empty test keeps a row without a user id from matching a player whose own id is empty.
    SetActive(BgSelf,
              player != nullptr && !rankData.base().userid().empty() && rankData.base().userid() == player->UserId());
    if (SpriteLoader* frame = avatarFrame.Get()) {
        shell::ConfigManager* configs = UIServices::Configs();
        const auto* tiers = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBRankPVPRank>() : nullptr;
        // Without a config table, or when the lookup gives null for the score, the plain frame is
        // used.
        const std::string* tierFrame =
            tiers != nullptr ? schema::config::RankPvpAvatarFrame(*tiers, rankData.base().pvestagescores()) : nullptr;
        frame->Load(tierFrame != nullptr ? std::string(kTierFrames) + *tierFrame : std::string(kPlainFrame));
    }
    SetText(Score, fmt::format("{}", rankData.base().score()));
    _rankData = rankData;
    if (platform::ui::RawImage* image = AvatarImage.Get()) {
        // A fade still running from the previous row would go on raising the alpha after it is set
        // to 0.
        platform::ui::Tweens::Kill(image);
        // Clearing the texture matters for Update, which takes any texture as the awaited one; the
        // previous player's picture would otherwise fade in on this row.
        image->SetTexture(std::shared_ptr<const platform::render::Texture2D>{});
        image->SetColor(platform::ui::Color{1, 1, 1, 0});
        m_WaitingForAvatar = true;
    }
    // The loader ends the earlier entry's subscription before it subscribes to this one.
    if (AvatarLoader* avatar = Avatar.Get()) {
        // Loads after the reset, so a picture delivered during this call isn't wiped by it.
        avatar->Load(rankData);
    }
    SetActive(Crown, index == 1);
}

void UIMatch3StartRankItemWidget::UpdateContent(const PlayerRankData& itemData, Match3StartRankContext* context,
                                                int cellIndex) {
    Init(itemData.Index, itemData.RankData);
    // Compares the cell's position from 0, not its place: with index 7 selected, the match is the
    // cell showing place 8.
    if (context != nullptr && context->SelectedIndex == cellIndex) {
        context->CurrentShopSuitItem = platform::ObjectRef<UIMatch3StartRankItemWidget>(this);
    }
}

// The picture arrives through the avatar cache: it fades in once it is there.
void UIMatch3StartRankItemWidget::Update() {
    platform::ui::RawImage* image = AvatarImage.Get();
    if (!m_WaitingForAvatar || image == nullptr || image->GetTextureObject() == nullptr) {
        return;
    }
    // Cleared so the fade starts once per fill. Until a texture arrives the image stays fully
    // transparent.
    m_WaitingForAvatar = false;
    platform::ui::Tweens::DOFade(image, 1.0f, kAvatarFadeSeconds);
}

} // namespace orvel::ui::level
