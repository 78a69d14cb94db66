// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/MusicDuck.h"

struct Mix_Chunk;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

namespace hs {

class Files;

/// The SDL_mixer backend: every clip is decoded whole into memory at first
/// use (music too: it plays on a channel like any effect, so both categories
/// mute, pause and stop the same way). 32 channels; when all are busy, a new
/// sound takes the channel of the oldest effect (never of a music).
/// One open mixer per process: SDL_mixer's channels are its own global state.
/// Clips that are prepared decode on a thread of the mixer's own, in turn; a
/// clip that must play before its turn comes is decoded at once by the game.
/// While a ducking sound plays, the music stream dips: the audio thread looks
/// once per buffer (after mixing) and moves the music's volume along MusicDuck.
class AudioMixer final : public Audio {
public:
    static constexpr int kChannels = 32;

    /// `files` must outlive this (Services holds both). Without decodeAhead
    /// there is no decoding thread: prepared clips are decoded when they
    /// first play (a machine with one core has no time to spare for it).
    explicit AudioMixer(const Files& files, bool decodeAhead = true);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Opens the audio device (44.1 kHz stereo). nullopt when it opened, else
    /// why not: nothing plays until it opens, and that is not an error.
    std::optional<std::string> open();
    /// Stops everything, frees the clips and lets the device go.
    void close();

    /// The mixer if a device opens, else the silent backend; `log` gets one
    /// plain line saying that the game plays without sound.
    static std::unique_ptr<Audio> openOrSilent(const Files& files,
                                               const std::function<void(const std::string&)>& log);

    bool audible() const override { return open_; }
    using Audio::clip;
    int clip(const std::string& path) override;
    void prepare(const Sound& sound) override;
    /// Waits until every prepared clip is decoded (closing does not wait:
    /// what has not started is dropped).
    void finishDecoding();
    Voice play(int clip, AudioCategory category, float volume, bool loop) override;
    void stop(Voice voice) override;
    void duckMusicWhile(Voice voice) override;
    bool playing(Voice voice) const override;
    float heardVolume(Voice voice) const override;
    int playingCount() const override;

protected:
    const std::string* clipPath(int slot) const override;
    void muteChanged(AudioCategory category) override;
    void pauseChanged() override;

private:
    /// A clip being decoded ahead: the decoder thread fills it in.
    struct Decoding {
        std::string file;   ///< the asset's full path
        bool done = false;  ///< guarded by decodeMutex_
        bool found = true;  ///< the file opened
        Mix_Chunk* chunk = nullptr;
        std::string error;  ///< why it did not decode
    };
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;          ///< streamed instead of decoded whole (looping music)
        bool failed = false;                 ///< reported once; never tried again
        std::shared_ptr<Decoding> decoding;  ///< while prepared and not yet played
    };
    struct Channel {
        std::uint32_t serial = 0;  ///< of the sound started last; 0: none
        AudioCategory category = AudioCategory::Effects;
        float volume = 1;
    };
    SDL_RWops* openClip(Clip& clip);
    void loaded(Clip& clip, bool ok);
    Mix_Chunk* load(Clip& clip);
    /// Waits for the clip's decoding ahead and takes its result.
    void collect(Clip& clip);
    void decodeAhead();
    /// Lets the decoder finish what it holds and frees what nobody collected.
    void stopDecoding();
    Mix_Music* loadMusic(Clip& clip);
    Voice playMusic(Clip& clip, float volume);
    bool ownsMusic(Voice v) const;
    /// The streamed music plays on SDL_mixer's music stream, named by this
    /// channel number in its voices (one past the mixing channels).
    static constexpr int kMusicChannel = kChannels;
    std::uint32_t musicSerial_ = 0;
    float musicVolume_ = 1;
    /// Sets the music stream's volume (0..MIX_MAX_VOLUME) before ducking.
    void setMusicVolume(int volume);
    /// After each mixed buffer, on the audio thread: moves the duck along.
    static void afterMix(void* mixer, std::uint8_t* stream, int bytes);
    std::atomic<bool> ducks_[kChannels] = {};   ///< the channel's sound ducks the music
    std::atomic<int> musicBase_{0};             ///< the stream's volume before ducking
    std::atomic<float> duckGain_{1};            ///< written by the audio thread
    MusicDuck duck_;                            ///< the audio thread's own
    int bytesPerSecond_ = 44100 * 4;
    int freeChannel() const;
    bool owns(Voice voice) const;

    const Files& files_;
    bool open_ = false;
    std::vector<Clip> clips_;
    std::vector<Channel> channels_;
    std::uint32_t nextSerial_ = 1;

    std::mutex decodeMutex_;
    std::condition_variable decodeChanged_;
    /// Decodes d's file into d (on whichever thread took it from toDecode_).
    static void decode(Decoding& d);
    /// Decodes d, taken from toDecode_ under `lock`, with the lock let go
    /// meanwhile; then marks it done for everyone waiting.
    void decodeTaken(std::unique_lock<std::mutex>& lock, Decoding& d);
    std::deque<std::shared_ptr<Decoding>> toDecode_;
    bool decodeAhead_;
    bool stopDecoder_ = false;
    std::thread decoder_;
};

}  // namespace hs
