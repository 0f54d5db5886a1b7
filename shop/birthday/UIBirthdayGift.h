#pragma once
// The birthday gift, "ui_birthday_gift": the running room window's two packs side by side with their
// contents, prices, discounts and bought marks, and the time left; each pack is bought on the store road.
//
//   panels.Push("UIBirthdayGift");       // the main screen's limited pack button, the limited room's gift button
//
// The store road grants a pack's contents, and the purchase's grant records its bought mark and the right
// pack's bonus; the panel then shows what the pack held and closes. A failed purchase shows its text. With no
// running window, fewer than two packs or a missing product the panel sells nothing. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include "PBKxActivityBirthday.pb.h"
#include "PBKxPay.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::birthday {

namespace cfg = ::Orvel::Match3::Config;

class BirthdayGiftController;

class UIBirthdayGift : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBirthdayGift";
    static constexpr std::string_view kUIName = "ui_birthday_gift";

    static void RegisterTypes();
    // What a pack shows: its diamonds first, then the bonus (the right pack), then item slots 1 to 8.
    static std::vector<std::pair<int32_t, int32_t>> PackList(const cfg::PBKxPay& pay,
                                                             std::optional<std::pair<int32_t, int32_t>> bonus);

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void Update() override;
    void OnBuyButtonLeftClick();
    void OnBuyButtonRightClick();

    // --- what tests read ---
    const std::vector<std::pair<int32_t, int32_t>>& LeftList() const { return RecordPacksLeft; }
    const std::vector<std::pair<int32_t, int32_t>>& RightList() const { return RecordPacksRight; }
    bool Waiting() const { return WaittingPurchaseCallback; }

protected:
    void InitUIRefs() override;

private:
    static BirthdayGiftController* Controller();
    // Shows or hides a bound child, an object or a component's object.
    void ShowRef(std::string_view name, bool shown);
    void InitItems();
    void InitPrice();
    void ShowItemStatus();
    bool InitItem(int32_t itemId, int32_t count, platform::GameObject* parent);
    platform::Task<void> Buy(cfg::PBKxPay pay, std::vector<std::pair<int32_t, int32_t>> shown);

    std::vector<cfg::BirthdayGift> giftList;
    std::optional<cfg::PBKxPay> payLeft;
    std::optional<cfg::PBKxPay> payRight;
    int32_t specialItemID = 0;
    int32_t specialItemNum = 0;
    std::vector<std::pair<int32_t, int32_t>> RecordPacksLeft;
    std::vector<std::pair<int32_t, int32_t>> RecordPacksRight;
    bool WaittingPurchaseCallback = false;
    bool m_IsInit = false;
    std::vector<platform::GameObject*> m_cells;
    platform::Task<void> m_purchase;
};

} // namespace orvel::shop::birthday
