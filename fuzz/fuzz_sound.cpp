// SPDX-License-Identifier: MIT
// Sound files as the mixer meets them: the game's own check of the header,
// then SDL_mixer's reading of the length and the whole decoding of what
// passed. Nothing crashes, and what is refused says why.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/SoundFile.h"

namespace {

// The dummy driver at a low rate: the same checks, far smaller decoded clips.
bool openMixer() {
    static const bool open = [] {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::abort();
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(8000, AUDIO_S16SYS, 1, 512) != 0) std::abort();
        return true;
    }();
    return open;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    openMixer();
    if (size == 0) return 0;  // no stream of nothing
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) std::abort();
    std::string why;
    if (!hs::SoundFile::check(rw, why)) {
        if (why.empty()) std::abort();
        SDL_RWclose(rw);
        return 0;
    }
    if (SDL_RWtell(rw) != 0) std::abort();  // checked from the start, and left there
    if (Mix_Chunk* chunk = hs::SoundFile::decode(rw, why)) {
        Mix_FreeChunk(chunk);
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
