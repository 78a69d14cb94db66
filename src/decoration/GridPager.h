// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace decoration {

/// Shows a row of choice buttons a page at a time: the page's items are
/// active and spread evenly about the grid's centre, the others inactive.
/// The arrows turn the pages round and round; with one page they hide.
class GridPager : public hs::Component {
public:
    static const hs::ComponentType& type();

    std::vector<hs::ObjectRef> items;
    int perPage = 7;
    float spacing = 1.25f;  ///< canvas units between the centres of neighbours
    hs::ObjectRef Prev, Next;

    void awake() override;
    void NextPage();
    void PrevPage();

    int page() const { return page_; }
    int pages() const;

private:
    void show(int page);
    int page_ = 0;
};

}  // namespace decoration
