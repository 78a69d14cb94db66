// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"
#include "shell/Scrubbing.h"

namespace cleaning {

struct ContactRule;

/// The contact rules of the cleaning level (the scene component "colider1"),
/// on each tool's trigger child (and on the remover bottle). The rule is its
/// row of the contact rules (CleaningSteps.h), by the own object's name and
/// what it touches: the nail-dust brush fades the dust, the cutter cuts
/// roots, the shiner fades red spots, the polish remover fades old polish,
/// the remover bottle reaches the pad, the soap bottle fills the soap drop.
/// The fading rules count each new contact and each stretch of scrubbing
/// over a target (shell::Scrubbing). It counts the targets it has finished,
/// and when the tool's work is done it reports its step done to the level.
class CleaningContact : public hs::Component {
public:
    static const hs::ComponentType& type();

    /// Given to "Arrow21".."Arrow25" when the nail cutting ends: the reward.
    hs::Image reward;

    /// Fade step: the same colour with alpha - 0.07.
    static constexpr float kFade = 0.07f;
    /// The targets of a nail tool: one on each nail.
    static constexpr int kNails = 5;

    void onContactBegin(hs::GameObject& other) override;
    void onContactStay(hs::GameObject& other) override;

    /// Targets finished by this tool so far.
    int finished() const { return finished_; }

private:
    void done(const ContactRule& rule);
    void nailDust(const ContactRule& rule, hs::GameObject& dust);
    void cutRoot(const ContactRule& rule, hs::GameObject& root);
    void shineSpot(const ContactRule& rule, hs::GameObject& spot);
    void removePolish(const ContactRule& rule, hs::GameObject& polish);
    void fillSoap(const ContactRule& rule, hs::GameObject& drop);
    /// The rule's work of one contact on the target.
    void touch(const ContactRule& rule, hs::GameObject& other);
    /// The rule's running sound plays on while it works.
    void sounds(const ContactRule& rule);

    int finished_ = 0;
    shell::Scrubbing scrubbing_;
};

}  // namespace cleaning
