/*
 * Drives a camera animator by trigger names and keeps four zoom button objects in step with it.
 * Toggle decides from the animator's state, MoveTo from the remembered m_position, and both record
 * the new position.
 */
#include "meta/makeup/looks/ModelCamera.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animator.h"

namespace orvel::meta::makeup::looks {

namespace {

void SetShown(platform::GameObject* target, bool shown) {
    if (target != nullptr) {
        target->SetActive(shown);
    }
}

} // namespace

void ModelCamera::ShowZoom(const Parts& parts, bool wholeFigure) {
    SetShown(parts.zoomIn, wholeFigure);
    SetShown(parts.zoomOutDisable, wholeFigure);
    SetShown(parts.zoomInDisable, !wholeFigure);
    SetShown(parts.zoomOut, !wholeFigure);
}

void ModelCamera::Toggle(const Parts& parts) {
    // Read before the trigger is set. Without a camera this is false, so the whole figure is shown
    // as the position.
    const bool atRest = parts.camera != nullptr && parts.camera->GetCurrentAnimatorStateInfo(0).IsName("state");
    ShowZoom(parts, !atRest);
    m_position = std::string(atRest ? kFace : kGlobal);
    if (parts.camera != nullptr) {
        parts.camera->SetTrigger(m_position);
    }
}

void ModelCamera::MoveTo(const Parts& parts, std::string_view position) {
    if (position == m_position) {
        return;
    }
    m_position = std::string(position);
    if (parts.camera != nullptr) {
        parts.camera->SetTrigger(m_position);
    }
    // Any position other than kGlobal counts as a close-up: "pos_face" gives false and offers
    // zooming out.
    ShowZoom(parts, m_position == kGlobal);
}

} // namespace orvel::meta::makeup::looks
