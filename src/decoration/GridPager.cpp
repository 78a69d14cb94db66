// SPDX-License-Identifier: MIT
#include "decoration/GridPager.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace decoration {

// Pages a list of items by switching them on and off. The public calls work out a page number
// already wrapped into range, and show() alone stores it and lays out the items, taking the count
// from pages().
const hs::ComponentType& GridPager::type() {
    static const hs::ComponentType t = hs::ComponentType::make<GridPager>("GridPager")
                                           .field("items", &GridPager::items)
                                           .field("perPage", &GridPager::perPage)
                                           .field("spacing", &GridPager::spacing)
                                           .field("Prev", &GridPager::Prev)
                                           .field("Next", &GridPager::Next)
                                           .op("NextPage", &GridPager::NextPage)
                                           .op("PrevPage", &GridPager::PrevPage);
    return t;
}

// Rounds up: 15 items at 7 per page give (15 + 6) / 7 = 3. An empty list still has one page, which
// keeps the modulo in NextPage and PrevPage from dividing by zero.
int GridPager::pages() const {
    const int n = static_cast<int>(items.size());
    const int per = std::max(1, perPage);
    return std::max(1, (n + per - 1) / per);
}

void GridPager::awake() {
    show(0);
}

void GridPager::NextPage() {
    show((page_ + 1) % pages());
}

void GridPager::PrevPage() {
    // Adding pages() first keeps the sum from going negative: from page 0 of 3, (0 + 3 - 1) % 3 is
    // 2.
    show((page_ + pages() - 1) % pages());
}

void GridPager::show(int page) {
    page_ = page;
    const int n = static_cast<int>(items.size());
    const int per = std::max(1, perPage);
    const int first = page * per;
    // The last page may be short: with 15 items and 7 per page, page 2 starts at 14 and holds one.
    const int onPage = std::min(per, n - first);
    for (int i = 0; i < n; ++i) {
        hs::GameObject* item = items[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        const int slot = i - first;
        const bool here = slot >= 0 && slot < onPage;
        item->setActive(here);
        if (!here) continue;
        hs::Vec3 p = item->localPosition();
        // Three items at 1.25 spacing land at -1.25, 0 and 1.25; a single one sits at 0. Height
        // and depth stay as they were.
        p.x = (static_cast<float>(slot) - static_cast<float>(onPage - 1) * 0.5f) * spacing;
        item->setLocalPosition(p);
    }
    for (const hs::ObjectRef* arrow : {&Prev, &Next})
        if (hs::GameObject* a = arrow->get()) a->setActive(pages() > 1);
}

}  // namespace decoration
