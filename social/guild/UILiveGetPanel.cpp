/*
 * Shows the lives gifts a player can take as a list of rows and turns a tap on one row, or on the
 * take-all button, into a single request. Opening the panel settles which list it works on, then
 * builds the rows from it. Both buttons end in Take, which hands TakeLifeGifts a callback for the
 * reply. That callback trims the shared lists first and touches the panel afterwards, if it still
 * exists. The opener holds the same lists through shared pointers, so a removal here is seen there
 * too.
 */
#include "social/guild/UILiveGetPanel.h"

#include "net/Network.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/GuildTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/GuildWidgets.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <charconv>
#include <memory>
#include <optional>

namespace orvel::social::guild {

namespace {

using ui::Match3Text;

constexpr std::string_view kLifeFullTip = "UI_LifeFull";

} // namespace

void UILiveGetItem::InitUIRefs() {
    // SetData runs this itself, as a fresh copy of the row gets its data right after it is made.
    // The flag keeps a second SetData from binding the button again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("agreeBtn", [this] {
        // The callback is read at the tap, not at binding, so a later SetData can replace it.
        if (m_callback) {
            m_callback(*this);
        }
    });
}

void UILiveGetItem::SetData(const pb::ChatMessage& msg, std::function<void(UILiveGetItem&)> callback) {
    InitUIRefs();
    m_data = msg;
    m_callback = std::move(callback);
    // The message text carries the badge id. When the config has no such badge, or the row has no
    // loader, the icon stays as it was and the name is still set.
    const int32_t badgeId = schema::config::GuildBadgeIdFromText(msg.msg().content());
    if (const auto* badge = GuildControler::Instance().GetGuildIconConfig(badgeId)) {
        platform::GameObject* object = ObjectOf(*this, "guildLoader");
        if (auto* loader = object != nullptr ? object->GetComponent<ui::SpriteLoader>() : nullptr) {
            loader->Load(schema::config::GuildSprite(badge->iconres()));
        }
    }
    // A gift built from an id alone has no name and gets the generic sender text; a real name goes
    // through the filter first.
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("name"), msg.name().empty()
                                                                         ? Match3Text("UI_LiveGet_someone")
                                                                         : GuildServices::Filter(msg.name()));
}

void UILiveGetPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILiveGetPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<UILiveGetItem>("UILiveGetItem", "UIWidget");
}

// Works in whole gifts, so the batch does not pass the cap. With 30 lives of 60 the room is 30:
// three gifts are worth 36, so 30 / 12 gives the first two, while two gifts, worth 24, are all
// taken. Lives above the cap make the room negative, and the clamp at zero then gives an empty
// list.
std::vector<int64_t> UILiveGetPanel::AcceptLifeGift(const std::vector<pb::ChatMessage>& gifts, int32_t lives,
                                                    int32_t maxLives) {
    const int32_t room = maxLives - lives;
    size_t count = gifts.size();
    if (static_cast<int64_t>(gifts.size()) * LiveNumPerSend >= room) {
        count = std::min(gifts.size(), static_cast<size_t>(std::max(0, room / LiveNumPerSend)));
    }
    std::vector<int64_t> ids;
    for (size_t i = 0; i < count; ++i) {
        ids.push_back(gifts[i].msg().mid());
    }
    return ids;
}

void UILiveGetPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("getBtn", [this] { OngetBtnClick(); });
}

void UILiveGetPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // What an earlier opening left is dropped before the parameter is read. A parameter of neither
    // type leaves the list null.
    op = {};
    m_ids = nullptr;
    if (const auto* given = std::any_cast<OpenParam>(&Param())) {
        op = *given;
    } else if (const auto* ids = std::any_cast<std::shared_ptr<std::vector<std::string>>>(&Param());
               ids != nullptr && *ids != nullptr) {
        // The lives panel hands its list of the gifts' ids (their badges show as the first badge); taken gifts
        // leave that list too.
        m_ids = *ids;
        op.msgs = std::make_shared<std::vector<pb::ChatMessage>>();
        for (const std::string& id : **ids) {
            int64_t mid = 0;
            const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), mid);
            // The end is checked too, because from_chars may stop early: "12a" parses as 12 but is
            // rejected here. A rejected id gets no row, yet stays in the opener's list.
            if (error != std::errc() || end != id.data() + id.size()) {
                platform::log::Warning("[Guild] a lives gift id is not a number ({}): it is left out", id);
                continue;
            }
            op.msgs->emplace_back().mutable_msg()->set_mid(mid);
        }
    }
    RefreshNoticeItems();
}

void UILiveGetPanel::RefreshNoticeItems() {
    for (platform::GameObject* row : m_rows) {
        platform::Destroy(row);
    }
    m_rows.clear();
    const bool hasList = op.msgs != nullptr;
    // No list and an empty list differ: without a list both the empty notice and the button are
    // hidden, while an empty list shows the notice.
    ui::SetActive(ObjectOf(*this, "noMsg"), hasList && op.msgs->empty());
    ui::SetActive(ObjectOf(*this, "getBtn"), hasList && !op.msgs->empty());
    if (!hasList) {
        return;
    }
    auto* templ = GetUIRef<UILiveGetItem>("item");
    platform::GameObject* root = ObjectOf(*this, "itemRoot");
    if (templ != nullptr && root != nullptr) {
        // The row's callback holds an object reference instead of a raw this, and asks it for the
        // panel at the tap.
        const platform::ObjectRef<UILiveGetPanel> self(this);
        for (const pb::ChatMessage& gift : *op.msgs) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
            copy->SetActive(true);
            m_rows.push_back(copy);
            if (auto* row = copy->GetComponent<UILiveGetItem>()) {
                row->SetData(gift, [self](UILiveGetItem& tapped) {
                    if (UILiveGetPanel* panel = self.Get()) {
                        panel->OnGetLive(tapped);
                    }
                });
            }
        }
    }
    if (auto* total = GetUIRef<platform::ui::Text>("totalNum")) {
        // Counts the whole list, not what fits below the cap: five gifts show 60.
        total->SetText(fmt::format("{}", static_cast<int64_t>(op.msgs->size()) * LiveNumPerSend));
    }
}

void UILiveGetPanel::OnGetLive(UILiveGetItem& item) {
    player::PlayerData* player = GuildServices::Player();
    if (player == nullptr || GuildServices::Network() == nullptr || m_sending) {
        return;
    }
    // A single tap needs lives below the cap, not room for a whole gift: at 59 of 60 the request
    // still goes out, where take-all would send nothing.
    if (player->Life() >= player->MaxRecoveryLife()) {
        GuildServices::ShowTip(Match3Text(kLifeFullTip));
        return;
    }
    Take({item.Data().msg().mid()}, &item);
}

void UILiveGetPanel::PlayFly(UILiveGetItem& item) {
    // The heart flies from the row that was tapped.
    ui::FlyManager* flies = ui::FlyManager::Existing();
    auto* fly = item.GetUIRef<ui::UIFlyAnimation>("fly");
    // Without a fly manager or a fly component just the animation is skipped; the gift has already
    // been counted by then.
    if (flies == nullptr || fly == nullptr) {
        return;
    }
    flies->PlayFly(*fly, ui::UIServices::MainScreen().GetIconTransfrom(ui::EUIMainIcon::Life));
}

void UILiveGetPanel::OngetBtnClick() {
    player::PlayerData* player = GuildServices::Player();
    if (player == nullptr || GuildServices::Network() == nullptr || !op.msgs || m_sending) {
        return;
    }
    if (player->Life() >= player->MaxRecoveryLife()) {
        GuildServices::ShowTip(Match3Text(kLifeFullTip));
        return;
    }
    std::vector<int64_t> ids = AcceptLifeGift(*op.msgs, player->Life(), player->MaxRecoveryLife());
    if (ids.empty()) {
        // Not even one gift fits below the cap: nothing is asked for.
        GuildServices::ShowTip(Match3Text(kLifeFullTip));
        return;
    }
    Take(std::move(ids), nullptr);
}

void UILiveGetPanel::Take(std::vector<int64_t> ids, UILiveGetItem* tapped) {
    // Set before the request goes out, so further taps are turned away until the callback clears
    // it.
    m_sending = true;
    // The take and the shared lists outlive the panel; the panel only shows what was granted.
    auto shown = [self = platform::ObjectRef<UILiveGetPanel>(this), row = platform::ObjectRef<UILiveGetItem>(tapped),
                  single = tapped != nullptr, ids, msgs = op.msgs, listed = m_ids](std::optional<int32_t> lives) {
        // Only the gifts the server counted leave the lists, in the order they were sent.
        const size_t taken = lives ? static_cast<size_t>(*lives / LiveNumPerSend) : 0;
        for (size_t i = 0; i < taken && i < ids.size(); ++i) {
            RemoveGift(msgs, listed, ids[i]);
        }
        // The removals above come before this check because they are due also when the panel has
        // closed.
        UILiveGetPanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        panel->m_sending = false;
        if (!lives) {
            return;
        }
        ui::SetActive(ObjectOf(*panel, "noMsg"), msgs != nullptr && msgs->empty());
        // Accept-all closes on a reply with any amount; a refusal has returned above and leaves
        // the panel open.
        if (!single) {
            panel->Close();
        } else if (UILiveGetItem* item = row.Get(); item != nullptr && taken > 0) {
            // The heart starts before its row is hidden. The row is hidden and not destroyed, as
            // m_rows still lists it for the next rebuild.
            panel->PlayFly(*item);
            item->GetGameObject()->SetActive(false);
        }
    };
    TakeLifeGifts(std::move(ids), std::move(shown));
}

// Static and handed the lists, so the callback can run it without a panel. One list is matched by
// the number, the other by its decimal text.
void UILiveGetPanel::RemoveGift(const std::shared_ptr<std::vector<pb::ChatMessage>>& msgs,
                                const std::shared_ptr<std::vector<std::string>>& listed, int64_t mid) {
    if (msgs) {
        std::erase_if(*msgs, [mid](const pb::ChatMessage& gift) { return gift.msg().mid() == mid; });
    }
    if (listed) {
        std::erase(*listed, std::to_string(mid));
    }
}

// Takes one gift out of the lists without a request and leaves the rows already built as they are.
void UILiveGetPanel::GetLiveFinish(int64_t mid) {
    if (!op.msgs) {
        return;
    }
    RemoveGift(op.msgs, m_ids, mid);
    ui::SetActive(ObjectOf(*this, "noMsg"), op.msgs->empty());
}

} // namespace orvel::social::guild
