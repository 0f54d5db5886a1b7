#pragma once
// Element views on their content prefabs: the chip ids of the sample chip table the element tests use, birth
// patterns for a test level, and a fixture that loads chip views and steps frames with every view pass.

#include "ViewFixture.h"

#include "match3/view/spawn/ViewSpawner.h"

#include <cstdint>
#include <initializer_list>

namespace orvel::match3::view::test {

namespace chips {

constexpr uint32_t kReceiptPrinter = 104;
constexpr uint32_t kCookieJar = 105;
constexpr uint32_t kTin = 126;
constexpr uint32_t kMagicHat = 128;
constexpr uint32_t kSeedBox = 131;
constexpr uint32_t kTinBox = 134;
constexpr uint32_t kCurtain = 160;
constexpr uint32_t kDrill = 163;

} // namespace chips

// Adds pattern `id` of `type` to the level: its size, link count and one chip.
inline void AddBirthPattern(PBLevelDef& level, EChipType type, uint32_t id, uint32_t width, uint32_t height,
                            int32_t link, uint32_t chip) {
    PBBirthPatternGroup* group = level.add_pattern_group();
    group->set_pattern_type(type);
    PBBirthPattern* pattern = group->add_patterns();
    pattern->set_pattern_id(id);
    pattern->set_width(width);
    pattern->set_height(height);
    pattern->set_link(link);
    pattern->add_chips()->set_chip_id(chip);
}

class ElementFixture : public ViewFixture {
protected:
    void Pattern(EChipType type, uint32_t id, uint32_t width, uint32_t height, int32_t link, uint32_t chip) {
        AddBirthPattern(m_Level, type, id, width, height, link, chip);
    }
    // The level (its patterns) preloaded, then the views of `chipIds`.
    void Load(std::initializer_list<uint32_t> chipIds) {
        CompletePreload(m_Level);
        for (uint32_t chip : chipIds) {
            m_Controller->ViewSpawner()->Load(chip);
        }
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }
    // Frames with the delayed calls and the animation states stepped.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
            m_Controller->OnUpdate(false);
            m_Controller->OnAnimationStateUpdate();
        }
    }
};

} // namespace orvel::match3::view::test
