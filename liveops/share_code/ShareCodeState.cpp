#include "liveops/share_code/ShareCodeState.h"

#include "liveops/activity/ActivityContext.h"

#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "player/PlayerData.h"
#include "schema/config/ShareFriendTables.h"
#include "shell/config/ConfigManager.h"

#include <utility>

namespace orvel::liveops::share_code {

namespace cfg = ::Orvel::Match3::Config;

namespace {

IShareCodeServer& OrNone(IShareCodeServer* server) {
    static IShareCodeServer none;
    return server != nullptr ? *server : none;
}

activity::IActivityScreens& OrNone(activity::IActivityScreens* screens) {
    static activity::IActivityScreens none;
    return screens != nullptr ? *screens : none;
}

// A transport failure ends the request without a message.
void Silent(std::string_view) {}

template <class F> auto Shared(F f) {
    return std::make_shared<F>(std::move(f));
}

} // namespace

ShareCodeState::ShareCodeState(ShareCodeContext context) : m_context(context) {}

ShareCodeState::~ShareCodeState() {
    *m_alive = false;
}

const std::string& ShareCodeState::OwnCode() const {
    return m_context.player.ShareActivityData().token();
}

bool ShareCodeState::Refused(const ::pb::CommonReply& reply, std::string_view request, std::string_view toast) const {
    if (reply.code() <= 0) {
        return false;
    }
    platform::log::Debug("{} have err:{},{}", request, reply.code(), m_context.player.UserId());
    if (!toast.empty()) {
        OrNone(m_context.screens).ShowTip(toast);
    }
    return true;
}

void ShareCodeState::GrantGift(int32_t giftId) {
    const auto* gifts = m_context.configs.Get<cfg::PBShareFriendGifts>();
    if (gifts == nullptr) {
        return;
    }
    activity::ClaimReward(m_context.player, m_context.screens,
                          schema::config::ItemPairs(schema::config::ShareFriendGiftItems(*gifts, giftId)),
                          player::EItemReason::ShareActivity, "");
}

bool ShareCodeState::PromptIfOffline() {
    if (m_context.server == nullptr || !m_context.server->IsOffline()) {
        return false;
    }
    platform::log::Info("[ShareCode] offline: nothing is sent");
    OrNone(m_context.screens).PromptOffline();
    return true;
}

void ShareCodeState::UpdateActivityData(std::function<void(bool ok)> done) {
    if (m_context.server != nullptr && m_context.server->IsOffline()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .GetSharedTokenData(
            [this, alive, callback](const ::pb::GetSharedTokenInfoReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "GetSharedTokenInfoRequest", "");
                if (ok) {
                    m_context.player.UpdateShareActivityData(reply.token());
                }
                if (*callback) {
                    (*callback)(ok);
                }
            },
            Silent);
}

void ShareCodeState::GenerateCode(std::function<void(std::string words)> done) {
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .GenSharedToken(
            [this, alive, callback](const ::pb::GenSharedTokenReply& reply) {
                if (alive.expired() ||
                    Refused(reply.commonreply(), "GetSharedTokenInfoRequest", "shared_token_infoerr")) {
                    return;
                }
                platform::log::Debug("GetSharedTokenInfoRequest");
                const auto* words = m_context.configs.Get<cfg::PBShareFriendWords>();
                (*callback)(words != nullptr ? schema::config::ReadableShareCode(*words, reply.token())
                                             : std::string());
            },
            Silent);
}

void ShareCodeState::ConfirmCode(std::string words, std::function<void(bool ok)> done) {
    if (words.empty()) {
        return; // a candidate without words cannot be confirmed: the player draws again
    }
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .ConfirmSharedToken(
            words,
            [this, alive, callback, words](const ::pb::ConfirmSharedTokenReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "ConfirmSharedTokenRequest", "confirm_token_infoerr");
                if (ok) {
                    ::pb::ActivitySharedToken copy = m_context.player.ShareActivityData();
                    copy.set_token(words);
                    m_context.player.UpdateShareActivityData(copy);
                }
                (*callback)(ok);
            },
            Silent);
}

void ShareCodeState::ActivateFriendCode(std::string typed, std::function<void(bool ok)> done) {
    if (typed.empty() || m_context.player.ShareActivityActiveIds().contains(typed)) {
        OrNone(m_context.screens).ShowTip("activity_friendshare_active_activeRepeat");
        return;
    }
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .ActivitySharedToken(
            std::move(typed),
            [this, alive, callback](const ::pb::ActiveSharedTokenReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "ActiveSharedTokenRequest",
                                         "activity_friendshare_active_invalidCode");
                if (ok) {
                    m_context.player.UpdateShareActivityActiveIds(reply.activeids());
                    const auto* settings = m_context.configs.Get<cfg::PBShareFriendConfigs>();
                    if (const auto gift = settings != nullptr
                                              ? schema::config::ShareFriendSetting(*settings, "active_gifts")
                                              : std::nullopt) {
                        GrantGift(*gift);
                    }
                }
                (*callback)(ok);
            },
            Silent);
}

void ShareCodeState::TakeStageReward(int32_t stageId, std::function<void(bool ok)> done) {
    const std::string code = OwnCode();
    if (code.empty()) {
        OrNone(m_context.screens).ShowTip("share_activity_gencode_tip");
        return;
    }
    if (PromptIfOffline()) {
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    auto callback = Shared(std::move(done));
    OrNone(m_context.server)
        .TakeSharedToken(
            stageId, code,
            [this, alive, callback, stageId](const ::pb::TakenShardTokenRewardReply& reply) {
                if (alive.expired()) {
                    return;
                }
                const bool ok = !Refused(reply.commonreply(), "TakenShardTokenRewardRequest", "takereward_err_tip");
                if (ok) {
                    const auto* stages = m_context.configs.Get<cfg::PBShareFriendConfigStages>();
                    if (stages != nullptr) {
                        for (const auto& entry : stages->stageconfigs()) {
                            if (entry.key() == stageId) {
                                GrantGift(entry.value().gifts());
                            }
                        }
                    }
                    m_context.player.UppateRewardsData(reply.rewards());
                }
                (*callback)(ok);
            },
            Silent);
}

bool ShareCodeState::CopyCode(std::string_view code) {
    if (code.empty()) {
        // Nothing to copy: say so rather than report a copy that did not happen.
        OrNone(m_context.screens).ShowTip("share_activity_gencode_tip");
        return false;
    }
    platform::device::Clipboard::SetText(code);
    OrNone(m_context.screens).ShowTip("confirm_token_info_success");
    return true;
}

} // namespace orvel::liveops::share_code
