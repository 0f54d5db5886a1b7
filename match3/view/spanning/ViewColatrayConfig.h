#pragma once
// The cola tray: one view for a group of cells, drawn as a cola per cell inside a frame that follows the
// tray's outline. InitChipInfos copies the cola template once per cell (its balloon looks on to a cola
// below it or stands free) and the frame template once per corner point of the outline, chosen by the
// point's neighbourhood pattern (1 above-left, 2 above-right, 4 below-right, 8 below-left; pattern p shows
// sprite p - 1). Colas leave one by one; the tray bursts as a whole. The copies belong to one build: a
// pooled tray drops them when it is built again or recycled.
//
//   tray->InitChipInfos(infos);          // the first info is the anchor the view stands on
//   tray->OnColaMinusGrade(key);         // that cola's destroy; the others shake
//   tray->OnDestroyed();                 // grade-0 destroy state, effects on every cell
//
// Prefab form (beside the ViewAnimatorConfig fields; templates are inactive children; m_Alpha is written by
// the tray's clips and applied to every sprite renderer after each animation step):
//   { "type": "ViewColatrayConfig", "m_Sprites": ["Match3Chips/ColaTray1", ... 15 keys],
//     "m_ColaTemplate": "Cola", "m_ColatrayTemplates": ["Frame"], "m_Alpha": 1,
//     "m_ColaAsset": "", "m_Balloon1": "Match3Chips/ColaBalloon1",
//     "m_Balloon2": "Match3Chips/ColaBalloon2" }

#include "match3/view/views/ViewAnimatorConfig.h"
#include "platform/ui/animation/AnimationClip.h"

#include <map>
#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewColatrayConfig : public ViewAnimatorConfig, public platform::ui::IAnimatedPropertiesReceiver {
public:
    struct FramePiece {
        int2 Point; // the corner point at the lower-left of this cell
        int Pattern = 0;
    };

    // Whether any chip info stands at pos.
    static bool Exist(const std::vector<ChipInfo>& chipInfos, int2 pos);
    // The corner points of the outline with a pattern >= 1, column by column from the lower-left.
    static std::vector<FramePiece> FramePieces(const std::vector<ChipInfo>& chipInfos);

    void OnInit(View* viewOwner) override;
    void Recycle() override;
    void OnDidApplyAnimationProperties() override;

    void InitChipInfos(const std::vector<ChipInfo>& chipInfos);
    void OnColaMinusGrade(int32_t chipKey);
    // Every remaining cola's click, then the tray's own.
    void OnClick();
    using ViewAnimatorConfig::OnClick;
    void OnDestroyed();
    // A separate cola of m_ColaAsset flies to the goal from the cola's place; false when the key has none.
    bool OnColaCollect(int32_t chipKey, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                       IFlyGoalAction* flyAction);

    const std::map<int32_t, ViewConfig*>& Colas() const { return m_Colas; }
    const std::vector<int2>& Positions() const { return m_Positions; }
    // The frame pieces of the last build, in build order.
    const std::vector<platform::ui::SpriteRenderer*>& FrameRenderers() const { return m_FrameRenderers; }

    std::vector<platform::ui::SpritePtr> m_Sprites;
    ViewConfig* m_ColaTemplate = nullptr;
    std::vector<platform::ui::SpriteRenderer*> m_ColatrayTemplates;
    float m_Alpha = 1.0f;
    std::string m_ColaAsset;
    platform::ui::SpritePtr m_Balloon1;
    platform::ui::SpritePtr m_Balloon2;

    // Authored.
    std::vector<std::string> m_SpriteKeys;
    std::string m_ColaTemplatePath;
    std::vector<std::string> m_ColatrayTemplatePaths;
    std::string m_Balloon1Key;
    std::string m_Balloon2Key;

protected:
    void Awake() override;
    void ResolveReferences() override;

private:
    // Destroys the copies of the last build and takes their renderers off the tray's lists.
    void ClearCopies();
    void AddCola(const ChipInfo& info, int2 anchor, const std::vector<ChipInfo>& chipInfos);

    std::map<int32_t, ViewConfig*> m_Colas;
    std::vector<int2> m_Positions;
    std::vector<platform::GameObject*> m_Copies;
    std::vector<platform::ui::SpriteRenderer*> m_FrameRenderers;
    size_t m_AuthoredSpriteRenderers = 0;
    size_t m_AuthoredParticles = 0;
    size_t m_AuthoredParticlePositions = 0;
};

} // namespace orvel::match3::view
