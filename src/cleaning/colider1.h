// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace cleaning {

struct ContactRule;

/// The contact rules of the cleaning level, on each tool's trigger child
/// (and on the remover bottle). The rule is its row of the contact rules
/// (CleaningSteps.h), by the own object's name and what it touches:
/// the nail-dust brush fades the dust, the cutter cuts roots, the shiner
/// fades red spots, the polish remover fades old polish, the remover bottle
/// pours onto the pad, the soap bottle fills the soap drop. Finished targets
/// are counted in GameManager::count; at the end of a step the tool leaves
/// the player's hand and scene1 runs the next step.
class colider1 : public hs::Component {
public:
    static const hs::ComponentType& type();

    /// Given to "Arrow21".."Arrow25" when the nail cutting ends.
    hs::Image Hand;

    /// Fade step: the same colour with alpha - 0.07.
    static constexpr float kFade = 0.07f;

    void onContactBegin(hs::GameObject& other) override;
    void onContactStay(hs::GameObject& other) override;

private:
    void handOver(const ContactRule& rule);
    void nailDust(const ContactRule& rule, hs::GameObject& dust);
    void cutRoot(const ContactRule& rule, hs::GameObject& root);
    void endCutting(const ContactRule& rule);
    void shineSpot(const ContactRule& rule, hs::GameObject& spot);
    void removePolish(const ContactRule& rule, hs::GameObject& polish);
    void pourRemover(const ContactRule& rule);
    void fillSoap(const ContactRule& rule, hs::GameObject& drop);
};

}  // namespace cleaning
