/*
 * Shows a guild's pending applications as a list of rows, each with an agree and a refuse button.
 * On opening, the panel copies its parameter, discards the rows of the previous opening and clones
 * the item template once per applicant. A row sends its own decision to the server; once that is
 * accepted, it hides itself and calls back into the panel, which drops the applicant from its
 * list. Closing with the button then runs the opener's callback.
 */
#include "social/guild/UIGuildNoticePanel.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildServices.h"
#include "ui/framework/PanelText.h"

namespace orvel::social::guild {

void UIGuildNoticeItem::InitUIRefs() {
    // SetData calls this too, so the guard keeps each button from being bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("agreeBtn", [this] { Decide(true); });
    BindButton("refuseBtn", [this] { Decide(false); });
}

void UIGuildNoticeItem::SetData(const pb::GuildMember& member, int32_t guildId,
                                std::function<void(const pb::GuildMember&)> onDone) {
    InitUIRefs();
    memberData = member;
    guildID = guildId;
    callback = std::move(onDone);
    if (auto* content = GetUIRef<platform::ui::Text>("Content")) {
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(content), "guild_NoticeTips");
    }
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("name"),
                               GuildServices::Filter(schema::protocol::MemberDisplayName(member)));
}

// Sends 0 for agree and 1 for refuse. Both buttons share m_deciding, so a second press does
// nothing until the first request has been answered or has failed.
void UIGuildNoticeItem::Decide(bool agree) {
    net::Network* network = GuildServices::Network();
    if (network == nullptr || m_deciding) {
        return;
    }
    m_deciding = true;
    // The reply can arrive after the row is destroyed, so the callbacks hold a reference they
    // check instead of a raw this.
    const platform::ObjectRef<UIGuildNoticeItem> self(this);
    (void)network->GetDealGuildApplyRequest(
        guildID, memberData.basedata().accountid(), agree ? 0 : 1,
        [self](const std::string&) {
            if (UIGuildNoticeItem* row = self.Get()) {
                row->m_deciding = false;
            }
        },
        [self](const pb::DealGuildApplyReply& reply) {
            UIGuildNoticeItem* row = self.Get();
            if (row != nullptr) {
                // Reset before the refusal check, so that a refused decision leaves the row
                // visible and usable for another try.
                row->m_deciding = false;
            }
            if (GuildServices::Refused(reply)) {
                return;
            }
            if (row == nullptr) {
                return;
            }
            row->GetGameObject()->SetActive(false);
            if (row->callback) {
                row->callback(row->memberData);
            }
        });
}

void UIGuildNoticePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildNoticePanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIGuildNoticeItem>("UIGuildNoticeItem", "UIWidget");
}

void UIGuildNoticePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] {
        // Copied to a local first, so the call after Close reads nothing from the panel.
        std::function<void()> done = m_param.callback;
        Close();
        if (done) {
            done();
        }
    });
}

void UIGuildNoticePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // The pointer form of any_cast gives null for a missing or different parameter type; the panel
    // then opens with defaults.
    m_param = param != nullptr ? *param : OpenParam{};
    for (platform::GameObject* row : m_rows) {
        platform::Destroy(row);
    }
    m_rows.clear();
    // Shown for a list that is present but empty; without a list it stays hidden.
    ui::SetActive(GetUIRef<platform::GameObject>("noMsg"),
                         m_param.applyMembers && m_param.applyMembers->empty());
    auto* templ = GetUIRef<UIGuildNoticeItem>("item");
    auto* root = GetUIRef<platform::GameObject>("itemRoot");
    if (!m_param.applyMembers || templ == nullptr || root == nullptr) {
        return;
    }
    const platform::ObjectRef<UIGuildNoticePanel> self(this);
    for (const pb::GuildMember& member : *m_param.applyMembers) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        copy->SetActive(true);
        m_rows.push_back(copy);
        if (auto* row = copy->GetComponent<UIGuildNoticeItem>()) {
            row->SetData(member, m_param.guildID, [self](const pb::GuildMember& decided) {
                if (UIGuildNoticePanel* panel = self.Get()) {
                    panel->Remove(decided);
                }
            });
        }
    }
}

// Matches by account id, not position: with ids 7, 8, 9, deciding 8 leaves 7, 9. An id not in the
// list changes nothing.
void UIGuildNoticePanel::Remove(const pb::GuildMember& member) {
    if (!m_param.applyMembers) {
        return;
    }
    auto& list = *m_param.applyMembers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->basedata().accountid() == member.basedata().accountid()) {
            list.erase(it);
            // The erase invalidates the iterator, so the loop must end here.
            return;
        }
    }
}

} // namespace orvel::social::guild
