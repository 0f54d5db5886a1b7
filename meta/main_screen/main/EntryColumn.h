#pragma once
// Keeps one side column of the main screen's entries inside its band: at most `maxColumns` columns wrapping
// inwards, and smaller entries once the shown ones need more rows than fit between the column's top padding
// and `clearBelow` (the space kept free above the Play button). Sits beside the column's GridLayoutGroup, whose
// cell size, spacing and row count at load are the full-size layout. With a `partner` (the other side's column)
// both sides take the size the fuller of the two needs, so that the screen's entries read alike.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::platform::ui {
class GridLayoutGroup;
}

namespace orvel::meta::main_screen {

class EntryColumn : public platform::Component {
public:
    struct Fit {
        int rows = 1;
        float scale = 1.0f;
        bool operator==(const Fit&) const = default;
    };
    // Rows and entry scale for `shown` entries: the full-size rows until `maxColumns` of them are full, then one
    // row more per `maxColumns` entries, every row shrunk alike so that all rows fit in `room`.
    static Fit FitFor(int shown, int fullRows, int maxColumns, float cellHeight, float room);

    int maxColumns = 2;
    float clearBelow = 0.0f;
    platform::ObjectRef<EntryColumn> partner;

    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The entries the column's layout places now.
    int CountShown() const;
    void Apply(const Fit& fit);

    platform::ObjectRef<platform::ui::GridLayoutGroup> m_grid;
    int m_fullRows = 5;
    float m_cellWidth = 0, m_cellHeight = 0, m_spacingX = 0, m_spacingY = 0;
    int m_shown = -1;
};

} // namespace orvel::meta::main_screen
