#include "meta/rooms/glam/UIGlamRoom.h"

#include "meta/makeup/looks/GameDataController.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/makeup/looks/MakeUpToolManager.h"
#include "meta/rooms/glam/GlamRoomCustomizeSuit.h"
#include "meta/rooms/glam/GlamRoomServices.h"
#include "meta/rooms/glam/GlamRoomTab.h"
#include "meta/rooms/glam/GlamroomInfoPanel.h"
#include "meta/rooms/glam/GlamroomItemProxy.h"
#include "meta/rooms/glam/UIGlamRoomSubTypeView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/Localization.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "schema/player/SaveTime.h"
#include "shell/common/GameUtility.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/blur/BlurSource.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/reddot/RedDotManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace orvel::meta::rooms::glam {

namespace {

namespace log = platform::log;
using makeup::looks::MakeUpTool;
using platform::GameObject;

schema::config::ITableRandom* g_random = nullptr;

constexpr std::string_view kTable = "Match3";
constexpr std::string_view kSaveSuccessTip = "UI_Glamroom_SaveSucessTips";
constexpr std::string_view kNotHeldTip = "MakeupRoom_NotHeldItem";
constexpr std::string_view kJoinedTip = "MakeupCompetition_Joined";
constexpr std::string_view kAccessCantGoTip = "Access_CantGo";
constexpr std::string_view kNoHistoryTip = "Glamroom_Tips_3";
constexpr std::string_view kResetTip = "Glamroom_Tips_1";
constexpr std::string_view kWearingKey = "UI_Glamroom_Wearing_Desc";
constexpr std::string_view kSuitPhase = "suit";

shell::ConfigManager* Configs() {
    return ui::UIServices::Configs();
}

player::PlayerData* Player() {
    return ui::UIServices::Player();
}

cfg::PBKxPlayer* Save() {
    player::PlayerData* player = Player();
    return player != nullptr ? player->Data() : nullptr;
}

int64_t Held(int32_t id) {
    const player::PlayerData* player = Player();
    return player != nullptr ? player->GetProp(id) : 0;
}

const cfg::PBKxMakeUpEvent* LookOf(const cfg::PBItem& item) {
    shell::ConfigManager* configs = Configs();
    const auto* events = configs != nullptr ? configs->Get<cfg::PBKxMakeUpEvents>() : nullptr;
    return events != nullptr ? schema::config::LookOfItem(*events, item) : nullptr;
}

const cfg::PveDataConfig* FirstPveConfig() {
    shell::ConfigManager* configs = Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PveConfigs>() : nullptr;
    return table != nullptr && table->configs_size() > 0 ? &table->configs(0) : nullptr;
}

const cfg::PBKxMakeUpSuit* SuitRow(int32_t id) {
    shell::ConfigManager* configs = Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    return suits != nullptr ? schema::config::FindSuit(*suits, id) : nullptr;
}

std::string Localize(std::string_view key) {
    return GlamRoomServices::Localize(key);
}

std::string Join(const std::vector<int32_t>& ids) {
    return fmt::format("{}", fmt::join(ids, ","));
}

template <class T> GameObject* ObjectOf(const platform::ObjectRef<T>& ref) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return ref.Get();
    } else {
        return ref.Get() != nullptr ? ref.Get()->GetGameObject() : nullptr;
    }
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Pushes the panel registered for a class name; one log line when it has none.
void PushClass(ui::UIManager* panels, std::string_view className, std::any param = {}) {
    const ui::PanelNames* names = ui::PanelNameTable::Find(className);
    if (panels == nullptr || names == nullptr || names->Name.empty()) {
        log::Warning("[UIGlamRoom] {} cannot be opened", className);
        return;
    }
    panels->Push(names->Name, std::move(param));
}

} // namespace

// ===== type, parameter, task =====

void UIGlamRoom::RegisterType() {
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
    g_random = random;
}

UIGlamRoom::OpenParam UIGlamRoom::Normalise(const std::any& param) {
    if (const auto* op = std::any_cast<OpenParam>(&param)) {
        return *op;
    }
    return OpenParam{};
}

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

void UIGlamRoom::Toast(std::string_view key) {
    if (ui::UIManager* panels = Manager()) {
        panels->ShowTip(platform::l10n::LocalizedString(std::string(kTable), std::string(key)));
    } else {
        log::Info("[UIGlamRoom] tip {}", key);
    }
}

// ===== controls =====

void UIGlamRoom::InitUIRefs() {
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
        if (GetUIRef<platform::ui::Button>(name) != nullptr) {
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
    if (_makeUpTool.Get() == nullptr) {
        log::Warning("[UIGlamRoom] no make-up tool: the character is not shown");
    }
    _op = Normalise(UIBase::Param());
    const cfg::PveDataConfig* pve = FirstPveConfig();
    shell::ConfigManager* configs = Configs();
    const auto* setting = configs != nullptr && configs->Get<cfg::PBKxMakeupSetting>() != nullptr
                              ? schema::config::MakeupSetting(*configs->Get<cfg::PBKxMakeupSetting>())
                              : nullptr;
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
    m_look = std::make_unique<GlamRoomLook>(std::move(sources));
    _selectedItem.clear();
    _presetDictionary.clear();
    _lastSelected = nullptr;
    _curSuitItem = nullptr;
    _currentPreset = nullptr;
    BuildItemConfig();
    LoadLook();
    for (const auto& [key, row] : m_look->EditScheme()) {
        _selectedItem.emplace(row.id(), row);
    }
    const bool suitView = _op.ViewMode == ViewMode::Suit;
    SetupController();
    BuildCatalogTabs();
    BuildPresets();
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

platform::Routine UIGlamRoom::ReportShown() {
    // Once the first section's tiles are made: where the controls the window tests press are.
    for (int frame = 0; frame < 240; ++frame) {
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
              static_cast<int>(_op.SourceType), Join(m_look->EditIds()), at("closeBtn"), at("savePlayerAvatarButton"),
              at("selfieBtn"));
    for (const auto& [id, proxy] : _itemProxies) {
        GlamRoomMakeUpItem* tile = proxy->Tile();
        if (tile != nullptr && tile->GetGameObject()->IsActiveInHierarchy()) {
            log::Info("[UI] glam room item {} (held {}, worn {}) {}", id, Held(id) > 0 ? 1 : 0,
                      m_look->IsWorn(id) ? 1 : 0, platform::ui::WindowPosition(*tile->GetGameObject()));
        }
    }
}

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
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    if (auto source = std::move(_mSource)) {
        source->TrySetResult(std::any{});
    }
}

// ===== data set-up =====

void UIGlamRoom::BuildItemConfig() {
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
    if (player == nullptr) {
        return;
    }
    for (auto& [subType, rows] : _pbItemConfig) {
        shell::GameUtility::SortItem(rows, *configs, player->AsPlayerState());
    }
}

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
        if (ids.empty() && save != nullptr) {
            ids = m_look->HeldOf(
                std::vector<int32_t>(save->playermakeupitems().begin(), save->playermakeupitems().end()));
        }
        break;
    }
    m_look->Load(ids);
}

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
    const cfg::PBKxPlayer* save = Save();
    const int32_t index = save != nullptr ? save->playercustomizesuitindex() : 0;
    if (save != nullptr && index >= 0 && index < save->customizesuits_size() &&
        !save->customizesuits(index).suitname().empty()) {
        return save->customizesuits(index).suitname();
    }
    return GlamRoomCustomizeSuit::DefaultName(index);
}

void UIGlamRoom::SetupNameField() {
    platform::ui::InputField* field = currentSuitInput.Get();
    if (field == nullptr || _op.SourceType != SourceType::CustomSuit) {
        return;
    }
    field->SetTextWithoutNotify(ShownSuitName());
    field->OnEndEdit().RemoveAllListeners();
    field->OnEndEdit().AddListener([this](const std::string& text) { OnSuitNameEditEnd(text); });
}

void UIGlamRoom::OnSuitNameEditEnd(const std::string& text) {
    platform::ui::InputField* field = currentSuitInput.Get();
    cfg::PBKxPlayer* save = Save();
    const int32_t index = save != nullptr ? save->playercustomizesuitindex() : -1;
    const std::string name = GlamRoomServices::CleanName(text, field != nullptr ? field->GetCharacterLimit() : 0);
    if (save != nullptr && !name.empty() && index >= 0 && index < save->customizesuits_size()) {
        save->mutable_customizesuits(index)->set_suitname(name);
        if (player::PlayerData* player = Player()) {
            player->Save(false);
        }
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
    const GlamRoomLook::Validity validity = m_look->Check();
    if (validity != GlamRoomLook::Validity::Valid && toast) {
        Toast(GlamRoomLook::TipOf(validity));
    }
    return validity == GlamRoomLook::Validity::Valid;
}

bool UIGlamRoom::NeedConfirm() {
    if (!m_look->NeedsConfirmation()) {
        return false;
    }
    StartRoutine(OpenPage(confirmPage.Get()));
    return true;
}

platform::Routine UIGlamRoom::WaitForBlur() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        if (ui::BlurSource* blur = canvas->EnableUIBlur()) {
            while (!blur->IsComplete()) {
                co_await platform::NextFrame{};
            }
        }
    }
}

platform::Routine UIGlamRoom::OpenPage(GameObject* page) {
    co_await WaitForBlur();
    SetActive(page, true);
    SetShown("closeBtn", false);
}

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
            suit->clear_item();
            for (const int32_t id : m_look->SavedIds()) {
                suit->add_item(id);
                _saveItems.push_back(id);
            }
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

void UIGlamRoom::SavePlayerMakeUp() {
    _saveItems.clear();
    m_look->MarkSaved();
    _saveItems = m_look->SavedIds();
    if (player::PlayerData* player = Player()) {
        player->SavePlayerMakeUpItems(_saveItems);
        player->Save(false);
    }
    log::Info("[UI] glam room look saved: {}", Join(_saveItems));
}

void UIGlamRoom::SaveAvatar() {
    if (const auto& setAvatar = GlamRoomServices::Current().setAvatar) {
        setAvatar();
    }
}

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

void UIGlamRoom::OnClickConfirmSave() {
    if (SaveWornLook(false)) {
        RunDelayedAction();
    }
}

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

void UIGlamRoom::OnClickCancelConfirm() {
    SetActive(confirmPage.Get(), false);
    SetShown("closeBtn", true);
    RunDelayedAction();
}

void UIGlamRoom::RunDelayedAction() {
    if (auto action = std::move(_delayAction)) {
        _delayAction = nullptr;
        action();
    }
}

// ===== navigation =====

void UIGlamRoom::GuardedNavigate(std::function<void()> navigate) {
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
    if (const auto& jump = GlamRoomServices::Current().accessJump) {
        jump(item);
        return;
    }
    shell::ConfigManager* configs = Configs();
    player::PlayerData* player = Player();
    const platform::ui::UISystem* system = platform::ui::UISystem::Current();
    const platform::l10n::Localization* localization = system != nullptr ? system->GetLocalization() : nullptr;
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
    GuardedNavigate([panels = Manager()] {
        const cfg::PveDataConfig* pve = FirstPveConfig();
        // `UI_PVEShopPanel.OpenParam.shopid`.
        PushClass(panels, "UI_PVEShopPanel", pve != nullptr ? pve->shopid() : 0);
    });
}

void UIGlamRoom::OnClickSelfie() {
    GuardedNavigate([panels = Manager()] { PushClass(panels, "UIGlamRoomSelfie"); });
}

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
    views->RegisterView(ui::ViewSourceType::PveShopOpen, ui::ViewType::GiftPackOpen, [panels, name = *panel] {
        if (panels != nullptr) {
            panels->Push(name);
        }
        if (cfg::PBKxPlayer* data = Save()) {
            data->mutable_makeupgift()->set_isforcepushgiftpack(true);
        }
    });
}

// ===== contest =====

void UIGlamRoom::OnJoinGameClick() {
    if (const cfg::PBItem* missing = m_look->FirstNotHeld()) {
        // Which item keeps the look out of the contest, by its name.
        const std::string name = Localize(missing->item_name());
        if (ui::UIManager* panels = Manager()) {
            panels->ShowTip(platform::l10n::Format(Localize(kNotHeldTip), name));
        } else {
            log::Info("[UIGlamRoom] tip {} {}", kNotHeldTip, name);
        }
        return;
    }
    const cfg::PBKxPlayer* save = Save();
    if (save != nullptr && save->suitgamesdata().remakeup()) {
        ui::UIKxMakeSurePanel::OpenParam param;
        param.title = Localize("MakeupCompetition_Title_Short");
        param.content = Localize("UI_SubmitOrNot_Desc");
        std::weak_ptr<bool> alive = m_alive;
        param.sureAction = [this, alive] {
            if (!alive.expired()) {
                SignUp();
            }
        };
        if (ui::UIManager* panels = Manager()) {
            panels->Open<ui::UIKxMakeSurePanel>(std::move(param));
        }
        return;
    }
    SignUp();
}

void UIGlamRoom::SignUp() {
    const std::vector<int32_t> look = m_look->EditIds();
    const std::string lookText = Join(look);
    const auto& signUp = GlamRoomServices::Current().signUp;
    if (!signUp) {
        log::Warning("[UIGlamRoom] no contest: the entry is not sent");
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    signUp(
        lookText, [](const std::string& error) { log::Error("GetMatchContestSignUpRequest  error :{}", error); },
        [this, alive, look, lookText](const ::pb::MatchContestSignUpReply& reply) {
            if (!alive.expired()) {
                OnSignUpReply(reply, look, lookText);
            }
        });
}

void UIGlamRoom::OnSignUpReply(const ::pb::MatchContestSignUpReply& reply, const std::vector<int32_t>& look,
                               const std::string& lookText) {
    if (reply.commonreply().code() != 0) {
        if (ui::UIManager* panels = Manager()) {
            panels->ShowErrCode(reply.commonreply().code());
        }
        return;
    }
    if (const auto& joined = GlamRoomServices::Current().contestJoined) {
        joined(reply, look, lookText);
    }
    player::PlayerData* player = Player();
    if (cfg::PBKxPlayer* save = Save()) {
        auto* contest = save->mutable_suitgamesdata();
        contest->set_remakeup(true);
        *contest->mutable_remakeuptime() = schema::player::ToTimestamp(player->LocalTimeNow().UtcDateTimeNow());
        player->SaveAndUpload();
    }
    Toast(kJoinedTip);
    ClosePanel();
}

// ===== browsing =====

bool UIGlamRoom::ShowAll() const {
    const platform::ui::Toggle* toggle = toggleShowAll.Get();
    return toggle != nullptr && toggle->IsOn();
}

void UIGlamRoom::BuildCatalogTabs() {
    shell::ConfigManager* configs = Configs();
    const auto* phases = configs != nullptr ? configs->Get<cfg::PBKxMakeUpPhases>() : nullptr;
    GameObject* prototype = Ref("TypeObj");
    if (phases == nullptr || prototype == nullptr || !m_catalogTabs.empty()) {
        return;
    }
    std::vector<const cfg::PBKxMakeUpPhase*> sorted;
    for (const auto& entry : phases->makeupphases()) {
        sorted.push_back(&entry.value());
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->sort() < b->sort(); });
    const int count = static_cast<int>(sorted.size());
    for (int i = 0; i < count; ++i) {
        const cfg::PBKxMakeUpPhase& phase = *sorted[static_cast<size_t>(i)];
        if (phase.phase() == kSuitPhase) {
            continue;
        }
        GameObject* copy = platform::ui::Instantiate(*prototype, prototype->GetParent());
        copy->SetActive(true);
        auto* tab = copy->GetComponent<GlamRoomTab>();
        if (tab == nullptr) {
            continue;
        }
        if (i == 0) {
            tab->SetFirstView();
        } else if (i == count - 2) {
            tab->SetLastView();
        } else {
            tab->SetNormalView();
        }
        tab->SetData(
            phase, [this](GlamRoomTab& selected) { OnSelectCatalog(selected); }, i);
        if (_curSelectType == nullptr) {
            _curSelectType = tab;
            tab->OnSelect(true);
        }
        m_catalogTabs.push_back(tab);
    }
}

void UIGlamRoom::InitRedDot() {
    // The make-up red dots are the unread items of the save: one mark per view toggle.
    const cfg::PBKxPlayer* save = Save();
    shell::ConfigManager* configs = Configs();
    const auto* phases = configs != nullptr ? configs->Get<cfg::PBKxMakeUpPhases>() : nullptr;
    bool suitDot = false;
    bool itemDot = false;
    if (save != nullptr && phases != nullptr) {
        for (const int32_t id : save->makeupunread()) {
            const cfg::PBItem* item = configs->GetItem(id);
            if (item == nullptr) {
                continue;
            }
            for (const auto& entry : phases->makeupphases()) {
                const auto& subTypes = entry.value().subtype();
                if (std::find(subTypes.begin(), subTypes.end(), item->subtype()) != subTypes.end()) {
                    (entry.value().phase() == kSuitPhase ? suitDot : itemDot) = true;
                }
            }
        }
    }
    SetShown("suitRedDot", suitDot);
    SetShown("itemRedDot", itemDot);
}

void UIGlamRoom::OnToggleSuit(bool on) {
    if (on) {
        ShowSuitList();
    }
}

void UIGlamRoom::OnToggleItem(bool on) {
    if (on) {
        ShowItemView();
    }
}

void UIGlamRoom::OnSelectCatalog(GlamRoomTab& tab) {
    if (_curSelectType != nullptr) {
        _curSelectType->OnSelect(false);
    }
    _curSelectType = &tab;
    tab.OnSelect(true);
    if (tab.IsSuitCatalog()) {
        ShowSuitList();
    } else {
        ShowItemView();
    }
}

void UIGlamRoom::ShowSuitList() {
    SetShown("typeRoot", false);
    SetShown("subtypeRoot", false);
    SetShown("ShopItemScrollView", false);
    if (GameObject* subTypeTemplate = Ref("SubTypeObj")) {
        SetActive(subTypeTemplate->GetParent(), false);
    }
    SetShown("SuitItemScrollView", true);
    for (const auto& tile : _pveItemCache) {
        SetActive(ObjectOf(tile), false);
    }
    const auto suits = _pbItemConfig.find(kSuitSubType);
    const std::vector<const cfg::PBItem*> empty;
    const std::vector<const cfg::PBItem*>& rows = suits != _pbItemConfig.end() ? suits->second : empty;
    SetShown("EmptyTip", rows.empty());
    player::PlayerData* player = Player();
    GlamRoomMakeUpItem* prototype = suitItem.Get();
    size_t shown = 0;
    for (const cfg::PBItem* row : rows) {
        const bool have = player != nullptr && player->IsSuitHave(row->id());
        if (!ShowAll() && !have) {
            continue;
        }
        GlamRoomMakeUpItem* tile = nullptr;
        if (_pveItemCache.size() > shown) {
            tile = _pveItemCache[shown].Get();
        } else if (prototype != nullptr) {
            GameObject* copy =
                platform::ui::Instantiate(*prototype->GetGameObject(), prototype->GetGameObject()->GetParent());
            tile = copy->GetComponent<GlamRoomMakeUpItem>();
            tile->onClickSuitDetail = [this](int32_t suitId) { OnClickSuitDetail(suitId); };
            tile->accessAction = [this](const cfg::PBItem& row) { OnClickAccess(row); };
            _pveItemCache.emplace_back(tile);
        }
        if (tile == nullptr) {
            continue;
        }
        tile->SetData(
            *row, [this](GlamRoomMakeUpItem& suit, bool on) { OnSelectSuit(suit, on); }, false);
        tile->GetGameObject()->SetActive(true);
        ++shown;
    }
    if (shown > 0) {
        SetShown("EmptyTip", false);
    } else {
        SetShown("EmptyTip", _presetDictionary.empty());
    }
}

void UIGlamRoom::ShowItemView() {
    SetShown("typeRoot", true);
    SetShown("subtypeRoot", true);
    SetShown("ShopItemScrollView", true);
    GameObject* tabPrototype = Ref("SubTypeObj");
    if (tabPrototype != nullptr) {
        SetActive(tabPrototype->GetParent(), true);
    }
    SetShown("SuitItemScrollView", false);
    for (const auto& tab : _selectSubTypePool) {
        SetActive(ObjectOf(tab), false);
    }
    for (const auto& view : _subTypeViewsPool) {
        SetActive(ObjectOf(view), false);
    }
    _subTypeViews.clear();
    _itemProxies.clear();
    _focusSubType = 0;
    if (_curSelectType == nullptr) {
        return;
    }
    const auto& subTypes = _curSelectType->MakeUpType.subtype();
    const int count = subTypes.size();
    GameObject* content = ObjectOf(_scrollTransform);
    UIGlamRoomSubTypeView* viewPrototype = _subTypeViewPrefab.Get();
    for (int i = 0; i < count; ++i) {
        GlamRoomTab* tab = nullptr;
        if (static_cast<int>(_selectSubTypePool.size()) > i) {
            tab = _selectSubTypePool[static_cast<size_t>(i)].Get();
        } else if (tabPrototype != nullptr) {
            GameObject* copy = platform::ui::Instantiate(*tabPrototype, tabPrototype->GetParent());
            tab = copy->GetComponent<GlamRoomTab>();
            _selectSubTypePool.emplace_back(tab);
        }
        if (tab == nullptr) {
            continue;
        }
        tab->GetGameObject()->SetActive(true);
        tab->SetDataInGlamroom(
            subTypes[i], [this](GlamRoomTab& selected) { OnSelectSubType(selected); }, i);
        tab->SetHeight(kSubTypeTabsHeight / static_cast<float>(count));
        UIGlamRoomSubTypeView* view = nullptr;
        if (static_cast<int>(_subTypeViewsPool.size()) > i) {
            view = _subTypeViewsPool[static_cast<size_t>(i)].Get();
        } else if (viewPrototype != nullptr) {
            GameObject* copy = platform::ui::Instantiate(*viewPrototype->GetGameObject(), Ref("subtypeRoot"));
            view = copy->GetComponent<UIGlamRoomSubTypeView>();
            _subTypeViewsPool.emplace_back(view);
        }
        if (view == nullptr) {
            continue;
        }
        if (content != nullptr) {
            view->GetGameObject()->SetParent(content);
        }
        view->GetGameObject()->SetActive(true);
        FillSection(*view, subTypes[i], *tab);
    }
    LayoutSections();
    if (platform::ui::RectTransform* rect = _scrollTransform.Get()) {
        rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 0.0f});
    }
}

void UIGlamRoom::LayoutSections() {
    platform::ui::RectTransform* content = _scrollTransform.Get();
    if (content == nullptr) {
        return;
    }
    float y = 0.0f;
    bool first = true;
    for (const auto& pooled : _subTypeViewsPool) {
        UIGlamRoomSubTypeView* view = pooled.Get();
        if (view == nullptr || !view->GetGameObject()->IsActiveSelf()) {
            continue;
        }
        if (!first) {
            y += _subViewSpacing;
        }
        first = false;
        if (auto* rect = platform::ui::RectTransform::Of(view->GetGameObject())) {
            rect->SetAnchors({0, 1}, {1, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, rect->GetSizeDelta().y});
            rect->SetAnchoredPosition({0, -y});
        }
        y += view->GetSize().y;
    }
    content->SetSizeDelta({content->GetSizeDelta().x, y});
}

void UIGlamRoom::FillSection(UIGlamRoomSubTypeView& view, int32_t subType, GlamRoomTab& tab) {
    view.SetTitle(subType);
    const auto rows = _pbItemConfig.find(subType);
    const bool empty = rows == _pbItemConfig.end() || rows->second.empty();
    SetShown("EmptyTip", empty);
    GameObject* prototypeObject = Ref("makeUpItem");
    GlamRoomMakeUpItem* prototype =
        prototypeObject != nullptr ? prototypeObject->GetComponent<GlamRoomMakeUpItem>() : nullptr;
    if (empty) {
        // The title alone: a pooled section drops the slots of what it showed before.
        view.GenerateView({}, prototype);
        return;
    }
    view.GetGameObject()->SetActive(true);
    view.InitViewBinding(
        m_look.get(), [this](GlamRoomMakeUpItem& tile, bool on) { OnItemSelect(tile, on); },
        [this](const cfg::PBItem& item) { OnClickAccess(item); });
    view.GenerateView(rows->second, prototype);
    for (GlamroomItemProxy* proxy : view.activeProxy()) {
        _itemProxies[proxy->itemData.id()] = proxy;
    }
    view.tabView = &tab;
    view.Display(ShowAll());
    _subTypeViews.push_back(&view);
}

void UIGlamRoom::OnDisplayAllToggle(bool on) {
    (void)on;
    const platform::ui::Toggle* items = itemToggle.Get();
    const platform::ui::Toggle* suits = suitToggle.Get();
    if (items != nullptr && items->IsOn()) {
        RefreshAllDisplay();
    } else if (suits != nullptr && suits->IsOn()) {
        ShowSuitList();
    }
}

void UIGlamRoom::RefreshAllDisplay() {
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        view->Display(ShowAll());
    }
    LayoutSections();
}

void UIGlamRoom::OnItemScroll(float verticalPosition) {
    if (verticalPosition < 0.0f || verticalPosition > 1.0f || _subTypeViews.empty()) {
        return;
    }
    const platform::ui::RectTransform* content = _scrollTransform.Get();
    const float y = content != nullptr ? content->GetAnchoredPosition().y : 0.0f;
    float sum = 0.0f;
    int count = 0;
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        const float height = view->GetSize().y + _subViewSpacing;
        if (y - sum < height) {
            break;
        }
        ++count;
        sum += height;
    }
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        if (view->tabView != nullptr) {
            view->tabView->OnSelect(false);
        }
    }
    const int index = std::clamp(count, 0, static_cast<int>(_subTypeViews.size()) - 1);
    if (GlamRoomTab* tab = _subTypeViews[static_cast<size_t>(index)]->tabView) {
        tab->OnSelect(true);
    }
    _focusSubType = index;
}

void UIGlamRoom::OnSelectSubType(GlamRoomTab& tab) {
    float sum = 0.0f;
    int index = -1;
    for (size_t i = 0; i < _subTypeViews.size(); ++i) {
        if (_subTypeViews[i]->tabView == &tab) {
            index = static_cast<int>(i);
            break;
        }
        sum += _subTypeViews[i]->GetSize().y + _subViewSpacing + 0.5f;
    }
    if (index < 0 || index == _focusSubType) {
        return;
    }
    for (UIGlamRoomSubTypeView* view : _subTypeViews) {
        if (view->tabView != nullptr) {
            view->tabView->OnSelect(false);
        }
    }
    tab.OnSelect(true);
    _focusSubType = index;
    platform::ui::RectTransform* content = _scrollTransform.Get();
    if (content != nullptr && content->GetRect().height > _scrollViewSize.y) {
        content->SetAnchoredPosition({content->GetAnchoredPosition().x, sum});
    }
}

void UIGlamRoom::OnClickSuitDetail(int32_t suitId) {
    const cfg::PBKxMakeUpSuit* suit = SuitRow(suitId);
    if (suit == nullptr) {
        return;
    }
    // The suit detail panel is its own panel: it opens over the glam room by its name with the suit row.
    StartRoutine(ShowSuitDetail(*suit));
}

platform::Routine UIGlamRoom::ShowSuitDetail(cfg::PBKxMakeUpSuit suit) {
    co_await WaitForBlur();
    // Over the glam room (a push would close it and drop the look being edited).
    const ui::PanelNames* names = ui::PanelNameTable::Find("UISuitDetailPanel");
    if (Manager() == nullptr || names == nullptr || names->Name.empty()) {
        log::Warning("[UIGlamRoom] UISuitDetailPanel cannot be opened");
        co_return;
    }
    Manager()->Open(names->Name, static_cast<int32_t>(suit.id()));
}

std::vector<GlamRoomTab*> UIGlamRoom::SubTypeTabs() const {
    std::vector<GlamRoomTab*> tabs;
    for (const auto& tab : _selectSubTypePool) {
        if (GlamRoomTab* live = tab.Get(); live != nullptr && live->GetGameObject()->IsActiveSelf()) {
            tabs.push_back(live);
        }
    }
    return tabs;
}

GlamroomItemProxy* UIGlamRoom::ProxyOf(int32_t itemId) const {
    const auto it = _itemProxies.find(itemId);
    return it != _itemProxies.end() ? it->second : nullptr;
}

std::vector<GlamRoomMakeUpItem*> UIGlamRoom::SuitTiles() const {
    std::vector<GlamRoomMakeUpItem*> tiles;
    for (const auto& tile : _pveItemCache) {
        if (GlamRoomMakeUpItem* live = tile.Get(); live != nullptr && live->GetGameObject()->IsActiveSelf()) {
            tiles.push_back(live);
        }
    }
    return tiles;
}

// ===== try-on =====

void UIGlamRoom::DressFromScheme() {
    DressFromScheme(m_look->EditScheme());
    RefreshCounts();
}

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

void UIGlamRoom::RefreshWornText() {
    if (platform::ui::Text* text = selectedCountText.Get()) {
        const std::string label = Localize(kWearingKey);
        text->SetText(fmt::format("{}{}/{}", label, m_look->EditScheme().size(), _totalSelectedCount));
    }
}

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

void UIGlamRoom::OnItemSelect(GlamRoomMakeUpItem& tile, bool on) {
    const cfg::PBItem item = tile.itemConfig();
    log::Debug("点选道具 {0} {1}", item.id(), on);
    shell::ConfigManager* configs = Configs();
    if (Held(item.id()) < 1 && (configs == nullptr || shell::DataUtility::GetAccessData(*configs, item) == nullptr)) {
        Toast(kAccessCantGoTip);
    }
    _selectedItem.emplace(item.id(), item);
    const cfg::PBKxMakeUpEvent* look = LookOf(item);
    if (on) {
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
        preset->SetData(i, &entry);
        preset->SetSelectedCallback([this](int32_t index) { OnSelectPreset(index); });
        _presetDictionary[i] = preset;
    }
}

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
    if (save != nullptr && index < save->customizesuits_size()) {
        ids.assign(save->customizesuits(index).item().begin(), save->customizesuits(index).item().end());
    }
    DressFromList(ids);
    TakeSnapshot();
    UpdateEquipItemView();
    SetupNameField();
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
    schema::config::ITableRandom& random = g_random != nullptr ? *g_random : shell::GameUtility::Rng();
    DressFromList(GlamRoomLook::RandomLook(source, random));
    TakeSnapshot();
    RefreshUI();
    RefreshSelectionMarks();
}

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

void UIGlamRoom::OnRecoverBtnClick() {
    StartRoutine(OpenPage(ResetConfirmPage.Get()));
}

void UIGlamRoom::OnClickResetCancelConfirm() {
    SetActive(ResetConfirmPage.Get(), false);
    SetShown("closeBtn", true);
}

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
    RefreshWornText();
}

void UIGlamRoom::RebuildPreview() {
    GameObject* root = Ref("previewRoot");
    GameObject* prototypeObject = Ref("makeUpItem");
    if (root == nullptr || prototypeObject == nullptr) {
        return;
    }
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

void UIGlamRoom::OnZoomButtonClick() {
    m_camera.Toggle(CameraParts());
    m_zoomFlag = m_camera.Position() == makeup::looks::ModelCamera::kGlobal;
}

} // namespace orvel::meta::rooms::glam
