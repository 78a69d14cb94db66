// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace hs {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;

/// Screen positions in pixels, 2D world points.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

/// Positions and scales in world units, Euler angles in degrees.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

/// Red, green, blue, alpha, nominally 0..1. Alpha is stored as set (it may go
/// below 0 or above 1); drawing clamps it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

/// An affine 3D transform (rotation/scale in the 3x3 part, translation in t).
/// Only x and y reach the screen: the game is 2D, but tweens may turn objects
/// about their x or y axis (a flip), which then shows as a foreshortening.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;

    static Affine trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine inverse() const;
};

}  // namespace hs
