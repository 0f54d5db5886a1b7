#pragma once
// The language panel, "UI_LocalizationPanel": one row per offered language of PBLocalizationSettings (its
// own name, a mark on the chosen one); a tap switches every localized text at once, stores the choice under
// "PlayerLanguage" and moves the mark. The panel stays open.
//
//   panels.Push("UI_LocalizationPanel");                                    // the settings panel's button
//   panel->closeCallBack = [&] { host->SetActive(false); };  panel->OnOpen(); // a host that embeds it
//
// Rows are made on the first opening of a panel object and rebound on later ones. A language id with no
// locale of its own is stored and marked, and the texts stay as they are. Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxLocalization.pb.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::profile::settings {

namespace cfg = ::Orvel::Match3::Config;

// One language row; its elements come from the row's asset ("languageText", "btn", "normal", "select").
class UILocalizationSettingItem : public ui::UIWidget {
public:
    static void RegisterType();

    void SetData(const cfg::LocalizationSettingItem& data, std::function<void(int32_t)> clickCallBack);
    void RefreshStatus();
    void OnClick();

    const cfg::LocalizationSettingItem& Data() const { return data; }

protected:
    void Awake() override;

private:
    cfg::LocalizationSettingItem data;
    bool hasData = false;
    std::function<void(int32_t)> clickCallBack;
};

class UILocalizationSettingPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILocalizationSettingPanel";
    static constexpr std::string_view kUIName = "UI_LocalizationPanel";

    struct OpenParam {
        // Run after each language change.
        std::function<void()> callback{};
    };

    static void RegisterType();

    void OnOpen() override;
    // Once per opening, when it takes touches: "[UI] language panel shown: <language> at x y, ..." (window
    // pixels, the rows in order), the line the program tests tap by.
    void LateUpdate() override;
    void OnChangeLanguage(int32_t key);
    void InitLocalizationItems();
    void RefreshAllLocalizationItems();

    // Set by a host that embeds the panel: the close button runs it instead of closing.
    std::function<void()> closeCallBack;

    const std::vector<UILocalizationSettingItem*>& Items() const { return localizationSettingItems; }

protected:
    void InitUIRefs() override;

private:
    std::vector<const cfg::LocalizationSettingItem*> OfferedRows() const;

    std::optional<OpenParam> openParam;
    std::vector<UILocalizationSettingItem*> localizationSettingItems;
    bool m_IsInit = false;
    bool m_Reported = false;
};

} // namespace orvel::profile::settings
