#include "ui/framework/demo/UITestWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <array>

namespace orvel::ui {
namespace {

struct DemoCell {
    const char* path;
    int item;
    const char* count;
};
// Diamonds, stars, a timed booster and timed make-up money.
constexpr std::array<DemoCell, 4> kCells{
    {{"Items/Cell0", 11, "x50"}, {"Items/Cell1", 12, "x3"}, {"Items/Cell2", 105, "x1"}, {"Items/Cell3", 81, "x1"}}};

} // namespace

void UITestWidgets::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UITestWidgets>(std::string(kClassName), "UIBase");
}

void UITestWidgets::OnOpen() {
    UIBase::OnOpen();
    // Reminders live as long as their activities' controllers: here, for the process.
    static RedDotSystem::NotificationModule events(Activity_ID{kEventsActivity});
    static RedDotSystem::NotificationModule shop(Activity_ID{kShopActivity});
    static RedDotSystem::NotificationModule mail(Activity_ID{kMailActivity});
    events.SetRewardReminder(3);
    shop.SetOpenReminder(true);
    mail.SetCommonReminder(true);

    platform::GameObject* frame = GetGameObject()->Find("Frame");
    if (frame == nullptr) {
        return;
    }
    for (const DemoCell& cell : kCells) {
        if (platform::GameObject* object = frame->Find(cell.path)) {
            if (auto* widget = object->GetComponent<UIPropWidet>()) {
                widget->RefreshUI(cell.item, cell.count, nullptr);
            }
        }
    }
    platform::GameObject* info = frame->Find("InfoBtn");
    auto* button = info != nullptr ? info->GetComponent<platform::ui::Button>() : nullptr;
    if (button != nullptr && !m_InfoBound) {
        m_InfoBound = true;
        button->OnClick().AddListener([this] { ShowTooltip(); });
    }
    ShowTooltip();
}

void UITestWidgets::ShowTooltip() {
    platform::GameObject* anchor = GetGameObject()->Find("Frame/InfoBtn/TipAnchor");
    if (TooltipManager* tips = TooltipManager::Instance(); tips != nullptr && anchor != nullptr) {
        std::vector<int> ids;
        std::vector<int> counts{50, 3, 1, 1};
        for (const DemoCell& cell : kCells) {
            ids.push_back(cell.item);
        }
        tips->DisplayTooltip(std::move(ids), std::move(counts), anchor, static_cast<int>(kCells.size()), 0, 0, 0, 1.0f,
                             "Rewards");
    }
}

} // namespace orvel::ui
