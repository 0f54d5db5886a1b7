/*
 * Extends the skeleton view of a creator with two things: an animation for the step below grade
 * zero, and the flight of a spawned piece to its target cell. The three authored offsets, read
 * from the prefab as number pairs, choose where a flight starts relative to the piece's current
 * position. OnAction looks the piece up by key when the action arrives and drops the flight if the
 * piece or its transform is not there.
 */
#include "match3/view/collection/ViewCollectionCreatorConfig.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/views/ViewChip.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <nlohmann/json.hpp>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;

namespace {

bool ReadOffset(const Json& json, float2& offset, PropertyContext& context) {
    // The whole shape is checked before anything is read, since get<float> throws on a value of
    // the wrong type. On failure the offset keeps its former value.
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        context.Error("an offset is [x, y]");
        return false;
    }
    offset = {json[0].get<float>(), json[1].get<float>()};
    return true;
}

} // namespace

void RegisterViewCollectionCreatorConfigType() {
    using C = ViewCollectionCreatorConfig;
    auto type = platform::ui::ComponentRegistry::Register<C>("ViewCollectionCreatorConfig", "ViewSpineConfig");
    type.Field("m_WillFireAnimation", &C::m_WillFireAnimation);
    float2 C::*const offsets[] = {&C::m_OffsetPos1, &C::m_OffsetPos2, &C::m_OffsetPos3};
    const char* const names[] = {"m_OffsetPos1", "m_OffsetPos2", "m_OffsetPos3"};
    for (size_t i = 0; i < 3; ++i) {
        // Captured by value below, because the registered lambdas outlive this loop and the local
        // array.
        float2 C::*offset = offsets[i];
        type.Custom(names[i],
                    [offset](C& c, const Json& j, PropertyContext& ctx) { return ReadOffset(j, c.*offset, ctx); })
            .Copy([offset](const C& from, C& to) { to.*offset = from.*offset; });
    }
}

float2 ViewCollectionCreatorConfig::GetOffsetPos(int32_t index) const {
    float2 offset;
    switch (index) {
    case 0:
        offset = m_OffsetPos1;
        break;
    case 1:
        offset = m_OffsetPos2;
        break;
    case 2:
        offset = m_OffsetPos3;
        break;
    // An index outside 0 to 2 keeps the default offset and still gets the shift below.
    default:
        break;
    }
    // The same shift is added to both axes: an authored (0.1, 0) gives (0.68, 0.58).
    return {offset.x + 0.58f, offset.y + 0.58f};
}

void ViewCollectionCreatorConfig::OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) {
    // A step from 1 to 0 goes to the base, a step from 0 to -1 plays the fire animation. With no
    // animation named, that last step does nothing, not even the base's handling.
    if (prevGrade > 0 || currGrade >= 0) {
        ViewSpineConfig::OnMinusGrade(color, patternId, prevGrade, currGrade);
    } else if (!m_WillFireAnimation.empty()) {
        SetAnimation(ETrackIndex::Idle, m_WillFireAnimation);
    }
}

void ViewCollectionCreatorConfig::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (chipActionType != EChipActionType::CollectionCreator_SpawnCollection) {
        return;
    }
    // The cast gives null both for a null parameter and for one of another type, so the test below
    // covers the two cases.
    const auto* param = dynamic_cast<const CollectionCreatorSpawnCollection*>(chipActionParam);
    ViewController* controller = GetViewController();
    if (param == nullptr || controller == nullptr) {
        return;
    }
    ViewChip* piece = controller->GetChip(param->ChipKey);
    const platform::ui::Transform* transform = piece != nullptr ? piece->GetTransform() : nullptr;
    if (transform == nullptr) {
        return;
    }
    const platform::ui::Vector3 at = transform->GetPosition();
    const float2 offset = GetOffsetPos(param->Index);
    const platform::ui::Vector3 target = controller->GetPos(static_cast<float>(param->TargetPos.x),
                                                            static_cast<float>(param->TargetPos.y), piece->ChipId);
    // FlyFrame counts sixtieths of a second: 30 frames make a flight of 0.5 seconds. The offset is
    // added to the start only, so the piece still ends on the target cell.
    BezierMove fly({at.x + offset.x, at.y + offset.y}, {target.x, target.y},
                   static_cast<float>(param->FlyFrame) / 60.0f);
    // Without a config the flight keeps the descriptor's own default curve.
    if (const Match3ViewConfig* tuning = Config()) {
        fly.Curve = &tuning->CollectionCreatorFlyCurve;
    }
    fly.HighSortingOrder = true;
    controller->PlayAnimation(piece, fly);
}

} // namespace orvel::match3::view
