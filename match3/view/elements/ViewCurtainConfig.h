#pragma once
// The curtain: a cloth over several cells that pulls chips in. Each chip flies to the counter tag on its rope,
// and the tag counts down from the birth pattern's link count. The asset is drawn for a 4 x 4 curtain; its
// cloth and rope are sized to the pattern's width and height when the grade shows. When a destroy state
// ends, a destroy effect bursts on every covered cell.
//
//   { "type": "ViewCurtainConfig", "m_Offset": "Offset", "m_Sprite": "Offset/Cloth", "m_Text": "Offset/Tag/Count",
//     "m_TextBG": {"Renderer": "Offset/Tag/Back", "Color1": [1, 0.4, 0.4, 1], ... "Color5": [...]},
//     "m_Rope": "Offset/Rope", "m_Tag": "Offset/Tag", "m_CollectAnimation": "collect",
//     "m_DestroyEffect": "Match3Effects/HitBlue", ... ViewAnimatorConfig fields }

#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <array>
#include <string>

namespace orvel::platform::ui {
class SpriteRenderer;
class Transform;
class WorldText;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class ViewCurtainConfig : public ViewAnimatorConfig, public ITick<> {
public:
    // The asset's own size: a 4 x 4 curtain.
    static constexpr float AssetSize = 4.64f;

    void SetAlpha(float alpha) override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;
    // A pulled-in chip landed on the counter.
    void OnTick() override;
    void OnCollectChip(const CollectChipParam& param);

    // Where pulled-in chips fly: the counter's backing.
    platform::ui::Vector3 CounterPosition() const;
    int32_t NeedCollectCount() const { return m_NeedCollectCount; }
    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }

    // --- authored ---
    platform::ui::Transform* m_Offset = nullptr;
    platform::ui::SpriteRenderer* m_Sprite = nullptr;
    platform::ui::WorldText* m_Text = nullptr;
    ViewColorSkin m_TextBG;
    platform::ui::SpriteRenderer* m_Rope = nullptr;
    platform::ui::Transform* m_Tag = nullptr;
    std::string m_CollectAnimation;
    std::string m_DestroyEffect;

    std::string m_OffsetPath, m_SpritePath, m_TextPath, m_TextBGPath, m_RopePath, m_TagPath;
    std::array<platform::ui::Color, 5> m_TextBGColors{};

protected:
    void Awake() override;
    void ResolveReferences() override;

private:
    void UpdateText();

    int32_t m_NeedCollectCount = 0;
    platform::ui::Vector2 m_DiffSize;
    float m_RopeDiffY = 0.0f;
    int32_t m_Width = 1;
    int32_t m_Height = 1;
};

} // namespace orvel::match3::view
