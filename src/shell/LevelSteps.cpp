// SPDX-License-Identifier: MIT
#include "shell/LevelSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/EraseMask.h"
#include "platform/ui/Button.h"
#include "shell/DragBase.h"

namespace shell {

// Works out, from a row and the scene as it stands, what the child can do next. moveOf() tries the
// row's tray, opening button and done button before workAt() aims the tool or finger at its place,
// and firstMove() does so row by row. isSubjectOf() is the other direction, matching a reported
// name to a row, and namesIn() gathers the names a table relies on. Nothing is kept between calls,
// so each answer follows the current state of the scene.
bool takesTaps(hs::GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    const auto* b = button->get<hs::Button>();
    return b && b->enabled() && b->isInteractable();
}

bool draggable(hs::GameObject* tool) {
    return tool && tool->activeInHierarchy() && tool->get<DragBase>();
}

bool workDone(hs::World& world, const Row& row) {
    if (row.work.kind == Work::Kind::None) return true;
    hs::GameObject* layer = world.find(row.work.layer);
    const auto* mask = layer ? layer->get<hs::EraseMask>() : nullptr;
    if (!mask) return true;  // nothing to wait for
    // Wiping to 0.1 is done at a coverage of 0.08 but not at 0.3; painting to 0.9 is done at 0.95.
    // Reaching the level exactly counts as done.
    return row.work.kind == Work::Kind::Wipe ? mask->coverage() <= row.work.level
                                             : mask->coverage() >= row.work.level;
}

bool isSubjectOf(const Row& row, std::string_view name) {
    // Unused fields of a row are empty, so an empty name would match nearly any row.
    if (name.empty()) return false;
    if (row.tool == name || row.done == name) return true;
    // With a tool, the opening button only opens the row, so its name must not report the move
    // done.
    return row.tool.empty() && (row.opens == name || row.choices == name);
}

namespace {

// The next unfinished object of a tag: active, with its trigger area still on.
hs::GameObject* nextTagged(hs::World& world, std::string_view tag) {
    hs::GameObject* found = nullptr;
    world.forEach([&](hs::GameObject& o) {
        // The walk goes on after a match, so the test of found keeps the first one.
        if (found || o.tag() != tag || !o.activeInHierarchy()) return;
        const auto* area = o.get<hs::TriggerArea>();
        // An object without a trigger area counts as unfinished for as long as it is active.
        if (!area || area->enabled()) found = &o;
    });
    return found;
}

// The button below a tray that takes taps nearest the tray's middle (of
// the page that shows): the hint hand has room around it there.
void choicesOf(hs::GameObject& tray, std::vector<hs::GameObject*>& out) {
    for (hs::GameObject* c : tray.children()) {
        if (!c->activeInHierarchy()) continue;
        // The search stops at a button that takes taps and looks below anything else; inactive
        // branches, such as hidden pages, are skipped whole.
        if (takesTaps(c))
            out.push_back(c);
        else
            choicesOf(*c, out);
    }
}

hs::GameObject* middleChoice(hs::GameObject& tray) {
    std::vector<hs::GameObject*> choices;
    choicesOf(tray, choices);
    hs::GameObject* best = nullptr;
    const float middle = tray.position().x;
    // Only x is compared, and a tie keeps the earlier choice: with the middle at 0 and choices at
    // -1, 1 and 3, the one at -1 wins.
    for (hs::GameObject* c : choices)
        if (!best || std::abs(c->position().x - middle) < std::abs(best->position().x - middle))
            best = c;
    return best;
}

hs::NextMove tapOn(hs::GameObject& button, int index) {
    hs::NextMove m;
    m.kind = Move::Tap;
    m.object = button.id();
    m.name = button.name();
    m.to = button.position();
    m.press = m.release = m.to;
    m.step = index;
    return m;
}

// The row's move with its tool (or the finger) at its place; nothing when the place is gone.
std::optional<hs::NextMove> workAt(hs::World& world, const Row& r, hs::GameObject* tool,
                                   int index) {
    hs::NextMove m;
    m.kind = r.move;
    m.step = index;
    m.reach = r.place.reach;
    if (r.place.object.empty()) {
        m.to = {r.place.centre.x, r.place.centre.y, 0};
    } else {
        // "#TagForRoots" looks for the tag "TagForRoots"; the place is known not to be empty here,
        // so reading its first character is valid.
        hs::GameObject* at = r.place.object[0] == '#' ? nextTagged(world, r.place.object.substr(1))
                                                      : world.find(r.place.object);
        if (!at) return std::nullopt;
        m.to = at->position();
        if (!tool) m.name = at->name();
    }
    m.press = m.release = m.to;
    if (tool) {
        m.object = tool->id();
        m.name = tool->name();
        // Taken where a child holds it, and carried so that its working point
        // comes onto the place.
        const hs::Vec3 grip = gripOf(*tool);
        m.press = grip;
        // With the grip at (2, 1), the working point at (2, 3) and the place at (5, 4), the
        // release is (5, 2): the tool moves by (3, 1) and its working point lands on (5, 4).
        m.release = m.to + (grip - workPointOf(*tool));
    }
    return m;
}

}  // namespace

hs::Vec3 gripOf(hs::GameObject& tool) {
    // The offset is in the tool's own space, so it goes through toWorld() to follow the tool's
    // placement.
    if (const auto* area = tool.get<hs::TouchArea>())
        return tool.toWorld({area->offset.x, area->offset.y, 0});
    return tool.position();
}

hs::Vec3 workPointOf(hs::GameObject& tool) {
    if (auto centre = hs::triggerCentre(tool)) return *centre;
    return tool.position();
}

std::optional<hs::NextMove> moveOf(hs::World& world, const Row& r, int index) {
    // A tray in which no choice takes taps does not end the search; the row's other moves are
    // tried next.
    if (hs::GameObject* tray = r.choices.empty() ? nullptr : world.find(r.choices))
        if (hs::GameObject* choice = middleChoice(*tray)) return tapOn(*choice, index);
    hs::GameObject* opens = r.opens.empty() ? nullptr : world.find(r.opens);
    if (takesTaps(opens)) return tapOn(*opens, index);
    hs::GameObject* tool = r.tool.empty() ? nullptr : world.find(r.tool);
    // A named tool that is not ready stops here, even when the done button already takes taps.
    if (!r.tool.empty() && !draggable(tool)) return std::nullopt;
    if (hs::GameObject* done = r.done.empty() ? nullptr : world.find(r.done);
        takesTaps(done) && workDone(world, r))
        return tapOn(*done, index);
    // A row of buttons alone has no place; going on would aim the finger at the box's default
    // centre, (0, 0).
    if (r.tool.empty() && r.place.object.empty()) return std::nullopt;
    return workAt(world, r, tool, index);
}

std::optional<hs::NextMove> firstMove(hs::World& world, std::span<const Row> rows) {
    // Table order is priority: in the level choice, when Button3 takes no taps but Button2 does,
    // the answer is Button2 with index 1.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto m = moveOf(world, rows[i], int(i))) return m;
    return std::nullopt;
}

void addName(std::vector<std::string>& names, std::string_view name) {
    // The name is copied into a string, so the list does not depend on the table's views.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}

std::vector<std::string> namesIn(std::span<const Row> rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) {
        for (std::string_view n :
             {r.opens, r.tool, r.place.object, r.done, r.choices, r.view, r.work.layer})
            addName(out, n);
        for (const Verbs* verbs : {&r.starts, &r.opened, &r.ends})
            for (const Verb& v : *verbs)
                for (std::string_view n : v.objects) addName(out, n);
    }
    return out;
}

}  // namespace shell
