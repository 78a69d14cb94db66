// SPDX-License-Identifier: MIT
#include "platform/log/Trace.h"

namespace hs {

Trace::~Trace() {
    if (ownsSink_ && sink_) std::fclose(sink_);
}

bool Trace::open(const std::string& target) {
    if (ownsSink_ && sink_) std::fclose(sink_);
    sink_ = nullptr;
    ownsSink_ = false;
    if (target.empty()) return true;
    if (target == "-") {
        sink_ = stdout;
        return true;
    }
    sink_ = std::fopen(target.c_str(), "w");
    ownsSink_ = sink_ != nullptr;
    return sink_ != nullptr;
}

void Trace::line(std::string_view text) {
    lines_.emplace_back(text);
    seen_.insert(lines_.back());
    if (sink_) {
        std::fwrite(text.data(), 1, text.size(), sink_);
        std::fputc('\n', sink_);
        std::fflush(sink_);
    } else if (echoLog_ && (text.empty() || text[0] != '@')) {
        std::printf("%.*s\n", int(text.size()), text.data());
        std::fflush(stdout);
    }
}

}  // namespace hs
