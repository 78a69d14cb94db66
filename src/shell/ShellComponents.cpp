// SPDX-License-Identifier: MIT
#include "shell/ShellComponents.h"

#include "shell/AudioSwitch.h"
#include "shell/BgSoundController.h"
#include "shell/DragBase.h"
#include "shell/FirstSelectionScene.h"
#include "shell/IdleHint.h"
#include "shell/LockBadge.h"
#include "shell/PinchZoomCamera.h"
#include "shell/SecondSelectionScene.h"
#include "shell/ToolButton.h"
#include "shell/UPixelPerfectCamera.h"
#include "shell/mainmenu.h"
#include "shell/sounding.h"

namespace shell {

// Hands the registry the type descriptions of the shell's components, from the music controller to
// the idle hint. A description such as LockBadge's is a static inside type(), built on the first
// call, so registering builds it if nothing has yet. A new component needs its own line here to
// reach this registry.
void registerShellComponents(hs::ComponentRegistry& r) {
    r.add(BgSoundController::type());
    r.add(mainmenu::type());
    r.add(AudioSwitch::type());
    r.add(LockBadge::type());
    r.add(FirstSelectionScene::type());
    r.add(SecondSelectionScene::type());
    r.add(sounding::type());
    r.add(UPixelPerfectCamera::type());
    r.add(PinchZoomCamera::type());
    r.add(ToolButton::type());
    r.add(DragBase::type());
    r.add(IdleHint::type());
}

}  // namespace shell
