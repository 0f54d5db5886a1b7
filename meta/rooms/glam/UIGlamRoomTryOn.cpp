/*
 * Puts make-up on the model and keeps the glam room's tiles, counters and undo buttons in step
 * with it. The worn look lives in m_look's edit scheme, while the MakeUpTool is what shows it, so
 * most paths here change both. A tile click edits one slot; suits, presets and the random button
 * replace the whole scheme through DressFromList and then call TakeSnapshot to record a history
 * step. Stepping through history redresses the model from a stored scheme. The preview page lists
 * the edit scheme as tiles that feed back into the same click handler.
 */
#include "meta/rooms/glam/UIGlamRoom.h"

#include "meta/makeup/looks/GameDataController.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "meta/rooms/glam/UIGlamRoomShared.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/DataUtility.h"
#include "shell/config/GameUtility.h"

namespace orvel::meta::rooms::glam {

namespace {

using namespace glamroom;
using makeup::looks::MakeUpTool;

constexpr std::string_view kAccessCantGoTip = "Access_CantGo";
constexpr std::string_view kNoHistoryTip = "Glamroom_Tips_3";
constexpr std::string_view kResetTip = "Glamroom_Tips_1";
// Label put in front of the worn/total pair by RefreshWornText, with no separator added between
// them.
constexpr std::string_view kWearingKey = "UI_Glamroom_Wearing_Desc";

} // namespace

// ===== try-on =====

void UIGlamRoom::DressFromScheme() {
    // Redresses the model from the edit scheme as it stands, so a caller that wants a changed look
    // must change m_look first.
    DressFromScheme(m_look->EditScheme());
    RefreshCounts();
}

// Shows a scheme on the model without touching m_look, which lets StepScheme show an older look.
// The tool is cleared first so that nothing from the previous look stays on; rows without a
// make-up event are skipped.
void UIGlamRoom::DressFromScheme(const GlamRoomLook::Scheme& scheme) {
    MakeUpTool* tool = Tool();
    if (tool == nullptr) {
        return;
    }
    tool->ClearAll();
    for (const auto& [key, row] : scheme) {
        if (const cfg::PBKxMakeUpEvent* look = LookOf(row)) {
            tool->MakeUp(*look, false);
        }
    }
}

// Replaces the edit scheme and the model's look together. The model is dressed from the ids
// Replace returns rather than from the ids passed in, so an id that did not enter the scheme is
// not put on. An id with no config row or make-up event is skipped on the model. History is left
// alone here; callers follow with TakeSnapshot.
void UIGlamRoom::DressFromList(const std::vector<int32_t>& ids) {
    if (MakeUpTool* tool = Tool()) {
        tool->ClearAll();
    }
    const std::vector<int32_t> entered = m_look->Replace(ids);
    if (MakeUpTool* tool = Tool()) {
        for (const int32_t id : entered) {
            const cfg::PBItem* item = Configs() != nullptr ? Configs()->GetItem(id) : nullptr;
            if (const cfg::PBKxMakeUpEvent* look = item != nullptr ? LookOf(*item) : nullptr) {
                tool->MakeUp(*look, true);
            }
        }
    }
    RefreshCounts();
}

void UIGlamRoom::RefreshCounts() {
    if (platform::ui::Text* text = selectedCount.Get()) {
        text->SetText(fmt::format("{}", m_look->EditScheme().size()));
    }
}

// Shows worn over total, where the total is _totalSelectedCount as last set by RebuildPreview.
// With 5 items at that time and one taken off since, the text ends in 4/5.
void UIGlamRoom::RefreshWornText() {
    if (platform::ui::Text* text = selectedCountText.Get()) {
        const std::string label = Localize(kWearingKey);
        text->SetText(fmt::format("{}{}/{}", label, m_look->EditScheme().size(), _totalSelectedCount));
    }
}

// Records the current look as a history step; call it after the edit scheme has changed. The
// buttons are refreshed last because they ask m_look whether it can step, and the snapshot may
// change the answer.
void UIGlamRoom::TakeSnapshot() {
    RefreshCounts();
    RefreshWornText();
    m_look->Snapshot();
    RefreshHistoryButtons();
}

void UIGlamRoom::RefreshHistoryButtons() {
    if (platform::ui::Button* button = prevSchemeBtn.Get()) {
        button->SetInteractable(m_look->CanStepBack());
    }
    if (platform::ui::Button* button = nextSchemeBtn.Get()) {
        button->SetInteractable(m_look->CanStepForward());
    }
}

// Click handler shared by the wardrobe tiles and the preview tiles. It updates the edit scheme
// first, then the marks, then the model and the texts. Only putting an item on takes a snapshot;
// taking one off adds no history step.
void UIGlamRoom::OnItemSelect(GlamRoomMakeUpItem& tile, bool on) {
    const cfg::PBItem item = tile.itemConfig();
    log::Debug("点选道具 {0} {1}", item.id(), on);
    shell::ConfigManager* configs = Configs();
    // An item that is neither held nor obtainable brings up a tip, but the handler goes on, so it
    // can still be tried on.
    if (Held(item.id()) < 1 && (configs == nullptr || shell::DataUtility::GetAccessData(*configs, item) == nullptr)) {
        Toast(kAccessCantGoTip);
    }
    // emplace leaves an existing entry alone, so clicking the same item again does not add a
    // second one. OnClickResetConfirmSave later walks these ids to unmark their tiles.
    _selectedItem.emplace(item.id(), item);
    const cfg::PBKxMakeUpEvent* look = LookOf(item);
    if (on) {
        // The slot has to be read before Wear below, which may change what it holds. Replacing
        // means that the slot holds another item that was itself clicked: with 12 in the slot and
        // in _selectedItem, clicking 15 counts, while clicking 12 again does not.
        const auto slot = m_look->EditScheme().find(GlamRoomLook::SlotKey(item));
        const bool replacing = slot != m_look->EditScheme().end() && slot->second.id() != item.id() &&
                               _selectedItem.count(slot->second.id()) > 0;
        if (replacing && !shell::DataUtility::IsSuit(item) && look != nullptr) {
            if (MakeUpTool* tool = Tool()) {
                tool->UnMakeUp(*look);
            }
            _selectedItem.erase(slot->second.id());
        }
        (void)m_look->Wear(item);
        TakeSnapshot();
    } else {
        m_look->TakeOff(item);
    }
    RefreshCounts();
    RefreshSelectionMarks();
    if (look != nullptr) {
        if (MakeUpTool* tool = Tool()) {
            if (on) {
                tool->MakeUp(*look, false);
            } else {
                tool->UnMakeUp(*look);
            }
        }
        RefreshCounts();
        RefreshWornText();
    }
}

// Rebuilds the marks in two passes: clear every made tile, then mark those in the edit scheme.
// This also unmarks an item that lost its slot to another. Tiles are made over several frames, so
// a proxy may have none yet, hence the checks before each use.
void UIGlamRoom::RefreshSelectionMarks() {
    for (const auto& [id, proxy] : _itemProxies) {
        if (GlamRoomMakeUpItem* tile = proxy->Tile()) {
            tile->SetSelect(false);
        }
    }
    for (const auto& [key, row] : m_look->EditScheme()) {
        const auto proxy = _itemProxies.find(row.id());
        if (proxy != _itemProxies.end() && proxy->second->IsCacheValid()) {
            proxy->second->Tile()->SetSelect(true);
            proxy->second->Tile()->UnsetRedDot();
        }
    }
}

// Same two passes as RefreshSelectionMarks, but driven by the saved look, so the equip mark does
// not follow unsaved try-ons.
void UIGlamRoom::UpdateEquipItemView() {
    for (const auto& [id, proxy] : _itemProxies) {
        if (GlamRoomMakeUpItem* tile = proxy->Tile()) {
            tile->SetEquip(false);
        }
    }
    for (const auto& [key, row] : m_look->SavedLook()) {
        const auto proxy = _itemProxies.find(row.id());
        if (proxy != _itemProxies.end() && proxy->second->Tile() != nullptr) {
            proxy->second->Tile()->SetEquip(true);
        }
    }
}

// Suit tiles and presets share _lastSelected, so picking one kind deselects the other. Clearing
// _currentPreset lets the same preset be picked again afterwards, as OnSelectPreset ignores a
// click on the current one. A suit without a config row dresses from an empty list.
void UIGlamRoom::OnSelectSuit(GlamRoomMakeUpItem& tile, bool on) {
    (void)on;
    if (_lastSelected == &tile) {
        tile.OnSelect(true); // the tile's click flipped it; it stays the selection
        return;
    }
    if (_lastSelected != nullptr) {
        _lastSelected->OnSelect(false);
    }
    tile.OnSelect(true);
    _lastSelected = &tile;
    _currentPreset = nullptr;
    _curSuitItem = &tile;
    const cfg::PBKxMakeUpSuit* suit = SuitRow(tile.itemConfig().id());
    DressFromList(suit != nullptr ? std::vector<int32_t>(suit->items().begin(), suit->items().end())
                                  : std::vector<int32_t>{});
    TakeSnapshot();
}

// Makes one tile for each custom suit that is unlocked and has items. Keys are indices into the
// save, not tile positions: with suits 0 and 2 filled and 1 locked, the dictionary holds 0 and 2.
// OnSelectPreset relies on this to read the entry back by index.
void UIGlamRoom::BuildPresets() {
    cfg::PBKxPlayer* save = Save();
    player::PlayerData* player = Player();
    GameObject* prototype = Ref("customSuitView");
    GameObject* parent = suitItem.Get() != nullptr ? suitItem.Get()->GetGameObject()->GetParent() : nullptr;
    if (save == nullptr || player == nullptr || prototype == nullptr) {
        return;
    }
    for (int32_t i = 0; i < save->customizesuits_size(); ++i) {
        const auto& entry = save->customizesuits(i);
        if (!player->IsCustomSuitUnlock(i) || entry.item_size() == 0) {
            continue;
        }
        GameObject* copy = platform::ui::Instantiate(*prototype, parent != nullptr ? parent : prototype->GetParent());
        copy->SetActive(true);
        auto* preset = copy->GetComponent<GlamRoomCustomizeSuit>();
        if (preset == nullptr) {
            continue;
        }
        // The tile is handed a pointer into the save's own entry, not a copy.
        preset->SetData(i, &entry);
        preset->SetSelectedCallback([this](int32_t index) { OnSelectPreset(index); });
        _presetDictionary[i] = preset;
    }
}

// Ignores an unknown index and the preset already chosen, so a repeated click neither redresses
// the model nor adds a history step.
void UIGlamRoom::OnSelectPreset(int32_t index) {
    const auto found = _presetDictionary.find(index);
    if (found == _presetDictionary.end() || _currentPreset == found->second) {
        return;
    }
    if (_lastSelected != nullptr) {
        _lastSelected->OnSelect(false);
    }
    GlamRoomCustomizeSuit* preset = found->second;
    preset->OnSelect(true);
    _lastSelected = preset;
    _currentPreset = preset;
    const cfg::PBKxPlayer* save = Save();
    std::vector<int32_t> ids;
    // The save is read again at click time, so the index is checked against its present size; if
    // it no longer fits, the list stays empty.
    if (save != nullptr && index < save->customizesuits_size()) {
        ids.assign(save->customizesuits(index).item().begin(), save->customizesuits(index).item().end());
    }
    DressFromList(ids);
    TakeSnapshot();
    UpdateEquipItemView();
    SetupNameField();
    // Forgets the suit picked earlier, so that a suit and a preset are not both current.
    if (_curSuitItem != nullptr) {
        _curSuitItem->OnSelect(false);
        _curSuitItem = nullptr;
    }
}

void UIGlamRoom::OnClickPreScheme() {
    StepScheme(-1);
}

void UIGlamRoom::OnClickNextScheme() {
    StepScheme(1);
}

// Moves through history by delta, -1 back and 1 forward. With no history it only shows a tip; when
// Step returns null the model keeps its look, but the buttons are still refreshed.
void UIGlamRoom::StepScheme(int delta) {
    if (m_look->History().empty()) {
        Toast(kNoHistoryTip);
        return;
    }
    // Shows the stepped-to look; the edit scheme, the marks and the worn text stay as they are.
    if (const GlamRoomLook::Scheme* scheme = m_look->Step(delta)) {
        DressFromScheme(*scheme);
    }
    RefreshHistoryButtons();
}

// Draws a random look from the owned items, or from the whole catalogue when the show-all toggle
// is on. The owned set is built on the first such click and reused by later ones. Without a data
// controller the source is empty.
void UIGlamRoom::OnClickRandomAvatar() {
    GlamRoomLook::BySubType source;
    player::PlayerData* player = Player();
    auto* data = player != nullptr ? dynamic_cast<makeup::looks::GameDataController*>(
                                         player->Controllers().Get(player::FeatureSlot::GameDataController))
                                   : nullptr;
    if (data != nullptr) {
        if (!ShowAll()) {
            if (!_makeUpRandom) {
                _makeUpRandom = data->GetPlayerMakeUpBySubType();
            }
            source = *_makeUpRandom;
        } else {
            source = data->AllMakeUpBySubType;
        }
    }
    // An installed generator takes precedence over the game's shared one, so the draw can be
    // controlled from outside.
    schema::config::ITableRandom& random =
        InstalledRandom() != nullptr ? *InstalledRandom() : shell::GameUtility::Rng();
    DressFromList(GlamRoomLook::RandomLook(source, random));
    TakeSnapshot();
    RefreshUI();
    RefreshSelectionMarks();
}

// Refreshes just the lists that are visible in the hierarchy; a hidden preview is rebuilt when
// OnClickPreview opens it.
void UIGlamRoom::RefreshUI() {
    GameObject* content = Ref("contentRoot");
    if (content != nullptr && content->IsActiveInHierarchy()) {
        RefreshAllDisplay();
    }
    GameObject* preview = Ref("previewRoot");
    if (preview != nullptr && preview->IsActiveInHierarchy()) {
        RebuildPreview();
    }
}

// Opens the confirm page; the look is left alone until OnClickResetConfirmSave.
void UIGlamRoom::OnRecoverBtnClick() {
    StartRoutine(OpenPage(ResetConfirmPage.Get()));
}

void UIGlamRoom::OnClickResetCancelConfirm() {
    SetActive(ResetConfirmPage.Get(), false);
    SetShown("closeBtn", true);
}

// The look is cleared before DressFromScheme, which reads it to redress the model. The clicked
// items are unmarked before _selectedItem is emptied, since that map is what says which tiles to
// visit.
void UIGlamRoom::OnClickResetConfirmSave() {
    SetShown("closeBtn", true);
    SetActive(ResetConfirmPage.Get(), false);
    m_look->Clear();
    DressFromScheme();
    for (const auto& [id, row] : _selectedItem) {
        const auto proxy = _itemProxies.find(id);
        if (proxy != _itemProxies.end() && proxy->second->Tile() != nullptr) {
            proxy->second->Tile()->SetSelect(false);
        }
    }
    _selectedItem.clear();
    Toast(kResetTip);
    RefreshUI();
    UpdateEquipItemView();
}

void UIGlamRoom::OnClickPreview() {
    SetShown("contentRoot", false);
    SetShown("previewUI", true);
    SetShown("closeBtn", false);
    RebuildPreview();
    // RebuildPreview returns before its own text refresh when its root or prototype is missing, so
    // this call keeps the text current in that case too.
    RefreshWornText();
}

void UIGlamRoom::RebuildPreview() {
    GameObject* root = Ref("previewRoot");
    GameObject* prototypeObject = Ref("makeUpItem");
    if (root == nullptr || prototypeObject == nullptr) {
        return;
    }
    // Detaching a child shifts the indices after it, so the loop counts down: three children are
    // visited as 2, 1, 0. Counting up would skip some of them.
    for (size_t i = root->GetChildCount(); i > 0; --i) {
        GameObject* child = root->GetChild(i - 1);
        child->SetParent(nullptr);
        platform::Destroy(child);
    }
    shell::ConfigManager* configs = Configs();
    for (const auto& [key, row] : m_look->EditScheme()) {
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(row.id()) : nullptr;
        if (item == nullptr) {
            continue;
        }
        GameObject* copy = platform::ui::Instantiate(*prototypeObject, root);
        copy->SetActive(true);
        if (auto* tile = copy->GetComponent<GlamRoomMakeUpItem>()) {
            tile->accessAction = [this](const cfg::PBItem& row) { OnClickAccess(row); };
            tile->SetData(
                *item, [this](GlamRoomMakeUpItem& clicked, bool on) { OnItemSelect(clicked, on); }, true);
        }
    }
    // Fixes the total for the worn text at the size of the look now. Items taken off in the
    // preview lower the first number while this one stays until the next rebuild.
    _totalSelectedCount = static_cast<int>(m_look->EditScheme().size());
    RefreshWornText();
}

void UIGlamRoom::OnClickPreviewConfirm() {
    SetShown("contentRoot", true);
    SetShown("previewUI", false);
    SetShown("closeBtn", true);
}

makeup::looks::ModelCamera::Parts UIGlamRoom::CameraParts() const {
    return {posCamera.Get(), zoomIn.Get(), zoomInDisable.Get(), zoomOut.Get(), zoomOutDisable.Get()};
}

void UIGlamRoom::ShowZoom(bool flag) {
    m_zoomFlag = flag;
    makeup::looks::ModelCamera::ShowZoom(CameraParts(), flag);
}

// The flag is derived from the camera's position after the toggle, so Toggle must run first.
void UIGlamRoom::OnZoomButtonClick() {
    m_camera.Toggle(CameraParts());
    m_zoomFlag = m_camera.Position() == makeup::looks::ModelCamera::kGlobal;
}

} // namespace orvel::meta::rooms::glam
