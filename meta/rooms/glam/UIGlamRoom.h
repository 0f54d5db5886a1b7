#pragma once
// "ui_glamroom": the wardrobe screen. The character stands on a make-up tool borrowed from the pool; the
// player dresses it from make-up items (one section per sub type of the selected catalogue tab) and suits,
// tries custom suits on, steps through the last looks, draws a random look, resets, previews and zooms, and
// saves. The same panel dresses the worn look (source Glamroom), edits one custom suit (CustomSuit) or
// prepares the contest entry (SuitGame).
//
//   panels.Push<UIGlamRoom>(UIGlamRoom::OpenParam{.SourceType = UIGlamRoom::SourceType::CustomSuit,
//                                                 .CustomSuitIndex = 1});
//   co_await glamRoom->Task();            // completes once the panel has finished closing
//
// A missing parameter, or one of another type, opens the worn look in the item view. A look with no item, or
// with an item the player neither holds nor starts with, is never saved (a toast says why). Closing, the shop
// and the selfie ask first when the look changed in a slot to an item the player holds (or a default item);
// the contest source never asks. Saves write the local save at once (PlayerData::Save, atomic); the scheme's
// save button also uploads. Custom suit names are cut to the name field's limit and pass the word filter
// before they are stored. Main thread only.

#include "meta/makeup/looks/ModelCamera.h"
#include "meta/rooms/glam/GlamRoomLook.h"
#include "meta/rooms/glam/GlamRoomMakeUpItem.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include "PBItem.pb.h"
#include "PBKxTask.pb.h"
#include "PBMatchContest.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animator;
class Button;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
} // namespace orvel::platform::ui
namespace orvel::meta::makeup::looks {
class MakeUpTool;
}

namespace orvel::meta::rooms::glam {

class GlamRoomCustomizeSuit;
class GlamRoomTab;
class GlamroomItemProxy;
class ISelectable;
class UIGlamRoomSubTypeView;

class UIGlamRoom : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIGlamRoom";
    static constexpr std::string_view kPanelName = "ui_glamroom";
    static constexpr int32_t kSuitSubType = 17;
    static constexpr float kSubTypeTabsHeight = 812.0f;

    enum class SourceType : int32_t { Glamroom = 0, CustomSuit = 1, SuitGame = 2 };
    enum class ViewMode : int32_t { Suit = 0, Item = 1 };
    struct OpenParam {
        int32_t CustomSuitIndex = 0;
        UIGlamRoom::SourceType SourceType = SourceType::Glamroom;
        UIGlamRoom::ViewMode ViewMode = ViewMode::Item;
    };

    // Registers "UIGlamRoom" (base "UIBase") with its asset fields.
    static void RegisterType();
    // A missing parameter or one of another type: the worn look in the item view.
    static OpenParam Normalise(const std::any& param);

    // Completes (null) once the panel has finished closing.
    platform::Task<std::any> Task() const;

    // --- look state (the try-on and browsing handlers share it) ---
    const GlamRoomLook& Look() const { return *m_look; }
    const OpenParam& Param() const { return _op; }
    const std::map<int32_t, cfg::PBItem>& SelectedItems() const { return _selectedItem; }
    const std::vector<int32_t>& SaveItems() const { return _saveItems; }
    makeup::looks::MakeUpTool* Tool() const;
    const std::string& CameraPos() const { return m_camera.Position(); }

    // --- modes, saving, navigation ---
    void OnClickInfo();
    // A tile's where-to-get button: `GameUtility.DirectToAccess` without closing the panel.
    void OnClickAccess(const cfg::PBItem& item);
    void OnCleanRedButtonClick();
    void OnClickShop();
    void OnClickSelfie();
    void OncloseBtnClick();
    void OnClickSaveScheme();
    void OnClickSaveAvatar();
    void OnClickConfirmSave();
    void OnClickCancelConfirm();
    void OnJoinGameClick();
    void OnSuitNameEditEnd(const std::string& text);

    // --- browsing ---
    void OnToggleSuit(bool on);
    void OnToggleItem(bool on);
    void OnDisplayAllToggle(bool on);
    void OnSelectCatalog(GlamRoomTab& tab);
    void OnSelectSubType(GlamRoomTab& tab);
    void OnItemScroll(float verticalPosition);
    void OnClickSuitDetail(int32_t suitId);
    void RefreshAllDisplay();

    // --- try-on ---
    void OnItemSelect(GlamRoomMakeUpItem& tile, bool on);
    void OnSelectSuit(GlamRoomMakeUpItem& tile, bool on);
    void OnSelectPreset(int32_t index);
    void OnClickPreScheme();
    void OnClickNextScheme();
    void OnClickRandomAvatar();
    void OnRecoverBtnClick();
    void OnClickResetCancelConfirm();
    void OnClickResetConfirmSave();
    void OnClickPreview();
    void OnClickPreviewConfirm();
    void OnZoomButtonClick();
    void UpdateEquipItemView();

    // --- what the screen shows (tests read it) ---
    const std::vector<GlamRoomTab*>& CatalogTabs() const { return m_catalogTabs; }
    const std::vector<UIGlamRoomSubTypeView*>& SubTypeViews() const { return _subTypeViews; }
    std::vector<GlamRoomTab*> SubTypeTabs() const;
    GlamroomItemProxy* ProxyOf(int32_t itemId) const;
    const std::map<int32_t, GlamRoomCustomizeSuit*>& Presets() const { return _presetDictionary; }
    std::vector<GlamRoomMakeUpItem*> SuitTiles() const;
    int FocusSubType() const { return _focusSubType; }
    bool HasDelayedAction() const { return static_cast<bool>(_delayAction); }
    bool ZoomedOut() const { return m_zoomFlag; }

    // --- authored on the panel asset ---
    platform::ObjectRef<platform::GameObject> confirmPage, ResetConfirmPage, suitDetailPanel;
    platform::ObjectRef<GlamRoomMakeUpItem> suitItem;
    platform::ObjectRef<platform::ui::Animator> posCamera;
    platform::ObjectRef<platform::GameObject> zoomIn, zoomInDisable, zoomOut, zoomOutDisable;
    platform::ObjectRef<platform::ui::Toggle> toggleShowAll;
    platform::ObjectRef<UIGlamRoomSubTypeView> _subTypeViewPrefab;

    // The random look's draws; the process's generator when unset.
    static void SetRandom(schema::config::ITableRandom* random);

protected:
    void InitUIRefs() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;

private:
    // --- set-up ---
    void BuildItemConfig();
    void LoadLook();
    void SetupController();
    void SetupNameField();
    void BuildCatalogTabs();
    void BuildPresets();
    void InitRedDot();
    // --- saving ---
    bool CheckValid(bool toast);
    bool NeedConfirm();
    bool SaveScheme();
    void SavePlayerMakeUp();
    void SaveAvatar();
    // The confirmation page's and the Wear button's save: the page hides; a valid look saves the scheme, the
    // worn look and the avatar (redressing the tool first when asked); false for an invalid look.
    bool SaveWornLook(bool redress);
    void RunDelayedAction();
    void GuardedNavigate(std::function<void()> navigate);
    // Asks for the UI blur and waits frame by frame until its source is complete.
    platform::Routine WaitForBlur();
    platform::Routine OpenPage(platform::GameObject* page);
    platform::Routine ShowSuitDetail(cfg::PBKxMakeUpSuit suit);
    void StepScheme(int delta);
    void ClosePanel();
    platform::Routine ReportShown();
    void RegisterGiftPopup();
    void SignUp();
    void OnSignUpReply(const ::pb::MatchContestSignUpReply& reply, const std::vector<int32_t>& look,
                       const std::string& lookText);
    std::string ShownSuitName() const;
    // --- browsing ---
    void ShowSuitList();
    void ShowItemView();
    void FillSection(UIGlamRoomSubTypeView& view, int32_t subType, GlamRoomTab& tab);
    bool ShowAll() const;
    // Stacks the shown sections down the scroll content (spacing between) and sizes the content to them.
    void LayoutSections();
    // --- try-on ---
    void DressFromScheme();
    void DressFromScheme(const GlamRoomLook::Scheme& scheme);
    void DressFromList(const std::vector<int32_t>& ids);
    void TakeSnapshot();
    void RefreshCounts();
    void RefreshWornText();
    void RefreshSelectionMarks();
    void RefreshHistoryButtons();
    void RefreshUI();
    void RebuildPreview();
    void ShowZoom(bool flag);
    makeup::looks::ModelCamera::Parts CameraParts() const;
    void Toast(std::string_view key);
    void SetShown(std::string_view name, bool shown);
    platform::GameObject* Ref(std::string_view name);

    bool m_IsInit = false;
    std::unique_ptr<GlamRoomLook> m_look;
    std::map<int32_t, cfg::PBItem> _selectedItem;
    std::vector<int32_t> _saveItems;
    std::map<int32_t, std::vector<const cfg::PBItem*>> _pbItemConfig;
    std::map<int32_t, GlamRoomCustomizeSuit*> _presetDictionary;
    std::function<void()> _delayAction;
    std::shared_ptr<platform::TaskCompletionSource<std::any>> _mSource;
    platform::ObjectRef<platform::GameObject> _makeUpToolObject;
    platform::ObjectRef<makeup::looks::MakeUpTool> _makeUpTool;
    OpenParam _op;
    makeup::looks::ModelCamera m_camera;
    bool m_zoomFlag = true;

    std::vector<GlamRoomTab*> m_catalogTabs;
    GlamRoomTab* _curSelectType = nullptr;
    std::vector<platform::ObjectRef<GlamRoomMakeUpItem>> _pveItemCache;
    std::vector<platform::ObjectRef<GlamRoomTab>> _selectSubTypePool;
    std::vector<platform::ObjectRef<UIGlamRoomSubTypeView>> _subTypeViewsPool;
    std::vector<UIGlamRoomSubTypeView*> _subTypeViews;
    std::map<int32_t, GlamroomItemProxy*> _itemProxies;
    int _focusSubType = 0;
    platform::ObjectRef<platform::ui::ScrollRect> m_scroll;
    platform::ObjectRef<platform::ui::RectTransform> _scrollTransform;
    platform::ui::Vector2 _scrollViewSize{};
    float _subViewSpacing = 50.0f;

    ISelectable* _lastSelected = nullptr;
    GlamRoomMakeUpItem* _curSuitItem = nullptr;
    GlamRoomCustomizeSuit* _currentPreset = nullptr;
    int _totalSelectedCount = 0;
    std::optional<GlamRoomLook::BySubType> _makeUpRandom;

    platform::ObjectRef<platform::ui::InputField> currentSuitInput;
    platform::ObjectRef<platform::ui::Text> selectedCount, selectedCountText;
    platform::ObjectRef<platform::ui::Button> prevSchemeBtn, nextSchemeBtn;
    platform::ObjectRef<platform::ui::Toggle> itemToggle, suitToggle;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::rooms::glam
