#pragma once
// Small value types of the board: cells, touch entries and cell pairs are integer vectors; view positions
// are float pairs.

#include <cstdint>

namespace orvel::match3 {

// A board cell (x, y): x grows to the right, y upward, row 0 is the bottom row.
struct int2 {
    int32_t x = 0;
    int32_t y = 0;

    friend constexpr bool operator==(const int2&, const int2&) = default;
    constexpr int2 operator+(const int2& o) const { return {x + o.x, y + o.y}; }
    constexpr int2 operator-(const int2& o) const { return {x - o.x, y - o.y}; }
};

struct int3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    friend constexpr bool operator==(const int3&, const int3&) = default;
};

// A touch entry or a pair of cells (x1, y1, x2, y2) is stored as (x, y, z, w).
struct int4 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t w = 0;

    friend constexpr bool operator==(const int4&, const int4&) = default;
};

struct float2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr bool operator==(const float2&, const float2&) = default;
    constexpr float2 operator+(const float2& o) const { return {x + o.x, y + o.y}; }
    constexpr float2 operator-(const float2& o) const { return {x - o.x, y - o.y}; }
    constexpr float2 operator*(float s) const { return {x * s, y * s}; }
    friend constexpr float2 operator*(float s, const float2& v) { return {v.x * s, v.y * s}; }
};

// A point of a flight path (z is 0 on the board).
struct float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const float3&, const float3&) = default;
};

} // namespace orvel::match3
