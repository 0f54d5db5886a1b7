#pragma once
// The carpet of a music road: the whole road as one path mesh and its shadow, drawn from the view's own
// cell. Each destroyed road cell lowers the target by one; the drawn length chases it at one cell per
// m_Duration seconds (the final cell goes at once), and when nothing is left the view gives its owner's
// reference back.
//
// Prefab form: { "type": "ViewMusicBlanketConfig", "m_PathMesh": "Carpet", "m_ShadowPathMesh": "Shadow",
//                "m_Duration": 1 } (child paths of objects with a ViewPathMesh).

#include "match3/view/views/ViewConfig.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewPathMesh;

class ViewMusicBlanketConfig : public ViewConfig {
public:
    static void RegisterType();

    // `path`: cells relative to the view, in the order the carpet is drawn.
    void Init(const std::vector<int2>& path);
    // One frame of shrinking (Update runs it with the frame time).
    void Step(float deltaTime);
    void DoDestroy();
    bool IsCompleted() const { return m_TargetPercents == 0.0f; }
    void OnInit(View* viewOwner) override;
    void Recycle() override;

    float TargetPercents() const { return m_TargetPercents; }
    float CurrentPercents() const { return m_CurrentPercents; }
    ViewPathMesh* PathMesh() const { return m_PathMesh; }

    float m_Duration = 1.0f;
    std::string m_PathMeshPath;
    std::string m_ShadowPathMeshPath;

protected:
    void ResolveReferences() override;
    void Update() override;

private:
    void Rebuild();

    ViewPathMesh* m_PathMesh = nullptr;
    ViewPathMesh* m_ShadowPathMesh = nullptr;
    std::vector<int2> m_Paths;
    float m_TargetPercents = 0.0f;
    float m_CurrentPercents = 0.0f;
    bool m_Released = true;
};

} // namespace orvel::match3::view
