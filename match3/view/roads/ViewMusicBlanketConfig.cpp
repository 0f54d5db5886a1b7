/*
 * Lets a drawn length chase a target length, both counted in cells, and rebuilds two path meshes
 * as it shrinks. Init sets both lengths to the path's cell count, DoDestroy lowers the target, and
 * Step follows it and releases the owner's reference at zero. m_Released guards that release:
 * OnInit clears it, Recycle sets it, and while it is set Update stops after the base call.
 */
#include "match3/view/roads/ViewMusicBlanketConfig.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/roads/ViewPathMesh.h"
#include "match3/view/views/View.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>

namespace orvel::match3::view {

void ViewMusicBlanketConfig::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewMusicBlanketConfig>("ViewMusicBlanketConfig", "ViewConfig")
        .Field("m_PathMesh", &ViewMusicBlanketConfig::m_PathMeshPath)
        .Field("m_ShadowPathMesh", &ViewMusicBlanketConfig::m_ShadowPathMeshPath)
        .Field("m_Duration", &ViewMusicBlanketConfig::m_Duration);
}

void ViewMusicBlanketConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_PathMesh = m_PathMeshPath.empty() ? nullptr : Resolve<ViewPathMesh>(m_PathMeshPath, "m_PathMesh");
    m_ShadowPathMesh =
        m_ShadowPathMeshPath.empty() ? nullptr : Resolve<ViewPathMesh>(m_ShadowPathMeshPath, "m_ShadowPathMesh");
}

void ViewMusicBlanketConfig::OnInit(View* viewOwner) {
    ViewConfig::OnInit(viewOwner);
    // From here on a drawn length of zero counts as finished, so Init has to set a path before the
    // next Step or the reference is given back at once.
    m_Released = false;
}

void ViewMusicBlanketConfig::Init(const std::vector<int2>& path) {
    m_Paths = path;
    m_TargetPercents = static_cast<float>(path.size());
    m_CurrentPercents = m_TargetPercents;
    Rebuild();
}

void ViewMusicBlanketConfig::Rebuild() {
    for (ViewPathMesh* mesh : {m_PathMesh, m_ShadowPathMesh}) {
        if (mesh != nullptr) {
            mesh->Init(m_Paths, m_CurrentPercents, true);
        }
    }
}

void ViewMusicBlanketConfig::Step(float deltaTime) {
    if (m_TargetPercents < m_CurrentPercents) {
        if (m_CurrentPercents <= 1.0f && m_TargetPercents == 0.0f) {
            m_CurrentPercents = 0.0f;
        } else {
            // With m_Duration 0.5 and a frame of 0.1 seconds the length drops by 0.2 cells. A
            // duration of zero or less takes off the whole length, and the max below then stops it
            // at the target.
            m_CurrentPercents -= m_Duration > 0.0f ? deltaTime / m_Duration : m_CurrentPercents;
        }
        m_CurrentPercents = std::max(m_CurrentPercents, m_TargetPercents);
        Rebuild();
    }
    if (m_CurrentPercents == 0.0f && !m_Released) {
        m_Released = true;
        if (ViewOwner != nullptr) {
            ViewOwner->RemoveReference();
        }
    }
}

void ViewMusicBlanketConfig::Update() {
    ViewConfig::Update();
    if (m_Released) {
        return;
    }
    if (ViewController* controller = GetViewController()) {
        Step(controller->DeltaTime());
    }
}

void ViewMusicBlanketConfig::DoDestroy() {
    // The target starts as a whole number and falls by whole ones, so it reaches exactly zero,
    // which IsCompleted and Step compare against. Further calls leave it there.
    if (m_TargetPercents > 0.0f) {
        m_TargetPercents -= 1.0f;
    }
}

void ViewMusicBlanketConfig::Recycle() {
    m_Released = true;
    ViewConfig::Recycle();
}

} // namespace orvel::match3::view
