// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/automation/Guide.h"
#include "shell/LevelSteps.h"

namespace shell {

class Level;

/// Plays a level's table of steps: it holds the row the level is at and
/// moves on when the level's drag, contact and button handlers report that
/// the row's move is done (complete). The order of the level is its table.
///
/// A level that leads (Order::Linear) takes its rows one after the other;
/// at its start every opening button is switched off, whatever the scene
/// says, so that only the first row's lights up. A row starts: "@step LEVEL
/// N WHAT" goes on the trace, its opening button is switched on (else its
/// view shows), and its `starts` run. Then it waits for the child: a tap on
/// the opening button switches it off, shows the row's view and runs
/// `opened`; a report of the move done takes the tool out of the child's
/// hand (its drag and its pulse go), ticks its opening button (a ToolButton),
/// hides its done button and runs `ends`;
/// then the next row starts. A row that asks nothing of the child (no tool,
/// no button, no tray: the level grinds by itself) is done as soon as its
/// `starts` are over. Verbs that take time (a tool flying in or away, a
/// pour) hold the next verb back until done.
///
/// A level the child roams (Order::Free) lets the rows before the last be
/// done in any order; the row it is at, and writes "@step" for, is the first
/// one still to do. Once every row but the optional ones is done, the last
/// row starts: the level's end.
class LevelRunner {
public:
    enum class Order : std::uint8_t { Linear, Free };
    /// A free level's view and the button that leads into it from the others.
    struct View {
        std::string_view view;
        std::string_view opener;
    };

    LevelRunner(Level& level, int number, std::span<const Row> rows, Order order = Order::Linear,
                std::span<const View> views = {});

    /// Plays another table (a test's); only before start.
    void use(std::span<const Row> rows);
    /// The first row starts (the level's start).
    void start();

    /// The move of the row whose subject (isSubjectOf) is `name` is done: true
    /// when that is the row the level waits for (any row still to do, in a
    /// free level), and the level moves on; anything else is ignored.
    bool complete(std::string_view name);
    /// The opening button `button` was tapped: true when it opens the row
    /// that waits for the child, whose `opened` then run (once).
    bool open(std::string_view button);

    /// The row the level is at, or nullptr before the start.
    const Row* current() const;
    /// Its place in the table, from 0; -1 before the start.
    int index() const { return current_; }
    /// The row waits for the child's move (its start is over).
    bool waiting() const { return phase_ == Phase::Waiting; }
    /// The row at `index` has been done.
    bool done(std::size_t index) const { return index < done_.size() && done_[index]; }
    std::span<const Row> rows() const { return rows_; }

    /// The next move of the child: the current row's, once it waits (a free
    /// level: the first row still to do in the view that shows, else a tap
    /// into the view of the first one).
    std::optional<hs::NextMove> nextMove() const;

private:
    enum class Phase : std::uint8_t { Idle, Starting, Waiting, Ending, Over };

    void begin(std::size_t row);
    void finish(std::size_t row);
    void moveOn(std::size_t row);
    /// Runs verbs[i..] one after the other, then `then`; dropped once the
    /// level has moved to another row (a later call of run).
    void run(const Verbs& verbs, std::size_t i, std::uint32_t token, Then then);
    void showView(std::string_view view);
    void writeStep(std::size_t row);
    int firstToDo() const;
    static bool asksNothing(const Row& r);
    std::optional<hs::NextMove> freeMove() const;

    Level& level_;
    int number_;
    std::span<const Row> rows_;
    Order order_;
    std::span<const View> views_;
    std::vector<bool> done_;
    int current_ = -1;
    Phase phase_ = Phase::Idle;
    bool opened_ = false;      // the current row's opening button was tapped
    std::uint32_t token_ = 0;  // the row's run: a verb of an earlier one calls on into nothing
};

}  // namespace shell
