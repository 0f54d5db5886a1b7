/*
 * Shows one of four directional mats and shortens its middle piece over time as cells are lost.
 * Init has to come first: it picks the direction and measures the right-pointing middle piece,
 * from which GetMiddlePosition and GetMiddleSize derive the other placements. DoDestroy then
 * starts or extends a run, and Update feeds frame time to Step, which interpolates towards the
 * target. While a run is open it holds one reference on the owning view, released by Step when the
 * run ends.
 */
#include "match3/view/yoga/ViewYogaMatConfig.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/views/View.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <algorithm>
#include <stdexcept>

namespace orvel::match3::view {

namespace {

constexpr float kCell = ViewController::CellSize;

// The enum value doubles as the slot in the four-element arrays, whose order is Up, Right, Down,
// Left. A negative value would become a huge index here and be rejected too.
size_t IndexOf(EDirection direction) {
    const auto index = static_cast<size_t>(direction);
    if (index > 3) {
        throw std::logic_error("ViewYogaMatConfig: direction is not implemented");
    }
    return index;
}

} // namespace

void ViewYogaMatConfig::RegisterType() {
    using C = ViewYogaMatConfig;
    auto type = platform::ui::ComponentRegistry::Register<C>("ViewYogaMatConfig", "ViewAnimatorConfig");
    static const std::string names[3][4] = {
        {"m_UpRoot", "m_RightRoot", "m_DownRoot", "m_LeftRoot"},
        {"m_UpMiddleRender", "m_RightMiddleRender", "m_DownMiddleRender", "m_LeftMiddleRender"},
        {"m_UpEndRender", "m_RightEndRender", "m_DownEndRender", "m_LeftEndRender"}};
    // The setters outlive this loop, so they capture the index by value. A value that is not a
    // string clears the path and returns false.
    for (size_t i = 0; i < 4; ++i) {
        type.Custom(names[0][i],
                    [i](C& c, const platform::ui::Json& j, platform::ui::PropertyContext&) {
                        c.m_RootPaths[i] = j.is_string() ? j.get<std::string>() : std::string();
                        return j.is_string();
                    })
            .Custom(names[1][i],
                    [i](C& c, const platform::ui::Json& j, platform::ui::PropertyContext&) {
                        c.m_MiddlePaths[i] = j.is_string() ? j.get<std::string>() : std::string();
                        return j.is_string();
                    })
            .Custom(names[2][i], [i](C& c, const platform::ui::Json& j, platform::ui::PropertyContext&) {
                c.m_EndPaths[i] = j.is_string() ? j.get<std::string>() : std::string();
                return j.is_string();
            });
    }
    // Just the authored paths are copied. The resolved pointers refer to objects found from one
    // particular instance, so a copy has to get its own through ResolveReferences.
    type.Copy([](const C& from, C& to) {
        to.m_RootPaths = from.m_RootPaths;
        to.m_MiddlePaths = from.m_MiddlePaths;
        to.m_EndPaths = from.m_EndPaths;
    });
}

void ViewYogaMatConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    platform::GameObject* self = GetGameObject();
    for (size_t i = 0; i < 4; ++i) {
        // An empty path leaves a null entry, which Init skips over.
        m_Roots[i] = m_RootPaths[i].empty() ? nullptr : self->Find(m_RootPaths[i]);
        m_MiddleRenders[i] = m_MiddlePaths[i].empty()
                                 ? nullptr
                                 : Resolve<platform::ui::SpriteRenderer>(m_MiddlePaths[i], "m_MiddleRender");
        m_EndRenders[i] =
            m_EndPaths[i].empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(m_EndPaths[i], "m_EndRender");
    }
}

platform::ui::SpriteRenderer* ViewYogaMatConfig::GetMiddleRender(EDirection direction) const {
    return m_MiddleRenders[IndexOf(direction)];
}

platform::ui::SpriteRenderer* ViewYogaMatConfig::GetEndRender(EDirection direction) const {
    return m_EndRenders[IndexOf(direction)];
}

platform::ui::Vector3 ViewYogaMatConfig::GetMiddlePosition(EDirection direction, int32_t length) const {
    // Length 3 gives back the measured x, since (3 - 2) cells minus one cell is zero. Length 5
    // adds two cells, length 2 takes one away.
    const float r = static_cast<float>(length - 2) * kCell + (m_OriginMiddlePos.x - kCell);
    switch (direction) {
    case EDirection::Up:
    case EDirection::Right:
        return {r, m_OriginMiddlePos.y, 0.0f};
    case EDirection::Left:
        return {-r, m_OriginMiddlePos.y, 0.0f};
    case EDirection::Down:
        return {r, -m_OriginMiddlePos.y, 0.0f};
    }
    throw std::logic_error("ViewYogaMatConfig: direction is not implemented");
}

float2 ViewYogaMatConfig::GetMiddleSize(int32_t length) const {
    // The width follows the same rule as the position. The short lengths can push it below zero
    // (length 0 is the measured width minus three cells), so it stops at zero; the height does not
    // depend on the length.
    return {std::max(0.0f, static_cast<float>(length - 2) * kCell + (m_OriginMiddleSize.x - kCell)),
            m_OriginMiddleSize.y};
}

void ViewYogaMatConfig::Init(EDirection direction, int32_t length) {
    const size_t index = IndexOf(direction);
    for (size_t i = 0; i < 4; ++i) {
        if (m_Roots[i] == nullptr) {
            continue;
        }
        // The roots go back to the origin before the measurement below, which reads world
        // positions and would otherwise include a root's offset.
        m_Roots[i]->SetActive(i == index);
        if (auto* transform = platform::ui::Transform::Of(m_Roots[i])) {
            transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    m_OriginMiddlePos = {};
    m_OriginMiddleSize = {};
    // The right piece is measured whatever the direction, and before the chosen middle piece is
    // moved and resized, because that may be this very piece. Without it both origins stay zero.
    if (platform::ui::SpriteRenderer* right = m_MiddleRenders[1]) {
        // Measured from the view's own origin, so that a view already standing on its cell measures the same.
        const platform::ui::Vector3 world = platform::ui::Transform::Of(right->GetGameObject())->GetPosition();
        const platform::ui::Vector3 origin = platform::ui::Transform::Of(GetGameObject())->GetPosition();
        m_OriginMiddlePos = {world.x - origin.x, world.y - origin.y};
        m_OriginMiddleSize = {right->GetSize().x, right->GetSize().y};
    }
    m_MiddleRender = m_MiddleRenders[index];
    m_EndRender = m_EndRenders[index];
    if (m_MiddleRender != nullptr) {
        platform::ui::Transform::Of(m_MiddleRender->GetGameObject())
            ->SetLocalPosition(GetMiddlePosition(direction, length));
        const float2 size = GetMiddleSize(length);
        m_MiddleRender->SetSize({size.x, size.y});
    }
    // Zero time and zero duration count as completed, so the first DoDestroy after this opens a
    // new run.
    m_RunAnimationData = {};
}

void ViewYogaMatConfig::DoDestroy(EDirection direction, int32_t length, float moveDuration) {
    // The base version is called by name because this class overrides OnMinusGrade with an empty
    // body.
    ViewAnimatorConfig::OnMinusGrade(config::EColor_None, 0, 0, 0);
    RunAnimationData& run = m_RunAnimationData;
    // A new run starts from where the middle piece stands now. A run still going keeps its start
    // values and elapsed time, and gets a new target and a longer duration below.
    if (run.IsCompleted()) {
        if (m_MiddleRender != nullptr) {
            const platform::ui::Vector3 p =
                platform::ui::Transform::Of(m_MiddleRender->GetGameObject())->GetLocalPosition();
            run.FromLocalPosition = {p.x, p.y};
            run.FromSize = {m_MiddleRender->GetSize().x, m_MiddleRender->GetSize().y};
        }
        run.ToLocalPosition = run.FromLocalPosition;
        run.ToSize = run.FromSize;
        run.Time = run.Duration = 0.0f;
        // The flag keeps it to one reference per run, however many cells are lost during it. With
        // no owner the flag stays false and Step does nothing.
        if (ViewOwner != nullptr && !m_HoldsRunReference) {
            ViewOwner->AddReference();
            m_HoldsRunReference = true;
        }
    }
    run.Length = length;
    if (length >= 1) {
        // Adding the time keeps the motion continuous. Halfway through a 0.2 s roll of one cell, a
        // second loss of 0.2 s makes it 0.1 of 0.4 s over two cells: still half a cell.
        run.Duration += moveDuration;
        const platform::ui::Vector3 to = GetMiddlePosition(direction, length);
        run.ToLocalPosition = {to.x, to.y};
        run.ToSize = GetMiddleSize(length);
    } else if (run.IsCompleted()) {
        // The last cell with no run going on: nothing left to slide, the mat finishes now.
        Step(0.0f);
    }
}

void ViewYogaMatConfig::Step(float deltaTime) {
    RunAnimationData& run = m_RunAnimationData;
    if (!m_HoldsRunReference) {
        return;
    }
    if (!run.IsCompleted()) {
        run.Time += deltaTime;
        // A frame that overshoots the duration is clamped to 1, so the piece lands exactly on its
        // target.
        const float t = std::clamp(run.Duration > 0.0f ? run.Time / run.Duration : 1.0f, 0.0f, 1.0f);
        if (m_MiddleRender != nullptr) {
            const float2 p = run.FromLocalPosition + (run.ToLocalPosition - run.FromLocalPosition) * t;
            platform::ui::Transform::Of(m_MiddleRender->GetGameObject())->SetLocalPosition({p.x, p.y, 0.0f});
            const float2 size = run.FromSize + (run.ToSize - run.FromSize) * t;
            m_MiddleRender->SetSize({size.x, size.y});
        }
        // Checked again after the time has advanced, so that a run ending in this frame is closed
        // in the same frame.
        if (!run.IsCompleted()) {
            return;
        }
    }
    // A loss down to length 0 during a run leaves its target alone, so the ending waits for the
    // slide. It is triggered before the reference is dropped, while the run still holds the view.
    if (run.Length == 0) {
        ViewAnimatorConfig::OnMinusGrade(config::EColor_None, 0, 1, 1);
    }
    // Cleared before the release, so that anything RemoveReference sets off finds the run already
    // closed.
    m_HoldsRunReference = false;
    if (ViewOwner != nullptr) {
        ViewOwner->RemoveReference();
    }
}

void ViewYogaMatConfig::Update() {
    ViewAnimatorConfig::Update();
    if (!m_HoldsRunReference) {
        return;
    }
    // Without a controller there is no frame time, and the run stays where it is.
    if (ViewController* controller = GetViewController()) {
        Step(controller->DeltaTime());
    }
}

void ViewYogaMatConfig::Recycle() {
    m_CollectFlyAction = nullptr;
    m_RunAnimationData = {};
    m_HoldsRunReference = false;
    ViewAnimatorConfig::Recycle();
}

} // namespace orvel::match3::view
