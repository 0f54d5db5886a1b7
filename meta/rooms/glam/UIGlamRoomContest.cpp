/*
 * Enters the edited look in the contest. A click passes two gates before the look is sent: no item
 * of it may be missing from the player's holdings, and a save already marked as entered brings up
 * a confirmation prompt. An accepted reply marks the save and closes the panel; a refusal or a
 * failed request leaves it open for another try.
 */
#include "meta/rooms/glam/UIGlamRoom.h"

#include "meta/rooms/glam/UIGlamRoomShared.h"
#include "platform/l10n/LocalizedString.h"
#include "schema/player/SaveTime.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"

namespace orvel::meta::rooms::glam {

namespace {

using namespace glamroom;

constexpr std::string_view kNotHeldTip = "MakeupRoom_NotHeldItem";
constexpr std::string_view kJoinedTip = "MakeupCompetition_Joined";

} // namespace

// ===== contest =====

void UIGlamRoom::OnJoinGameClick() {
    if (const cfg::PBItem* missing = m_look->FirstNotHeld()) {
        // Which item keeps the look out of the contest, by its name.
        const std::string name = Localize(missing->item_name());
        if (ui::UIManager* panels = Manager()) {
            panels->ShowTip(platform::l10n::Format(Localize(kNotHeldTip), name));
        } else {
            log::Info("[UIGlamRoom] tip {} {}", kNotHeldTip, name);
        }
        return;
    }
    const cfg::PBKxPlayer* save = Save();
    if (save != nullptr && save->suitgamesdata().remakeup()) {
        ui::UIKxMakeSurePanel::OpenParam param;
        param.title = Localize("MakeupCompetition_Title_Short");
        param.content = Localize("UI_SubmitOrNot_Desc");
        std::weak_ptr<const void> alive = m_lifetime.Watch();
        // The prompt may be answered after this panel is gone, and the action holds a bare this,
        // so the token is checked before any member is touched.
        param.sureAction = [this, alive] {
            if (!alive.expired()) {
                SignUp();
            }
        };
        if (ui::UIManager* panels = Manager()) {
            panels->Open<ui::UIKxMakeSurePanel>(std::move(param));
        }
        return;
    }
    SignUp();
}

void UIGlamRoom::SignUp() {
    // The callback keeps its own copy of the ids, so the reply is reported with the look that was
    // sent even if the edit changes meanwhile. Ids 12 and 40 travel as "12,40".
    const std::vector<int32_t> look = m_look->EditIds();
    const std::string lookText = platform::Join(look, ",");
    const auto& signUp = GlamRoomServices::Current().signUp;
    if (!signUp) {
        log::Warning("[UIGlamRoom] no contest: the entry is not sent");
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    signUp(
        lookText, [](const std::string& error) { log::Error("GetMatchContestSignUpRequest  error :{}", error); },
        [this, alive, look, lookText](const ::pb::MatchContestSignUpReply& reply) {
            if (!alive.expired()) {
                OnSignUpReply(reply, look, lookText);
            }
        });
}

void UIGlamRoom::OnSignUpReply(const ::pb::MatchContestSignUpReply& reply, const std::vector<int32_t>& look,
                               const std::string& lookText) {
    if (reply.commonreply().code() != 0) {
        if (ui::UIManager* panels = Manager()) {
            panels->ShowErrCode(reply.commonreply().code());
        }
        return;
    }
    if (const auto& joined = GlamRoomServices::Current().contestJoined) {
        joined(reply, look, lookText);
    }
    player::PlayerData* player = Player();
    // A non-null save implies a non-null player, since Save() goes through the same Player(). The
    // flag set here makes the next join ask first.
    if (cfg::PBKxPlayer* save = Save()) {
        auto* contest = save->mutable_suitgamesdata();
        contest->set_remakeup(true);
        *contest->mutable_remakeuptime() = schema::player::ToTimestamp(player->LocalTimeNow().UtcDateTimeNow());
        player->SaveAndUpload();
    }
    Toast(kJoinedTip);
    ClosePanel();
}

} // namespace orvel::meta::rooms::glam
