// SPDX-License-Identifier: MIT
// How each kind of component field reads from a scene file. A check says in
// words what is wrong with a value; read is only called on checked values.
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Refs.h"

namespace hs {

using Problem = std::optional<std::string>;

/// Whether v is a whole number that an int holds (5 and 5.0 are, 5.5 and
/// 1e300 are not): casting a double outside int's range is undefined.
inline bool fitsInt(const Json& v) {
    // A number in quotes is text and does not count.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // A double holds both limits of int exactly, so the comparisons are exact too. Infinity and
    // NaN fail them.
    return d >= double(std::numeric_limits<int>::min()) &&
           d <= double(std::numeric_limits<int>::max()) && d == std::trunc(d);
}

template <>
struct FieldTraits<bool> {
    static const char* kind() { return "true or false"; }
    // Only the JSON words count; 0 and 1 are refused.
    static Problem check(const Json& v, const FieldContext&) {
        if (v.is_boolean()) return std::nullopt;
        return "expected true or false";
    }
    static void read(const Json& v, const FieldContext&, bool& out) { out = v.get<bool>(); }
};

template <>
struct FieldTraits<int> {
    static const char* kind() { return "whole number"; }
    static Problem check(const Json& v, const FieldContext&) {
        if (fitsInt(v)) return std::nullopt;
        // Tells a whole number that is too large from a fraction: 3000000000 gets the message with
        // the range, 5.5 the plain one.
        if (v.is_number() && v.get<double>() == std::trunc(v.get<double>()))
            return "expected a whole number from -2147483648 to 2147483647";
        return "expected a whole number";
    }
    static void read(const Json& v, const FieldContext&, int& out) {
        // Read as a double so that 5.0 is taken like 5. A double holds every int exactly, and
        // check has kept out what the cast could not take.
        out = static_cast<int>(v.get<double>());
    }
};

template <>
struct FieldTraits<float> {
    static const char* kind() { return "number"; }
    static Problem check(const Json& v, const FieldContext&) {
        // Whole numbers fit as well: 3 reads as 3.0.
        if (v.is_number()) return std::nullopt;
        return "expected a number";
    }
    static void read(const Json& v, const FieldContext&, float& out) { out = v.get<float>(); }
};

template <>
struct FieldTraits<std::string> {
    static const char* kind() { return "text"; }
    static Problem check(const Json& v, const FieldContext&) {
        if (v.is_string()) return std::nullopt;
        return "expected a text in quotes";
    }
    static void read(const Json& v, const FieldContext&, std::string& out) {
        out = v.get<std::string>();
    }
};

namespace detail {
// Checks the length, from min to max inclusive, and that each entry is a number.
inline Problem checkNumbers(const Json& v, std::size_t min, std::size_t max, const char* what) {
    // The array test is needed besides the size: an object such as {"x": 1, "y": 2} also has size
    // 2 and numbers for values, but can't be read by index.
    if (!v.is_array() || v.size() < min || v.size() > max) return std::string("expected ") + what;
    for (const auto& e : v)
        if (!e.is_number()) return std::string("expected ") + what;
    return std::nullopt;
}
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
    static const char* kind() { return "point [x, y]"; }
    static Problem check(const Json& v, const FieldContext&) {
        return detail::checkNumbers(v, 2, 2, "a point [x, y]");
    }
    static void read(const Json& v, const FieldContext&, Vec2& out) {
        // Indexing a const Json does not check bounds, so this relies on the length that check has
        // made sure of.
        out = {v[0].get<float>(), v[1].get<float>()};
    }
};

template <>
struct FieldTraits<Vec3> {
    static const char* kind() { return "vector [x, y, z]"; }
    static Problem check(const Json& v, const FieldContext&) {
        return detail::checkNumbers(v, 2, 3, "a vector [x, y] or [x, y, z]");
    }
    static void read(const Json& v, const FieldContext&, Vec3& out) {
        // Two numbers are enough; z is then 0.
        out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    }
};

/// Colours are [r, g, b] or [r, g, b, a] with channels 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static const char* kind() { return "colour"; }
    static Problem check(const Json& v, const FieldContext&) {
        if (v.is_string()) {
            const auto s = v.get<std::string>();
            // Seven characters are "#" and three pairs of digits, nine add the alpha pair. Every
            // digit is checked because std::stoi throws on "zz" and reads "1g" as 1.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
                return std::nullopt;
            return "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]";
        }
        return detail::checkNumbers(v, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    }
    static void read(const Json& v, const FieldContext&, Color& out) {
        if (v.is_string()) {
            const auto s = v.get<std::string>();
            auto ch = [&](std::size_t i) {
                // Each pair gives 0..255, scaled to 0..1: "#ff8000" becomes 1, about 0.502 and 0,
                // with alpha 1 since no fourth pair is there.
                return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f;
            };
            out = {ch(1), ch(3), ch(5), s.size() == 9 ? ch(7) : 1.0f};
            return;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() > 3 ? v[3].get<float>() : 1.0f};
    }
};

template <>
struct FieldTraits<ObjectRef> {
    static const char* kind() { return "object name"; }
    static Problem check(const Json& v, const FieldContext& c) {
        if (v.is_null()) return std::nullopt;  // explicitly no object
        if (!v.is_string()) return "expected an object name";
        // The context's own message is passed on, or nullopt when the name fits.
        return c.checkObject(v.get<std::string>());
    }
    static void read(const Json& v, const FieldContext& c, ObjectRef& out) {
        // The object must already exist, so this may run only once the scene's objects are
        // created. null gives a reference to no object.
        out = v.is_null() ? ObjectRef() : ObjectRef(c.resolveObject(v.get<std::string>()));
    }
};

template <>
struct FieldTraits<Image> {
    static const char* kind() { return "image"; }
    static Problem check(const Json& v, const FieldContext& c) {
        // null is accepted without asking for a file; read then stores an empty path.
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) return "expected an image path such as \"sprites/hand.png\"";
        return c.checkAsset(v.get<std::string>(), "image");
    }
    static void read(const Json& v, const FieldContext&, Image& out) {
        out = Image{v.is_null() ? std::string() : v.get<std::string>()};
    }
};

template <>
struct FieldTraits<Sound> {
    static const char* kind() { return "sound"; }
    static Problem check(const Json& v, const FieldContext& c) {
        // As for images, null passes without a file check and reads as an empty path.
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) return "expected a sound path such as \"sounds/click.ogg\"";
        return c.checkAsset(v.get<std::string>(), "sound");
    }
    static void read(const Json& v, const FieldContext&, Sound& out) {
        out = Sound{v.is_null() ? std::string() : v.get<std::string>()};
    }
};

/// {"target": "Scene1", "call": "scene1.DustBtn", "arg": 2}; whether the
/// operation exists and takes the argument is checked by the scene loader.
template <>
struct FieldTraits<Call> {
    static const char* kind() { return "call"; }
    static Problem check(const Json& v, const FieldContext& c) {
        if (v.is_null()) return std::nullopt;
        // Each contains() must come before its []: looking up a missing key in a const Json is
        // undefined. The lines below rely on both being text.
        if (!v.is_object() || !v.contains("target") || !v["target"].is_string() ||
            !v.contains("call") || !v["call"].is_string())
            return "expected {\"target\": OBJECT, \"call\": \"Component.Operation\", \"arg\": N}";
        const auto call = v["call"].get<std::string>();
        const auto dot = call.find('.');
        // The split is at the first dot: "scene1.DustBtn" gives scene1 and DustBtn. "DustBtn",
        // ".DustBtn" and "scene1." are refused, as one half would be missing.
        if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
            return "\"call\" must be \"Component.Operation\", not \"" + call + "\"";
        // Stricter than an int field: 2.0 is a number with a fraction part to JSON and is refused
        // here, while 2 passes.
        if (v.contains("arg") && !(v["arg"].is_number_integer() && fitsInt(v["arg"])))
            return "\"arg\" must be a whole number from -2147483648 to 2147483647";
        // A misspelt key such as "args" is reported instead of being ignored, which would leave
        // the call without its argument.
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                return "unknown key \"" + it.key() + "\" in a call";
        return c.checkObject(v["target"].get<std::string>());
    }
    static void read(const Json& v, const FieldContext& c, Call& out) {
        // Reset first, so null leaves an empty call and nothing of an earlier value stays.
        out = Call{};
        if (v.is_null()) return;
        const auto call = v["call"].get<std::string>();
        const auto dot = call.find('.');
        out.target = v["target"].get<std::string>();
        out.component = call.substr(0, dot);
        out.op = call.substr(dot + 1);
        // Kept apart from arg, since an argument of 0 and no argument both leave arg at 0.
        out.hasArg = v.contains("arg");
        out.arg = out.hasArg ? v["arg"].get<int>() : 0;
        // The name stays in target beside the resolved object; resolving needs the scene's objects
        // to be created.
        out.object = ObjectRef(c.resolveObject(out.target));
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static const char* kind() { return "list"; }
    static Problem check(const Json& v, const FieldContext& c) {
        if (!v.is_array()) return std::string("expected a list of ") + FieldTraits<E>::kind();
        // Stops at the first bad entry, counted from 0: "entry 2: expected a number". In a list of
        // lists the prefixes add up, outer index first.
        for (std::size_t i = 0; i < v.size(); ++i)
            if (auto p = FieldTraits<E>::check(v[i], c))
                return "entry " + std::to_string(i) + ": " + *p;
        return std::nullopt;
    }
    static void read(const Json& v, const FieldContext& c, std::vector<E>& out) {
        // The file's list replaces what the field held before; it is not appended.
        out.clear();
        out.reserve(v.size());
        for (const auto& e : v) {
            // A fresh item for each entry, so nothing carries over from the one before. It also
            // lets a list of bool work, as std::vector<bool> has no bool& to read into.
            E item{};
            FieldTraits<E>::read(e, c, item);
            out.push_back(std::move(item));
        }
    }
};

}  // namespace hs
