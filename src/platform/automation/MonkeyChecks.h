// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hs {

class World;

/// What a random run must keep true, checked from the trace and the world
/// after each frame:
/// - no "@error" line;
/// - the object count does not grow without bound: it is sampled on the
///   first frame of each scene visit and every kSampleFrames frames; no
///   sample may exceed kGrowthFactor x the first of its visit plus
///   kGrowthSlack, nor may a visit start that much above the first visit of
///   the same scene (objects left behind by scene loads);
/// - progress never moves backwards: a level unlock ("@pref level2_saves=1",
///   likewise level3_saves) is never written back to 0. The praise lines
///   heard ("@sound task...") are counted as progress made.
/// Guided (watchProgress), also:
/// - a level visit ("Scene1" to "Scene3") never goes kStallSeconds of game
///   time without progress while its Guide has a move for the player: progress
///   is a praise, a row of the level's table started ("@step ..."), or a
///   scene change.
/// It also counts the scene changes ("@scene" lines after the start), quits,
/// parental gate answers and the levels played to their end (a visit that
/// reached the row "end" of its table: "@step LEVEL N end") for the summary.
class MonkeyChecks {
public:
    static constexpr long kSampleFrames = 60;
    static constexpr double kGrowthFactor = 2.0;
    static constexpr long kGrowthSlack = 200;
    static constexpr double kStallSeconds = 60;

    /// Starts watching; trace lines already written count too (an error while
    /// the first scene loaded is an error of the run).
    explicit MonkeyChecks(World& world);

    /// Reads the new trace lines and samples the object count.
    void afterFrame();
    /// Checks that guided play keeps making progress in the levels.
    void watchProgress(bool on) { watchProgress_ = on; }
    /// The levels played to their end, in order ("Scene1", ...).
    const std::vector<std::string>& levelEnds() const { return ends_; }

    bool ok() const { return failures().empty(); }
    /// Each failed check, one line each.
    std::vector<std::string> failures() const;
    /// "frames=1500 scenes=4 objects=120..180 errors=0 ..." for the run's summary line.
    std::string summary() const;

    long sceneChanges() const { return long(scenes_.size()); }

private:
    void read(const std::string& line);
    void sample();
    void checkProgress();
    bool tooMany(std::size_t count, std::size_t base) const;

    World& world_;
    std::size_t nextLine_ = 0;
    long frames_ = 0;
    std::string scene_;                              // the scene of this visit
    std::size_t visitFirst_ = 0;                     // its first sample
    std::map<std::string, std::size_t> firstVisit_;  // scene -> first sample of its first visit
    std::size_t lowest_ = 0, highest_ = 0, last_ = 0;
    bool newVisit_ = false;
    std::vector<std::string> growth_;
    std::vector<std::string> errors_;
    std::vector<std::string> scenes_;
    std::set<std::string> praise_;
    std::map<std::string, int> unlocks_;  // level key -> last value written
    std::vector<std::string> backwards_;  // "level2_saves 1 -> 0"
    long quits_ = 0, gatesShown_ = 0, gatesPassed_ = 0;
    bool watchProgress_ = false;
    double lastProgress_ = 0;  // game time
    bool stalled_ = false;     // reported for this visit
    std::vector<std::string> stalls_;
    std::vector<std::string> ends_;
    bool visitEnded_ = false;
};

}  // namespace hs
