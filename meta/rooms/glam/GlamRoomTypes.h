#pragma once
// The prefab components of the glam room's panels and widgets.

namespace orvel::meta::rooms::glam {

void RegisterGlamRoomTypes();

} // namespace orvel::meta::rooms::glam
