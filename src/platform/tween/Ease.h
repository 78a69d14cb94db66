// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hs {

// clang-format off
/// The easing curves a tween may follow (the standard set). Each maps the
/// tween's progress t in [0, 1] to an eased progress that is 0 at t = 0 and 1
/// at t = 1; Back and Elastic overshoot in between.
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The ease of a tween that was given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress at t (t is not clamped: callers pass 0..1).
float easeAt(Ease ease, float t);

/// The ease named in a scene file or script: "linear", "outQuad", "inOutSine",
/// ... (letter case does not matter). nullopt for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);
/// The name easeFromName reads ("outQuad"), for messages.
std::string_view easeName(Ease ease);

}  // namespace hs
