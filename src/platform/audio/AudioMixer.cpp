// SPDX-License-Identifier: MIT
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundFile.h"
#include "platform/core/Refs.h"
#include "platform/core/Threads.h"
#include "platform/io/Files.h"

namespace hs {

namespace {

int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioMixer::AudioMixer(const Files& files, bool decodeAhead)
    : files_(files), decodeAhead_(decodeAhead) {}

AudioMixer::~AudioMixer() {
    close();
}

std::optional<std::string> AudioMixer::open() {
    if (open_) return std::nullopt;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0)
        return "the audio device is already open in another mixer";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    // Decoders for OGG clips are loaded here; WAV needs none. A missing
    // decoder shows as clips that do not load, reported one by one.
    Mix_Init(MIX_INIT_OGG);
    // Nobody hears the dummy device of a headless run, and SDL lets it drain
    // two buffers when it closes: a short buffer keeps that wait short (6 ms).
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool unheard = driver && std::strcmp(driver, "dummy") == 0;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, unheard ? 128 : 1024) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, Channel{});
    for (auto& d : ducks_) d = false;
    if (Mix_QuerySpec(&freq, &format, &channels) != 0)
        bytesPerSecond_ = freq * channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    duck_ = MusicDuck{};
    duckGain_ = 1;
    Mix_SetPostMix(&AudioMixer::afterMix, this);
    open_ = true;
    if (paused()) Mix_Pause(-1);
    return std::nullopt;
}

void AudioMixer::close() {
    if (!open_) return;
    stopDecoding();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Clip& c : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
        c.chunk = nullptr;
        c.music = nullptr;
    }
    musicSerial_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channels_.clear();
    open_ = false;
}

std::unique_ptr<Audio> AudioMixer::openOrSilent(
    const Files& files, const std::function<void(const std::string&)>& log) {
    auto mixer = std::make_unique<AudioMixer>(files, hardwareThreads() > 1);
    if (auto why = mixer->open()) {
        if (log) log("audio: " + *why + "; playing without sound");
        return std::make_unique<SilentAudio>(files);
    }
    return mixer;
}

// --- clips -------------------------------------------------------------------

int AudioMixer::clip(const std::string& path) {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].path == path) return int(i);
    Clip c;
    c.path = path;
    clips_.push_back(std::move(c));
    // Decoded when it first plays: only then is it known whether it is a
    // looping music (streamed, so a long tune costs nothing at load) or a clip.
    return int(clips_.size() - 1);
}

const std::string* AudioMixer::clipPath(int slot) const {
    if (slot < 0 || std::size_t(slot) >= clips_.size()) return nullptr;
    return &clips_[std::size_t(slot)].path;
}

SDL_RWops* AudioMixer::openClip(Clip& c) {
    std::string why = "not found";
    SDL_RWops* rw = c.path.find("..") == std::string::npos
                        ? SoundFile::open(files_.assetPath(c.path), why)
                        : nullptr;
    if (!rw) {
        c.failed = true;
        reportError(why == "not found" ? "sound \"" + c.path + "\" not found"
                                       : "sound \"" + c.path + "\" did not load: " + why);
    }
    return rw;
}

void AudioMixer::loaded(Clip& c, bool ok) {
    if (ok) return;
    c.failed = true;
    reportError("sound \"" + c.path + "\" did not load: " + Mix_GetError());
}

void AudioMixer::prepare(const Sound& sound) {
    if (!open_ || sound.empty()) return;
    const int slot = clip(sound);
    if (slot < 0 || std::size_t(slot) >= clips_.size()) return;
    Clip& c = clips_[std::size_t(slot)];
    if (c.chunk || c.music || c.failed || c.decoding || c.path.find("..") != std::string::npos)
        return;
    c.decoding = std::make_shared<Decoding>();
    c.decoding->file = files_.assetPath(c.path);
    {
        std::lock_guard<std::mutex> lock(decodeMutex_);
        toDecode_.push_back(c.decoding);
        if (decodeAhead_ && !decoder_.joinable()) decoder_ = std::thread([this] { decodeAhead(); });
    }
    decodeChanged_.notify_all();
}

void AudioMixer::decodeAhead() {
    std::unique_lock<std::mutex> lock(decodeMutex_);
    for (;;) {
        decodeChanged_.wait(lock, [this] { return stopDecoder_ || !toDecode_.empty(); });
        if (toDecode_.empty()) {
            SDL_TLSCleanup();  // SDL's error text for this thread, which is not SDL's own
            return;
        }
        std::shared_ptr<Decoding> d = toDecode_.front();
        toDecode_.pop_front();
        decodeTaken(lock, *d);
    }
}

void AudioMixer::decodeTaken(std::unique_lock<std::mutex>& lock, Decoding& d) {
    lock.unlock();
    decode(d);
    lock.lock();
    d.done = true;
    decodeChanged_.notify_all();
}

void AudioMixer::decode(Decoding& d) {
    // Only the thread that took d from the queue touches it until it is marked done.
    std::string why;
    if (SDL_RWops* rw = SoundFile::open(d.file, why)) {
        d.chunk = SoundFile::decode(rw, d.error);
    } else if (why == "not found") {
        d.found = false;
    } else {
        d.error = why;
    }
}

void AudioMixer::collect(Clip& c) {
    if (!c.decoding) return;
    std::shared_ptr<Decoding> d = std::move(c.decoding);
    {
        std::unique_lock<std::mutex> lock(decodeMutex_);
        // Still waiting its turn behind the rest of the scene's sounds: the
        // game needs it now, so it is decoded here and now.
        const auto queued = std::find(toDecode_.begin(), toDecode_.end(), d);
        if (queued != toDecode_.end()) {
            toDecode_.erase(queued);
            decodeTaken(lock, *d);
        }
        decodeChanged_.wait(lock, [&d] { return d->done; });
    }
    // Faults are reported here, on the game's thread, as a first play would.
    if (!d->found) {
        c.failed = true;
        reportError("sound \"" + c.path + "\" not found");
    } else if (!d->chunk) {
        c.failed = true;
        reportError("sound \"" + c.path + "\" did not load: " + d->error);
    }
    c.chunk = d->chunk;
}

void AudioMixer::finishDecoding() {
    std::unique_lock<std::mutex> lock(decodeMutex_);
    // What is still queued is decoded here too, beside the decoding thread (if any).
    while (!toDecode_.empty()) {
        std::shared_ptr<Decoding> d = toDecode_.front();
        toDecode_.pop_front();
        decodeTaken(lock, *d);
    }
    for (const Clip& c : clips_) {
        if (!c.decoding) continue;
        const std::shared_ptr<Decoding>& d = c.decoding;
        decodeChanged_.wait(lock, [&d] { return d->done; });
    }
}

void AudioMixer::stopDecoding() {
    {
        std::lock_guard<std::mutex> lock(decodeMutex_);
        stopDecoder_ = true;
        toDecode_.clear();  // not started: nothing to wait for or free
    }
    decodeChanged_.notify_all();
    if (decoder_.joinable()) decoder_.join();
    stopDecoder_ = false;
    for (Clip& c : clips_) {
        // Decoded ahead and never played.
        if (c.decoding && c.decoding->done && c.decoding->chunk) Mix_FreeChunk(c.decoding->chunk);
        c.decoding.reset();
    }
}

Mix_Chunk* AudioMixer::load(Clip& c) {
    collect(c);
    if (c.chunk || c.failed || !open_) return c.chunk;
    if (SDL_RWops* rw = openClip(c)) {
        std::string why;
        if (!(c.chunk = SoundFile::decode(rw, why))) {
            c.failed = true;
            reportError("sound \"" + c.path + "\" did not load: " + why);
        }
    }
    return c.chunk;
}

Mix_Music* AudioMixer::loadMusic(Clip& c) {
    if (c.music || c.failed || !open_) return c.music;
    // The stream keeps reading from the file while it plays; SDL_mixer closes it.
    if (SDL_RWops* rw = openClip(c)) {
        c.music = Mix_LoadMUS_RW(rw, 1);
        loaded(c, c.music != nullptr);
    }
    return c.music;
}

// --- voices --------------------------------------------------------------------

int AudioMixer::freeChannel() const {
    int oldest = -1;
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        if (!Mix_Playing(ch)) return ch;
        const Channel& c = channels_[std::size_t(ch)];
        if (c.category == AudioCategory::Effects &&
            (oldest < 0 || c.serial < channels_[std::size_t(oldest)].serial))
            oldest = ch;
    }
    return oldest;
}

Voice AudioMixer::playMusic(Clip& c, float volume) {
    Mix_Music* music = loadMusic(c);
    if (!music) return {};
    Mix_HaltMusic();
    musicVolume_ = volume;
    setMusicVolume(mixVolume(heard(AudioCategory::Music, volume)));
    if (Mix_PlayMusic(music, -1) < 0) return {};
    if (paused()) Mix_PauseMusic();
    musicSerial_ = nextSerial_++;
    return Voice{kMusicChannel, musicSerial_};
}

bool AudioMixer::ownsMusic(Voice v) const {
    return open_ && v.channel == kMusicChannel && v.serial != 0 && v.serial == musicSerial_;
}

Voice AudioMixer::play(int clip, AudioCategory category, float volume, bool loop) {
    if (!open_ || clip < 0 || std::size_t(clip) >= clips_.size()) return {};
    // One looping tune at a time goes to the music stream; a second one at
    // the same time is decoded and mixed like any clip.
    if (category == AudioCategory::Music && loop && !(musicSerial_ != 0 && Mix_PlayingMusic()))
        return playMusic(clips_[std::size_t(clip)], volume);
    Mix_Chunk* chunk = load(clips_[std::size_t(clip)]);
    if (!chunk) return {};
    const int ch = freeChannel();
    if (ch < 0) return {};
    Mix_HaltChannel(ch);
    ducks_[ch] = false;
    // The volume is set before the sound starts: a muted sound never blips.
    Mix_Volume(ch, mixVolume(heard(category, volume)));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return {};
    if (paused()) Mix_Pause(ch);
    channels_[std::size_t(ch)] = Channel{nextSerial_++, category, volume};
    return Voice{ch, channels_[std::size_t(ch)].serial};
}

bool AudioMixer::owns(Voice v) const {
    return open_ && v.channel >= 0 && std::size_t(v.channel) < channels_.size() && v.serial != 0 &&
           channels_[std::size_t(v.channel)].serial == v.serial;
}

void AudioMixer::stop(Voice v) {
    if (ownsMusic(v)) {
        Mix_HaltMusic();
        musicSerial_ = 0;
        return;
    }
    if (!owns(v)) return;
    Mix_HaltChannel(v.channel);
    ducks_[v.channel] = false;
    channels_[std::size_t(v.channel)].serial = 0;
}

void AudioMixer::duckMusicWhile(Voice v) {
    if (owns(v)) ducks_[v.channel] = true;
}

void AudioMixer::setMusicVolume(int volume) {
    musicBase_ = volume;
    Mix_VolumeMusic(int(std::lround(float(volume) * duckGain_.load())));
}

void AudioMixer::afterMix(void* mixer, std::uint8_t*, int bytes) {
    // The audio thread, with SDL_mixer's lock held (its lock can be taken
    // again by the same thread: Mix_VolumeMusic below does).
    auto& m = *static_cast<AudioMixer*>(mixer);
    bool voiceHeard = false;
    for (int ch = 0; ch < kChannels && !voiceHeard; ++ch)
        voiceHeard =
            m.ducks_[ch].load(std::memory_order_relaxed) && Mix_Playing(ch) && !Mix_Paused(ch);
    const float gain = m.duck_.advance(voiceHeard, double(bytes) / m.bytesPerSecond_);
    m.duckGain_.store(gain, std::memory_order_relaxed);
    // Set whenever it differs: a volume the game set meanwhile is kept too.
    const int volume = int(std::lround(float(m.musicBase_.load()) * gain));
    if (Mix_VolumeMusic(-1) != volume) Mix_VolumeMusic(volume);
}

bool AudioMixer::playing(Voice v) const {
    if (ownsMusic(v)) return Mix_PlayingMusic() != 0;
    return owns(v) && Mix_Playing(v.channel);
}

float AudioMixer::heardVolume(Voice v) const {
    // Read back from SDL_mixer, so that what is reported is what is mixed.
    if (ownsMusic(v)) return playing(v) ? float(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME : 0.0f;
    return playing(v) ? float(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME : 0.0f;
}

int AudioMixer::playingCount() const {
    return open_ ? Mix_Playing(-1) + (Mix_PlayingMusic() ? 1 : 0) : 0;
}

void AudioMixer::muteChanged(AudioCategory category) {
    if (!open_) return;
    if (category == AudioCategory::Music && musicSerial_ != 0)
        setMusicVolume(mixVolume(heard(category, musicVolume_)));
    for (int ch = 0; ch < int(channels_.size()); ++ch) {
        const Channel& c = channels_[std::size_t(ch)];
        if (c.category == category && c.serial != 0)
            Mix_Volume(ch, mixVolume(heard(category, c.volume)));
    }
}

void AudioMixer::pauseChanged() {
    if (!open_) return;
    // The music stream is not a mixing channel: it pauses on its own.
    if (paused()) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace hs
