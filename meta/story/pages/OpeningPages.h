#pragma once
// The pages shown in place of a feature that is still locked: achievements and club (a "Title" text with
// the unlock level), live stream and glam room (all content in their assets).
//
//   panels.Push("UI_Achievement_OpeningPanel");   // "Unlocks at level {level}" from the unlock level

#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string_view>

namespace orvel::meta::story {

// A page closed by its "CloseButton" (when the asset has one).
class FeatureOpeningPage : public ui::UIBase {
protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

// A page whose "Title" shows an entry key with the variable "level".
class UnlockLevelOpeningPage : public FeatureOpeningPage {
public:
    void OnOpen() override;

protected:
    virtual std::string_view TitleKey() const = 0;
    virtual int32_t UnlockLevel() const = 0;
};

class AchievementOpeningPage : public UnlockLevelOpeningPage {
public:
    static constexpr std::string_view kClassName = "AchievementOpeningPage";

protected:
    std::string_view TitleKey() const override { return "UI_Achievement_FeaturePreviewUnlock"; }
    int32_t UnlockLevel() const override;
};

class ClubOpeningPage : public UnlockLevelOpeningPage {
public:
    static constexpr std::string_view kClassName = "ClubOpeningPage";

protected:
    std::string_view TitleKey() const override { return "UI_Club_FeaturePreviewUnlock"; }
    int32_t UnlockLevel() const override;
};

class LivestreamOpeningPage : public FeatureOpeningPage {
public:
    static constexpr std::string_view kClassName = "LivestreamOpeningPage";
};

class OpeningGlamRoomPanel : public FeatureOpeningPage {
public:
    static constexpr std::string_view kClassName = "OpeningGlamRoomPanel";
};

// Registers the four pages (base "UIBase").
void RegisterOpeningPages();

} // namespace orvel::meta::story
