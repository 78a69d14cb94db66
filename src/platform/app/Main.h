// SPDX-License-Identifier: MIT
#pragma once

// Include in the one file that defines main(). Where SDL owns the entry point
// (Android: its activity loads the game's shared library and calls SDL_main),
// this renames main to SDL_main; on desktop systems it changes nothing.
#include <SDL_main.h>
