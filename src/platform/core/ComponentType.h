// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace hs {

using Json = nlohmann::json;

/// What a scene file's field values may refer to while the scene loads.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// nullopt when the asset file exists under assets/, else the message.
    virtual std::optional<std::string> checkAsset(const std::string& path,
                                                  const char* kind) const = 0;
    /// nullopt when the name or path names exactly one object of the scene.
    virtual std::optional<std::string> checkObject(const std::string& nameOrPath) const = 0;
    /// The object created for a name or path (valid once the scene is built).
    virtual GameObject* resolveObject(const std::string& nameOrPath) const = 0;
};

/// One field that a scene file may set on a component.
struct FieldInfo {
    std::string name;
    std::string kind;  ///< for messages: "number", "object", "image list", ...
    /// nullopt when the value fits, else what is wrong with it.
    std::function<std::optional<std::string>(const Json&, const FieldContext&)> check;
    std::function<void(Component&, const Json&, const FieldContext&)> assign;
};

/// Which int arguments an operation accepts from a button or a script.
struct ArgRange {
    enum class Kind { Any, Fixed, IndexOf } kind = Kind::Any;
    int min = 0, max = 0;  ///< Fixed: min..max inclusive
    std::string field;     ///< IndexOf: 0 .. size of this list field - 1
};

/// One operation callable by name (buttons, delayed calls, scripts).
struct OpInfo {
    std::string name;
    bool takesInt = false;
    ArgRange range;
    std::function<void(Component&, int)> call;
};

/// The class of a component as scenes and scripts see it: its name, how to
/// make one, its fields and its operations by name.
class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::unique_ptr<Component> create() const { return factory_(); }
    const FieldInfo* field(std::string_view name) const;
    const OpInfo* op(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }
    /// False when the class leaves update() alone: the world then never calls it.
    bool updates() const { return updates_; }
    /// True when the class has a prepare() of its own.
    bool prepares() const { return prepares_; }
    /// The scene objects a component of this type finds by name at run time
    /// ("#Tag": at least one object with that tag): a scene that holds one
    /// and lacks any of them does not load, as for an unknown operation.
    const std::vector<std::string>& needs() const { return needs_; }

    template <class T>
    class Builder;
    template <class T>
    static Builder<T> make(std::string name);

private:
    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
    bool updates_ = true;
    bool prepares_ = false;
    std::vector<std::string> needs_;
};

/// How a C++ field type reads from JSON. Specialised in FieldTraits.h.
template <class F>
struct FieldTraits;

}  // namespace hs

#include "platform/core/FieldTraits.h"

namespace hs {

template <class T>
class ComponentType::Builder {
public:
    explicit Builder(std::string name) {
        t_.name_ = std::move(name);
        t_.factory_ = [] { return std::make_unique<T>(); };
        // A class that does not override update() has &T::update of the base's type.
        t_.updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)(float)>;
        t_.prepares_ = !std::is_same_v<decltype(&T::prepare), void (Component::*)()>;
    }

    /// A field of T, or of a base class of T.
    template <class F, class C>
    Builder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field of the component or of its base");
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<F>::kind();
        f.check = [](const Json& v, const FieldContext& c) { return FieldTraits<F>::check(v, c); };
        f.assign = [member](Component& comp, const Json& v, const FieldContext& c) {
            FieldTraits<F>::read(v, c, static_cast<T&>(comp).*member);
        };
        t_.fields_.push_back(std::move(f));
        return *this;
    }

    /// A text field that takes one of a few words.
    Builder& choice(const char* name, std::string T::*member, std::vector<std::string> words);

    Builder& op(const char* name, void (T::*fn)()) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); };
        t_.ops_.push_back(std::move(o));
        return *this;
    }

    /// An operation that a function of the component does: several names bound
    /// to one member with different arguments, [](Level& l) { l.open("Btn"); }.
    template <class F>
    requires(std::is_invocable_v<F, T&> &&
             !std::is_member_function_pointer_v<F>) Builder& op(const char* name, F fn) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component& c, int) { fn(static_cast<T&>(c)); };
        t_.ops_.push_back(std::move(o));
        return *this;
    }

    Builder& op(const char* name, void (T::*fn)(int), ArgRange range = {}) {
        OpInfo o;
        o.name = name;
        o.takesInt = true;
        o.range = std::move(range);
        o.call = [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); };
        t_.ops_.push_back(std::move(o));
        return *this;
    }

    /// Names of scene objects it finds at run time (see ComponentType::needs).
    Builder& needs(std::vector<std::string> names) {
        t_.needs_.insert(t_.needs_.end(), names.begin(), names.end());
        return *this;
    }

    operator ComponentType() { return std::move(t_); }  // NOLINT

private:
    ComponentType t_;
};

template <class T>
ComponentType::Builder<T> ComponentType::make(std::string name) {
    return Builder<T>(std::move(name));
}

template <class T>
ComponentType::Builder<T>& ComponentType::Builder<T>::choice(const char* name,
                                                             std::string T::*member,
                                                             std::vector<std::string> words) {
    FieldInfo f;
    f.name = name;
    f.kind = "word";
    f.check = [words](const Json& v, const FieldContext&) -> std::optional<std::string> {
        if (v.is_string())
            for (const auto& w : words)
                if (v.get<std::string>() == w) return std::nullopt;
        std::string list;
        for (const auto& w : words) list += (list.empty() ? "\"" : ", \"") + w + "\"";
        return "expected one of " + list;
    };
    f.assign = [member](Component& comp, const Json& v, const FieldContext&) {
        static_cast<T&>(comp).*member = v.get<std::string>();
    };
    t_.fields_.push_back(std::move(f));
    return *this;
}

inline ArgRange argFixed(int min, int max) {
    return {ArgRange::Kind::Fixed, min, max, {}};
}
inline ArgRange argIndexOf(std::string listField) {
    return {ArgRange::Kind::IndexOf, 0, 0, std::move(listField)};
}

}  // namespace hs
