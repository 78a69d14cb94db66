// SPDX-License-Identifier: MIT
#include "platform/tween/Ease.h"

#include <cctype>
#include <cmath>

#include <tweeny/easing.h>

namespace hs {

namespace {

// Tweeny's curves are used as fractions of 0..1 (run(t, 0, 1)): their bounce-in
// scales by the end value instead of the distance, which is only right from 0.
template <class Curve>
float run(const Curve& curve, float t) {
    // The float literals make Tweeny compute in float; with int ends the result would become a
    // whole number and the fraction would be lost.
    return curve.run(t, 0.0f, 1.0f);
}

// Tweeny's exponential curves are 2^-10 off at the ends (in: 0.001 at t = 0,
// out: 0.999 at t = 1), so an object would jump at the start or stop short of
// its end until the last frame snaps it. These follow the standard formulas,
// exact at both ends.
float inExpo(float t) {
    // At t = 1 the exponent is 0, so the result is exactly 1 and only the low end needs a guard.
    // Halfway, 2^-5 gives about 0.031.
    return t <= 0 ? 0.0f : std::exp2(10 * t - 10);
}
float outExpo(float t) {
    // The mirror of inExpo, 1 - inExpo(1 - t): t = 0.5 gives 1 - 2^-5, about 0.969. At t = 0 it is
    // 1 - 1 = 0, so only the high end needs a guard.
    return t >= 1 ? 1.0f : 1 - std::exp2(-10 * t);
}
float inOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Each half is an exponential curve scaled to half height. They meet without a step: at t =
    // 0.5 the second branch gives (2 - 2^0) / 2 = 0.5, the value the first one approaches. At 0.25
    // the result is 2^-5 / 2, about 0.016.
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// Ties a name to its curve for lookups both ways. The views point at string literals, so they stay
// valid for the whole run.
struct Named {
    std::string_view name;
    Ease ease;
};

// One family per row.
// clang-format off
constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"inSine", Ease::InSine},       {"outSine", Ease::OutSine},       {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},     {"outCubic", Ease::OutCubic},     {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},     {"outQuart", Ease::OutQuart},     {"inOutQuart", Ease::InOutQuart},
    {"inQuint", Ease::InQuint},     {"outQuint", Ease::OutQuint},     {"inOutQuint", Ease::InOutQuint},
    {"inExpo", Ease::InExpo},       {"outExpo", Ease::OutExpo},       {"inOutExpo", Ease::InOutExpo},
    {"inCirc", Ease::InCirc},       {"outCirc", Ease::OutCirc},       {"inOutCirc", Ease::InOutCirc},
    {"inBack", Ease::InBack},       {"outBack", Ease::OutBack},       {"inOutBack", Ease::InOutBack},
    {"inElastic", Ease::InElastic}, {"outElastic", Ease::OutElastic}, {"inOutElastic", Ease::InOutElastic},
    {"inBounce", Ease::InBounce},   {"outBounce", Ease::OutBounce},   {"inOutBounce", Ease::InOutBounce},
};
// clang-format on

bool sameLetters(std::string_view a, std::string_view b) {
    // Keeps b[i] in bounds below and stops a prefix such as "in" from matching "inQuad".
    if (a.size() != b.size()) return false;
    // The casts matter where char is signed: a byte above 127 would be negative, and std::tolower
    // is undefined for negative values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float easeAt(Ease ease, float t) {
    using E = tweeny::easing;
    // There is no default, so a compiler that checks enum switches can warn when a new Ease has no
    // case here.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(E::sinusoidalInOut, t);
        case Ease::InQuad:
            return run(E::quadraticIn, t);
        case Ease::OutQuad:
            return run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::InCubic:
            return run(E::cubicIn, t);
        case Ease::OutCubic:
            return run(E::cubicOut, t);
        case Ease::InOutCubic:
            return run(E::cubicInOut, t);
        case Ease::InQuart:
            return run(E::quarticIn, t);
        case Ease::OutQuart:
            return run(E::quarticOut, t);
        case Ease::InOutQuart:
            return run(E::quarticInOut, t);
        case Ease::InQuint:
            return run(E::quinticIn, t);
        case Ease::OutQuint:
            return run(E::quinticOut, t);
        case Ease::InOutQuint:
            return run(E::quinticInOut, t);
        case Ease::InExpo:
            return inExpo(t);
        case Ease::OutExpo:
            return outExpo(t);
        case Ease::InOutExpo:
            return inOutExpo(t);
        case Ease::InCirc:
            return run(E::circularIn, t);
        case Ease::OutCirc:
            return run(E::circularOut, t);
        case Ease::InOutCirc:
            return run(E::circularInOut, t);
        case Ease::InBack:
            // The result is passed on unclamped; limiting it to 0..1 would flatten the overshoot.
            return run(E::backIn, t);
        case Ease::OutBack:
            return run(E::backOut, t);
        case Ease::InOutBack:
            return run(E::backInOut, t);
        case Ease::InElastic:
            return run(E::elasticIn, t);
        case Ease::OutElastic:
            return run(E::elasticOut, t);
        case Ease::InOutElastic:
            return run(E::elasticInOut, t);
        case Ease::InBounce:
            return run(E::bounceIn, t);
        case Ease::OutBounce:
            return run(E::bounceOut, t);
        case Ease::InOutBounce:
            return run(E::bounceInOut, t);
    }
    // Reached only by a value outside the enumerators, such as a bad cast; it then moves linearly.
    return t;
}

// Scans the table and returns the first match: "OUTQUAD" finds OutQuad, while an empty name or one
// with a trailing space fails on length. The fallback is left to the caller.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (sameLetters(n.name, name)) return n.ease;
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    for (const Named& n : kNames)
        if (n.ease == ease) return n.name;
    // Agrees with easeAt, which treats an unlisted value as linear. A new Ease needs a row in
    // kNames too, or it is reported under this name.
    return "linear";
}

}  // namespace hs
