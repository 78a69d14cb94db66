// SPDX-License-Identifier: MIT
// The preferences file: any bytes on disk read as values or as defaults with
// one warning, and a write after that leaves a file that reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/prefs/Preferences.h"

namespace {

// One folder per fuzzing process, so that parallel jobs do not share a file.
const std::string& prefsPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/handspa-fuzz-prefs.XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        return std::string(folder) + "/prefs.txt";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = prefsPath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size && std::fwrite(data, 1, size, f) != size) std::abort();
        std::fclose(f);
    } else {
        std::abort();
    }

    int warnings = 0;
    hs::Preferences prefs(path);
    prefs.onWarning = [&](std::string_view) { ++warnings; };
    prefs.load();
    if (warnings > 1) std::abort();  // damage is reported once, at load
    // A damaged file is all defaults.
    if (warnings == 1 && (prefs.has("level") || prefs.has("sound"))) std::abort();
    (void)prefs.get("level", 1);
    (void)prefs.get("sound", 1);
    (void)prefs.get("", 7);
    (void)prefs.get("no such key", -1);
    const int launches = prefs.get("launches", 0);
    prefs.set("launches", launches + (launches < 1000));
    if (warnings > 1) std::abort();

    // What set() wrote reads back whole and the same.
    hs::Preferences back(path);
    back.onWarning = [](std::string_view) { std::abort(); };
    back.load();
    if (back.get("launches", -1) != prefs.get("launches", -2)) std::abort();
    if (back.get("level", -9) != prefs.get("level", -9)) std::abort();
    // The next input starts alone: no copy beside it, nothing kept aside.
    for (const char* suffix : {"", ".last-good", ".damaged"}) ::unlink((path + suffix).c_str());
    return 0;
}
