// SPDX-License-Identifier: MIT
#include "platform/audio/SoundFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/io/Files.h"

namespace hs {

namespace {

constexpr int kMaxChannels = 8;  // SDL's audio streams take no more
constexpr std::uint32_t kMinRate = 1000, kMaxRate = 384000;
/// Chunks looked through before the samples: real files have a handful.
constexpr int kMaxChunks = 1000;

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

bool readExactly(SDL_RWops* rw, unsigned char* out, std::size_t n) {
    return SDL_RWread(rw, out, 1, n) == n;
}

std::optional<std::string> channelsAndRate(const char* kind, std::uint32_t channels,
                                           std::uint32_t rate) {
    if (channels < 1 || channels > kMaxChannels)
        return std::string(kind) + " file of " + std::to_string(channels) +
               " channels (the game plays 1 to " + std::to_string(kMaxChannels) + ")";
    if (rate < kMinRate || rate > kMaxRate)
        return std::string(kind) + " file of " + std::to_string(rate) +
               " samples a second (the game plays " + std::to_string(kMinRate) + " to " +
               std::to_string(kMaxRate) + ")";
    return std::nullopt;
}

/// One "fmt " chunk's first bytes (at least 16): what SDL's and SDL_mixer's
/// WAV readers take, with the numbers they divide by in range.
std::optional<std::string> wavFormatProblem(const unsigned char* f, std::uint32_t length) {
    std::uint32_t tag = le(f, 2);
    if (tag == 0xfffe) {  // WAVE_FORMAT_EXTENSIBLE: the real kind is in the sub-format
        if (length < 40) return "a WAV file whose format chunk is too short";
        tag = le(f + 24, 2);
    }
    const std::uint32_t channels = le(f + 2, 2), rate = le(f + 4, 4), block = le(f + 12, 2),
                        bits = le(f + 14, 2);
    const bool known = (tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                       (tag == 3 && (bits == 32 || bits == 64)) ||
                       ((tag == 6 || tag == 7) && bits == 8);
    if (tag != 1 && tag != 3 && tag != 6 && tag != 7)
        return "a WAV file of a kind the game does not play (format " + std::to_string(tag) + ")";
    if (!known) return "a WAV file of " + std::to_string(bits) + " bits a sample";
    if (auto problem = channelsAndRate("a WAV", channels, rate)) return problem;
    if (block != channels * bits / 8)
        return "a WAV file whose block of " + std::to_string(block) + " bytes does not hold " +
               std::to_string(channels) + " channels of " + std::to_string(bits) + " bits";
    return std::nullopt;
}

/// SDL_mixer reads a WAV file's chunks up to its end (or a chunk of length
/// 0), each format chunk over the one before; SDL reads up to the first data
/// chunk and takes the first format chunk. So every chunk is looked at, as
/// SDL_mixer meets them, and every format chunk must be one both can take.
std::optional<std::string> wavProblem(SDL_RWops* rw) {
    const Sint64 size = SDL_RWsize(rw);
    bool format = false, samples = false;
    for (int chunk = 0;; ++chunk) {
        if (chunk == kMaxChunks)
            return "a WAV file of more than " + std::to_string(kMaxChunks) + " chunks";
        unsigned char head[8];
        if (!readExactly(rw, head, 8)) break;
        const std::uint32_t length = le(head + 4, 4);
        if (length == 0) break;
        // Chunks are padded to an even length, which SDL_mixer's reader does
        // not skip: an odd one would have the two readers see different chunks.
        if (length & 1) return "a WAV file with a chunk of odd length";
        // SDL_mixer holds a whole list or loop chunk in memory: it must be
        // there. The samples may claim more (the length check sees to them).
        const bool data = std::memcmp(head, "data", 4) == 0;
        if (!data && (size < 0 || Sint64(length) > size - SDL_RWtell(rw)))
            return "the file ends early";
        if (data) {
            if (!format) return "a WAV file whose samples come before their format";
            samples = true;
        } else if (std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16) return "a WAV file whose format chunk is too short";
            unsigned char f[40] = {};
            const std::size_t n = length < sizeof f ? length : sizeof f;
            if (!readExactly(rw, f, n)) return "the file ends early";
            if (auto problem = wavFormatProblem(f, length)) return problem;
            format = true;
            if (SDL_RWseek(rw, Sint64(length - n), RW_SEEK_CUR) < 0) return "the file ends early";
            continue;
        }
        if (SDL_RWseek(rw, Sint64(length), RW_SEEK_CUR) < 0) return "the file ends early";
    }
    if (!format) return "a WAV file without its format";
    if (!samples) return "a WAV file without its samples";
    return std::nullopt;
}

/// The first page of an Ogg stream holds the Vorbis identification header
/// alone: channels, rate and the two block sizes.
std::optional<std::string> oggProblem(SDL_RWops* rw) {
    unsigned char page[27];
    if (!readExactly(rw, page + 4, 23)) return "the file ends early";
    const unsigned segments = page[26];
    unsigned char lacing[255];
    if (!readExactly(rw, lacing, segments)) return "the file ends early";
    std::size_t packet = 0;
    for (unsigned i = 0; i < segments; ++i) {
        packet += lacing[i];
        if (lacing[i] < 255) break;
    }
    unsigned char id[30];
    if (packet < sizeof id || !readExactly(rw, id, sizeof id) || std::memcmp(id, "\x01vorbis", 7))
        return "an Ogg file that holds no Vorbis sound";
    if (auto problem = channelsAndRate("an Ogg Vorbis", id[11], le(id + 12, 4))) return problem;
    const int small = id[28] & 15, large = id[28] >> 4;
    if (le(id + 7, 4) != 0 || small < 6 || small > large || large > 13 || !(id[29] & 1))
        return "an Ogg Vorbis file with a damaged header";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SoundFile::headerProblem(SDL_RWops* rw) {
    unsigned char magic[12];
    std::optional<std::string> problem;
    const bool whole = readExactly(rw, magic, 4);
    if (whole && std::memcmp(magic, "OggS", 4) == 0) {
        problem = oggProblem(rw);
    } else if (whole && std::memcmp(magic, "RIFF", 4) == 0 && readExactly(rw, magic + 4, 8) &&
               std::memcmp(magic + 8, "WAVE", 4) == 0) {
        problem = wavProblem(rw);
    } else {
        problem = "not a WAV or Ogg Vorbis sound";
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    return problem;
}

bool SoundFile::check(SDL_RWops* rw, std::string& why) {
    if (auto problem = headerProblem(rw)) {
        why = *problem;
        return false;
    }
    // SDL_mixer's own reading of the header, as a stream: nothing is decoded.
    Mix_Music* probe = Mix_LoadMUS_RW(rw, 0);
    double seconds = -1;
    if (probe) {
        seconds = Mix_MusicDuration(probe);
        Mix_FreeMusic(probe);
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (probe && seconds >= 0 && seconds <= kMaxSeconds) return true;
    why = !probe         ? std::string(Mix_GetError())
          : seconds >= 0 ? "it would play " + std::to_string(std::lround(seconds)) +
                               " s, more than " + std::to_string(int(kMaxSeconds)) + " s"
                         : "its length is unknown";
    return false;
}

SDL_RWops* SoundFile::open(const std::string& file, std::string& why) {
    SDL_RWops* rw = Files::open(file, Files::kMaxMedia, &why);
    if (!rw) {
        if (why != "not found") why = Files::bareReason(why);
        return nullptr;
    }
    if (check(rw, why)) return rw;
    SDL_RWclose(rw);
    return nullptr;
}

Mix_Chunk* SoundFile::decode(SDL_RWops* rw, std::string& why) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        why = Mix_GetError();
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) return chunk;
    const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (chunk->alen <= bytesPerSecond * kMaxSeconds) return chunk;
    Mix_FreeChunk(chunk);
    why = "it plays more than " + std::to_string(int(kMaxSeconds)) + " s";
    return nullptr;
}

}  // namespace hs
