// SPDX-License-Identifier: MIT
#include "platform/app/X11Guard.h"

#if defined(__linux__) && !defined(__ANDROID__) && __has_include(<X11/Xlib.h>)
#define HANDSPA_X11 1
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#endif

namespace hs {

#ifdef HANDSPA_X11
namespace {

// Xlib's functions from the library SDL loads too (dlopen gives the same one):
// the game links no X library of its own.
struct Xlib {
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    XIOErrorHandler (*setIOErrorHandler)(XIOErrorHandler) = nullptr;
    int (*getErrorText)(Display*, int, char*, int) = nullptr;
    char* (*displayString)(Display*) = nullptr;
};

Xlib& xlib() {
    static Xlib x;
    return x;
}

std::mutex errorMutex;
std::string firstError;  // guarded by errorMutex

int onError(Display* d, XErrorEvent* e) {
    char text[160] = "";
    if (xlib().getErrorText) xlib().getErrorText(d, e->error_code, text, sizeof text);
    // No request to the server from here (Xlib forbids it): the request by its numbers.
    const std::string what = std::string(*text ? text : "an X error") + " in request " +
                             std::to_string(e->request_code) + "." + std::to_string(e->minor_code);
    std::lock_guard<std::mutex> lock(errorMutex);
    if (firstError.empty()) firstError = what;
    return 0;  // noted: the caller sees its request fail
}

int onConnectionLost(Display* d) {
    const char* name = d && xlib().displayString ? xlib().displayString(d) : nullptr;
    char line[256];
    const int n = std::snprintf(line, sizeof line,
                                "handspa: the display went away (the X server at %s closed the "
                                "connection); the game ends\n",
                                name && *name ? name : "DISPLAY");
    if (n > 0)
        (void)!::write(2, line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line - 1);
    // Xlib ends the process when this returns; ending it here says how.
    ::_exit(X11Guard::kDisplayLost);
}

}  // namespace
#endif

void X11Guard::install() {
#ifdef HANDSPA_X11
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;  // SDL finds no X either
    Xlib& x = xlib();
    x.setErrorHandler =
        reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(::dlsym(lib, "XSetErrorHandler"));
    x.setIOErrorHandler =
        reinterpret_cast<XIOErrorHandler (*)(XIOErrorHandler)>(::dlsym(lib, "XSetIOErrorHandler"));
    x.getErrorText =
        reinterpret_cast<int (*)(Display*, int, char*, int)>(::dlsym(lib, "XGetErrorText"));
    x.displayString = reinterpret_cast<char* (*)(Display*)>(::dlsym(lib, "XDisplayString"));
    if (x.setErrorHandler) x.setErrorHandler(onError);
    if (x.setIOErrorHandler) x.setIOErrorHandler(onConnectionLost);
#endif
}

std::string X11Guard::takeError() {
#ifdef HANDSPA_X11
    std::lock_guard<std::mutex> lock(errorMutex);
    std::string out;
    out.swap(firstError);
    return out;
#else
    return {};
#endif
}

}  // namespace hs
