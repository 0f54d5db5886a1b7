/*
 * Fills an item cell and forwards its clicks. The two RefreshUI overloads that take an id look up
 * a row and end in the one that takes a PBItem, which sets the icon and texts and remembers the
 * row in m_cfg. Click then passes that row to the stored callbacks.
 */
#include "ui/framework/widgets/UIPropWidet.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"

#include <fmt/format.h>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;

namespace {
template <class T> void Show(const platform::ObjectRef<T>& ref, bool show) {
    if (T* c = ref.Get()) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            c->SetActive(show);
        } else {
            c->GetGameObject()->SetActive(show);
        }
    }
}
} // namespace

void UIPropWidet::InitUIRefs() {
    // Binding must happen once: a second pass would add another listener to PropButton, and one
    // tap would run the handlers twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    PropNum = GetUIRef<platform::ui::Text>("PropNum");
    PropImg = GetUIRef<SpriteLoader>("PropImg");
    BadgeText = GetUIRef<platform::ui::Text>("BadgeText");
    TimeRemaining = GetUIRef<platform::ui::Text>("TimeRemaining");
    TimeObj = GetUIRef<platform::GameObject>("TimeObj");
    InfiniteObj = GetUIRef<platform::GameObject>("InfiniteObj");
    PropButton = GetUIRef<platform::ui::Button>("PropButton");
    if (platform::ui::Button* button = PropButton.Get()) {
        button->OnClick().AddListener([this] { Click(); });
    }
}

void UIPropWidet::OnDestroy() {
    m_cfg = nullptr;
    OnClick.clear();
}

void UIPropWidet::Click() {
    // Clicks before the first successful refresh, or after OnDestroy, have no row to report and
    // are dropped.
    if (m_cfg == nullptr) {
        return;
    }
    // The loop runs over a copy because a handler may call RefreshUI with a new callback, which
    // grows OnClick and could invalidate the iteration. A handler added that way first runs on the
    // next click.
    const std::vector<ClickHandler> handlers = OnClick;
    for (const ClickHandler& handler : handlers) {
        handler(*m_cfg);
    }
}

void UIPropWidet::RefreshUI(int32_t propId, const std::string& propNum, ClickHandler onClick,
                            shell::EIconSize sizeType) {
    InitUIRefs();
    shell::ConfigManager* configs = UIServices::Configs();
    const cfg::PBItem* item = configs ? configs->GetItem(propId) : nullptr;
    // An unknown id returns before the callback is stored, so the cell keeps its earlier row and
    // handlers.
    if (item == nullptr) {
        return;
    }
    if (onClick) {
        OnClick.push_back(std::move(onClick));
    }
    // The time passed is the row's full validity, not what the player has left: a validtime of
    // 1800 reads as 30 minutes, and propNum is then not used.
    RefreshUI(*item, propNum, item->validtime(), sizeType);
}

void UIPropWidet::RefreshUI(const cfg::PBItem& item, const std::string& propNum, int64_t lastTimeTick,
                            shell::EIconSize sizeType) {
    InitUIRefs();
    if (SpriteLoader* icon = PropImg.Get()) {
        icon->Load(item.id(), sizeType);
    }
    if (item.type() == cfg::EItemType_Badge) {
        Show(TimeObj, false);
        Show(PropNum, false);
        Show(BadgeText, true);
    } else {
        Show(TimeObj, lastTimeTick > 0);
        Show(PropNum, lastTimeTick < 1);
        Show(BadgeText, false);
    }
    // Only the address is kept, so the row must stay alive until the next refresh or OnDestroy.
    m_cfg = &item;
    if (lastTimeTick < 1) {
        if (platform::ui::Text* num = PropNum.Get()) {
            num->SetText(propNum);
        }
    } else if (platform::ui::Text* time = TimeRemaining.Get()) {
        time->SetText(ConvertTimeFormat(lastTimeTick, true));
    }
}

const cfg::PBItem* UIPropWidet::GetPropCfg(int32_t propId) {
    shell::ConfigManager* configs = UIServices::Configs();
    if (configs == nullptr || configs->GetItem(propId) == nullptr) {
        return nullptr;
    }
    if (player::PlayerData* player = UIServices::Player()) {
        if (const cfg::PBItem* running = player->HaveCurItemLimit(propId)) {
            return running;
        }
    }
    return configs->GetItem(propId);
}

void UIPropWidet::RefreshUI(int32_t propId) {
    const cfg::PBItem* row = GetPropCfg(propId);
    player::PlayerData* player = UIServices::Player();
    if (row == nullptr || player == nullptr) {
        return;
    }
    // A row without validity shows the held count; -1 selects the count branch of the shared
    // overload.
    if (row->validtime() < 1) {
        RefreshUI(*row, fmt::format("{}", player->GetProp(propId)), -1);
    } else {
        // GetPropCfg returned a row, so the config manager exists and can be dereferenced. If the
        // time has run out, the value is below 1 and the cell falls back to the empty count text.
        RefreshUI(*row, "", GetCurPropLastTime(*row, *player, *UIServices::Configs()));
    }
}

} // namespace orvel::ui
