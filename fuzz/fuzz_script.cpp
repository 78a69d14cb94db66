// SPDX-License-Identifier: MIT
// Play scripts: any text either parses or names its first bad line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hs::Script script;
    const bool ok = script.parse(text, "fuzz.script");
    // A refusal always says where; a success leaves no error behind.
    if (ok != script.error().empty()) std::abort();
    if (!ok && script.error().rfind("fuzz.script:", 0) != 0) std::abort();
    // Parsing the same text twice gives the same answer (parse resets everything).
    hs::Script again;
    again.parse(text, "fuzz.script");
    if (again.error() != script.error() || again.commands().size() != script.commands().size() ||
        again.initialPrefs().size() != script.initialPrefs().size())
        std::abort();
    return 0;
}
