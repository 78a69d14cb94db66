// SPDX-License-Identifier: MIT
#include "platform/core/Math.h"

namespace hs {

// Builds, combines and inverts the affine transforms behind GameObject's world matrices. A point
// is multiplied by the 3x3 part and then shifted by t, so in a product the right-hand transform
// acts first.
Affine Affine::trs(Vec3 p, Vec3 e, Vec3 s) {
    // Rotation order: z first, then x, then y (R = Ry * Rx * Rz), as for
    // Euler angles in a y-up world.
    const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    const float r[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx},
    };
    Affine a;
    // Scaling the columns applies the scale before the rotation. With z = 90 and scale (2, 1, 1),
    // the point (1, 0, 0) becomes (0, 2, 0).
    for (int i = 0; i < 3; ++i) {
        a.m[i][0] = r[i][0] * s.x;
        a.m[i][1] = r[i][1] * s.y;
        a.m[i][2] = r[i][2] * s.z;
    }
    a.t = p;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The other translation is a point in this transform's space, so it is turned, scaled and
    // shifted like one.
    r.t = apply(o.t);
    return r;
}

Vec3 Affine::apply(Vec3 p) const {
    return applyVector(p) + t;
}

// Leaves t out, for directions and offsets.
Vec3 Affine::applyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::inverse() const {
    const auto& a = m;
    const float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    // Also catches tiny scales: 0.00001 on each axis gives a determinant of about 1e-15. The
    // result then just subtracts t.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale has no inverse; keep the translation so positions stay sane.
        r.t = t * -1.0f;
        return r;
    }
    const float k = 1.0f / det;
    // The transposed cofactors divided by the determinant.
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * k;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * k;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * k;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
    // Undoes the shift in the inverted space. For scale 2 and t.x = 10 this gives -5, so a world x
    // of 14 maps back to 14 * 0.5 - 5 = 2.
    r.t = r.applyVector(t) * -1.0f;
    return r;
}

}  // namespace hs
