// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace hs {

class Files;
class Trace;

/// What the game asks of the device: quit, open a URL, keep the screen in
/// landscape. Every request is traced ("@quit", "@url URL").
class Device {
public:
    explicit Device(Trace& trace) : trace_(trace) {}

    /// Ends the application after this frame.
    void quit();
    bool quitRequested() const { return quit_; }
    /// The game runs in landscape-left; a desktop window has nothing to turn.
    void forceLandscapeLeft() {}

    /// Opens an https URL in the device's store or browser. Anything else (another
    /// scheme, spaces, control or non-ASCII characters) is refused with an
    /// "@error" line and false. An accepted URL is traced "@url URL" and goes to
    /// the browser only after useSystemBrowser(): a test or headless run never
    /// starts one.
    bool openUrl(const std::string& url);
    /// Lets openUrl start the system's browser (the app does so in a window run,
    /// unless the environment variable HANDSPA_NO_BROWSER is set).
    void useSystemBrowser();
    /// Opens the game's store page, built from assets/settings/store.json.
    /// False (with "@error") when the settings are missing or bad.
    bool openStorePage(const Files& files);

private:
    Trace& trace_;
    bool quit_ = false;
    std::function<void(const std::string&)> browser_;
};

}  // namespace hs
