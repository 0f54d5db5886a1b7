#pragma once
// What the glam room's suit area selects: suit tiles and custom suit presets alike.

namespace orvel::meta::rooms::glam {

class ISelectable {
public:
    virtual ~ISelectable() = default;
    virtual void OnSelect(bool selected) = 0;
};

} // namespace orvel::meta::rooms::glam
