// SPDX-License-Identifier: MIT
// What the mixer really sends to its device: SDL's "disk" driver writes the
// mixed output to a file, in real time, which these tests read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicDuck.h"
#include "platform/io/Files.h"

using namespace hs;

namespace {

/// A mixer writing to a file of its own, for one test.
class DiskMixer {
public:
    explicit DiskMixer(const std::string& root, const std::string& name)
        : files_(root), file_(::testing::TempDir() + name + ".raw") {
        std::remove(file_.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        mixer_ = std::make_unique<AudioMixer>(files_);
        why_ = mixer_->open();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer_->setErrorHandler([this](const std::string& m) { errors_.push_back(m); });
    }
    ~DiskMixer() { std::remove(file_.c_str()); }

    const std::optional<std::string>& why() const { return why_; }
    AudioMixer& audio() { return *mixer_; }
    const std::vector<std::string>& errors() const { return errors_; }

    /// Closes the device and returns its left channel (the game is mono).
    std::vector<float> written() {
        mixer_->close();
        std::ifstream in(file_, std::ios::binary);
        std::vector<float> left;
        std::int16_t frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0] / 32768.0f);
        return left;
    }

private:
    Files files_;
    std::string file_;
    std::unique_ptr<AudioMixer> mixer_;
    std::optional<std::string> why_;
    std::vector<std::string> errors_;
};

void wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

constexpr int kRate = 44100;

/// RMS of each 50 ms of the output, in dBFS.
std::vector<float> levels(const std::vector<float>& s) {
    const std::size_t n = kRate / 20;
    std::vector<float> out;
    for (std::size_t i = 0; i + n <= s.size(); i += n) {
        double sum = 0;
        for (std::size_t k = i; k < i + n; ++k) sum += double(s[k]) * s[k];
        out.push_back(float(10 * std::log10(sum / double(n) + 1e-12)));
    }
    return out;
}

/// The longest run of windows within `tolerance` dB of `level`.
int longestRunNear(const std::vector<float>& dB, float level, float tolerance) {
    int best = 0, run = 0;
    for (float v : dB) {
        run = std::abs(v - level) <= tolerance ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(AudioMix, AVoiceDipsTheMusicBySixDecibelsInTheOutputAndItComesBack) {
    DiskMixer disk(HANDSPA_TEST_DATA, "dip");
    if (disk.why()) GTEST_SKIP() << "no disk audio driver here: " << *disk.why();
    Audio& audio = disk.audio();
    // A steady tone as the music, and a voice nobody hears that still speaks.
    audio.play(audio.clip("sounds/tone.ogg"), AudioCategory::Music, 1, true);
    wait(0.6);
    const Voice voice = audio.play(audio.clip("sounds/tone.ogg"), AudioCategory::Effects, 0, true);
    ASSERT_TRUE(voice);
    audio.duckMusicWhile(voice);
    wait(0.8);
    audio.stop(voice);
    wait(0.8);
    const std::vector<float> dB = levels(disk.written());
    ASSERT_GT(dB.size(), 30u) << "the disk driver wrote too little";
    const float full = *std::max_element(dB.begin(), dB.end());
    // 0.3 s and more at each level: full, dipped, and full again at the end.
    EXPECT_GE(longestRunNear(dB, full, 0.5f), 6) << "full level " << full;
    EXPECT_GE(longestRunNear(dB, full + MusicDuck::kDepthDb, 0.75f), 6) << "no 6 dB dip";
    EXPECT_NEAR(dB[dB.size() - 2], full, 0.5f) << "the music came back";
    EXPECT_GE(*std::min_element(dB.begin() + 2, dB.end() - 1), full + MusicDuck::kDepthDb - 1.0f)
        << "never deeper than the dip";
}

TEST(AudioMix, EveryPraiseOverTheGamesMusicStaysUnderFullScale) {
    // The committed sounds as the shell plays them: the music at its volume,
    // each praise's jingle (at 0.9) and voice starting together.
    DiskMixer disk(HANDSPA_ASSETS, "praise");
    if (disk.why()) GTEST_SKIP() << "no disk audio driver here: " << *disk.why();
    Audio& audio = disk.audio();
    audio.play(audio.clip("sounds/music_loop.ogg"), AudioCategory::Music, 0.6f, true);
    wait(0.3);
    for (int n = 1; n <= 7; ++n) {
        const std::string set = std::to_string(n);
        audio.play(audio.clip("sounds/jingle" + set + ".ogg"), AudioCategory::Effects, 0.9f, false);
        const Voice voice =
            audio.play(audio.clip("sounds/praise" + set + ".ogg"), AudioCategory::Effects, 1, false);
        audio.duckMusicWhile(voice);
        wait(1.15);
    }
    EXPECT_TRUE(disk.errors().empty()) << disk.errors().front();
    const std::vector<float> out = disk.written();
    ASSERT_GT(out.size(), std::size_t(kRate * 7)) << "the disk driver wrote too little";
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    // SDL_mixer clamps a sum past full scale: such a praise crackles.
    EXPECT_LT(20 * std::log10(peak), -0.3f) << "a praise reaches full scale";
    EXPECT_GT(20 * std::log10(peak), -12.0f) << "nothing loud was heard at all";
}

}  // namespace
