// SPDX-License-Identifier: MIT
#include "shell/LevelRunner.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/Level.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// Plays a table of rows as a small state machine. start() enters the table, begin() runs a row's
// starts and then waits, and open() and complete() take the child's reports. finish() runs the
// ends and chooses what follows: the next row in a linear level, the first row still to do in a
// free one. Verbs are chained through run(), which compares its token with token_, so that a chain
// belonging to an earlier row stops by itself.
LevelRunner::LevelRunner(Level& level, int number, std::span<const Row> rows, Order order,
                         std::span<const View> views)
    : level_(level), number_(number), rows_(rows), order_(order), views_(views) {}

// The table may change only while idle, because start() sizes done_ to it and current_ indexes it
// from then on. The span does not own the rows, so they must outlive the runner.
void LevelRunner::use(std::span<const Row> rows) {
    if (phase_ == Phase::Idle) rows_ = rows;
}

const Row* LevelRunner::current() const {
    return current_ < 0 ? nullptr : &rows_[std::size_t(current_)];
}

void LevelRunner::start() {
    // An empty table stays idle, which also keeps rows_.size() - 1 below from wrapping.
    if (phase_ != Phase::Idle || rows_.empty()) return;
    done_.assign(rows_.size(), false);
    if (order_ == Order::Linear) {
        // The table alone says which tool button is live: only the first row's.
        for (const Row& r : rows_)
            if (!r.opens.empty()) level_.switchOn(r.opens, false);
        begin(0);
        return;
    }
    // A free level waits at once: of its rows, only the last goes through begin(), so only that
    // one runs its starts.
    phase_ = Phase::Waiting;
    const int first = firstToDo();
    if (first < 0) {
        begin(rows_.size() - 1);
        return;
    }
    current_ = first;
    writeStep(std::size_t(first));
}

void LevelRunner::writeStep(std::size_t row) {
    level_.world().log("@step " + std::to_string(number_) + " " + std::to_string(row + 1) + " " +
                       std::string(rows_[row].what));
}

void LevelRunner::begin(std::size_t row) {
    // The new token cuts off verb chains still pending from the row before.
    const std::uint32_t token = ++token_;
    current_ = int(row);
    phase_ = Phase::Starting;
    opened_ = false;
    writeStep(row);
    const Row& r = rows_[row];
    if (order_ == Order::Linear) {
        if (!r.opens.empty())
            level_.switchOn(r.opens, true);
        else
            showView(r.view);
    }
    // With no verbs, or verbs that call on at once, this callback runs before begin() returns, so
    // a chain of rows that ask nothing can nest several begin() calls.
    run(r.starts, 0, token, [this, row] {
        phase_ = Phase::Waiting;
        // A step of the level's own is over once its start is.
        if (order_ == Order::Linear && asksNothing(rows_[row])) finish(row);
    });
}

bool LevelRunner::open(std::string_view button) {
    const Row* r = current();
    if (!r || phase_ != Phase::Waiting || opened_ || r->opens.empty() || r->opens != button)
        return false;
    opened_ = true;
    level_.switchOn(r->opens, false);
    showView(r->view);
    // The phase stays Waiting while these verbs run, so the move can be reported done before they
    // are over.
    run(r->opened, 0, token_, {});
    return true;
}

bool LevelRunner::complete(std::string_view name) {
    if (phase_ != Phase::Waiting) return false;
    if (order_ == Order::Linear) {
        if (!isSubjectOf(*current(), name)) return false;
        finish(std::size_t(current_));
        return true;
    }
    // A free level: any row still to do but its end.
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i) {
        if (done_[i] || !isSubjectOf(rows_[i], name)) continue;
        finish(i);
        return true;
    }
    return false;
}

void LevelRunner::finish(std::size_t row) {
    const Row& r = rows_[row];
    done_[row] = true;
    if (!r.tool.empty())
        if (hs::GameObject* tool = level_.world().find(r.tool)) level_.letGo(*tool);
    if (!r.done.empty()) setActive(level_.world().find(r.done), false);
    if (!r.opens.empty()) level_.markUsed(r.opens);
    if (order_ == Order::Linear) {
        // Leaving Waiting makes open() and complete() refuse reports while the ends run, so a
        // repeated report cannot finish the row twice.
        phase_ = Phase::Ending;
        run(r.ends, 0, token_, [this, row] { moveOn(row); });
        return;
    }
    run(r.ends, 0, token_, {});
    // An optional row can still be finished after the last row has begun; without this return,
    // begin() would start the end a second time.
    if (std::size_t(current_) + 1 == rows_.size()) return;  // the end has come already
    const int next = firstToDo();
    if (next < 0) {
        begin(rows_.size() - 1);
    } else if (next != current_) {
        current_ = next;
        writeStep(std::size_t(next));
    }
}

void LevelRunner::moveOn(std::size_t row) {
    if (row + 1 < rows_.size()) {
        begin(row + 1);
        return;
    }
    phase_ = Phase::Over;
}

void LevelRunner::run(const Verbs& verbs, std::size_t i, std::uint32_t token, Then then) {
    if (token != token_) return;
    if (i == verbs.size()) {
        if (then) then();
        return;
    }
    // The verb gets the rest of the chain as its continuation and must call it for the next verb
    // to run. The verbs are captured by reference into the table, the token by value.
    verbs[i].run(level_, [this, &verbs, i, token, then] { run(verbs, i + 1, token, then); });
}

void LevelRunner::showView(std::string_view view) {
    if (view.empty()) return;
    // The new view first, then the others go: something on both stays on.
    hs::World& w = level_.world();
    setActive(w.findAny(view), true);
    // Rows may share a view, so each name is handled once; starting with the new view keeps the
    // loop from hiding it again.
    std::vector<std::string_view> seen{view};
    for (const Row& r : rows_) {
        if (r.view.empty() || std::find(seen.begin(), seen.end(), r.view) != seen.end()) continue;
        seen.push_back(r.view);
        setActive(w.findAny(r.view), false);
    }
}

bool LevelRunner::asksNothing(const Row& r) {
    // A row with only a place counts too, since it has no name by which complete() could be told
    // of it.
    return r.tool.empty() && r.opens.empty() && r.done.empty() && r.choices.empty();
}

int LevelRunner::firstToDo() const {
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i)
        if (!done_[i] && !rows_[i].optional) return int(i);
    return -1;
}

std::optional<hs::NextMove> LevelRunner::nextMove() const {
    if (phase_ != Phase::Waiting || current_ < 0) return std::nullopt;
    if (order_ == Order::Free && std::size_t(current_) + 1 < rows_.size()) return freeMove();
    return moveOf(level_.world(), rows_[std::size_t(current_)], current_);
}

std::optional<hs::NextMove> LevelRunner::freeMove() const {
    hs::World& w = level_.world();
    auto showing = [&w](std::string_view view) { return view.empty() || w.find(view); };
    // The first row still to do in the view that shows; else the way into
    // the view of the first one still to do.
    const Row* elsewhere = nullptr;
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (done_[i] || r.optional) continue;
        if (!showing(r.view)) {
            if (!elsewhere) elsewhere = &r;
            continue;
        }
        // A showing row without a move just now, such as one whose tool is not draggable yet, does
        // not end the search.
        if (auto m = moveOf(w, r, int(i))) return m;
    }
    if (!elsewhere) return std::nullopt;
    for (const View& v : views_) {
        if (v.view != elsewhere->view) continue;
        // A row with nothing but an opener makes moveOf() give a tap on that button, or nothing
        // while it takes no taps.
        Row way;
        way.opens = v.opener;
        return moveOf(w, way, int(elsewhere - rows_.data()));
    }
    return std::nullopt;
}

}  // namespace shell
