// SPDX-License-Identifier: MIT
#include "platform/scene/JsonText.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace hs {

namespace {

/// RapidJSON's reader events, building the Json tree as Json::parse does:
/// whole numbers of 0 and above unsigned, below 0 signed, the rest (and
/// whole numbers too large for 64 bits) floating; the last of two equal keys wins.
class TreeBuilder {
public:
    Json root;

    bool Null() { return put(nullptr); }
    bool Bool(bool b) { return put(b); }
    bool Int(int i) { return put(Json::number_integer_t(i)); }
    bool Uint(unsigned u) { return put(Json::number_unsigned_t(u)); }
    bool Int64(std::int64_t i) { return put(Json::number_integer_t(i)); }
    bool Uint64(std::uint64_t u) { return put(Json::number_unsigned_t(u)); }
    bool Double(double d) { return put(d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    bool String(const char* s, rapidjson::SizeType n, bool) { return put(std::string(s, n)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        key_.assign(s, n);
        return true;
    }
    bool StartObject() { return open(Json::object()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Json::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    /// Where the next value goes. Only open containers are on the stack, and
    /// an array gets no element while one of its elements is open, so the
    /// pointers stay valid.
    Json* place(Json&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        Json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    template <typename T>
    bool put(T&& v) {
        place(Json(std::forward<T>(v)));
        return true;
    }
    bool open(Json&& container) {
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace

Json parseJsonText(const std::string& text) {
    // Exact doubles (as strtod gives them), UTF-8 checked, no recursion.
    constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag |
                                rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseIterativeFlag;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader reader;
    TreeBuilder builder;
    if (reader.Parse<kFlags>(stream, builder)) return std::move(builder.root);
    if (reader.GetParseErrorCode() == rapidjson::kParseErrorNumberTooBig) {
        // Json::parse throws out_of_range here, with no place in the text:
        // a parse error instead, at the number's end, as for any bad token.
        std::size_t end = reader.GetErrorOffset();
        while (end < text.size() && std::string_view("+-.eE0123456789").find(text[end]) !=
                                        std::string_view::npos)
            ++end;
        const std::string number = text.substr(reader.GetErrorOffset(), end - reader.GetErrorOffset());
        throw Json::parse_error::create(101, end, "number overflow parsing '" + number + "'",
                                        nullptr);
    }
    // A fault, or text only Json::parse takes (a byte order mark): its answer.
    return Json::parse(text);
}

}  // namespace hs
