#pragma once
// The pages shown in place of a feature that is still locked: achievements and club (a "Title" text with
// the unlock level), live stream and glam room (their content in their assets, an "Unlock" line with the
// unlock level they are opened with).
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

// A page whose description comes with its asset and whose "Unlock" line says "Opens at level {level}" for
// the unlock level it is opened with (an int32_t); opened without one, the line hides.
//
//   panels.Push("UI_PlayerLive_OpeningPanel", std::any(int32_t{12}));
class LevelLineOpeningPage : public FeatureOpeningPage {
public:
    static constexpr std::string_view kUnlockKey = "UI_Club_FeaturePreviewUnlock";
    void OnOpen() override;
};

class LivestreamOpeningPage : public LevelLineOpeningPage {
public:
    static constexpr std::string_view kClassName = "LivestreamOpeningPage";
};

class OpeningGlamRoomPanel : public LevelLineOpeningPage {
public:
    static constexpr std::string_view kClassName = "OpeningGlamRoomPanel";
};

// Registers the four pages (base "UIBase").
void RegisterOpeningPages();

} // namespace orvel::meta::story
