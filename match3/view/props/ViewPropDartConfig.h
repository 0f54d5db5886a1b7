#pragma once
// The dart booster's view: it stands one cell right of the row's end; its board appears while a dart flies
// along the row into it (DartPath), and the board's appear animation sets the view's life: when it
// completes the view gives its owner's reference back.
//
// Prefab form (child paths to two SkeletonAnimations):
//   { "type": "ViewPropDartConfig", "m_Board": "Board", "m_Dart": "Dart",
//     "m_BoardAppearAnimation": "appear", "m_DartBeginAnimation": "fly", ... ViewConfig fields }

#include "match3/view/props/PropPaths.h"
#include "match3/view/views/ViewConfig.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class SkeletonAnimation;
class TrackEntry;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class ViewPropDartConfig : public ViewConfig {
public:
    static void RegisterType();

    // A view parked mid-flight steps no more.
    void Recycle() override;

    // The dart crosses the row from pos1 to pos2 after delayFrame frames, intervalFrame frames a cell.
    void Play(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame);
    // The per-frame step (Update runs it with the frame time).
    void Step(float deltaTime);
    void OnComplete(platform::ui::TrackEntry& entry);

    bool IsFlying() const { return m_RunTime >= 0.0f; }
    const DartPath& Path() const { return m_Path; }
    platform::ui::SkeletonAnimation* Board() const { return m_Board; }
    platform::ui::SkeletonAnimation* Dart() const { return m_Dart; }

    std::string m_BoardPath;
    std::string m_DartPath;
    std::string m_BoardAppearAnimation;
    std::string m_DartBeginAnimation;

protected:
    void ResolveReferences() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::ui::SkeletonAnimation* m_Board = nullptr;
    platform::ui::SkeletonAnimation* m_Dart = nullptr;
    DartPath m_Path;
    // Seconds since Play; -1 while idle.
    float m_RunTime = -1.0f;
    uint64_t m_CompleteListener = 0;
};

} // namespace orvel::match3::view
