#pragma once
// Compares a picture with a stored one (tests/fixtures/...) the way the screenshot tests do: within 24 per
// channel, with at most 0.2 % of the pixels off. On a mismatch the actual picture and a highlight of the
// differing pixels go to <build>/screen-diff/<name>.actual.png and .diff.png.
//
//   ExpectMatchesGolden(PixelImage{w, h, renderer->ReadPixels()}, fixtures / "screens/UI_X.png", "UI_X");
//
// With ORVEL_UPDATE_GOLDEN=1 in the environment the picture is stored instead and the test is skipped.

#include "support/ImageDiff.h"

#include <filesystem>
#include <string_view>

namespace orvel::test {

void ExpectMatchesGolden(PixelImage actual, const std::filesystem::path& golden, std::string_view name);

} // namespace orvel::test
