#pragma once
// Compares a picture with a stored one (tests/fixtures/...) the way the screenshot tests do: within 24 per
// channel, with at most 0.2 % of the pixels off. On a mismatch the actual picture and a highlight of the
// differing pixels go to <build>/screen-diff/<name>.actual.png and .diff.png.
//
//   ExpectMatchesGolden(PixelImage{w, h, renderer->ReadPixels()}, fixtures / "screens/UI_X.png", "UI_X");
//
// With ORVEL_UPDATE_GOLDEN=1 in the environment the picture is stored instead and the test is skipped.
//
// Either way the check fails on every text the UI logged as leaving its box ("text does not fit its box"), cut
// by a mask above it or running off its button, since the test began or since the last check: a program that links this
// records each test's log lines. Screens shown in another language than the stored pictures' (ScreenLocale) are checked
// for such texts only.

#include "support/ImageDiff.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace orvel::test {

void ExpectMatchesGolden(PixelImage actual, const std::filesystem::path& golden, std::string_view name);

// Fails on each text logged as leaving its box since the test began or since the last check, naming `name`.
void ExpectTextsFit(std::string_view name);

// The language the screenshot tests show their screens in: ORVEL_SCREEN_LOCALE from the environment, or "en",
// the stored pictures' language.
std::string ScreenLocale();

} // namespace orvel::test
