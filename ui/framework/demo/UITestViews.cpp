/*
 * Runs a demo panel whose grid, pager, skeleton and coin counter are bound once and then kept
 * moving from a per-frame tick. InitUIRefs fetches the prefab's children, OnOpen fills the grid
 * and starts the idle animation and the coin count, and Update scrolls the grid and refreshes the
 * labels. OnOpen has something to fill only once InitUIRefs has run, and a child that was not
 * found stays null, so its users test it first. OnOpen and the wave button share m_CoinCount as
 * the counter's target.
 */
#include "ui/framework/demo/UITestViews.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/counters/AnimatedNumber.h"
#include "ui/framework/counters/UIExtension.h"
#include "ui/framework/skeleton/SpineSmartAnimation.h"
#include "ui/framework/views/PageScrollview.h"

#include <fmt/format.h>

namespace orvel::ui {

using platform::ui::Image;
using platform::ui::Text;

void UITestViewsCell::Refresh(UITestViewsEntry _data) {
    // The parameter is moved into the base call, so the code below reads the entry from data and
    // must not touch _data again.
    CircleRollItem::Refresh(std::move(_data));
    if (platform::GameObject* icon = GetGameObject()->Find("Icon")) {
        if (auto* image = icon->GetComponent<Image>()) {
            const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
            // Without a current UI system the sprite is set to null, so a recycled cell does not
            // go on showing the previous entry's icon.
            image->SetSprite(ui != nullptr ? ui->ResolveSprite(data.icon) : nullptr);
        }
    }
    if (platform::GameObject* label = GetGameObject()->Find("Label")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetText(data.label);
        }
    }
}

// Blanks the label only; the icon keeps its sprite until the next Refresh.
void UITestViewsCell::Reset() {
    if (platform::GameObject* label = GetGameObject()->Find("Label")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->SetText({});
        }
    }
}

std::shared_ptr<const std::vector<UITestViewsEntry>> UITestViews::DemoEntries() {
    // Built on the first call and shared from then on: every caller gets the same read-only
    // vector, so opening the panel again copies no entries.
    static const auto entries = std::make_shared<const std::vector<UITestViewsEntry>>(std::vector<UITestViewsEntry>{
        {"Item/diamond", "Diamonds"},
        {"Item/star", "Stars"},
        {"Item/life", "Lives"},
        {"Item/makeup_money", "Make-up"},
        {"Item/gift_box_small", "Gift"},
        {"Item/lottery_token", "Lottery"},
        {"Item/rank_box_gold", "Gold box"},
        {"Item/flipcard_token", "Flip card"},
        {"Item/buff_double", "Double"},
        {"Item/exchange_token", "Exchange"},
        {"Item/bp_token", "Pass"},
        {"Item/gvg_chest_silver", "Chest"},
        {"Item/rank_box_silver", "Silver box"},
        {"Item/limited_room_token", "Room"},
    });
    return entries;
}

void UITestViews::RegisterTypes() {
    using platform::ui::ComponentRegistry;
    ComponentRegistry::Register<UITestViewsCell>("UITestViewsCell", "CircleRollItem");
    ComponentRegistry::Register<UITestViewsGrid>("UITestViewsGrid", "UICircleScrollView");
    ComponentRegistry::Register<UITestViews>("UITestViews", "UIBase");
}

void UITestViews::InitUIRefs() {
    // Listeners are added below, so a second pass would make one click run OnWave or Close twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Grid = GetUIRef<UITestViewsGrid>("grid");
    m_Pager = GetUIRef<PageScrollview>("pager");
    m_Skeleton = GetUIRef<SpineSmartAnimation>("skeleton");
    m_PageLabel = GetUIRef<Text>("pageLabel");
    m_AnimationLabel = GetUIRef<Text>("animationLabel");
    m_Coins = GetUIRef<Text>("coins");
    if (auto* wave = GetUIRef<platform::ui::Button>("waveBtn")) {
        wave->OnClick().AddListener([this] { OnWave(); });
    }
    if (auto* close = GetUIRef<platform::ui::Button>("closeBtn")) {
        close->OnClick().AddListener([this] { Close(); });
    }
}

void UITestViews::OnOpen() {
    UIBase::OnOpen();
    if (m_Grid != nullptr) {
        m_Grid->SetData(DemoEntries());
    }
    if (m_Skeleton != nullptr) {
        // The skeleton's data is set up before the first animation is asked for.
        m_Skeleton->InitData();
        m_Skeleton->PlayAnimation("idle_in");
    }
    if (m_Coins != nullptr) {
        // Each opening starts again from kStartCoins, dropping what waves added during an earlier
        // one.
        m_CoinCount = kStartCoins;
        UIExtension::PlayAnimateCounter(*m_Coins, 0, m_CoinCount);
    }
    ShowLabels();
}

void UITestViews::OnWave() {
    if (m_Skeleton != nullptr) {
        m_Skeleton->PlayAnimation("wave_in");
    }
    if (m_Coins != nullptr) {
        // m_CoinCount holds the target, not the number on screen, so quick presses add up: 1200
        // becomes 1450, then 1700, even if the count is still running.
        m_CoinCount += kWaveCoins;
        if (auto* number = m_Coins->GetComponent<AnimatedNumber>()) {
            number->SetNumber(m_CoinCount);
        }
    }
}

void UITestViews::Update() {
    // The ticker: the content creeps upward and the grid keeps the viewport filled.
    if (m_Grid != nullptr && m_Grid->Scroll() != nullptr && !m_Grid->Scroll()->IsDragging()) {
        if (platform::ui::RectTransform* content = m_Grid->Scroll()->GetContent()) {
            // Scaling by the frame time keeps the speed independent of the frame rate: a frame of
            // 0.05 s moves the content 2 units. The ticker rests while the user drags, so it does
            // not pull against the finger.
            const float step = kTickerSpeed * static_cast<float>(GetTime().DeltaTime());
            content->SetAnchoredPosition(content->GetAnchoredPosition() + platform::ui::Vector2{0, step});
        }
    }
    ShowLabels();
}

// Runs every frame, so each label is compared with the text last shown and set only on a change.
void UITestViews::ShowLabels() {
    if (m_Pager != nullptr && m_PageLabel != nullptr) {
        // The pager's index counts from zero, so index 2 of 5 reads "Page 3 of 5"; a pager without
        // pages still reads "of 1".
        std::string page =
            fmt::format("Page {} of {}", m_Pager->GetCurrentIndex() + 1, std::max(1, m_Pager->GetPageCount()));
        if (page != m_ShownPage) {
            m_PageLabel->SetText(page);
            // Moved only after SetText has used the string.
            m_ShownPage = std::move(page);
        }
    }
    if (m_Skeleton != nullptr && m_AnimationLabel != nullptr) {
        const auto* skeleton = m_Skeleton->GetComponent<platform::ui::SkeletonGraphic>();
        // Track 0 is the one whose animation is named; without a skeleton graphic or a current
        // entry the name is empty.
        const platform::ui::TrackEntryPtr entry =
            skeleton != nullptr ? skeleton->GetAnimationState().GetCurrent(0) : nullptr;
        const std::string name = entry ? entry->GetAnimationName() : std::string();
        if (name != m_ShownAnimation) {
            m_ShownAnimation = name;
            m_AnimationLabel->SetText(name);
        }
    }
}

} // namespace orvel::ui
