/*
 * Builds the theme tiles of the pop-up, runs a highlight round them until it rests on the theme of
 * the day, and dresses a figure in the outfit recommended for that theme. Opening resets the
 * state, fills `items` from the live controller and starts the highlight routine, which works on
 * `items` and `matchThemeIndex` and sets `canLive` when it stops. The live button waits for that
 * flag, while the close button does not. Both end in the same step, which closes the panel and
 * then runs the opener's callback.
 */
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

#include <string>

namespace orvel::social::live_room {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::SetActive;

PlayerLiveCtrl* ThemeLive() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PlayerLiveCtrl::Of(*player) : nullptr;
}

// Takes either a component or a game object, since a UI reference may hold both kinds. An object
// without a rect counts as 0 wide.
float Width(platform::Object* object) {
    auto* component = dynamic_cast<platform::Component*>(object);
    platform::GameObject* owner =
        component != nullptr ? component->GetGameObject() : dynamic_cast<platform::GameObject*>(object);
    const auto* rect = platform::ui::RectTransform::Of(owner);
    return rect != nullptr ? rect->GetSize().x : 0.0f;
}

} // namespace

// ===== a tile =====

void UIPlayerLiveThemeItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLiveThemeItem>(std::string(kClassName), "UIWidget");
}

void UIPlayerLiveThemeItem::InitUIRefs() {
    m_IsInit = true;
}

void UIPlayerLiveThemeItem::SetData(const cfg::SuitThemeItem& row) {
    if (!m_IsInit) {
        InitUIRefs();
    }
    // Keeps a pointer only, so the row must outlive the tile.
    themeData = &row;
    GetGameObject()->SetName(std::to_string(row.id()));
    if (auto* theme = GetUIRef<platform::ui::Text>("theme")) {
        theme->SetLocalizedString(platform::l10n::LocalizedString("Match3", row.name()));
    }
    if (auto* icon = GetUIRef<ui::SpriteLoader>("sp")) {
        icon->Load("Live/" + row.icon());
    }
    if (auto* background = GetUIRef<ui::SpriteLoader>("bgLoader")) {
        background->Load("Live/" + row.background());
    }
    StartRoutine(FitWidth());
}

// Waits a frame so the layout can take up the new text before it is measured. An icon 60 wide with
// content 140 wide gives 60 + 140 + 25 = 225; the height stays as it was.
platform::Routine UIPlayerLiveThemeItem::FitWidth() {
    co_await platform::NextFrame{};
    auto* item = platform::ui::RectTransform::Of(ui::RefObject(*this, "itemRect"));
    if (item == nullptr) {
        co_return;
    }
    const float width =
        Width(GetUIRef<platform::Object>("iconRect")) + Width(GetUIRef<platform::Object>("contentRect")) + kSpacing;
    item->SetSizeDelta({width, item->GetSizeDelta().y});
}

void UIPlayerLiveThemeItem::ShowAnima(bool on) {
    SetActive(ui::RefObject(*this, "select"), on);
}

bool UIPlayerLiveThemeItem::IsHighlighted() const {
    auto* self = const_cast<UIPlayerLiveThemeItem*>(this);
    platform::GameObject* select = ui::RefObject(*self, "select");
    return select != nullptr && select->IsActiveSelf();
}

// ===== the pop-up =====

int UIPlayerLiveThemePanel::StopStep(int matchThemeIndex, int tileCount) {
    const int laps = matchThemeIndex >= tileCount * 0.5 ? 1 : 2;
    return matchThemeIndex + laps * tileCount;
}

// The pace is even at first, then each of the last steps takes 0.1 s longer. For stop 13, steps 0
// to 8 last 0.15 s, step 9 lasts 0.25 s and step 12 lasts 0.55 s.
float UIPlayerLiveThemePanel::StepSeconds(int i, int stop) {
    return i < stop - 5 ? 0.15f : 0.15f + static_cast<float>(i - stop + 5) * 0.1f;
}

void UIPlayerLiveThemePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLiveThemePanel>(std::string(kClassName), "UIBase");
}

void UIPlayerLiveThemePanel::InitUIRefs() {
    // Every opening comes through here, so the flag keeps the buttons from being bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("liveBtn", [this] { OnliveBtnClick(); });
    // The pop-up stands before what the player asked for (the live room, the weekly battle): its close leads
    // on there too, at once, the wheel stopped or not.
    BindButton("closeBtn", [this] { LeadOn(); });
}

void UIPlayerLiveThemePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        openParam = *param;
    } else {
        // A parameter of another type, or none, clears the old one, so a callback from an earlier
        // opening cannot run.
        openParam.reset();
    }
    canLive = false;
    SetActive(ui::RefObject(*this, "gray"), true);

    // Tiles left from an earlier opening go first; `items` must hold only the tiles of this one.
    for (UIPlayerLiveThemeItem* item : items) {
        platform::Destroy(item->GetGameObject());
    }
    items.clear();
    matchThemeIndex = 0;
    PlayerLiveCtrl* live = ThemeLive();
    auto* templ = GetUIRef<UIPlayerLiveThemeItem>("themeItem");
    platform::GameObject* root = ui::RefObject(*this, "itemRoot");
    if (live == nullptr || templ == nullptr || root == nullptr) {
        platform::log::Warning("[Live] the theme pop-up has no themes to show");
        return;
    }
    // The template only serves for copying and stays hidden; each copy is switched on by itself.
    templ->GetGameObject()->SetActive(false);
    for (const cfg::SuitThemeItem* row : live->suitThemeItems) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        auto* item = copy != nullptr ? copy->GetComponent<UIPlayerLiveThemeItem>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        ui::PrefabLoader::PlaceAtOrigin(*copy);
        copy->SetActive(true);
        item->SetData(*row);
        item->ShowAnima(false);
        if (row->id() == live->themeId) {
            // The index counts tiles made, not table rows, so it still fits `items` when a copy
            // was skipped. Without a matching row it stays 0, the first tile.
            matchThemeIndex = static_cast<int>(items.size());
        }
        items.push_back(item);
    }
    DressRecommended();
    StartRoutine(Highlight());
}

std::vector<int32_t> UIPlayerLiveThemePanel::RecommendedLook(const PlayerLiveCtrl& live,
                                                             shell::ConfigManager& configs) {
    const cfg::SuitThemeItem* theme = live.FindTheme(live.themeId);
    const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>();
    if (theme == nullptr || suits == nullptr) {
        return {};
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        if (suit.id() == theme->recommendsuitid()) {
            return std::vector<int32_t>(suit.items().begin(), suit.items().end());
        }
    }
    return {};
}

void UIPlayerLiveThemePanel::DressRecommended() {
    PlayerLiveCtrl* live = ThemeLive();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const std::vector<int32_t> look =
        live != nullptr && configs != nullptr ? RecommendedLook(*live, *configs) : std::vector<int32_t>{};
    // With nothing to wear, the figure is not borrowed at all.
    if (look.empty()) {
        return;
    }
    m_figure.Borrow(ui::RefObject(*this, "makeupTool"), UIName());
    liveops::makeup_battle::DressFigure(m_figure.Tool(), look);
}

platform::Routine UIPlayerLiveThemePanel::Highlight() {
    co_await platform::Seconds{0.2f};
    const int n = static_cast<int>(items.size());
    if (n == 0) {
        co_return;
    }
    const int stop = StopStep(matchThemeIndex, n);
    UIPlayerLiveThemeItem* shown = nullptr;
    for (int i = 0; i <= stop; ++i) {
        if (shown != nullptr) {
            shown->ShowAnima(false);
        }
        shown = items[static_cast<size_t>(i % n)];
        shown->ShowAnima(true);
        // The last step has no wait: the button is released as soon as the final tile lights up,
        // and that tile stays lit.
        if (i < stop) {
            co_await platform::Seconds{StepSeconds(i, stop)};
        }
    }
    canLive = true;
    SetActive(ui::RefObject(*this, "gray"), false);
}

void UIPlayerLiveThemePanel::OnliveBtnClick() {
    if (!canLive) {
        return;
    }
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->SaveAndUpload();
    }
    LeadOn();
}

void UIPlayerLiveThemePanel::LeadOn() {
    // The callback is copied out and the parameter emptied before closing, so a second press finds
    // nothing to run. It is called last, so whatever it opens comes after this panel's close.
    std::function<void()> callback = openParam ? openParam->callback : nullptr;
    openParam.reset();
    Close();
    if (callback) {
        callback();
    }
}

void UIPlayerLiveThemePanel::OnClose() {
    m_figure.Return();
    UIBase::OnClose();
}

} // namespace orvel::social::live_room
