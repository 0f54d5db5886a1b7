#pragma once
// One wardrobe tile: an item's icon, rarity, owned, selected and worn marks and its where-to-get button. The
// glam room's item sections, its preview list and its suit list use it (a suit tile also reports its suit
// detail button).
//
//   tile->SetData(row, [this](GlamRoomMakeUpItem& tile, bool on) { OnItemSelect(tile, on); }, highlight);
//   tile->SetEquip(look.IsSaved(row.id()));
//
// A click flips the selected state and reports the new one. An unowned item shows its lock; selecting it
// shows the where-to-get button when the item has access data. The buy button stays hidden. Registered in
// prefabs as "GlamRoomMakeUpItem". Main thread only.

#include "meta/rooms/glam/ISelectable.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/widgets/Sprite.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::rooms::glam {

namespace cfg = ::Orvel::Match3::Config;

class GlamRoomMakeUpItem : public platform::Component, public ISelectable {
public:
    using ClickCallback = std::function<void(GlamRoomMakeUpItem& tile, bool selected)>;
    static constexpr std::string_view kClassName = "GlamRoomMakeUpItem";
    static constexpr float kIconSize = 210.0f;

    static void RegisterType();

    void SetData(const cfg::PBItem& row, ClickCallback onClick, bool highlight);
    void SetSelect(bool selected);
    void SetEquip(bool worn);
    void UnsetRedDot();
    void OnClickAccess();
    void OnClick();
    // ISelectable: the selected state alone (suit tiles).
    void OnSelect(bool selected) override { SetSelected(selected); }

    const cfg::PBItem& itemConfig() const { return m_item; }
    bool Selected() const { return m_selected; }
    bool Have() const { return m_have; }
    bool Equipped() const;
    // The rarity sprite shown (index into the rarity sprites).
    int RarityIndex() const { return m_rarityIndex; }
    bool AccessShown() const;

    // The suit detail button of a suit tile, with the suit id.
    std::function<void(int32_t suitId)> onClickSuitDetail;
    // The where-to-get jump (`GameUtility.DirectToAccess`, needClose false), set by the panel.
    std::function<void(const cfg::PBItem& item)> accessAction;

    // --- authored on the tile ---
    platform::ObjectRef<platform::ui::Image> bg, rarityIcon, lockImage;
    platform::ObjectRef<ui::SpriteLoader> sp;
    platform::ObjectRef<platform::GameObject> selectObj, haveImage, LockObj, buyFlag, costInfo, redDot;
    platform::ObjectRef<platform::ui::Text> costText, accessText, nameText;
    platform::ObjectRef<platform::ui::Button> clickBtn, buyBtn, accessButton, detailBtn;
    platform::ui::SpritePtr raritySprite1, raritySprite2, raritySprite3, raritySprite4;
    platform::ui::Color normalColor{1, 1, 1, 1};
    platform::ui::Color selectColor{1, 177.0f / 255.0f, 253.0f / 255.0f, 1};

protected:
    void Awake() override;

private:
    void SetSelected(bool selected);
    void ShowAccessButton(bool shown);
    void RefreshHave();

    cfg::PBItem m_item;
    ClickCallback m_onClick;
    bool m_selected = false;
    bool m_have = false;
    int m_rarityIndex = 0;
};

} // namespace orvel::meta::rooms::glam
