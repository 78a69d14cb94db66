// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "shell/Scrubbing.h"

namespace hs {
struct Color;
}

namespace treatment {

struct ContactRule;

/// The effect of a treatment tool on the hand (the scene component
/// "collider2"), chosen by the name of the object it sits on, on the targets
/// of one tag (the contact rules of TreatmentSteps.cpp):
///   "TusorChild"      new contact, "TagForMole":     fade by 0.07, remove below 0
///   "InjectionChild"  every physics step of overlap, "TagForPimple": the same
///   "BladeChild"      new contact, "TagForRoots":    cut at once (the root falls)
///   "Ice"             new contact, "TagForRedRoots": fade, remove with log lines
/// A rule of new contacts also counts each stretch of scrubbing over a target
/// as one (shell::Scrubbing). Each removal is counted by the level; the
/// third reports the tool's step done.
class TreatmentContact : public hs::Component {
public:
    static const hs::ComponentType& type();

    static constexpr float kFade = 0.07f;

    void onContactBegin(hs::GameObject& other) override;
    void onContactStay(hs::GameObject& other) override;

    /// The text forms in the ice's "othergame:" line.
    static std::string describe(const hs::GameObject& o);
    static std::string describe(const hs::Color& c);

private:
    /// Fades the target, or removes it once its alpha is below 0; true when removed.
    bool fadeOrRemove(hs::GameObject& other, bool iceLines);
    void work(const ContactRule& rule, hs::GameObject& other);
    void cut(hs::GameObject& other);
    /// One more target gone: the count, and the tool's step done at the third.
    void removed(const ContactRule& rule, bool iceLines);

    shell::Scrubbing scrubbing_;
};

}  // namespace treatment
