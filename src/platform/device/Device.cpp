// SPDX-License-Identifier: MIT
#include "platform/device/Device.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/device/StoreSettings.h"
#include "platform/log/Trace.h"

namespace hs {

namespace {
// Our own URLs are built encoded: a raw space, quote, control or non-ASCII
// byte means the URL came from somewhere else (and would also break the
// one-line-per-event trace).
bool plainAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    return true;
}
}  // namespace

void Device::quit() {
    if (quit_) return;
    quit_ = true;
    trace_.line("@quit");
}

bool Device::openUrl(const std::string& url) {
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size() ||
        url[scheme.size()] == '/' || !plainAscii(url)) {
        // Printed through plain characters only, so the line stays one line.
        std::string shown;
        for (unsigned char c : url) shown += c >= 0x20 && c < 0x7f ? char(c) : '?';
        trace_.line("@error refused to open a URL that is not a plain https address: " + shown);
        return false;
    }
    trace_.line("@url " + url);
    if (browser_) browser_(url);
    return true;
}

void Device::useSystemBrowser() {
    browser_ = [this](const std::string& url) {
        // Checked at each call too: a test may set it after start-up.
        if (std::getenv("HANDSPA_NO_BROWSER")) return;
        if (SDL_OpenURL(url.c_str()) != 0)
            trace_.line(std::string("@error cannot open the browser: ") + SDL_GetError());
    };
}

bool Device::openStorePage(const Files& files) {
    std::string error;
    const auto settings = StoreSettings::load(files, error);
    const std::string url = settings ? storeUrl(*settings) : std::string();
    if (url.empty()) {
        trace_.line("@error store page: " +
                    (settings ? "the host \"" + settings->host + "\" or the package \"" +
                                    settings->package + "\" is not usable"
                              : error));
        return false;
    }
    return openUrl(url);
}

}  // namespace hs
