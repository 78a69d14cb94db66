// SPDX-License-Identifier: MIT
// A list of parameterless callbacks that anyone may join or leave and that
// only the drag owning it fires.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace shell {

class DragEvent {
public:
    /// Adds a callback; the returned handle removes it again.
    int add(std::function<void()> fn) {
        callbacks_.emplace_back(++last_, std::move(fn));
        return last_;
    }
    void remove(int handle) {
        std::erase_if(callbacks_, [handle](const auto& c) { return c.first == handle; });
    }
    bool empty() const { return callbacks_.empty(); }

private:
    friend class DragBase;
    void fire() const {
        // A callback may join or leave the list: call a copy.
        const auto now = callbacks_;
        for (const auto& c : now) c.second();
    }
    std::vector<std::pair<int, std::function<void()>>> callbacks_;
    int last_ = 0;
};

}  // namespace shell
