/*
 * Sells the current rung of the staged gift ladder. OpenGiftPack finds the stage, loads its
 * background and passes both to the panel; OnOpen places the background and RefreshUI builds the
 * cells. The same pass records the goods, which a purchase later hands on as the rewards to show.
 * While open, the panel listens to the stage controller and closes when the stage does.
 */
#include "shop/giftpack/UIStageGiftPack.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shop/giftpack/DirectPurchase.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBKxPay.pb.h"

#include <fmt/format.h>

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;
using ui::SetText;

// Shared by all openings, since OpenGiftPack is static and runs before a panel exists.
bool UIStageGiftPack::s_IsLoadding = false;

void UIStageGiftPack::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIStageGiftPack>(std::string(kClassName), "UIBase");
}

namespace {

// The stage's background, made now; null when it does not load.
platform::ObjectRef<platform::GameObject> LoadBackground(const cfg::StageGiftPack& stage) {
    const std::string address = std::string(UIStageGiftPack::kBackgroundFolder) + stage.gift_pic_variant();
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    // The address is looked up in the catalog first, so a stage without a background asset ends in
    // a warning and an empty reference instead of an attempt to instantiate it.
    if (catalog == nullptr || catalog->Find(address) == nullptr) {
        platform::log::Warning("[UIStageGiftPack] no background {}", address);
        return {};
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address);
    // Blocks until the background exists, so callers can use or test it at once.
    const platform::ObjectRef<platform::GameObject> bg = handle.WaitForCompletion();
    catalog->Release(handle);
    return bg;
}

// The stage on offer; without one, the ladder's first rung as a preview (the debug opening).
StageGiftPackCtr::UnionStageGiftPackPayCfg PreviewStage() {
    player::PlayerData* player = ui::UIServices::Player();
    const StageGiftPackCtr* stage = player != nullptr ? StageGiftPackCtr::Of(*player) : nullptr;
    if (stage == nullptr) {
        return {};
    }
    const StageGiftPackCtr::UnionStageGiftPackPayCfg current = stage->GetCurrPayCfg();
    // The real stage is returned when there is one. With no stage and an empty ladder the result
    // still has a null pack, which OnOpen checks for.
    if (current.pack != nullptr || stage->SortByPrice().empty()) {
        return current;
    }
    return stage->SortByPrice().front();
}

} // namespace

void UIStageGiftPack::OpenGiftPack(ui::UIManager& manager) {
    if (s_IsLoadding) {
        return;
    }
    s_IsLoadding = true;
    // The destructor clears the flag on each way out, the early returns and exceptions included; a
    // flag left set would block all later openings.
    struct Done {
        ~Done() { s_IsLoadding = false; }
    } done;
    player::PlayerData* player = ui::UIServices::Player();
    const StageGiftPackCtr* stage = player != nullptr ? StageGiftPackCtr::Of(*player) : nullptr;
    const StageGiftPackCtr::UnionStageGiftPackPayCfg c =
        stage != nullptr ? stage->GetCurrPayCfg() : StageGiftPackCtr::UnionStageGiftPackPayCfg{};
    if (c.pack == nullptr || c.pay == nullptr) {
        platform::log::Error("UIStageGiftPack can't find config...");
        return;
    }
    const platform::ObjectRef<platform::GameObject> bg = LoadBackground(*c.pack);
    // A stage whose background fails to load is not opened at all, whereas the preview in OnOpen
    // goes on without one.
    if (bg.Get() == nullptr) {
        return;
    }
    manager.Open(manager.GetUIName<UIStageGiftPack>(), OpenParam{.bg = bg, .packCfg = c});
}

void UIStageGiftPack::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_PropProto = GetUIRef<platform::GameObject>("PropProto");
    m_BGRoot = GetUIRef<platform::GameObject>("BGRoot");
    m_Discount = GetUIRef<platform::ui::Text>("Discount");
    m_Description = GetUIRef<platform::ui::Text>("Description");
    m_Price = GetUIRef<platform::ui::Text>("Price");
    BindButton("Exit", [this] { Close(); });
    BindButton("Purchase", [this] { OnPurchaseClick(); });
}

void UIStageGiftPack::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Purchasing = false;
    const auto* given = std::any_cast<OpenParam>(&UIBase::Param());
    // Declared outside the block below because param may point to it until the end of the method.
    OpenParam preview;
    if (given == nullptr) {
        preview.packCfg = PreviewStage();
        if (preview.packCfg.pack != nullptr) {
            preview.bg = LoadBackground(*preview.packCfg.pack);
        }
    }
    const OpenParam* param = given != nullptr ? given : &preview;
    if (param->packCfg.pack == nullptr || param->packCfg.pay == nullptr) {
        platform::log::Warning("[UIStageGiftPack] opened without a stage");
        return;
    }
    if (platform::GameObject* bg = param->bg.Get()) {
        // Opening again with another background destroys the former one, so they do not pile up
        // under the root. The same object passed twice is kept.
        if (m_Background.Get() != nullptr && m_Background.Get() != bg) {
            platform::Destroy(m_Background.Get());
        }
        m_Background = param->bg;
        bg->SetParent(m_BGRoot.Get() != nullptr ? m_BGRoot.Get() : GetGameObject());
        // First among its siblings, the background is drawn behind the rest of the root's
        // children.
        bg->SetAsFirstSibling();
        if (auto* rect = bg->GetComponent<platform::ui::RectTransform>()) {
            rect->SetLocalScale({1, 1, 1});
            // Anchors from corner to corner with zero offsets stretch the background over its
            // whole parent, whatever size the asset was saved with.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    }
    RefreshUI(*param->packCfg.pack, *param->packCfg.pay);
}

void UIStageGiftPack::Unsubscribe() {
    m_Subscription.Reset();
    m_Subscribed = nullptr;
}

void UIStageGiftPack::OnClose() {
    // A closed panel must not go on reacting to stage changes; the next RefreshUI subscribes
    // again.
    Unsubscribe();
    UIBase::OnClose();
}

void UIStageGiftPack::RefreshUI(const cfg::StageGiftPack& stage, const cfg::PBKxPay& product) {
    // Drops the subscription of an earlier fill, so the panel follows one controller, the current
    // player's.
    Unsubscribe();
    if (player::PlayerData* player = ui::UIServices::Player()) {
        if (StageGiftPackCtr* controller = StageGiftPackCtr::Of(*player)) {
            const platform::ObjectRef<UIStageGiftPack> self(this);
            m_Subscribed = controller;
            m_Subscription = controller->OnStageGiftPackChanged.Subscribe([self](bool open) {
                // The event's bool tells whether a stage is still open. True leaves the panel as
                // it is, without a redraw; false closes it.
                if (UIStageGiftPack* panel = self.Get(); panel != nullptr && !open) {
                    panel->Close();
                }
            });
        }
    }
    m_RecordPacks.clear();
    m_RecordPacks.reserve(9);
    if (platform::GameObject* proto = m_PropProto.Get(); proto != nullptr && proto->GetParent() != nullptr) {
        // Hides the cells of an earlier fill before new ones are requested, or a shorter pack
        // would still show the longer one's last items.
        ui::UIHelper::HideAllChild(*proto->GetParent());
    }
    if (product.diamond() > 0) {
        AddProp(11, product.diamond());
    }
    // Only the address is kept, so the product row has to outlive the panel's use of it. A press
    // on Purchase reads the id, price and store id through it.
    pay = &product;
    for (int slot = 1; slot <= 9; ++slot) {
        const schema::config::ItemCount item = schema::config::PaySlot(product, slot);
        // A count of 0 marks an unused slot. With 100 diamonds, slot 1 holding 3 of item 21 and
        // the other slots empty, the panel gets two cells, "x100" and "x3", and the records {11,
        // 100} and {21, 3}.
        if (item.count != 0) {
            AddProp(item.itemId, item.count);
        }
    }
    SetText(m_Price, schema::config::GetPriceInfo(product));
    SetText(m_Discount, stage.discount());
    SetText(m_Description, ui::Match3Text(stage.description()));
    if (auto* scroll = GetUIRef<platform::ui::ScrollRect>("Scroll")) {
        // 1 is the top of the list, so a panel scrolled down earlier starts from its first item
        // again.
        scroll->SetVerticalNormalizedPosition(1);
    }
}

void UIStageGiftPack::AddProp(int32_t id, int32_t num) {
    // Recorded before the cell is made: the reward list stays complete even when the prototype or
    // its widget is missing.
    m_RecordPacks.push_back({id, num});
    platform::GameObject* proto = m_PropProto.Get();
    platform::GameObject* cell = proto != nullptr ? ui::UIHelper::ElemGenerator(*proto) : nullptr;
    if (auto* widget = cell != nullptr ? cell->GetComponent<ui::UIPropWidet>() : nullptr) {
        widget->RefreshUI(id, fmt::format("x{}", num), nullptr);
    }
}

void UIStageGiftPack::OnPurchaseClick() {
    if (pay == nullptr || m_Purchasing) {
        return;
    }
    m_Purchasing = true;
    // Switched off before the store is asked, so it is already off when the goods are granted.
    ui::AnimateRewardProcess::SetAutoSync(false);
    std::vector<ui::CommonRewardPopPanel::Reward> rewards;
    for (const RecordCurrentPacks& record : m_RecordPacks) {
        // Copied from the records of the last RefreshUI, so the rewards shown match the cells the
        // player saw, in the same order.
        rewards.emplace_back(record.Id, record.Num);
    }
    const platform::ObjectRef<UIStageGiftPack> self(this);
    ui::UIManager* manager = Manager();
    BuyDirect(manager, {pay->id(), pay->price(), pay->product_id()}, sdk::EPaymentSource::StageGiftPack,
              std::move(rewards), [self](bool bought) {
                  if (!bought) {
                      // Stands outside the panel check below, because this setting is global and
                      // has to be restored after a failed purchase even if the panel is gone.
                      ui::AnimateRewardProcess::SetAutoSync(true);
                  }
                  if (UIStageGiftPack* panel = self.Get()) {
                      panel->m_Purchasing = false;
                      // The ladder moved at the purchase grant (the panel may have closed with it already).
                      if (bought) {
                          panel->Close();
                      }
                  }
              });
}

} // namespace orvel::shop::giftpack
