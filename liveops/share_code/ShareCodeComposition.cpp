#include "liveops/share_code/ShareCodeComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/share_code/ShareActivityControler.h"
#include "liveops/share_code/ShareCodePanels.h"
#include "liveops/share_code/ShareCodeState.h"
#include "net/Network.h"
#include "player/PlayerData.h"

namespace orvel::liveops::share_code {

namespace {

net::ErrorCallback Errors(OnError onError) {
    return [onError = std::move(onError)](const std::string& error) {
        if (onError) {
            onError(error);
        }
    };
}

template <class Reply> net::ReplyCallback<Reply> Replies(OnReply<Reply> onReply) {
    return [onReply = std::move(onReply)](const Reply& reply) {
        if (onReply) {
            onReply(reply);
        }
    };
}

} // namespace

void RegisterShareCodeTypes() {
    static const bool registered = [] {
        ShareActivityControler::RegisterType();
        RegisterShareCodePanelTypes();
        return true;
    }();
    (void)registered;
}

// The requests' tasks own themselves; without a request layer nothing is sent.
class ShareCodeComposition::Server final : public IShareCodeServer {
public:
    explicit Server(const ShareCodeCompositionOptions& options) : m_options(options) {}
    void GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError onError) override {
        if (net::Network* n = Network()) {
            (void)n->GetSharedTokenDataRequest(Errors(std::move(onError)), Replies(std::move(onReply)));
        }
    }
    void GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError onError) override {
        if (net::Network* n = Network()) {
            (void)n->GenSharedTokenRequest(Errors(std::move(onError)), Replies(std::move(onReply)));
        }
    }
    void ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply,
                            OnError onError) override {
        if (net::Network* n = Network()) {
            (void)n->ConfirmSharedTokenRequest(std::move(token), Errors(std::move(onError)),
                                               Replies(std::move(onReply)));
        }
    }
    void ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                             OnError onError) override {
        if (net::Network* n = Network()) {
            (void)n->ActivitySharedTokenRequest(std::move(token), Errors(std::move(onError)),
                                                Replies(std::move(onReply)));
        }
    }
    void TakeSharedToken(int32_t index, std::string token, OnReply<::pb::TakenShardTokenRewardReply> onReply,
                         OnError onError) override {
        if (net::Network* n = Network()) {
            (void)n->TakeSharedTokenRequest(index, std::move(token), Errors(std::move(onError)),
                                            Replies(std::move(onReply)));
        }
    }

private:
    net::Network* Network() const { return m_options.network ? m_options.network() : nullptr; }
    const ShareCodeCompositionOptions& m_options;
};

// The player state's share data changed: the entries and the entry panel refresh their red dot.
class ShareCodeComposition::Hooks final : public player::ForwardingGameHooks {
public:
    void OnShareFriendActivityChanged() override {
        ShareActivityControler::OnUpdateShareFriendActivityAction.Invoke();
        Inner().OnShareFriendActivityChanged();
    }
};

ShareCodeComposition::ShareCodeComposition(ShareCodeCompositionOptions options)
    : m_options(std::move(options)), m_server(std::make_unique<Server>(m_options)),
      m_hooks(std::make_unique<Hooks>()) {
    RegisterShareCodeTypes();
    ShareActivityControler::SetSource([this] { return State(); }, [this] {
        player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
        return player != nullptr && player->ShareActShowRed();
    });
}

ShareCodeComposition::~ShareCodeComposition() {
    ShareActivityControler::SetSource({}, {});
}

player::PlayerDataServices ShareCodeComposition::WithHooks(player::PlayerDataServices services) {
    m_hooks->inner = services.hooks;
    services.hooks = m_hooks.get();
    return services;
}

ShareCodeState* ShareCodeComposition::State() {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    if (player != m_madeFor || !m_state) {
        m_state.reset();
        m_madeFor = player;
        if (player != nullptr && m_options.configs != nullptr) {
            m_state = std::make_unique<ShareCodeState>(ShareCodeContext{
                .player = *player,
                .configs = *m_options.configs,
                .server = m_server.get(),
                .screens = m_options.activities != nullptr ? &m_options.activities->Screens() : nullptr});
        }
    }
    return m_state.get();
}

} // namespace orvel::liveops::share_code
