// SPDX-License-Identifier: MIT
#include "shell/Scrubbing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace shell {

// Holds one entry per target id. A target seen for the first time starts at the tool with no
// travel, so stretches() without begin() counts 0. The reference lasts only until the next entry
// is added, as the vector may move.
Scrubbing::Over& Scrubbing::over(const hs::GameObject& target, hs::Vec3 tool) {
    auto it = std::find_if(over_.begin(), over_.end(),
                           [&](const Over& o) { return o.target == target.id(); });
    if (it != over_.end()) return *it;
    over_.push_back({target.id(), tool, 0});
    return over_.back();
}

void Scrubbing::begin(const hs::GameObject& target, hs::Vec3 tool) {
    Over& o = over(target, tool);
    // Without this reset the jump from where the last contact ended would count as rubbing.
    o.last = tool;
    o.travel = 0;
}

int Scrubbing::stretches(const hs::GameObject& target, hs::Vec3 tool) {
    Over& o = over(target, tool);
    o.travel += std::hypot(tool.x - o.last.x, tool.y - o.last.y);
    o.last = tool;
    const int n = int(o.travel / kStretch);
    // The remainder carries over, so short strokes add up: a travel of 0.15 gives 2 stretches and
    // leaves 0.03 for the next call.
    o.travel -= float(n) * kStretch;
    return n;
}

}  // namespace shell
