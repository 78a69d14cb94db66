// SPDX-License-Identifier: MIT
#include "shell/GameManager.h"

namespace shell {

GameManager& GameManager::Instance() {
    // Made on the first call and never replaced; only the game thread touches it.
    static GameManager* instance = new GameManager();
    return *instance;
}

}  // namespace shell
