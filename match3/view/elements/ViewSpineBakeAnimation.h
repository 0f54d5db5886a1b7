#pragma once
// Pre-baked skeletal animations: some animations of an element stored as one mesh per frame (30 frames a
// second) and played back by swapping the mesh of the MeshRenderer on the same object, while the live
// skeleton is switched off. Completions are reported to the listener (the element's ViewSpineConfig).
//
// Prefab form: each bake is one sprite posed per frame, one row [x, y, scaleX, scaleY, degrees, alpha] a
// frame (world units from the object, counter-clockwise degrees); the meshes are built from the sprite's
// quad when the view is created.
//   { "type": "ViewSpineBakeAnimation",
//     "m_Bakes": [ { "AnimationName": "destroy", "SkinName": "", "Sprite": "Match3Chips/MagicHat_grade0",
//                    "Frames": [[0, 0, 1, 1, 0, 1], [0, 0.05, 1.1, 0.9, 0, 1], ...] } ] }
//
//   bake.m_Bakes.push_back({"destroy", "", meshes});
//   if (bake.Play(0, skin, "destroy", false)) { skeleton->SetEnabled(false); }
//   bake.Advance(deltaTime);   // each frame (its own Update does it with the frame time)

#include "match3/view/views/ViewConfig.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class MeshRenderer;
}

namespace orvel::match3::view {

class IViewSpineBakeEvent {
public:
    virtual ~IViewSpineBakeEvent() = default;
    virtual void OnComplete(int trackIndex, std::string_view animationName, bool loop) = 0;
};

struct ViewSpineBake {
    std::string AnimationName;
    std::string SkinName;
    std::vector<platform::ui::MeshData> Meshs;
};

// One frame of an authored bake: where its sprite stands and how it is scaled, turned and faded.
struct ViewSpineBakePose {
    float X = 0.0f, Y = 0.0f, ScaleX = 1.0f, ScaleY = 1.0f, Degrees = 0.0f, Alpha = 1.0f;
};

// An authored bake: its sprite key and its poses, built into meshes when the view is created.
struct ViewSpineBakeSource {
    std::string AnimationName;
    std::string SkinName;
    std::string Sprite;
    std::vector<ViewSpineBakePose> Frames;
};

class ViewSpineBakeAnimation : public ViewMeshBase {
public:
    static constexpr float FramesPerSecond = 30.0f;

    // The first bake of that animation whose skin matches (both default, or equal names).
    const ViewSpineBake* Find(std::string_view skin, std::string_view name) const;
    // Reports an unreported Grade-track bake as complete, stops it, and starts the requested bake (false when
    // there is none).
    bool Play(int trackIndex, std::string_view skin, std::string_view name, bool loop);
    // The playing bake starts anywhere in its length (a random value in [0, 1) of it).
    void SetRandomDelayAnimation(float random01);
    // Shows the first mesh of the matching bake, playing nothing.
    void Sample(std::string_view skin, std::string_view name);
    void Stop() { m_AnimationData = nullptr; }
    // Stops and shows nothing: the live skeleton draws again.
    void Hide();
    // One frame of playback.
    void Advance(float deltaTime);
    // The quad of `sprite` in one pose (the sprite's own size in world units).
    static platform::ui::MeshData PoseMesh(const platform::ui::Sprite& sprite, const ViewSpineBakePose& pose);
    // Builds m_Bakes from the authored sources (each source's sprite resolved through the UI system).
    void BuildBakes();

    bool IsPlaying() const { return m_AnimationData != nullptr; }
    // The bake on display, or null.
    const ViewSpineBake* Playing() const { return m_AnimationData; }
    int MeshIndex() const { return m_MeshIndex; }
    float Time() const { return m_Time; }

    void SetColor(platform::ui::Color color) override;
    void SetAlpha(float alpha) override;

    std::vector<ViewSpineBake> m_Bakes;
    std::vector<ViewSpineBakeSource> m_BakeSources;
    IViewSpineBakeEvent* Event = nullptr;

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const ViewSpineBake& bake, int index);

    const ViewSpineBake* m_AnimationData = nullptr;
    float m_Time = 0.0f;
    int m_MeshIndex = 0;
    int m_TrackIndex = -1;
    bool m_Loop = false;
};

} // namespace orvel::match3::view
