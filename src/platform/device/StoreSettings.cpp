// SPDX-License-Identifier: MIT
#include "platform/device/StoreSettings.h"

#include <nlohmann/json.hpp>

#include "platform/io/Files.h"

namespace hs {

// Turns the store settings file into a store page URL in two steps, each of which can refuse.
// load() gives back settings only when both fields are present as strings, and otherwise names the
// first problem in error. storeUrl() then judges the values themselves and answers bad ones with
// an empty string.
std::optional<StoreSettings> StoreSettings::load(const Files& files, std::string& error) {
    const auto text = files.readAsset(kFile);
    if (!text) {
        error = std::string("cannot read ") + kFile;
        return std::nullopt;
    }
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into an error message.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = std::string(kFile) + " is not a JSON object";
        return std::nullopt;
    }
    StoreSettings s;
    for (auto [key, out] : {std::pair{"host", &s.host}, std::pair{"package", &s.package}}) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) {
            error = std::string(kFile) + ": \"" + key + "\" must be a text";
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    return s;
}

std::string percentEncode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: '/' is 0x2F and becomes %2F.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string storeUrl(const StoreSettings& s) {
    if (s.host.empty() || s.package.empty()) return {};
    // The host goes into the URL unencoded, so a '/', ':' or '@' here could change which address
    // it names.
    for (unsigned char c : s.host)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-'))
            return {};
    return "https://" + s.host + "/store/apps/details?id=" + percentEncode(s.package);
}

}  // namespace hs
