/*
 * Edits the owner's guild settings in a form and picks a badge in a second panel opened over it.
 * OnOpen copies the held guild into the form's fields, the controls change those fields, and
 * OnSave sends them in one request. The picker builds a cell per row of the icon table, tracks the
 * chosen one in lastSelect and hands its id back through a callback that ends in RefreshGuildIcon.
 * Replies and the picker's answer can come after the form is gone, so they go through an
 * ObjectRef.
 */
#include "social/guild/UIGuildSettingsPanels.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/GuildRules.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildWidgets.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <fmt/format.h>

#include <charconv>

namespace orvel::social::guild {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::Match3Text;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// settings

void UIGuildEditInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildEditInfoPanel>(std::string(kClassName), "UIBase");
}

void UIGuildEditInfoPanel::InitUIRefs() {
    // The input listeners below are added here and not in OnOpen, so the flag also keeps them from
    // piling up when the form is opened again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("cancelButton", [this] { Close(); });
    BindButton("saveBtn", [this] { OnSave(); });
    // Both steps go through SetLevel, so a press at either end of the range leaves the level where
    // it is.
    BindButton("requireLvSubBtn", [this] { SetLevel(requireLevel - 1); });
    BindButton("requireLvAddBtn", [this] { SetLevel(requireLevel + 1); });
    // Both buttons do the same: with two modes, next and previous are one flip.
    for (std::string_view flip : {"enterSwitchBtn", "enterSwitchNextBtn"}) {
        BindButton(flip, [this] {
            guildPremission = !guildPremission;
            RefreshForm();
        });
    }
    BindButton("modifyBtn", [this] {
        ui::UIManager* panels = Manager();
        if (panels == nullptr) {
            return;
        }
        // The picker's choice changes just the form's badge; it reaches the server with OnSave. If
        // the form is gone by then, the choice is dropped.
        const platform::ObjectRef<UIGuildEditInfoPanel> self(this);
        // Over the form, which keeps what was typed while the picker is up.
        panels->Open(UIGuildChangeGuildIconPanel::kUIName,
                     std::any(UIGuildChangeGuildIconPanel::OpenParam{.currentId = guildIconID,
                                                                     .ChangeCallBack = [self](int32_t id) {
                                                                         if (UIGuildEditInfoPanel* panel = self.Get()) {
                                                                             panel->RefreshGuildIcon(id);
                                                                         }
                                                                     }}));
    });
    if (auto* name = GetUIRef<platform::ui::InputField>("guildNameInput")) {
        // The name and the description are taken over when an edit ends, so OnSave sends the last
        // finished text.
        name->OnEndEdit().AddListener([this](const std::string& text) { guildName = text; });
    }
    if (auto* desc = GetUIRef<platform::ui::InputField>("guildDiscriptionInput")) {
        desc->OnEndEdit().AddListener([this](const std::string& text) { guildDiscription = text; });
    }
    if (auto* level = GetUIRef<platform::ui::InputField>("requireLv")) {
        level->OnEndEdit().AddListener([this](const std::string& text) {
            // Text that is not a number is replaced by the last accepted level; a number is
            // clamped like the button steps.
            if (const std::optional<int32_t> typed = ParseInt(text)) {
                SetLevel(*typed);
            } else {
                RefreshForm();
            }
        });
    }
}

void UIGuildEditInfoPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    GuildControler& guilds = GuildControler::Instance();
    const pb::GuildElem* guild = guilds.guildData();
    // With no guild held, an empty message stands in, and the form starts with level 0 and empty
    // texts.
    const pb::Guild base = guild != nullptr ? guild->guildbase() : pb::Guild();
    requireLevel = base.requarelevel();
    guildPremission = schema::protocol::GuildIsClosed(base);
    guildName = base.name();
    guildDiscription = base.desc();
    if (auto* name = GetUIRef<platform::ui::InputField>("guildNameInput")) {
        // Filled without notifying, so setting the text is not taken for an edit by the player.
        name->SetTextWithoutNotify(guildName);
    }
    if (auto* desc = GetUIRef<platform::ui::InputField>("guildDiscriptionInput")) {
        desc->SetTextWithoutNotify(guildDiscription);
    }
    shell::ConfigManager* configs = GuildServices::Configs();
    // The upper bound for SetLevel. Without configs it is 0, so any change of the level then ends
    // at 0.
    maxLevel = configs != nullptr ? configs->GetLevelCount(match3::ELevelType::Main) : 0;
    RefreshForm();
    RefreshGuildIcon(guilds.guildIconId());
}

// Writes back the level and the mode but not the name or the description, so a button press does
// not overwrite text being typed.
void UIGuildEditInfoPanel::RefreshForm() {
    if (auto* level = GetUIRef<platform::ui::InputField>("requireLv")) {
        level->SetTextWithoutNotify(fmt::format("{}", requireLevel));
    }
    // True means closed, that is, joining needs approval; OnSave sends it as needapply 1.
    const std::string mode = guildPremission ? GuildServices::Localize("UI_guild_clubType_closed", "Close")
                                             : GuildServices::Localize("UI_guild_clubType_open", "Open");
    if (auto* label = GetUIRef<platform::ui::Text>("enterPremission")) {
        label->SetText(mode);
    }
}

void UIGuildEditInfoPanel::SetLevel(int32_t level) {
    // With maxLevel 50, 51 becomes 50 and -1 becomes 0. The inner max keeps the upper bound from
    // falling below 0, as std::clamp is undefined when the bounds are reversed.
    requireLevel = std::clamp(level, 0, std::max(0, maxLevel));
    RefreshForm();
}

void UIGuildEditInfoPanel::RefreshGuildIcon(int32_t id) {
    // Stored before the lookup, so the id is kept for OnSave even when the icon table has no row
    // for it; the pictures then stay as they are.
    guildIconID = id;
    if (const cfg::PBKxGuildIconItem* badge = GuildControler::Instance().GetGuildIconConfig(id)) {
        LoadSprite(*this, "iconLoader", schema::config::GuildSprite(badge->iconres()));
        LoadSprite(*this, "bgLoader", schema::config::GuildSprite(badge->bgres()));
    }
}

void UIGuildEditInfoPanel::OnSave() {
    // A name that is too short gets a tip and the form stays open; the checks after it return
    // without a message.
    if (schema::protocol::Utf16Length(guildName) < schema::protocol::kGuildMinNameLength) {
        GuildServices::ShowTip(Match3Text(schema::protocol::kGuildNameTip));
        return;
    }
    net::Network* network = GuildServices::Network();
    GuildControler& guilds = GuildControler::Instance();
    if (network == nullptr || m_saving || !guilds.IsOwner()) {
        // Only the owner edits the guild; the server refuses anyone else anyway.
        return;
    }
    // Set once nothing can return early any more, since just the two callbacks clear it.
    m_saving = true;
    // One message holds the values for the call and is copied into the reply handler. The held
    // guild is thus updated with what was sent, even if the form was edited meanwhile.
    pb::UpdateGuildInfoRequest sent;
    sent.set_guildid(guilds.guildID());
    sent.set_requarelevel(requireLevel);
    sent.set_needapply(guildPremission ? 1 : 0);
    sent.set_badgeid(guildIconID);
    sent.set_name(guildName);
    sent.set_desc(guildDiscription);
    const platform::ObjectRef<UIGuildEditInfoPanel> self(this);
    (void)network->GetUpdateGuildInfoRequest(
        sent.guildid(), sent.requarelevel(), sent.needapply(), sent.badgeid(), sent.name(), sent.desc(),
        [self](const std::string&) {
            // A failed transport just frees the save button; the form keeps its entries for
            // another try.
            if (UIGuildEditInfoPanel* panel = self.Get()) {
                panel->m_saving = false;
            }
        },
        [self, sent](const pb::UpdateGuildInfoReply& reply) {
            UIGuildEditInfoPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->m_saving = false;
            }
            GuildControler& saved = GuildControler::Instance();
            // Applied whether or not the form still exists. On a refusal the error code is shown
            // and the form stays open with its entries.
            if (!saved.Held().ApplyUpdateGuildInfoReply(reply, sent).succeeded) {
                GuildServices::ShowErrCode(reply.commonreply().code());
                return;
            }
            if (panel != nullptr) {
                panel->Close();
            }
            GuildServices::ShowTip(Match3Text("pve_save_makeup_success"));
        });
}

// ---------------------------------------------------------------------------------------------------------
// badge picker

void UIGuildChangeGuildIconItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("btn", [this] {
        // The cell passes itself, so one handler in the panel can serve all cells.
        if (m_callback) {
            m_callback(*this);
        }
    });
}

void UIGuildChangeGuildIconItem::SetData(const cfg::PBKxGuildIconItem& row, bool selected,
                                         std::function<void(UIGuildChangeGuildIconItem&)> callback) {
    InitUIRefs();
    // The cell keeps a copy of its row, which IconId reads when the choice is confirmed.
    config = row;
    m_callback = std::move(callback);
    LoadSprite(*this, "iconLoader", schema::config::GuildSprite(row.iconres()));
    LoadSprite(*this, "bgLoader", schema::config::GuildSprite(row.bgres()));
    SetStatus(selected);
}

// Changes the mark alone; which cell counts as chosen is decided by the panel's lastSelect.
void UIGuildChangeGuildIconItem::SetStatus(bool selected) {
    ui::SetActive(ObjectOf(*this, "select"), selected);
}

void UIGuildChangeGuildIconPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIGuildChangeGuildIconPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UIGuildChangeGuildIconItem>("UIGuildChangeGuildIconItem", "UIWidget");
}

void UIGuildChangeGuildIconPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("cancelBtn", [this] { Close(); });
    BindButton("confirmBtn", [this] { OnConfirm(); });
}

void UIGuildChangeGuildIconPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* given = std::any_cast<OpenParam>(&Param());
    param = given != nullptr ? *given : OpenParam{};
    // Points at one of the cells destroyed next, so it is reset first. If the early return below
    // is taken, it stays null and confirming does nothing.
    lastSelect = nullptr;
    for (platform::GameObject* cell : m_cells) {
        platform::Destroy(cell);
    }
    m_cells.clear();
    const cfg::PBKxGuildIcon* table = GuildControler::Instance().guildIconConfig();
    auto* templ = GetUIRef<UIGuildChangeGuildIconItem>("item");
    platform::GameObject* root = ObjectOf(*this, "itemRoot");
    if (table == nullptr || templ == nullptr || root == nullptr) {
        return;
    }
    for (const cfg::PBKxGuildIconItem& row : table->items()) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        copy->SetActive(true);
        // Stored before the component check, so a copy without the component is also destroyed on
        // the next open.
        m_cells.push_back(copy);
        auto* cell = copy->GetComponent<UIGuildChangeGuildIconItem>();
        if (cell == nullptr) {
            continue;
        }
        // With currentId 3 the cell of icon 3 starts marked and becomes lastSelect, so confirming
        // at once reports 3. If no row matches, nothing is chosen yet.
        const bool current = row.iconid() == param.currentId;
        cell->SetData(row, current, [this](UIGuildChangeGuildIconItem& item) { OnSelectIcon(item); });
        if (current) {
            lastSelect = cell;
        }
    }
}

void UIGuildChangeGuildIconPanel::OnSelectIcon(UIGuildChangeGuildIconItem& item) {
    // The old mark goes off before the new one goes on. Pressing the chosen cell again therefore
    // ends with it marked; the reverse order would clear it.
    if (lastSelect != nullptr) {
        lastSelect->SetStatus(false);
    }
    lastSelect = &item;
    item.SetStatus(true);
}

void UIGuildChangeGuildIconPanel::OnConfirm() {
    // With nothing chosen the picker stays open and reports nothing.
    if (lastSelect == nullptr) {
        return;
    }
    // The id and the callback are copied out before Close, after which the panel's members and
    // cells may be gone. The opener hears of the choice once the picker has been told to close,
    // even if the badge is unchanged.
    const int32_t id = lastSelect->IconId();
    std::function<void(int32_t)> report = param.ChangeCallBack;
    Close();
    if (report) {
        report(id);
    }
}

} // namespace orvel::social::guild
