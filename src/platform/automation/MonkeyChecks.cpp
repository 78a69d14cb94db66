// SPDX-License-Identifier: MIT
#include "platform/automation/MonkeyChecks.h"

#include <algorithm>

#include "platform/automation/Guide.h"
#include "platform/core/World.h"
#include "platform/log/Trace.h"

namespace hs {

namespace {
// Watches a run through the world's trace and object count and gathers what went wrong. The
// constructor takes in what is already there. afterFrame() then reads the new trace lines first,
// so that a scene change is known before sample() counts objects and checkProgress() looks for a
// stall. read() sorts the lines into the lists and counters that failures() and summary() report
// without changing them.
bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
// A saved value under one of these keys that falls back to 0 counts as lost progress.
constexpr std::string_view kUnlockKeys[] = {"level2_saves", "level3_saves"};
}  // namespace

MonkeyChecks::MonkeyChecks(World& world) : world_(world) {
    // Scenes loaded before the run (the first one) are not changes.
    for (const std::string& line : world_.trace().lines())
        if (!startsWith(line, "@scene ")) read(line);
    // Everything up to here has been read or skipped, so afterFrame() starts with the lines added
    // later.
    nextLine_ = world_.trace().lines().size();
    lowest_ = world_.objectCount();
    scene_ = world_.sceneName();
    newVisit_ = true;
    sample();
}

void MonkeyChecks::afterFrame() {
    const auto& lines = world_.trace().lines();
    for (; nextLine_ < lines.size(); ++nextLine_) read(lines[nextLine_]);
    ++frames_;
    // A new visit is sampled at once, because its first count is the base for the later ones.
    if (newVisit_ || frames_ % kSampleFrames == 0) sample();
    if (watchProgress_ && frames_ % 15 == 0) checkProgress();
}

void MonkeyChecks::checkProgress() {
    const double now = world_.time();
    Guide* guide = findGuide(world_);
    const std::optional<NextMove> move = guide ? guide->nextMove() : std::nullopt;
    // Nothing for the player to do (a tool on its way, the level's end): no stall.
    if (!move) lastProgress_ = now;
    const bool level = scene_ == "Scene1" || scene_ == "Scene2" || scene_ == "Scene3";
    // Without a move the timer was set to `now` just above, so no time has passed and `move->`
    // below is reached only with a move. stalled_ keeps it to one report until the next scene
    // line.
    if (level && !stalled_ && now - lastProgress_ > kStallSeconds) {
        stalled_ = true;
        stalls_.push_back("no progress in " + scene_ + " for " +
                          std::to_string(int(kStallSeconds)) + " s of play, by frame " +
                          std::to_string(frames_) + ", waiting for " + moveName(move->kind) + " " +
                          move->name);
    }
}

bool MonkeyChecks::tooMany(std::size_t count, std::size_t base) const {
    // The fixed slack lets a scene with few objects grow a little without a report.
    return double(count) > kGrowthFactor * double(base) + double(kGrowthSlack);
}

void MonkeyChecks::sample() {
    const std::size_t n = world_.objectCount();
    last_ = n;
    lowest_ = std::min(lowest_, n);
    highest_ = std::max(highest_, n);
    if (newVisit_) {
        newVisit_ = false;
        visitFirst_ = n;
        // emplace() leaves an existing entry alone, so a later visit is compared with the first
        // one, not the one before: slow growth from visit to visit adds up and is seen. The limit
        // of 10 is shared with the check below.
        auto [it, first] = firstVisit_.emplace(scene_, n);
        if (!first && tooMany(n, it->second) && growth_.size() < 10)
            growth_.push_back(scene_ + " starts with " + std::to_string(n) +
                              " objects, its first visit with " + std::to_string(it->second));
        return;
    }
    if (tooMany(n, visitFirst_) && growth_.size() < 10)
        growth_.push_back("the object count of " + scene_ + " grew from " +
                          std::to_string(visitFirst_) + " to " + std::to_string(n) + " by frame " +
                          std::to_string(frames_));
}

void MonkeyChecks::read(const std::string& line) {
    if (startsWith(line, "@error")) {
        errors_.push_back(line);
    } else if (startsWith(line, "@scene ")) {
        scenes_.push_back(line.substr(7));
        scene_ = scenes_.back();
        newVisit_ = true;
        visitEnded_ = false;
        stalled_ = false;
        lastProgress_ = world_.time();
    } else if (startsWith(line, "@sound task")) {
        // "@sound " is 7 characters long, so the stored name starts at "task".
        praise_.insert(line.substr(7));
        lastProgress_ = world_.time();
    } else if (startsWith(line, "@step ")) {
        lastProgress_ = world_.time();
        // "@step LEVEL N end": the level's last row, its end.
        if (line.size() > 4 && line.compare(line.size() - 4, 4, " end") == 0) {
            // The flag makes one visit count as one end, however many end lines it writes.
            if (!visitEnded_) ends_.push_back(scene_);
            visitEnded_ = true;
        }
    } else if (line == "@quit") {
        ++quits_;
    } else if (line == "@gate shown") {
        ++gatesShown_;
    } else if (line == "@gate passed") {
        ++gatesPassed_;
    } else if (startsWith(line, "@pref ")) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) return;
        // In "@pref level2_saves=3" the = is at 18, so the key is the 12 characters from 6 on, and
        // the value is 3. Text that isn't a number reads as 0.
        const std::string key = line.substr(6, eq - 6);
        if (std::find(std::begin(kUnlockKeys), std::end(kUnlockKeys), key) == std::end(kUnlockKeys))
            return;
        const int value = std::atoi(line.c_str() + eq + 1);
        auto it = unlocks_.find(key);
        // Only a fall from above 0 to exactly 0 is reported: 3 to 0 is, 3 to 1 isn't, and neither
        // is the first value seen for a key.
        if (it != unlocks_.end() && it->second > 0 && value == 0)
            backwards_.push_back(key + " " + std::to_string(it->second) + " -> 0");
        unlocks_[key] = value;
    }
}

// An empty result means that none of these checks found anything.
std::vector<std::string> MonkeyChecks::failures() const {
    std::vector<std::string> out;
    for (const std::string& e : errors_) out.push_back("error line: " + e);
    for (const std::string& g : growth_) out.push_back(g);
    for (const std::string& b : backwards_) out.push_back("progress went back: " + b);
    for (const std::string& s : stalls_) out.push_back(s);
    return out;
}

std::string MonkeyChecks::summary() const {
    std::string s =
        "frames=" + std::to_string(frames_) + " scenes=" + std::to_string(scenes_.size());
    if (!scenes_.empty()) {
        s += " (";
        // The road walked, the first dozen scenes of it.
        for (std::size_t i = 0; i < scenes_.size() && i < 12; ++i) s += (i ? ">" : "") + scenes_[i];
        if (scenes_.size() > 12) s += ">...";
        s += ")";
    }
    s += " objects=" + std::to_string(lowest_) + ".." + std::to_string(highest_) + " (last " +
         std::to_string(last_) + ")";
    s += " errors=" + std::to_string(errors_.size()) + " praise=" + std::to_string(praise_.size());
    for (const auto& [key, value] : unlocks_) s += " " + key + "=" + std::to_string(value);
    s += " gate=" + std::to_string(gatesShown_) + "/" + std::to_string(gatesPassed_) +
         " quits=" + std::to_string(quits_);
    if (!ends_.empty()) {
        s += " ends=";
        for (std::size_t i = 0; i < ends_.size(); ++i) s += (i ? "," : "") + ends_[i];
    }
    return s;
}

}  // namespace hs
