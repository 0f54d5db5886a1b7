/*
 * Runs the wardrobe room from opening to closing: it loads a look to edit, shows the controls its
 * source calls for and saves the result. OnOpen creates m_look, which the later steps read, so
 * none of them may run before it. The source type in _op decides where the look comes from, which
 * buttons show and where a save goes. Leaving by the shop, selfie or close button can stop at a
 * confirmation page; the wanted step then waits in _delayAction until that page's buttons run it.
 * A completed close finishes the task handed out by Task.
 */
#include "meta/rooms/glam/UIGlamRoom.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"
#include "meta/rooms/glam/GlamroomInfoPanel.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "meta/rooms/glam/UIGlamRoomShared.h"
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Context.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/blur/BlurSource.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/reddot/RedDotManager.h"

#include "PBKxPve.pb.h"

namespace orvel::meta::rooms::glam {

namespace glamroom {

namespace {
struct GlamRoomRandomSeam {
    schema::config::ITableRandom* random = nullptr;
};
} // namespace

// Returns a reference to the stored pointer, so SetRandom can assign through the call. The pointer
// is not owned and stays null until one is set.
schema::config::ITableRandom*& InstalledRandom() {
    return platform::ContextSlot<GlamRoomRandomSeam>().random;
}

} // namespace glamroom

namespace {

using namespace glamroom;
using makeup::looks::MakeUpTool;

constexpr std::string_view kTable = "Match3";
constexpr std::string_view kSaveSuccessTip = "UI_Glamroom_SaveSucessTips";

// The first row of the PVE table, or null when the config manager, the table or its rows are
// absent; callers have to check.
const cfg::PveDataConfig* FirstPveConfig() {
    shell::ConfigManager* configs = Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PveConfigs>() : nullptr;
    return table != nullptr && table->configs_size() > 0 ? &table->configs(0) : nullptr;
}

// Pushes the panel registered for a class name; one log line when it has none.
void PushClass(ui::UIManager* panels, std::string_view className, std::any param = {}) {
    const ui::PanelNames* names = ui::PanelNameTable::Find(className);
    // One warning covers a missing manager, an unknown class and an empty panel name.
    if (panels == nullptr || names == nullptr || names->Name.empty()) {
        log::Warning("[UIGlamRoom] {} cannot be opened", className);
        return;
    }
    panels->Push(names->Name, std::move(param));
}

} // namespace

// ===== type, parameter, task =====

void UIGlamRoom::RegisterType() {
    // Prefab data is matched by these strings, so they have to stay as they are even if a member
    // is renamed.
    platform::ui::ComponentRegistry::Register<UIGlamRoom>(std::string(kClassName), "UIBase")
        .Field("confirmPage", &UIGlamRoom::confirmPage)
        .Field("ResetConfirmPage", &UIGlamRoom::ResetConfirmPage)
        .Field("suitDetailPanel", &UIGlamRoom::suitDetailPanel)
        .Field("suitItem", &UIGlamRoom::suitItem)
        .Field("posCamera", &UIGlamRoom::posCamera)
        .Field("zoomIn", &UIGlamRoom::zoomIn)
        .Field("zoomInDisable", &UIGlamRoom::zoomInDisable)
        .Field("zoomOut", &UIGlamRoom::zoomOut)
        .Field("zoomOutDisable", &UIGlamRoom::zoomOutDisable)
        .Field("toggleShowAll", &UIGlamRoom::toggleShowAll)
        .Field("_subTypeViewPrefab", &UIGlamRoom::_subTypeViewPrefab);
}

void UIGlamRoom::SetRandom(schema::config::ITableRandom* random) {
    InstalledRandom() = random;
}

// Opening without a parameter, or with one of another type, is allowed: the pointer form of
// any_cast gives null instead of throwing, and the room opens with the defaults of OpenParam.
UIGlamRoom::OpenParam UIGlamRoom::Normalise(const std::any& param) {
    if (const auto* op = std::any_cast<OpenParam>(&param)) {
        return *op;
    }
    return OpenParam{};
}

// Before the first opening and after a completed close there is no source. The caller then gets a
// finished task with an empty value, so it does not wait on a room that is not open.
platform::Task<std::any> UIGlamRoom::Task() const {
    if (_mSource == nullptr) {
        return platform::Task<std::any>::FromResult(std::any{});
    }
    return _mSource->GetTask();
}

MakeUpTool* UIGlamRoom::Tool() const {
    return _makeUpTool.Get();
}

GameObject* UIGlamRoom::Ref(std::string_view name) {
    if (GameObject* object = GetUIRef<GameObject>(name)) {
        return object;
    }
    // A control listed by its component.
    platform::Component* component = GetUIRef<platform::Component>(name);
    return component != nullptr ? component->GetGameObject() : nullptr;
}

void UIGlamRoom::SetShown(std::string_view name, bool shown) {
    SetActive(Ref(name), shown);
}

// Without a panel manager the key goes to the log instead of the screen.
void UIGlamRoom::Toast(std::string_view key) {
    if (ui::UIManager* panels = Manager()) {
        panels->ShowTip(platform::l10n::LocalizedString(std::string(kTable), std::string(key)));
    } else {
        log::Info("[UIGlamRoom] tip {}", key);
    }
}

// ===== controls =====

void UIGlamRoom::InitUIRefs() {
    // Listeners are added below and not removed, so a second pass would run a toggle's handler
    // twice for one change.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    currentSuitInput = GetUIRef<platform::ui::InputField>("currentSuitInput");
    selectedCount = GetUIRef<platform::ui::Text>("selectedCount");
    selectedCountText = GetUIRef<platform::ui::Text>("selectedCountText");
    prevSchemeBtn = GetUIRef<platform::ui::Button>("prevSchemeBtn");
    nextSchemeBtn = GetUIRef<platform::ui::Button>("nextSchemeBtn");
    itemToggle = GetUIRef<platform::ui::Toggle>("itemToggle");
    suitToggle = GetUIRef<platform::ui::Toggle>("suitToggle");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("JoinGame", [this] { OnJoinGameClick(); });
    BindButton("CleanRedButton", [this] { OnCleanRedButtonClick(); });
    BindButton("saveCustomSuitButton", [this] { OnClickSaveScheme(); });
    BindButton("savePlayerAvatarButton", [this] { OnClickSaveAvatar(); });
    BindButton("prevSchemeBtn", [this] { OnClickPreScheme(); });
    BindButton("nextSchemeBtn", [this] { OnClickNextScheme(); });
    BindButton("resetButton", [this] { OnRecoverBtnClick(); });
    // The asset's other controls.
    const std::pair<std::string_view, void (UIGlamRoom::*)()> others[] = {
        {"infoBtn", &UIGlamRoom::OnClickInfo},
        {"shopBtn", &UIGlamRoom::OnClickShop},
        {"selfieBtn", &UIGlamRoom::OnClickSelfie},
        {"randomBtn", &UIGlamRoom::OnClickRandomAvatar},
        {"previewBtn", &UIGlamRoom::OnClickPreview},
        {"previewConfirmBtn", &UIGlamRoom::OnClickPreviewConfirm},
        {"zoomBtn", &UIGlamRoom::OnZoomButtonClick},
        {"confirmSaveBtn", &UIGlamRoom::OnClickConfirmSave},
        {"confirmCancelBtn", &UIGlamRoom::OnClickCancelConfirm},
        {"resetSaveBtn", &UIGlamRoom::OnClickResetConfirmSave},
        {"resetCancelBtn", &UIGlamRoom::OnClickResetCancelConfirm},
    };
    for (const auto& [name, handler] : others) {
        // These controls are optional: a name the asset does not list as a button is skipped.
        if (GetUIRef<platform::ui::Button>(name) != nullptr) {
            // The handler pointer is copied into the closure, because the array it comes from is
            // gone once this method returns.
            BindButton(name, [this, handler = handler] { (this->*handler)(); });
        }
    }
    if (platform::ui::Toggle* toggle = suitToggle.Get()) {
        toggle->OnValueChanged().AddListener([this](bool on) { OnToggleSuit(on); });
    }
    if (platform::ui::Toggle* toggle = itemToggle.Get()) {
        toggle->OnValueChanged().AddListener([this](bool on) { OnToggleItem(on); });
    }
    for (const std::string_view name : {"TypeObj", "SubTypeObj", "makeUpItem", "customSuitView"}) {
        SetShown(name, false);
    }
    SetActive(ObjectOf(suitItem), false);
    SetActive(ObjectOf(_subTypeViewPrefab), false);
}

// ===== life =====

void UIGlamRoom::OnOpen() {
    UIBase::OnOpen();
    // Each opening needs its own source, since a task that an earlier close has completed cannot
    // be waited on again.
    _mSource = std::make_shared<platform::TaskCompletionSource<std::any>>();
    const GlamRoomServices& services = GlamRoomServices::Current();
    makeup::looks::MakeUpToolManager* pool = services.toolPool ? services.toolPool() : nullptr;
    GameObject* toolRoot = Ref("makeupToolRoot");
    if (pool != nullptr && toolRoot != nullptr) {
        if (GameObject* tool = pool->GetObjectFromPool({0, 0, 0}, platform::ui::Transform::Of(toolRoot), UIName())) {
            tool->SetName("makeuptool");
            _makeUpToolObject = tool;
            _makeUpTool = tool->GetComponent<MakeUpTool>();
        }
    }
    // Covers each way to end up without a tool: an empty pool slot, no root object, nothing from
    // the pool, or an object without a MakeUpTool. The room goes on opening without a figure.
    if (_makeUpTool.Get() == nullptr) {
        log::Warning("[UIGlamRoom] no make-up tool: the character is not shown");
    }
    _op = Normalise(UIBase::Param());
    const cfg::PveDataConfig* pve = FirstPveConfig();
    shell::ConfigManager* configs = Configs();
    const auto* setting = configs != nullptr && configs->Get<cfg::PBKxMakeupSetting>() != nullptr
                              ? schema::config::MakeupSetting(*configs->Get<cfg::PBKxMakeupSetting>())
                              : nullptr;
    // The callbacks ask for the config manager on each call and keep no pointer to it. The two
    // appearance lists start empty and stay so when their tables are absent.
    GlamRoomLook::Sources sources{.item = [](int32_t id) -> const cfg::PBItem* {
                                      shell::ConfigManager* table = Configs();
                                      return table != nullptr ? table->GetItem(id) : nullptr;
                                  },
                                  .look = [](const cfg::PBItem& item) { return LookOf(item); },
                                  .count = [](int32_t id) { return Held(id); },
                                  .initialAppearance = {},
                                  .defaultAppearance = {}};
    if (pve != nullptr) {
        sources.initialAppearance.assign(pve->playerinitialappearance().begin(), pve->playerinitialappearance().end());
    }
    if (setting != nullptr) {
        sources.defaultAppearance.assign(setting->default_appearance().begin(), setting->default_appearance().end());
    }
    // The look has to exist before LoadLook, which fills it and, for a contest, also filters ids
    // through it. The members reset below may still hold what an earlier opening left.
    m_look = std::make_unique<GlamRoomLook>(std::move(sources));
    _selectedItem.clear();
    _presetDictionary.clear();
    _lastSelected = nullptr;
    _curSuitItem = nullptr;
    _currentPreset = nullptr;
    BuildItemConfig();
    LoadLook();
    for (const auto& [key, row] : m_look->EditScheme()) {
        // Keyed by item id, not by the scheme's own key; emplace keeps the first row if an id
        // comes up twice.
        _selectedItem.emplace(row.id(), row);
    }
    const bool suitView = _op.ViewMode == ViewMode::Suit;
    SetupController();
    BuildCatalogTabs();
    BuildPresets();
    // Both toggles are set silently so that OnToggleSuit and OnToggleItem do not run here; the
    // branch below shows the wanted view once.
    if (platform::ui::Toggle* toggle = suitView ? suitToggle.Get() : itemToggle.Get()) {
        toggle->SetIsOnWithoutNotify(true);
    }
    if (platform::ui::Toggle* toggle = suitView ? itemToggle.Get() : suitToggle.Get()) {
        toggle->SetIsOnWithoutNotify(false);
    }
    if (suitView) {
        ShowSuitList();
    } else {
        ShowItemView();
    }
    DressFromScheme();
    // The look the room opens with is the first total: "Wearing 3/3", not "3/0", before the preview list
    // is first built.
    _totalSelectedCount = static_cast<int>(m_look->EditScheme().size());
    RefreshWornText();
    InitRedDot();
    StartRoutine(ReportShown());
}

// Logs the opening state from a routine, because the tiles are made over several frames and have
// no position before that. It waits at most 240 frames, 4 seconds at 60 frames a second, and then
// logs what there is, even if a section is still filling.
platform::Routine UIGlamRoom::ReportShown() {
    // Once the first section's tiles are made: where the controls the window tests press are.
    for (int frame = 0; frame < 240; ++frame) {
        // With no sections at all this is false, so only the Opened state is waited for.
        const bool filling = std::any_of(_subTypeViews.begin(), _subTypeViews.end(),
                                         [](const UIGlamRoomSubTypeView* view) { return view->IsFilling(); });
        if (!filling && GetUIState() == EUIState::Opened) {
            break;
        }
        co_await platform::NextFrame{};
    }
    auto at = [this](std::string_view name) {
        GameObject* object = Ref(name);
        return object != nullptr ? platform::ui::WindowPosition(*object) : std::string("off screen");
    };
    log::Info("[UI] glam room shown: source {}, wearing {}, close {}, wear {}, selfie {}",
              static_cast<int>(_op.SourceType), platform::Join(m_look->EditIds(), ","), at("closeBtn"),
              at("savePlayerAvatarButton"), at("selfieBtn"));
    for (const auto& [id, proxy] : _itemProxies) {
        // Tile does not make a missing tile as GetProxy would, so logging does not disturb the
        // gradual filling and skips slots that have none yet.
        GlamRoomMakeUpItem* tile = proxy->Tile();
        if (tile != nullptr && tile->GetGameObject()->IsActiveInHierarchy()) {
            log::Info("[UI] glam room item {} (held {}, worn {}) {}", id, Held(id) > 0 ? 1 : 0,
                      m_look->IsWorn(id) ? 1 : 0, platform::ui::WindowPosition(*tile->GetGameObject()));
        }
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void UIGlamRoom::OnClose() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        (void)canvas->EnableUIBlur();
    }
    UIBase::OnClose();
    if (const auto& tips = GlamRoomServices::Current().updateLivingRoomTips) {
        tips();
    }
}

void UIGlamRoom::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    m_lifetime.Reset();
    // The source is moved out before it is completed, so code that resumes on the result already
    // finds the member empty, and a second call has nothing left to complete.
    if (auto source = std::move(_mSource)) {
        source->TrySetResult(std::any{});
    }
}

// ===== data set-up =====

void UIGlamRoom::BuildItemConfig() {
    // Groups the make-up rows by sub type: rows of sub types 1, 2 and 1 give a list of two and a
    // list of one. The lists hold pointers into the config table, not copies, so they are valid
    // only while that table stays loaded; each opening rebuilds them.
    _pbItemConfig.clear();
    shell::ConfigManager* configs = Configs();
    const auto* items = configs != nullptr ? configs->Get<cfg::PBItems>() : nullptr;
    if (items == nullptr) {
        return;
    }
    for (const auto& entry : items->items()) {
        if (entry.value().type() == cfg::EItemType_MakeUp) {
            _pbItemConfig[entry.value().subtype()].push_back(&entry.value());
        }
    }
    player::PlayerData* player = Player();
    // Sorting needs the player state; without it the rows keep the order in which the table was
    // walked.
    if (player == nullptr) {
        return;
    }
    for (auto& [subType, rows] : _pbItemConfig) {
        shell::GameUtility::SortItem(rows, *configs, player->AsPlayerState());
    }
}

// Chooses the starting ids by source and loads them into m_look. When none are found the load
// still happens, with an empty list.
void UIGlamRoom::LoadLook() {
    std::vector<int32_t> ids;
    cfg::PBKxPlayer* save = Save();
    switch (_op.SourceType) {
    case SourceType::Glamroom:
        if (save != nullptr) {
            ids.assign(save->playermakeupitems().begin(), save->playermakeupitems().end());
        }
        break;
    case SourceType::CustomSuit:
        if (save != nullptr) {
            // ShownSuitName, OnSuitNameEditEnd and SaveScheme read the index from the save, not
            // from _op, so it has to be set before any of them runs. It is stored even when no
            // such suit exists, and those methods check the range themselves. With two suits, 0
            // and 1 load, while 2 logs and gives an empty look.
            save->set_playercustomizesuitindex(_op.CustomSuitIndex);
            if (_op.CustomSuitIndex >= 0 && _op.CustomSuitIndex < save->customizesuits_size()) {
                const auto& suit = save->customizesuits(_op.CustomSuitIndex);
                ids.assign(suit.item().begin(), suit.item().end());
            } else {
                log::Warning("[UIGlamRoom] custom suit {} does not exist: an empty look", _op.CustomSuitIndex);
            }
        }
        break;
    case SourceType::SuitGame:
        // The entry is edited from what the player holds: the season's default look names items she may not
        // own, and a look with one of them cannot be entered. Nothing of it held: her own look.
        if (const auto& contest = GlamRoomServices::Current().contestLook) {
            ids = m_look->HeldOf(contest());
        }
        // The fallback is for a contest look of which nothing is held. If it names 5, 6 and 7 and
        // the player holds only 6, the look starts with 6 alone.
        if (ids.empty() && save != nullptr) {
            ids = m_look->HeldOf(
                std::vector<int32_t>(save->playermakeupitems().begin(), save->playermakeupitems().end()));
        }
        break;
    }
    m_look->Load(ids);
}

// Prepares the room for its source on each opening: first the scroll area's size, content and
// spacing, then the controls the source shows, then the name field and the history buttons.
void UIGlamRoom::SetupController() {
    // Scroll controller.
    if (GameObject* scrollObject = Ref("ShopItemScrollView")) {
        m_scroll = scrollObject->GetComponent<platform::ui::ScrollRect>();
        if (platform::ui::ScrollRect* scroll = m_scroll.Get()) {
            if (const auto* rect = platform::ui::RectTransform::Of(scrollObject)) {
                _scrollViewSize = rect->GetRect().Size();
            }
            _scrollTransform = scroll->GetContent();
            scroll->OnValueChanged().AddListener([this](platform::ui::Vector2 position) { OnItemScroll(position.y); });
            if (GameObject* content = ObjectOf(_scrollTransform)) {
                if (auto* layout = content->GetComponent<platform::ui::HorizontalOrVerticalLayoutGroup>()) {
                    _subViewSpacing = layout->GetSpacing();
                }
            }
        }
    }
    // One source type is set, so at most one of these is true. SuitGame, for example, shows
    // JoinGame and hides the theme and left buttons, while CustomSuit shows the name field and its
    // own save button.
    const bool glamroom = _op.SourceType == SourceType::Glamroom;
    const bool custom = _op.SourceType == SourceType::CustomSuit;
    const bool contest = _op.SourceType == SourceType::SuitGame;
    SetShown("ThemeRoot", !contest);
    SetShown("leftBtnsRoot", !contest);
    SetShown("JoinGame", contest);
    SetShown("saveCustomSuitButton", custom);
    SetShown("savePlayerAvatarButton", glamroom);
    SetShown("glamroomTitle", glamroom);
    SetShown("customSuitTitle", custom);
    SetShown("suitgameTitle", contest);
    SetShown("inputRoot", custom);
    SetActive(ObjectOf(currentSuitInput), custom);
    if (platform::ui::Toggle* toggle = toggleShowAll.Get()) {
        toggle->SetIsOnWithoutNotify(false);
        // The toggle outlives an opening, so without this each reopening would add another
        // OnDisplayAllToggle call per change.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener([this](bool on) { OnDisplayAllToggle(on); });
    }
    ShowZoom(true);
    SetActive(confirmPage.Get(), false);
    SetActive(ResetConfirmPage.Get(), false);
    SetActive(suitDetailPanel.Get(), false);
    SetupNameField();
    RefreshHistoryButtons();
    SetShown("savePlayerAvatarButton", glamroom);
    SetShown("previewUI", false);
    SetShown("contentRoot", true);
}

// ===== custom suit name =====

std::string UIGlamRoom::ShownSuitName() const {
    // A stored name wins; an empty name, an index outside the list or a missing save gives the
    // default. If suit 1 has no name the result is DefaultName(1), and without a save it is
    // DefaultName(0).
    const cfg::PBKxPlayer* save = Save();
    const int32_t index = save != nullptr ? save->playercustomizesuitindex() : 0;
    if (save != nullptr && index >= 0 && index < save->customizesuits_size() &&
        !save->customizesuits(index).suitname().empty()) {
        return save->customizesuits(index).suitname();
    }
    return GlamRoomCustomizeSuit::DefaultName(index);
}

// Only a custom suit has an editable name. Listeners of an earlier opening are dropped first, so
// one edit is stored once.
void UIGlamRoom::SetupNameField() {
    platform::ui::InputField* field = currentSuitInput.Get();
    if (field == nullptr || _op.SourceType != SourceType::CustomSuit) {
        return;
    }
    field->SetTextWithoutNotify(ShownSuitName());
    field->OnEndEdit().RemoveAllListeners();
    field->OnEndEdit().AddListener([this](const std::string& text) { OnSuitNameEditEnd(text); });
}

// Stores an edited name and then rewrites the field from the save. The player therefore sees the
// name as it was cut and masked, and an edit that comes out empty is dropped, which brings back
// the former or default name.
void UIGlamRoom::OnSuitNameEditEnd(const std::string& text) {
    platform::ui::InputField* field = currentSuitInput.Get();
    cfg::PBKxPlayer* save = Save();
    const int32_t index = save != nullptr ? save->playercustomizesuitindex() : -1;
    // Without a field the limit is 0, which CleanName takes as no limit.
    const std::string name = GlamRoomServices::CleanName(text, field != nullptr ? field->GetCharacterLimit() : 0);
    if (save != nullptr && !name.empty() && index >= 0 && index < save->customizesuits_size()) {
        save->mutable_customizesuits(index)->set_suitname(name);
        if (player::PlayerData* player = Player()) {
            player->Save(false);
        }
        // The preset shows the name too and is refreshed after the save holds the new one; there
        // may be no preset for this index.
        if (const auto preset = _presetDictionary.find(index); preset != _presetDictionary.end()) {
            preset->second->RefreshName();
        }
    }
    if (field != nullptr) {
        field->SetTextWithoutNotify(ShownSuitName());
    }
}

// ===== validity, saving =====

bool UIGlamRoom::CheckValid(bool toast) {
    // The callers below pass true, so by the time they see false the player has been told the
    // reason and they need no message of their own.
    const GlamRoomLook::Validity validity = m_look->Check();
    if (validity != GlamRoomLook::Validity::Valid && toast) {
        Toast(GlamRoomLook::TipOf(validity));
    }
    return validity == GlamRoomLook::Validity::Valid;
}

// More than a query: when the look needs confirming it also starts to open the page, so it belongs
// last in a condition. The caller stores its _delayAction after this returns, and the page's
// buttons run it later.
bool UIGlamRoom::NeedConfirm() {
    if (!m_look->NeedsConfirmation()) {
        return false;
    }
    StartRoutine(OpenPage(confirmPage.Get()));
    return true;
}

// Ends at once when there is no canvas or it gives no blur source; otherwise it checks once a
// frame until the blur is complete.
platform::Routine UIGlamRoom::WaitForBlur() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        if (ui::BlurSource* blur = canvas->EnableUIBlur()) {
            while (!blur->IsComplete()) {
                co_await platform::NextFrame{};
            }
        }
    }
}

// The page appears only when the blur is ready, and the close button is hidden along with that.
// Whatever hides the page has to show the button again, as SaveWornLook and OnClickCancelConfirm
// do.
platform::Routine UIGlamRoom::OpenPage(GameObject* page) {
    co_await WaitForBlur();
    SetActive(page, true);
    SetShown("closeBtn", false);
}

// Marks the edited look as saved and, for a custom suit, writes its ids into that suit. For the
// other sources it puts no ids in the save; SavePlayerMakeUp does that for the worn look. An
// invalid look changes nothing and returns false.
bool UIGlamRoom::SaveScheme() {
    if (!CheckValid(true)) {
        return false;
    }
    _saveItems.clear();
    m_look->MarkSaved();
    cfg::PBKxPlayer* save = Save();
    if (_op.SourceType == SourceType::CustomSuit && save != nullptr) {
        const int32_t index = save->playercustomizesuitindex();
        if (index >= 0 && index < save->customizesuits_size()) {
            auto* suit = save->mutable_customizesuits(index);
            // Clearing first makes this a replacement: saving 1, 3 over 1, 2 would otherwise leave
            // 1, 2, 1, 3.
            suit->clear_item();
            for (const int32_t id : m_look->SavedIds()) {
                suit->add_item(id);
                _saveItems.push_back(id);
            }
            // The avatar is refreshed after the suit holds its new ids, and only if a preset
            // exists for the index.
            if (const auto preset = _presetDictionary.find(index); preset != _presetDictionary.end()) {
                preset->second->RefreshAvatar();
            }
        }
    }
    if (player::PlayerData* player = Player()) {
        player->Save(false);
    }
    UpdateEquipItemView();
    return true;
}

// Stores the look as the one the player wears, whatever the source. It refills _saveItems from
// m_look because SaveScheme fills it only for a custom suit. Validity is not checked here;
// SaveWornLook does that before the call.
void UIGlamRoom::SavePlayerMakeUp() {
    _saveItems.clear();
    m_look->MarkSaved();
    _saveItems = m_look->SavedIds();
    if (player::PlayerData* player = Player()) {
        player->SavePlayerMakeUpItems(_saveItems);
        player->Save(false);
    }
    log::Info("[UI] glam room look saved: {}", platform::Join(_saveItems, ","));
}

void UIGlamRoom::SaveAvatar() {
    if (const auto& setAvatar = GlamRoomServices::Current().setAvatar) {
        setAvatar();
    }
}

// The tip and the upload follow only a save that went through; for a refused one CheckValid has
// already shown its own tip.
void UIGlamRoom::OnClickSaveScheme() {
    if (SaveScheme()) {
        Toast(kSaveSuccessTip);
        if (player::PlayerData* player = Player()) {
            player->UploadUserData();
        }
    }
}

void UIGlamRoom::OnClickSaveAvatar() {
    (void)SaveWornLook(true);
}

// The held step runs only after a successful save, so a refused one keeps the player in the room.
void UIGlamRoom::OnClickConfirmSave() {
    if (SaveWornLook(false)) {
        RunDelayedAction();
    }
}

// Saves the look both as the scheme and as what the player wears. The check comes before dressing
// and saving, so an invalid look reaches neither, though the confirmation page is closed by then.
// With redress the scheme is put on the figure first; the confirmation path leaves that out.
// SaveAvatar comes last, when the look is already in the save.
bool UIGlamRoom::SaveWornLook(bool redress) {
    SetShown("closeBtn", true);
    SetActive(confirmPage.Get(), false);
    if (!CheckValid(true)) {
        return false;
    }
    if (redress) {
        DressFromScheme();
    }
    SaveScheme();
    SavePlayerMakeUp();
    SaveAvatar();
    return true;
}

// Declining the save does not cancel the step that opened the page: it still runs, with the
// changes unsaved.
void UIGlamRoom::OnClickCancelConfirm() {
    SetActive(confirmPage.Get(), false);
    SetShown("closeBtn", true);
    RunDelayedAction();
}

void UIGlamRoom::RunDelayedAction() {
    // The action is taken out and the member cleared before the call, since the action may close
    // the room or store a new one that a later reset would wipe. The explicit null is needed
    // because a moved-from std::function is left in an unspecified state.
    if (auto action = std::move(_delayAction)) {
        _delayAction = nullptr;
        action();
    }
}

// ===== navigation =====

void UIGlamRoom::GuardedNavigate(std::function<void()> navigate) {
    // There are three outcomes. An invalid look gets its tip and navigation goes ahead, since such
    // a look cannot be saved anyway. A valid look that needs confirming holds the step back for
    // the page's buttons, replacing any step held before. Otherwise the step runs at once.
    if (!CheckValid(true)) {
        navigate();
        return;
    }
    if (NeedConfirm()) {
        _delayAction = std::move(navigate);
        return;
    }
    navigate();
}

void UIGlamRoom::OnClickInfo() {
    if (ui::UIManager* panels = Manager()) {
        panels->Open(GlamroomInfoPanel::kPanelName);
    }
}

void UIGlamRoom::OnClickAccess(const cfg::PBItem& item) {
    // An installed accessJump takes over completely; the code below serves only while that slot is
    // empty.
    if (const auto& jump = GlamRoomServices::Current().accessJump) {
        jump(item);
        return;
    }
    shell::ConfigManager* configs = Configs();
    player::PlayerData* player = Player();
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
    // Each of these is dereferenced below, so a single missing one ends the jump with a warning.
    if (configs == nullptr || player == nullptr || localization == nullptr || Manager() == nullptr) {
        log::Warning("[UIGlamRoom] no way to the place of item {}", item.id());
        return;
    }
    // No feature registers its access kind yet: the kinds that need one log and go nowhere.
    static const shell::AccessFeatureRegistry noFeatures;
    (void)shell::GameUtility::DirectToAccess(Manager()->PanelManager(), item, false,
                                             {.configs = *configs,
                                              .localization = *localization,
                                              .player = player->AsPlayerState(),
                                              .features = noFeatures});
}

void UIGlamRoom::OnCleanRedButtonClick() {
    ui::RedDot::RedDotManager::Instance().RemoveAllRedDot();
}

void UIGlamRoom::OnClickShop() {
    // The step may run now or later from the confirmation page, so it captures the manager by
    // value and needs nothing from the room. The shop id is read when the step runs and is 0
    // without a PVE row.
    GuardedNavigate([panels = Manager()] {
        const cfg::PveDataConfig* pve = FirstPveConfig();
        // `UI_PVEShopPanel.OpenParam.shopid`.
        PushClass(panels, "UI_PVEShopPanel", pve != nullptr ? pve->shopid() : 0);
    });
}

void UIGlamRoom::OnClickSelfie() {
    GuardedNavigate([panels = Manager()] { PushClass(panels, "UIGlamRoomSelfie"); });
}

// The order of the tests matters, because CheckValid can show a tip and NeedConfirm can open the
// page: a contest entry or an empty look closes without either. An invalid look closes too, after
// its tip. The gift offer is queued before all this, so it does not depend on the player's answer.
void UIGlamRoom::OncloseBtnClick() {
    RegisterGiftPopup();
    if (_op.SourceType != SourceType::SuitGame && !m_look->EditScheme().empty() && CheckValid(true) && NeedConfirm()) {
        _delayAction = [this] { ClosePanel(); };
        return;
    }
    ClosePanel();
}

void UIGlamRoom::ClosePanel() {
    Close();
}

// Queues the gift offer as the room is being left. Nothing is queued without a save, when the save
// says the offer was already pushed, when no offer runs or when there is no pop-up queue.
void UIGlamRoom::RegisterGiftPopup() {
    cfg::PBKxPlayer* save = Save();
    const GlamRoomServices& services = GlamRoomServices::Current();
    if (save == nullptr || save->makeupgift().isforcepushgiftpack() || !services.makeUpGiftPanel) {
        return;
    }
    const std::optional<std::string> panel = services.makeUpGiftPanel();
    ui::ViewManager* views = services.views ? services.views() : nullptr;
    if (!panel || views == nullptr) {
        return;
    }
    ui::UIManager* panels = Manager();
    // The queue may run this after the room has closed, so it captures the manager and the panel
    // name by value, leaves out this and fetches the save again. The flag is set here and not on
    // registering, so an offer that never gets its turn can be queued again on a later close.
    views->RegisterView(ui::ViewSourceType::PveShopOpen, ui::ViewType::GiftPackOpen, [panels, name = *panel] {
        if (panels != nullptr) {
            panels->Push(name);
        }
        if (cfg::PBKxPlayer* data = Save()) {
            data->mutable_makeupgift()->set_isforcepushgiftpack(true);
        }
    });
}

} // namespace orvel::meta::rooms::glam
