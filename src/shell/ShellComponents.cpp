// SPDX-License-Identifier: MIT
#include "shell/ShellComponents.h"

#include "shell/AudioSwitch.h"
#include "shell/DragBase.h"
#include "shell/HandChoice.h"
#include "shell/IdleHint.h"
#include "shell/LevelChoice.h"
#include "shell/LockBadge.h"
#include "shell/MainMenu.h"
#include "shell/Music.h"
#include "shell/Praise.h"
#include "shell/ToolButton.h"

namespace shell {

// Adds the type description that each listed class returns from its type() to the caller's
// registry. A class is registered here only through its own line, so a new component needs both
// its include and its add.
void registerShellComponents(hs::ComponentRegistry& r) {
    r.add(Music::type());
    r.add(MainMenu::type());
    r.add(AudioSwitch::type());
    r.add(LockBadge::type());
    r.add(HandChoice::type());
    r.add(LevelChoice::type());
    r.add(Praise::type());
    r.add(ToolButton::type());
    r.add(DragBase::type());
    r.add(IdleHint::type());
}

}  // namespace shell
