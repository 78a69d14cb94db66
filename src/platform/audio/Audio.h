// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace hs {

struct Sound;

/// Which mute switch a sound obeys.
enum class AudioCategory { Effects = 0, Music = 1 };

/// One sound that play() started: its channel and which start on that channel
/// it was, so that a stale handle never reaches a later sound there.
struct Voice {
    int channel = -1;
    std::uint32_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
    bool operator==(const Voice&) const = default;
};

/// The game's sound output, one per world (Services::audio). Clips are cached
/// by asset path and loaded once; a clip that does not load plays nothing and
/// is reported once through the error handler. Muting a category takes effect
/// at once: its sounds keep running at volume 0, so unmuting resumes them
/// where they have got to (music does not start over).
class Audio {
public:
    using ErrorHandler = std::function<void(const std::string&)>;

    virtual ~Audio() = default;

    /// True when sounds reach a device.
    virtual bool audible() const = 0;

    /// The cache slot of a clip under assets/ ("sounds/click.ogg").
    virtual int clip(const std::string& path) = 0;
    /// The same through the Sound's own cached slot; -1 for an empty Sound.
    int clip(const Sound& sound);

    /// The clip will play soon (a sound source in a scene that starts):
    /// decode it ahead, off the game's thread where the backend can, so that
    /// its first play does not wait. A fault still shows at that first play.
    virtual void prepare(const Sound& sound) {}

    /// Starts a clip (a slot from clip()) at volume 0..1, once or looping
    /// until stopped. An empty handle when nothing started: no clip, a clip
    /// that did not load, no channel, or nothing to hear (see the backends).
    virtual Voice play(int clip, AudioCategory category, float volume, bool loop) = 0;
    /// Stops the sound if the handle still names it; otherwise does nothing.
    virtual void stop(Voice voice) = 0;
    /// A voice speaks: the background music dips while this sound plays (by
    /// MusicDuck's depth, quickly down and gently back). Backends without a
    /// device have nothing to dip.
    virtual void duckMusicWhile(Voice voice) {}
    /// The sound has not ended (paused and muted sounds are still playing).
    virtual bool playing(Voice voice) const = 0;
    /// The volume it plays at now, 0..1 (where there is no device: would play
    /// at); 0 while its category is muted and once it has ended.
    virtual float heardVolume(Voice voice) const = 0;
    /// Sounds playing now, of both categories.
    virtual int playingCount() const = 0;

    void setMuted(AudioCategory category, bool muted);
    bool muted(AudioCategory category) const { return muted_[int(category)]; }

    /// The app went to the background: every sound holds where it is, and a
    /// sound started meanwhile waits too. resumeAll() lets them all go on.
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }

    /// Where a clip that does not load is reported (the app sends it to the
    /// trace as "@error ..."). Unset: SDL's log.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

protected:
    /// The path at a slot, nullptr for none: a Sound's cached slot is checked
    /// against it, since a Sound may have been resolved by another backend.
    virtual const std::string* clipPath(int slot) const = 0;
    virtual void muteChanged(AudioCategory category) {}
    virtual void pauseChanged() {}
    void reportError(const std::string& text) const;
    /// The volume a sound of this category is heard at.
    float heard(AudioCategory category, float volume) const;

private:
    ErrorHandler onError_;
    bool muted_[2] = {false, false};
    bool paused_ = false;
};

}  // namespace hs
