/*
 * Draws one make-up tile, which stands for either a single item or a whole suit, and reports
 * presses on it. SetData stores the item, hides the optional parts, draws by kind and finishes
 * with OnSelect, so a tile can be refilled with something else. The held state in m_have is set
 * while drawing and then decides whether the access button may appear. The owner may afterwards
 * call SetEquip to mark the tile, or one of the two score methods, each of which hides the other's
 * view. Item data must be set first, because the suit lookups go by the stored item's id.
 */
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"

#include "liveops/makeup_battle/tiles/BattleTileServices.h"
#include "liveops/makeup_battle/tiles/LivestreamScoreView.h"
#include "liveops/makeup_battle/tiles/PVPScoreViewWidget.h"
#include "meta/makeup/looks/OutfitTileRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reddot/RedDotItem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UISpriteList.h"

#include "PBKxLive.pb.h"

#include <fmt/format.h>

#include <type_traits>

namespace orvel::liveops::makeup_battle {

namespace {

const cfg::PBKxMakeUpSuits* Suits() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
}

void SetSize(platform::GameObject* target, platform::ui::Vector2 size) {
    if (auto* rect = platform::ui::RectTransform::Of(target)) {
        rect->SetSizeDelta(size);
    }
}

} // namespace

void ActivityPveMakeUpItem::RegisterType() {
    // The builder is kept in a variable because the sprite list at the end is registered through a
    // helper that takes it.
    auto builder = platform::ui::ComponentRegistry::Register<ActivityPveMakeUpItem>(std::string(kClassName));
    // The strings are the names under which a prefab supplies its values, so they must keep
    // matching the prefabs even when a member is renamed. They need not equal the member name, as
    // LivestreamScoreView and livestreamScoreView show.
    builder
        .Field("bg", &ActivityPveMakeUpItem::bg)
        .Field("rarityIcon", &ActivityPveMakeUpItem::rarityIcon)
        .Field("sp", &ActivityPveMakeUpItem::sp)
        .Field("selectObj", &ActivityPveMakeUpItem::selectObj)
        .Field("selectSuitObj", &ActivityPveMakeUpItem::selectSuitObj)
        .Field("buyFlag", &ActivityPveMakeUpItem::buyFlag)
        .Field("lockImage", &ActivityPveMakeUpItem::lockImage)
        .Field("costInfo", &ActivityPveMakeUpItem::costInfo)
        .Field("costText", &ActivityPveMakeUpItem::costText)
        .Field("suitDetailRoot", &ActivityPveMakeUpItem::suitDetailRoot)
        .Field("clickBtn", &ActivityPveMakeUpItem::clickBtn)
        .Field("buyBtn", &ActivityPveMakeUpItem::buyBtn)
        .Field("haveImage", &ActivityPveMakeUpItem::haveImage)
        .Field("LockObj", &ActivityPveMakeUpItem::LockObj)
        .Field("SuitUnLockNum", &ActivityPveMakeUpItem::SuitUnLockNum)
        .Field("themeIconWidget", &ActivityPveMakeUpItem::themeIconWidget)
        .Field("accessButton", &ActivityPveMakeUpItem::accessButton)
        .Field("accessText", &ActivityPveMakeUpItem::accessText)
        .Field("nameText", &ActivityPveMakeUpItem::nameText)
        .Field("redDot", &ActivityPveMakeUpItem::redDot)
        .Field("pvpScoreViewRoot", &ActivityPveMakeUpItem::pvpScoreViewRoot)
        .Field("pvpScoreViewWidget", &ActivityPveMakeUpItem::pvpScoreViewWidget)
        .Field("pvpScoreViewWidget2", &ActivityPveMakeUpItem::pvpScoreViewWidget2)
        .Field("LivestreamScoreView", &ActivityPveMakeUpItem::livestreamScoreView)
        .Field("suitSizeDelta", &ActivityPveMakeUpItem::suitSizeDelta)
        .Field("suitRareDelta", &ActivityPveMakeUpItem::suitRareDelta)
        .Field("normalColor", &ActivityPveMakeUpItem::normalColor)
        .Field("selectColor", &ActivityPveMakeUpItem::selectColor);
    ui::SpriteListField(builder, "raritySprites", &ActivityPveMakeUpItem::raritySprites);
}

// Listeners are attached here and not in SetData, so refilling a tile does not add them a second
// time. The lambdas read the item when pressed, so they act on whatever the tile shows then.
void ActivityPveMakeUpItem::Awake() {
    if (platform::ui::Button* click = clickBtn.Get()) {
        click->OnClick().AddListener([this] { OnClick(); });
    }
    if (platform::ui::Button* access = accessButton.Get()) {
        access->OnClick().AddListener([this] { OnClickAccess(); });
    }
    if (platform::GameObject* detail = suitDetailRoot.Get()) {
        if (auto* button = detail->GetComponent<platform::ui::Button>()) {
            button->OnClick().AddListener([this] { OnClickSuitDetail(); });
        }
    }
}

bool ActivityPveMakeUpItem::IsSuit() const {
    return schema::config::IsSuit(m_item);
}

// Looks the row up again on each call. It is null when the table is missing or the id is not a
// suit, so callers test it before use.
const cfg::PBKxMakeUpSuit* ActivityPveMakeUpItem::SuitRow() const {
    const cfg::PBKxMakeUpSuits* suits = Suits();
    return suits != nullptr ? schema::config::FindSuit(*suits, m_item.id()) : nullptr;
}

void ActivityPveMakeUpItem::SetData(const cfg::PBItem& item, ClickCallBack clickCallBack, bool highlight,
                                    GotoShopCallBack gotoShop) {
    meta::makeup::looks::SetShown(buyBtn, false);
    _clickCallBack = std::move(clickCallBack);
    _gotoShopCallBack = std::move(gotoShop);
    // Stored before any drawing, since IsSuit, SuitRow and the held counts all read m_item.
    m_item = item;
    GetGameObject()->SetName(fmt::format("{}", item.id()));
    meta::makeup::looks::SetShown(accessButton, false);
    _selected = highlight;
    if (platform::ui::Image* background = bg.Get()) {
        background->SetColor(_selected ? selectColor : normalColor);
    }
    if (ui::SpriteLoader* loader = sp.Get()) {
        loader->Load("Item/" + item.icon());
    }
    if (platform::GameObject* dot = redDot.Get()) {
        if (auto* badge = dot->GetComponent<ui::RedDot::RedDotItem>()) {
            // The badge is pointed at the new id and checked at once; a reused tile would
            // otherwise keep the dot state of its previous item.
            badge->redDotId = {item.id()};
            badge->ForceCheck();
        }
    }
    // All optional marks go off before drawing, and the draw methods turn on just the ones they
    // need. This keeps a lock, count or frame from the previous item off a reused tile.
    meta::makeup::looks::SetShown(buyFlag, false);
    meta::makeup::looks::SetShown(lockImage, false);
    meta::makeup::looks::SetShown(selectSuitObj, false);
    meta::makeup::looks::SetShown(costInfo, false);
    meta::makeup::looks::SetShown(suitDetailRoot, false);
    meta::makeup::looks::SetShown(haveImage, false);
    meta::makeup::looks::SetShown(LockObj, false);
    // A suit without a table row is drawn as a plain item. DrawSuit dereferences the row without a
    // test, so this check is its precondition.
    if (IsSuit() && SuitRow() != nullptr) {
        DrawSuit();
    } else {
        DrawItem(highlight);
    }
    // Comes last because it reads m_have, which the draw methods have just set, to decide on the
    // access button.
    OnSelect(_selected);
}

// The index is not range-checked here: both callers pass the number of sprites to the rule that
// computes it, and it must be a valid position whenever the list is not empty. With an empty list
// the icon is shown with the sprite it already has.
void ActivityPveMakeUpItem::ShowRarity(int index) {
    m_rarityIndex = index;
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        rarity->GetGameObject()->SetActive(true);
        if (!raritySprites.empty()) {
            rarity->SetSprite(raritySprites[static_cast<size_t>(index)]);
        }
    }
}

void ActivityPveMakeUpItem::DrawItem(bool highlight) {
    ShowRarity(meta::makeup::looks::OutfitRarityIndex(m_item.id(), static_cast<int>(raritySprites.size())));
    m_have = meta::makeup::looks::HeldCount(m_item.id()) > 0;
    meta::makeup::looks::SetShown(selectObj, highlight);
    // The held mark and the lock are a pair: a held item shows the first, any other the second. A
    // prefab without haveImage gets neither.
    if (haveImage.Get() != nullptr) {
        meta::makeup::looks::SetShown(haveImage, m_have);
        if (!m_have) {
            meta::makeup::looks::SetShown(lockImage, true);
        }
    }
    if (ui::SpriteLoader* loader = sp.Get()) {
        // Sets the square item size again, because the tile may have shown a suit at suitSizeDelta
        // before.
        SetSize(loader->GetGameObject(), {kItemIconSize, kItemIconSize});
    }
}

// A suit counts as held once all its pieces are, not by a count of the suit id itself. With 3 of 5
// pieces the count reads 3/5, LockObj shows and the name stays hidden; with 5 of 5 the lock goes
// and the name appears.
void ActivityPveMakeUpItem::DrawSuit() {
    const cfg::PBKxMakeUpSuit& suit = *SuitRow();
    if (ui::ThemeIconWidget* themes = themeIconWidget.Get()) {
        themes->Load(suit.id());
    }
    const meta::makeup::looks::SuitPieces pieces = meta::makeup::looks::HeldSuitPieces(suit);
    m_have = pieces.Complete();
    meta::makeup::looks::SetShown(rarityIcon, true);
    meta::makeup::looks::SetShown(suitDetailRoot, true);
    meta::makeup::looks::SetShown(LockObj, !m_have);
    if (platform::ui::Text* count = SuitUnLockNum.Get()) {
        count->SetText(fmt::format("{}/{}", pieces.held, pieces.total));
    }
    if (platform::ui::Text* name = nameText.Get()) {
        name->GetGameObject()->SetActive(m_have);
        if (m_have) {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", suit.name()));
        }
    }
    if (ui::SpriteLoader* loader = sp.Get()) {
        SetSize(loader->GetGameObject(), suitSizeDelta);
    }
    ShowRarity(schema::config::RaritySpriteIndex(suit.rare(), static_cast<int>(raritySprites.size())));
    // The null test has to come before the arrow, since the rarity icon is optional. Suits place
    // the icon at their own offset.
    if (auto* rect = platform::ui::RectTransform::Of(rarityIcon.Get() != nullptr ? rarityIcon->GetGameObject() : nullptr)) {
        rect->SetAnchoredPosition(suitRareDelta);
    }
}

// Applies the selected look and remembers it for the next press. The access button belongs to
// things not held yet that have access data; it then follows the selection, and in other cases it
// is left as SetData set it, hidden.
void ActivityPveMakeUpItem::OnSelect(bool selected) {
    _selected = selected;
    const cfg::PBAccessData* access = m_have ? nullptr : meta::makeup::looks::AccessDataOf(m_item);
    if (platform::ui::Button* button = accessButton.Get(); button != nullptr && access != nullptr) {
        if (auto* image = button->GetGameObject()->GetComponent<platform::ui::Image>()) {
            image->SetColor(platform::ui::Color{1, 1, 1, 1});
        }
        button->GetGameObject()->SetActive(selected);
        if (platform::ui::Text* text = accessText.Get()) {
            text->SetLocalizedString(platform::l10n::LocalizedString("Match3", access->desc()));
        }
    }
    if (platform::ui::Image* background = bg.Get()) {
        background->SetColor(selected ? selectColor : normalColor);
    }
    // Suits leave here, so m_have keeps the value DrawSuit worked out from the pieces. The count
    // below goes by the item's own id and does not look at pieces.
    if (IsSuit() && SuitRow() != nullptr) {
        meta::makeup::looks::SetShown(selectSuitObj, selected);
        return;
    }
    m_have = meta::makeup::looks::HeldCount(m_item.id()) > 0;
    meta::makeup::looks::SetShown(selectObj, selected);
}

// A press counts as having seen the item, so its red dot is removed, and for a suit the dots of
// all its pieces as well.
void ActivityPveMakeUpItem::OnClick() {
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->RemoveMakeUpRedDot(m_item.id());
        if (const cfg::PBKxMakeUpSuit* suit = IsSuit() ? SuitRow() : nullptr) {
            for (const int32_t piece : suit->items()) {
                player->RemoveMakeUpRedDot(piece);
            }
        }
    }
    // A single item toggles itself, while a suit leaves its selection to the owner. The callback
    // below therefore gets the new state for an item and the unchanged state for a suit.
    if (!IsSuit()) {
        OnSelect(!_selected);
    }
    if (_clickCallBack) {
        _clickCallBack(*this, _selected);
    }
}

// Reuses haveImage as the equipped mark, replacing the held mark that DrawItem may have set on the
// same image. Call it after SetData, which hides the image again.
void ActivityPveMakeUpItem::SetEquip(bool equipped) {
    meta::makeup::looks::SetShown(haveImage, equipped);
}

// The tile is marked when the given look matches the suit's pieces. Without a suit row the mark is
// cleared.
void ActivityPveMakeUpItem::SetEquip(std::span<const int32_t> look) {
    const cfg::PBKxMakeUpSuit* suit = SuitRow();
    SetEquip(suit != nullptr &&
             meta::makeup::looks::IsSameLook(look, std::span<const int32_t>(suit->items().data(), suit->items_size())));
}

// The mark itself holds the state and no separate flag is kept, so a tile without haveImage
// reports false.
bool ActivityPveMakeUpItem::Equipped() const {
    const platform::GameObject* mark = haveImage.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

// Both views show a difference from scores.second. With scores {12, 9} the first view shows 3. A
// suit of rare 4 that fits the day's theme gives 4 + 5 - 9 = 0 in the second view, and -5 when it
// does not fit. Without a suit row, rare and bonus are 0, which gives -9.
void ActivityPveMakeUpItem::SetPvpScore(std::pair<int32_t, int32_t> scores) {
    meta::makeup::looks::SetShown(pvpScoreViewRoot, true);
    meta::makeup::looks::SetShown(livestreamScoreView, false);
    if (PVPScoreViewWidget* mine = pvpScoreViewWidget.Get()) {
        mine->SetScoreView(scores.first - scores.second);
    }
    const cfg::PBKxMakeUpSuit* suit = SuitRow();
    const int32_t rare = suit != nullptr ? suit->rare() : 0;
    const bool dayTheme = suit != nullptr && schema::config::SuitFitsTheme(*suit, BattleTileServices::DayThemeId());
    if (PVPScoreViewWidget* worn = pvpScoreViewWidget2.Get()) {
        worn->SetScoreView(rare + (dayTheme ? 5 : 0) - scores.second);
    }
}

// Shows the change from the current look's speed to this suit's speed. Both values come from the
// same calculation, so they can be compared; a tile without a suit row counts as 0.
void ActivityPveMakeUpItem::SetLivestreamScore(std::span<const int32_t> currentLook) {
    meta::makeup::looks::SetShown(pvpScoreViewRoot, false);
    meta::makeup::looks::SetShown(livestreamScoreView, true);
    const cfg::PBKxMakeUpSuit* suit = SuitRow();
    const int32_t to = suit != nullptr ? GetPlayerMakeUpSuitLiveSpeed(std::span<const int32_t>(
                                             suit->items().data(), static_cast<size_t>(suit->items_size())))
                                       : 0;
    if (LivestreamScoreView* view = livestreamScoreView.Get()) {
        view->SetScoreView({GetPlayerMakeUpSuitLiveSpeed(currentLook), to});
    }
}

// Works out which suit the given pieces make up and returns the bonus for it. The result is 0 when
// the pieces form no suit or when a table or the live room settings are missing. Otherwise the
// bonus depends on the suit's rarity and on whether it fits the day's theme.
int32_t ActivityPveMakeUpItem::GetPlayerMakeUpSuitLiveSpeed(std::span<const int32_t> makeupDatas) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = Suits();
    if (configs == nullptr || suits == nullptr) {
        return 0;
    }
    const cfg::PBKxMakeUpSuit* suit =
        schema::config::SuitWorn(*suits, std::vector<int32_t>(makeupDatas.begin(), makeupDatas.end()));
    const cfg::FarmingReward* table = configs->Get<cfg::FarmingReward>();
    const cfg::FarmingRewardItem* settings = table != nullptr ? schema::config::LiveRoomSettings(*table) : nullptr;
    if (suit == nullptr || settings == nullptr) {
        return 0;
    }
    return schema::config::SuitTileSpeedBonus(
        *settings, schema::config::SuitFitsTheme(*suit, BattleTileServices::DayThemeId()), suit->rare());
}

void ActivityPveMakeUpItem::OnClickAccess() {
    BattleTileServices::JumpToAccess(m_item);
}

void ActivityPveMakeUpItem::OnClickSuitDetail() {
    // The handler is optional, and a press without one does nothing. The button sits on
    // suitDetailRoot, which SetData hides and DrawSuit shows, so the id passed on is that of a
    // suit.
    if (onClickSuitDetail) {
        onClickSuitDetail(m_item.id());
    }
}

} // namespace orvel::liveops::makeup_battle
