// SPDX-License-Identifier: MIT
#include "shell/LevelSteps.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/TriggerArea.h"
#include "platform/ui/Button.h"
#include "shell/DragBase.h"

namespace shell {

// Turns a level's table of steps into one suggested move. nextMove walks the rows from the top and
// the first row that yields a move wins, so the table's order is the priority. takesTaps and
// draggable test whether an object is ready, and tapOn and workAt build the result. Objects are
// looked up by name on each call and no state is kept between calls, so an answer holds only for
// the scene as it is at that moment.
bool takesTaps(hs::GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    const auto* b = button->get<hs::Button>();
    return b && b->enabled() && b->isInteractable();
}

bool draggable(hs::GameObject* tool) {
    return tool && tool->activeInHierarchy() && tool->get<DragBase>();
}

namespace {

// The next unfinished object of a tag: active, with its trigger area still on.
hs::GameObject* nextTagged(hs::World& world, std::string_view tag) {
    // The walk does not stop at the first match; once `found` is set, the callback ignores the
    // remaining objects.
    hs::GameObject* found = nullptr;
    world.forEach([&](hs::GameObject& o) {
        if (found || o.tag() != tag || !o.activeInHierarchy()) return;
        const auto* area = o.get<hs::TriggerArea>();
        // An object without a TriggerArea counts as unfinished too; only a disabled area rules it
        // out.
        if (!area || area->enabled()) found = &o;
    });
    return found;
}

// The first button below a tray that takes taps, in hierarchy order (the
// choices of the page that shows).
hs::GameObject* firstChoice(hs::GameObject& tray) {
    for (hs::GameObject* c : tray.children()) {
        // An inactive child is skipped with everything below it.
        if (!c->activeInHierarchy()) continue;
        if (takesTaps(c)) return c;
        if (hs::GameObject* below = firstChoice(*c)) return below;
    }
    return nullptr;
}

hs::NextMove tapOn(hs::GameObject& button, int row) {
    hs::NextMove m;
    m.kind = Move::Tap;
    m.object = button.id();
    m.name = button.name();
    m.to = button.position();
    // The row's index in the table, not the row's `number`, which several rows may share.
    m.step = row;
    return m;
}

// The row's move with its tool (or the finger) at its place; nothing when the place is gone.
std::optional<hs::NextMove> workAt(hs::World& world, const Step& s, hs::GameObject* tool, int row) {
    hs::NextMove m;
    m.kind = s.move;
    m.step = row;
    m.reach = s.place.reach;
    if (s.place.object.empty()) {
        m.to = {s.place.centre.x, s.place.centre.y, 0};
    } else {
        // "#Tag" loses its first character before the search. The empty name was handled above, so
        // reading character 0 is valid.
        hs::GameObject* at = s.place.object[0] == '#' ? nextTagged(world, s.place.object.substr(1))
                                                      : world.find(s.place.object);
        if (!at) return std::nullopt;
        m.to = at->position();
        // Without a tool the move carries the name of the place; with one, the tool's name is set
        // below.
        if (!tool) m.name = at->name();
    }
    if (tool) {
        m.object = tool->id();
        m.name = tool->name();
    }
    return m;
}

}  // namespace

std::optional<hs::NextMove> nextMove(hs::World& world, std::span<const Step> steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const int row = int(i);
        if (s.live && !s.live(world)) continue;
        // A tray without a choice that takes taps does not end the row: its opening button is
        // tried next.
        if (hs::GameObject* tray = s.choices.empty() ? nullptr : world.find(s.choices))
            if (hs::GameObject* choice = firstChoice(*tray)) return tapOn(*choice, row);
        hs::GameObject* opens = s.opens.empty() ? nullptr : world.find(s.opens);
        if (takesTaps(opens)) return tapOn(*opens, row);
        hs::GameObject* tool = s.tool.empty() ? nullptr : world.find(s.tool);
        // A row without a tool goes on only if it has both a `live` and a named place. The level
        // choice's row for "Button3" has neither, so when that button takes no taps the next row
        // is tried.
        if (s.tool.empty() ? !s.live || s.place.object.empty() : !draggable(tool)) continue;
        // The done button comes before the work: once it takes taps, it is suggested instead of
        // more work.
        if (hs::GameObject* done = s.done.empty() ? nullptr : world.find(s.done); takesTaps(done))
            return tapOn(*done, row);
        // When the place is gone the search moves on to the next row.
        if (auto m = workAt(world, s, tool, row)) return m;
    }
    return std::nullopt;
}

void addName(std::vector<std::string>& names, std::string_view name) {
    // A linear search that keeps the names in the order of their first use.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

std::vector<std::string> namesIn(std::span<const Step> steps) {
    std::vector<std::string> out;
    for (const Step& s : steps)
        for (std::string_view n : {s.opens, s.tool, s.place.object, s.done, s.choices})
            addName(out, n);
    return out;
}

}  // namespace shell
