// SPDX-License-Identifier: MIT
// The fast JSON reader against Json::parse: the same tree, every number of
// the same type, and for bad text the very same error.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/JsonText.h"

namespace hs {
namespace {

/// Equal values of equal types all the way down (Json's own == takes 1u for 1).
bool same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !same(*it, b[it.key()])) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float()) return a.get<double>() == b.get<double>() || (a != a && b != b);
    return a == b;
}

TEST(JsonText, GivesTheTreeJsonParseGives) {
    const char* texts[] = {
        R"({"objects": [{"name": "A", "position": [0, -1.5, 2e3], "active": true, "tag": null}]})",
        R"([0, -0, 1, -1, 4294967295, 4294967296, -2147483648, -2147483649,
            9223372036854775807, 9223372036854775808, 18446744073709551615,
            18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"([0.1, 1.0, 1e0, 2.2250738585072014e-308, 1.7976931348623157e308, 3.141592653589793238462643])",
        R"({"a": 1, "a": 2, "b": {"a": [1, {"a": []}]}})",  // the last of equal keys wins
        R"(["\u00e9\u4e2d\ud83d\ude00", "tab\tquote\"slash\/back\\", "nul\u0000inside", ""])",
        "  \n\t{ }\r\n ",
        "\xEF\xBB\xBF{\"bom\": 1}",  // Json::parse skips a byte order mark
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
        "\"just a string\"",
        "12",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Json expected = Json::parse(text);
        const Json got = parseJsonText(text);
        EXPECT_TRUE(same(got, expected)) << got.dump() << "\nexpected " << expected.dump();
    }
}

TEST(JsonText, ABadTextFailsAsJsonParseFails) {
    const std::string texts[] = {
        "", "{", "{\"a\": 1,}", "[1, 2", "{\"a\" 1}", "[01]", "[1.]", "[-]", "[tru]",
        "{\"a\": 1} trailing", "[\"\\uD800\"]", "[\"\\x\"]", std::string("[\"a\x01\"]"),
        std::string("[\"\xff\xfe\"]"), "[NaN]", "[1] // comment", std::string("{\"a\":\0}", 7),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string expected = "accepted", got = "accepted";
        std::size_t expectedByte = 0, gotByte = 0;
        try {
            (void)Json::parse(text);
        } catch (const Json::parse_error& e) {
            expected = e.what();
            expectedByte = e.byte;
        }
        try {
            (void)parseJsonText(text);
        } catch (const Json::parse_error& e) {
            got = e.what();
            gotByte = e.byte;
        }
        EXPECT_NE(expected, "accepted");
        EXPECT_EQ(got, expected);
        EXPECT_EQ(gotByte, expectedByte);
    }
}

TEST(JsonText, ANumberTooLargeIsAParseErrorWithItsPlace) {
    // Json::parse says so without a place (out_of_range): the scene loader
    // could not tell where, and did not expect it at all.
    EXPECT_THROW((void)Json::parse("[1e400]"), Json::out_of_range);
    for (const auto& [text, byte] : {std::pair<std::string, std::size_t>{"[1e400]", 6},
                                     {"{\"a\":\n -2.5e+999 }", 16}}) {
        SCOPED_TRACE(text);
        try {
            (void)parseJsonText(text);
            ADD_FAILURE() << "accepted";
        } catch (const Json::parse_error& e) {
            EXPECT_EQ(e.byte, byte);
            EXPECT_NE(std::string(e.what()).find("number overflow parsing '"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace hs
