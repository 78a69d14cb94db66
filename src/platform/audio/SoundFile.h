// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace hs {

/// A sound file on its way to SDL_mixer. The game reads the header first and
/// lets through only what the decoders can take: a WAV file (PCM, float,
/// A-law or mu-law) or an Ogg Vorbis file, with 1 to 8 channels, 1000 to
/// 384000 samples a second and, for WAV, bits and block size that agree (the
/// decoders divide by them: a header of 0 channels would stop the process).
/// Then SDL_mixer's own reading of the length, before anything is decoded.
class SoundFile {
public:
    /// The longest sound the game decodes: a few bytes of header may claim
    /// hours, which decoding whole would hold in memory.
    static constexpr double kMaxSeconds = 10 * 60;

    /// What is wrong with the header of the sound that `rw` holds from its
    /// start, or nullopt. Leaves `rw` at its start.
    static std::optional<std::string> headerProblem(SDL_RWops* rw);
    /// The header and then the length as SDL_mixer reads them; false, with
    /// `why`, when either is refused. Leaves `rw` at its start.
    static bool check(SDL_RWops* rw, std::string& why);
    /// Opens a file (with Files::open's refusals: "not found", "not a file",
    /// ...) and checks it; nullptr, with `why` (the bare reason), on failure.
    static SDL_RWops* open(const std::string& file, std::string& why);
    /// Decodes a checked sound whole into the open mixer's format and closes
    /// `rw`. A decoded clip longer than its header said (a header that lies)
    /// is freed. nullptr, with `why`, on failure.
    static Mix_Chunk* decode(SDL_RWops* rw, std::string& why);
};

}  // namespace hs
