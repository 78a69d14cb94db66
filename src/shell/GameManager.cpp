// SPDX-License-Identifier: MIT
#include "shell/GameManager.h"

namespace shell {

GameManager& GameManager::Instance() {
    // Made on the first call and never replaced; only the game thread touches it.
    static GameManager* instance = new GameManager();
    return *instance;
}

void GameManager::enterLevel() {
    p1 = p2 = p4 = p5 = p6 = p7 = p8 = false;
    p3 = true;  // true, not false: the treatment and decoration levels count on it
    count = 0;
}

}  // namespace shell
