#pragma once
// The lives guild mates sent, "UI_LiveGetPanel": one row per gift (the sender's guild badge), taken one by
// one with a flying heart or all at once as far as the lives cap leaves room. Each gift the server consumes
// is worth 12 lives units.
//
//   panels.Push("UI_LiveGetPanel", std::any(UILiveGetPanel::OpenParam{.msgs = gifts}));   // shared list
//   panels.Push("UI_LiveGetPanel", std::any(ids));   // shared_ptr<vector<string>>: the gifts' ids only
//
// The gifts the server counts leave the shared list, so the opener sees them go. Take-all sends nothing when
// the room left is below one gift; a refusal keeps the gifts. The take is the guild's (`TakeLifeGifts`,
// GuildTakes.h): journalled before it is sent and granted with the reply in one save, also when the reply
// comes after the panel closed. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBCommon.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::social::guild {

class UILiveGetItem final : public ui::UIWidget {
public:
    void SetData(const pb::ChatMessage& msg, std::function<void(UILiveGetItem&)> callback);
    const pb::ChatMessage& Data() const { return m_data; }

protected:
    void InitUIRefs() override;

private:
    pb::ChatMessage m_data;
    std::function<void(UILiveGetItem&)> m_callback;
    bool m_IsInit = false;
};

class UILiveGetPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILiveGetPanel";
    static constexpr std::string_view kUIName = "UI_LiveGetPanel";
    static constexpr int32_t LiveNumPerSend = 12;

    struct OpenParam {
        std::shared_ptr<std::vector<pb::ChatMessage>> msgs{};
    };

    static void RegisterType();
    // The gifts the accept-all button sends: all when they fit below the cap, else the first room / 12.
    static std::vector<int64_t> AcceptLifeGift(const std::vector<pb::ChatMessage>& gifts, int32_t lives,
                                               int32_t maxLives);

    void OnOpen() override;
    void RefreshNoticeItems();
    void OnGetLive(UILiveGetItem& item);
    void OngetBtnClick();
    void GetLiveFinish(int64_t mid);

    size_t GiftCount() const { return op.msgs ? op.msgs->size() : 0; }

protected:
    void InitUIRefs() override;

private:
    void PlayFly(UILiveGetItem& item);
    // One take for a tapped row (its fly) or for accept-all (`tapped` null: the panel closes after).
    void Take(std::vector<int64_t> ids, UILiveGetItem* tapped);
    static void RemoveGift(const std::shared_ptr<std::vector<pb::ChatMessage>>& msgs,
                           const std::shared_ptr<std::vector<std::string>>& listed, int64_t mid);

    OpenParam op;
    std::shared_ptr<std::vector<std::string>> m_ids; // the opener's list of ids, when it gave one
    std::vector<platform::GameObject*> m_rows;
    bool m_IsInit = false;
    bool m_sending = false;
};

} // namespace orvel::social::guild
