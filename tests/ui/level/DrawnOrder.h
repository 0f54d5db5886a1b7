#pragma once
// What a frame draws, in the order the UI system draws it, for checks of what lies over what: the object of
// every visible graphic of every canvas unit and of every world renderer, later entries drawn over earlier
// ones (the same walk the frame's draw list comes from).
//
//   const DrawnOrder drawn(m_ui);
//   EXPECT_EQ(drawn.FirstOver(*boosterBar, *panel), "");   // nothing of the bar over the panel

#include <string>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class UISystem;
}

namespace orvel::ui::level::test {

class DrawnOrder {
public:
    explicit DrawnOrder(platform::ui::UISystem& ui);

    const std::vector<const platform::GameObject*>& Objects() const { return m_objects; }
    // Whether `object` lies under `root` (or is it).
    static bool IsUnder(const platform::GameObject* object, const platform::GameObject& root);
    // The path of the first thing under `upper` that is drawn after something of `lower` (it shows over
    // `lower` where they overlap) with the path it covers: "<upper> over <lower>"; empty when every drawn
    // thing of `upper` comes before everything of `lower`.
    std::string FirstOver(const platform::GameObject& upper, const platform::GameObject& lower) const;
    // Whether anything under `root` is drawn.
    bool Draws(const platform::GameObject& root) const;
    // Whether everything under `upper` is drawn after everything else (`upper` is on top).
    bool IsOnTop(const platform::GameObject& upper) const;

private:
    std::vector<const platform::GameObject*> m_objects;
};

} // namespace orvel::ui::level::test
