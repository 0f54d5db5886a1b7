#pragma once
// The collect event's panels: the opening pop-up `UICollectInfo` ("UI_CollectInfo"), the guide
// `UICollectInfo2` ("UI_CollectInfoPanel") and the stage row `UICollectMain` ("UI_CollectMain"), whose
// stages are `UICollectRewardWidget`s. Each takes its look from the running edition's collectible (4 the
// heart, others the propeller); they read the controller while opening and do not refresh while open.
//
//   ui.Push("UICollectMain");          // the main screen's collect entry
//   ui.Push("UICollectInfo");          // the edition's opening pop-up
//
// Main thread only.

#include "liveops/collect/CollectController.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class ScrollRect;
class Text;
class Toggle;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UISpriteList;
} // namespace orvel::ui
namespace orvel::ui::level {
class UICollectProgressWidget;
}
namespace orvel::meta::main_screen {
class UIBuffx2PreviewWidget;
}

namespace orvel::liveops::collect {

void RegisterCollectPanelTypes();

// The texts and pictures of one collectible kind.
struct CollectLook {
    std::string_view title;
    std::string_view infoDesc;
    std::string_view infoArt;
    std::string_view mainArt;
    std::string_view icon; // the collectible beside the stage's bar
    std::string_view guideText;
    int guidePicture = 0;
    std::string_view tipMissing; // the stage still to reach, with the missing points
    std::string_view tipOther;
};
const CollectLook& CollectLookOf(int32_t collectId);

// The stage row of the main panel: the current stage `current` (1-based; one past the last once every stage
// is reached), each stage's need (0 reached, the missing points for the current one, -1 a later one) and the
// bar's width.
struct CollectRowLayout {
    int32_t current = 1;
    std::vector<int32_t> needs;
    float barWidth = 0.0f;
};
inline constexpr float kCollectStageSpacing = 296.0f;
inline constexpr float kCollectBarInset = 40.0f;
CollectRowLayout LayoutCollectRow(size_t stageCount, int32_t stage, int32_t inStage, int32_t stageNeed);
// The horizontal scroll that brings the first open stage (its x in the content) into view, never below 0.
float CollectRowScroll(float stageX, float viewWidth, float contentWidth);

// The tooltip's horizontal offset for a stage of several items.
int CollectTooltipOffset(size_t itemCount);

class UICollectRewardWidget : public ui::UIWidget {
public:
    void Init(const cfg::PBEVCollectReward& config, bool isCompleted, int32_t collectId, int32_t needCollectNum);
    void OnIconClick();
    int32_t NeedCollectNum() const { return m_NeedCollectNum; }
    bool IsCompleted() const { return m_IsCompleted; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_IsCompleted = false;
    cfg::PBEVCollectReward m_RewardConfig;
    int32_t m_CollectId = 0;
    int32_t m_NeedCollectNum = -1;
    platform::ObjectRef<ui::SpriteLoader> IconLoader;
    platform::ObjectRef<platform::ui::Toggle> CompleteToggle;
    platform::ObjectRef<platform::GameObject> Bannber, CompleteIcon, IconButton;
    platform::ObjectRef<platform::ui::Text> BannberText, IndexText;
    platform::ObjectRef<meta::main_screen::UIBuffx2PreviewWidget> Buffx2Preview;
};

class UICollectInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UICollectInfo";
    static constexpr std::string_view kUIName = "UI_CollectInfo";

    void OnOpen() override;
    void OnPlay();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> BGLoader;
    platform::ObjectRef<platform::ui::Text> TitleText, DescText;
    platform::ObjectRef<ui::level::UICollectProgressWidget> CollectProgress;
    platform::ObjectRef<ui::SpriteLoader> CollectIcon;
};

class UICollectInfo2 : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UICollectInfo2";
    static constexpr std::string_view kUIName = "UI_CollectInfoPanel";

    void OnOpen() override;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<ui::UISpriteList> Image;
    platform::ObjectRef<platform::ui::Text> Desc, TitleText;
};

class UICollectMain : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UICollectMain";
    static constexpr std::string_view kUIName = "UI_CollectMain";

    void OnOpen() override;
    const std::vector<UICollectRewardWidget*>& Stages() const { return m_Stages; }
    float BarWidth() const;
    float ScrollPosition() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    platform::Routine Fill();

    bool m_IsInit = false;
    std::vector<UICollectRewardWidget*> m_Stages;
    platform::ObjectRef<UICollectRewardWidget> RewardTemplate;
    platform::ObjectRef<platform::GameObject> RewardProgressBar;
    platform::ObjectRef<ui::level::UICollectProgressWidget> CollectProgress;
    platform::ObjectRef<ui::SpriteLoader> BGLoader, CollectIcon;
    platform::ObjectRef<platform::ui::Text> TitleText;
    platform::ObjectRef<platform::ui::ScrollRect> ScrollView;
};

} // namespace orvel::liveops::collect
