/*
 * Fills and shows the rank-change notice and tells its waiter when the close button is pressed.
 * Each OnOpen binds the widgets if that is not yet done, requests rank data, takes the open
 * argument and then has InitRankItems paint from the rank data held at that moment. The argument's
 * rank goes into the sentence, while the place label uses the manager's rank. OnOpen also renews
 * the completion source behind Task, which OncloseBtnClick completes.
 */
#include "liveops/makeup_battle/main/UIActivityPVERankUpPanel.h"

#include "analytics/core/Record.h"
#include "analytics/records/SocialEvents.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/infinite_level/InfiniteLevelPanels.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <vector>

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void UIActivityPVERankUpPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityPVERankUpPanel>(std::string(kClassName), "UIBase");
}

std::string UIActivityPVERankUpPanel::NameInColour(std::string_view name) {
    return infinite_level::HighlightedName(name);
}

void UIActivityPVERankUpPanel::InitUIRefs() {
    // OnOpen calls this on every open, so the flag keeps the lookups and the button binding to a
    // single run.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    selfRank = GetUIRef<platform::ui::Text>("selfRank");
    selfName = GetUIRef<platform::ui::Text>("selfName");
    selfScore = GetUIRef<platform::ui::Text>("selfScore");
    Desc = GetUIRef<platform::ui::Text>("Desc");
    rankViewRoot = GetUIRef<platform::GameObject>("rankViewRoot");
    moneyRoot = GetUIRef<platform::GameObject>("moneyRoot");
    avatarRoot = GetUIRef<platform::ui::CanvasGroup>("avatarRoot");
    figure = GetUIRef<platform::ui::RawImage>("figure");
    // The ref is bound to the object, and the loader is a component on it. If the object is not
    // found, selfavatar stays empty and InitRankItems skips the avatar.
    if (auto* avatar = GetUIRef<platform::GameObject>("selfavatar")) {
        selfavatar = avatar->GetComponent<ui::AvatarLoader>();
    }
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
}

void UIActivityPVERankUpPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const PveBattleServices& services = PveBattleServices::Current();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PveConfigs>() : nullptr;
    const cfg::PveDataConfig* config = table != nullptr ? schema::config::PveBattleConfig(*table) : nullptr;
    // The request uses the configured battle's id and falls back to the manager's constant when
    // the config manager, the table or the battle row is absent.
    if (activity::PVEManager* manager = services.Manager()) {
        manager->OnReqPveActivityRankData(config != nullptr ? config->id() : activity::PVEManager::kPveActivityId);
    }
    // A fresh source for each open: one completed by an earlier close would let the next waiter on
    // Task continue at once.
    m_Closed = {};
    // The base's Param is named explicitly because this class hides it with its own. The pointer
    // form of any_cast yields null for a missing or differently typed argument instead of
    // throwing, and openParam is then empty.
    const auto* param = std::any_cast<OpenParam>(&UIBase::Param());
    openParam = param != nullptr ? std::optional<OpenParam>(*param) : std::nullopt;
    player::PlayerData* player = ui::UIServices::Player();
    // Set here as well as in InitRankItems, which returns before its own name line when there is
    // no rank data.
    platform::ui::SetPlainName(selfName, player != nullptr ? player->UserName() : std::string());
    ui::SetActive(moneyRoot, false);
    ui::SetActive(rankViewRoot, true);
    InitRankItems();
    if (openParam) {
        analytics::PostRecord(analytics::kPVPRankChangeEvent, {openParam->CurrentRank, openParam->CurrentScore});
    }
}

void UIActivityPVERankUpPanel::InitRankItems() {
    // Without a manager or rank data nothing below runs, so the score, sentence, figure and avatar
    // keep what they had.
    const activity::PVEManager* manager = PveBattleServices::Current().Manager();
    if (manager == nullptr || !manager->pveRankData) {
        return;
    }
    player::PlayerData* player = ui::UIServices::Player();
    const std::string name = player != nullptr ? player->UserName() : std::string();
    platform::ui::SetPlainName(selfName, name);
    const int32_t rank = manager->pveRankData->rank();
    // Rank 0 reads as no place and shows "--"; rank 12 shows "12".
    ui::SetText(selfRank, rank == 0 ? std::string("--") : std::to_string(rank));
    const auto* data = player != nullptr ? player->Data() : nullptr;
    ui::SetText(selfScore, std::to_string(data != nullptr ? data->pvebattlenum() : 0));
    // The sentence prefers the rank the opener passed. With CurrentRank 5 and a held rank of 7,
    // the label shows 7 and the sentence says 5.
    ui::SetText(Desc, ui::Match3TextOf("PVE_RankChange_Desc", NameInColour(name),
                                                     openParam ? openParam->CurrentRank : rank));

    // The player's figure in the look she plays in, fading in; her avatar stands in without a capture rig.
    std::vector<int32_t> look;
    if (data != nullptr) {
        look.assign(data->playermakeupitems().begin(), data->playermakeupitems().end());
    }
    const std::string address = PveBattleServices::Current().Capture(look);
    std::shared_ptr<platform::render::Texture2D> picture = address.empty() ? nullptr : KeptLookPicture(address);
    // A null picture also clears the texture of an earlier open, and the figure's object is hidden
    // with it.
    if (platform::ui::RawImage* image = figure.Get()) {
        image->SetTexture(picture);
        ui::SetActive(image->GetGameObject(), picture != nullptr);
    }
    if (ui::AvatarLoader* avatar = selfavatar.Get(); avatar != nullptr && player != nullptr) {
        ui::SetActive(avatar->GetGameObject(), picture == nullptr);
        avatar->Load(*player);
    }
    if (platform::ui::CanvasGroup* group = avatarRoot.Get()) {
        // Alpha must drop to 0 before the tween starts, otherwise a reopened panel would begin at
        // the full alpha the last fade left.
        group->SetAlpha(0.0f);
        platform::ui::Tweens::DOFade(group, 1.0f, kFigureFadeSeconds);
    }
}

void UIActivityPVERankUpPanel::OncloseBtnClick() {
    Close();
    m_Closed.TrySetResult();
}

} // namespace orvel::liveops::makeup_battle
