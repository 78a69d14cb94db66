// SPDX-License-Identifier: MIT
#include "platform/log/Trace.h"

namespace hs {

std::string printableText(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
            out += "\\u00";
            out += kHex[next >> 4];
            out += kHex[next & 15];
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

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
        std::printf("%s\n", printableText(text).c_str());
        std::fflush(stdout);
    }
}

}  // namespace hs
