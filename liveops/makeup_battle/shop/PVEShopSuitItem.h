#pragma once
// One suit card of the make-up token shop's suit list: the suit on its own figure, its themes, the pieces
// with their offers on pages of eight, the owned count and the price of the missing pieces, and one button
// that first tries the suit on and then buys what is missing.
//
//   cell->UpdateContent({.Data = offer, .SuitShowCallBack = ..., .ItemClick = ..., .BuyCallBack = ...},
//                       index, view.context);
//
// A card is try-on (button "UI_pvpshop_suittry"), shown (button "UI_pvpshop_suitbuy", price visible) or sold
// out (every piece with an offer held: no button, the sold-out mark). Each bind starts again at try-on;
// pages, piece tiles and the figure are kept across binds of the recycled cell. Registered in prefabs as
// "PVEShopSuitItem". Main thread only.

#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBItem.pb.h"
#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::liveops::makeup_battle {

class PVEShopSuitItem : public platform::Component {
public:
    static constexpr std::string_view kClassName = "PVEShopSuitItem";
    static constexpr std::string_view kToolOwner = "UI_PVEShopPanel";
    static void RegisterType();

    struct SuitItemData {
        ::Orvel::Match3::Config::PveShopItem Data;
        std::function<void(const ::Orvel::Match3::Config::PBItem& suit, PVEShopSuitItem& cell)> SuitShowCallBack;
        PVEShopBuyItem::ShowCallBack ItemClick;
        std::function<void()> BuyCallBack;
    };
    // What the cards of one list share.
    struct Context {
        platform::ObjectRef<PVEShopSuitItem> CurrentShopSuitItem;
        int SelectedIndex = -1;
    };

    // --- binding ---
    void UpdateContent(const SuitItemData& data, int index, Context& context);
    void SetData(const SuitItemData& data);
    void OnUnSelect();
    void Refresh();
    // The price of the missing pieces and what buying grants.
    std::pair<int64_t, std::vector<std::pair<int32_t, int32_t>>> GetNeedBuyItemAndCost() const;
    static void SortItem(std::vector<const ::Orvel::Match3::Config::PveShopItem*>& offers);

    // --- presses ---
    void ClickBtn() { ClickInPVPShop(); }
    void ClickInPVPShop();
    void OnItemClick(const ::Orvel::Match3::Config::PBItem& item, bool show, PVEShopBuyItem& tile);
    void OnPurchaseComplete();

    // --- the figure and the pages ---
    void LoadMakeUpTool();
    bool IsVisible() const;
    void UpdatePageDot(int pageCount);

    // --- state ---
    const ::Orvel::Match3::Config::PBKxMakeUpSuit& SuitData() const { return _suitData; }
    const ::Orvel::Match3::Config::PveShopItem& ShopItem() const { return _shopItem; }
    bool Shown() const { return _show; }
    bool SoldOut() const { return _soldOut; }
    int PageCount() const { return m_pageCount; }
    const std::vector<PVEShopBuyItem*>& PieceTiles() const { return _pieceWidget; }

    // --- authored on the card ---
    platform::ObjectRef<platform::GameObject> pageScrollView, makeUpRoot, OOTD, Page, costCoinRoot, countRoot, soldOut;
    platform::ObjectRef<platform::ui::Image> rarityIcon;
    std::vector<platform::ui::SpritePtr> raritySprites;
    platform::ObjectRef<platform::ui::Text> suitNameText, buttonText, countText, costCoin;
    platform::ObjectRef<PVEShopBuyItem> MakeUpItem;
    platform::ObjectRef<ui::SpriteLoader> theme1Image, theme2Image;
    platform::ObjectRef<platform::ui::Button> clickBtn;

protected:
    void Awake() override;

private:
    bool Bound() const { return _suitData.id() != 0; }
    void ShowOwnedAndPrice();
    void SetButtonKey(std::string_view key);

    ::Orvel::Match3::Config::PBKxMakeUpSuit _suitData;
    ::Orvel::Match3::Config::PveShopItem _shopItem;
    bool _show = false;
    bool _soldOut = false;
    int m_pageCount = 0;
    std::vector<platform::ObjectRef<platform::GameObject>> _pageCache;
    std::vector<PVEShopBuyItem*> _pieceWidget;
    platform::ObjectRef<meta::makeup::looks::MakeUpTool> _makeUpTool;
    bool isLoaded = false;
    std::function<void(const ::Orvel::Match3::Config::PBItem& suit, PVEShopSuitItem& cell)> ClickCallBack;
    PVEShopBuyItem::ShowCallBack _clickItemCallBack;
    std::function<void()> _onItemPurchaseComplete;
};

} // namespace orvel::liveops::makeup_battle
