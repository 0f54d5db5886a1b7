/*
 * Holds the out-of-line part of the UI maths: hex colours, building and inverting affine matrices,
 * float comparison and spring smoothing. The functions keep no state; SmoothDamp's velocity lives
 * with the caller and must be passed back in at each step. Failure shows as a false result in
 * parsing and as the identity in inversion.
 */
#include "platform/ui/layout/UIMath.h"

#include <fmt/format.h>

#include <limits>
#include <numbers>

namespace orvel::platform::ui {
namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

} // namespace

bool Color::TryParseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Filled first so that out stays untouched when a later digit is bad; six digits leave alpha
    // at 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", R8(), G8(), B8(), A8());
}

Matrix2D Matrix2D::TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
    float cs = 1.0f, sn = 0.0f;
    if (rotationDegrees != 0.0f) {
        const double radians = static_cast<double>(rotationDegrees) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(radians));
        sn = static_cast<float>(std::sin(radians));
    }
    // The columns are the images of the axes: 90 degrees with scale (2, 3) sends x to about (0, 2)
    // and y to about (-3, 0).
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

Matrix2D Matrix2D::Inverse() const {
    const float det = Determinant();
    if (det == 0.0f || !std::isfinite(det)) {
        return {};
    }
    const float inv = 1.0f / det;
    Matrix2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Needs the inverted r.a to r.d from above: scale 2 with offset 10 gives r.a = 0.5 and r.tx =
    // -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Matrix2D::RotationDegrees() const {
    return static_cast<float>(std::atan2(b, a) * 180.0 / std::numbers::pi);
}

bool Approximately(float a, float b) {
    // The second term keeps the tolerance above zero, as the strict comparison would otherwise
    // fail for 0 against 0.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float originalTo = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step passed the target from either side: going from 0 to 10, an output of 10.2
    // snaps to 10 and the velocity becomes 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace orvel::platform::ui
