// SPDX-License-Identifier: MIT
#include "platform/scene/SceneLoader.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/Threads.h"
#include "platform/core/World.h"
#include "platform/log/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBudget.h"
#include "platform/scene/JsonText.h"

namespace hs {

// The loader reaches into World's internals (attach without awake, clearing
// the scene, awaking the new tree) as a friend of World.
struct SceneBuild {
    // With a null `sceneName` the text is only checked and the world's scene stays as it is. With
    // a name, a text without problems replaces the scene.
    static std::optional<std::string> run(World& world, const std::string& text,
                                          const std::string& file, const std::string* sceneName);
    // The `false` keeps awake from running here. At this point the component still has its default
    // fields and the objects it refers to may not be built, so run() awakes the tree once
    // everything is filled in.
    static void attach(World& world, GameObject& obj, std::unique_ptr<Component> c,
                       const ComponentType& type) {
        world.attach(obj, std::move(c), type, false);
    }
};

namespace {

// Counts prefabs inside prefabs, not levels of children. A scene object starts at depth 0 and each
// prefab it goes through adds 1, so a chain of 16 expands and the 17th is refused.
constexpr int kMaxPrefabDepth = 16;
// Prefabs that hold several instances of the next one multiply: a few lines
// can ask for billions of objects. Real scenes hold a few hundred.
constexpr std::size_t kMaxObjects = 10000;
// Further problems only set a flag, which adds one closing line to the message. A broken prefab
// used in hundreds of places therefore gives a message of bounded length.
constexpr std::size_t kMaxProblems = 25;
// Scenes of this many objects or more are freed off the loading thread.
constexpr std::size_t kRetireFrom = 2000;

// Keys an object may carry. checkObjectKeys() reports others, so a misspelt key fails the scene
// instead of being ignored.
const char* const kObjectKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                   "scale", "components", "children", "prefab",   "overrides"};

/// One object of the scene after prefabs are expanded.
struct Node {
    // Points into the loader's `expanded_` tree, so that tree must neither change nor be freed
    // while nodes are in use.
    const Json* data = nullptr;
    std::string name;
    // Names from the root down, joined by "/": "Table/Hand" for Hand below Table. References in
    // the scene are matched against this text.
    std::string path;
    std::vector<Node> children;
    // Null until build() has made the object. resolveObject() hands it out, which is why fields
    // are filled in only after the whole tree is built.
    GameObject* built = nullptr;
};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Holds one scene text on its way to objects: parse(), collect(), checkTree(), then build() and
// fill(). Each step relies on the one before having reported no problem, so the later ones read
// the JSON without testing its types again. It is also the context through which fields check and
// resolve the assets and objects they name.
class Loader final : public FieldContext {
public:
    Loader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    // --- problems ----------------------------------------------------------------
    void problem(const std::string& where, const std::string& what) {
        // Recording does not stop the work: callers carry on where they can, so that one run shows
        // several mistakes. One entry is enough to make failed() true and refuse the scene.
        if (problems_.size() < kMaxProblems)
            problems_.push_back(file_ + ": " + clipped(where) + ": " + what);
        else
            truncated_ = true;
    }
    // Empty means success. Otherwise the problems are joined one per line, in the order they were
    // found.
    std::optional<std::string> result() const {
        if (problems_.empty()) return std::nullopt;
        std::string all;
        for (const auto& p : problems_) all += (all.empty() ? "" : "\n") + p;
        if (truncated_) all += "\n(more problems not shown)";
        return all;
    }
    bool failed() const { return !problems_.empty(); }

    // --- parsing and prefabs ---------------------------------------------------------
    bool parse(const std::string& text) {
        // Must come before parsing, since the limit protects the recursive walks over the parsed
        // tree. The message has no line and column, so it is stored directly instead of through
        // problem().
        if (tooDeep(text)) {
            problems_.push_back(file_ + ": " + deepMessage());
            return false;
        }
        // parseJsonText() throws on malformed text. The exception ends here as a problem, with its
        // byte offset turned into line and column.
        try {
            doc_ = parseJsonText(text);
        } catch (const Json::parse_error& e) {
            problems_.push_back(file_ + ": " + lineAndColumn(text, e.byte) + ": malformed JSON (" +
                                shortReason(e.what()) + ")");
            return false;
        }
        if (!doc_.is_object()) {
            problems_.push_back(file_ + ": the scene must be a JSON object with \"objects\"");
            return false;
        }
        // An unknown key is recorded but reading goes on, so that faults in the prefabs and
        // includes show up in the same message. The return value at the end still refuses the
        // scene.
        for (auto it = doc_.begin(); it != doc_.end(); ++it)
            if (it.key() != "objects" && it.key() != "prefabs" && it.key() != "include")
                problem("(top)", "unknown key " + quote(it.key()));
        // contains() is asked first because operator[] on a non-const object would insert a null
        // under the missing key.
        if (!doc_.contains("objects") || !doc_["objects"].is_array()) {
            problem("(top)", "\"objects\" must be a list of objects");
            return false;
        }
        // The scene's own prefabs are entered before those of its libraries. Expansion starts
        // later, in collect(), so a prefab may use another that is defined further down or in a
        // library.
        readPrefabs(doc_, file_);
        if (doc_.contains("include")) {
            if (!doc_["include"].is_array()) {
                problem("include", "expected a list of prefab files");
            } else {
                for (const auto& inc : doc_["include"]) {
                    if (!inc.is_string()) {
                        problem("include", "expected a file name such as \"prefabs/praise.json\"");
                        continue;
                    }
                    // A file that cannot be used is reported and the next one is still read.
                    // Listing the same file twice reports its prefabs as defined twice.
                    includeFile(inc.get<std::string>());
                }
            }
        }
        return !failed();
    }

    // Lists and objects nested deeper than this are refused before parsing:
    // copying and walking such a document recurses once per level and would
    // run out of stack (real scenes nest about 15 deep).
    static constexpr int kMaxNesting = 256;
    // Text that is no JSON before it nests too deep (random bytes, say) is
    // left to the parser, which says where it goes wrong.
    static bool tooDeep(const std::string& text) {
        // Bytes that can stand outside a string in JSON: white space, punctuation, the characters
        // of numbers, and the letters of true, false and null.
        static constexpr std::string_view kJsonBytes = " \t\n\r,:[]{}\"0123456789+-.eEtrufalsn";
        int depth = 0;
        bool inString = false, escaped = false;
        for (const char c : text) {
            if (inString) {
                // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8
                // text, would otherwise be negative and pass for control characters.
                if (static_cast<unsigned char>(c) < 0x20) return false;  // malformed
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string. Without this the scan would take the rest of the string for structure
                // and count its brackets.
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (kJsonBytes.find(c) == std::string_view::npos) {
                return false;  // malformed
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                // With a limit of 256 the 257th container open at once is refused. Brackets inside
                // strings do not get here.
                if (++depth > kMaxNesting) return true;
            } else if ((c == '}' || c == ']') && --depth < 0) {
                // Depth falls only on a closing bracket, as the test before `&&` comes first.
                // Whether a bracket matches the kind of the one it closes is left to the parser.
                return false;  // malformed
            }
        }
        // Text that ends with brackets or a string still open also lands here, and the parser
        // reports it.
        return false;
    }
    static std::string deepMessage() {
        return "lists and objects nested more than " + std::to_string(kMaxNesting) + " deep";
    }

    static std::string shortReason(const std::string& what) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
        // error while parsing value - invalid literal; last read: 'TEXT'": the text
        // read last (as much of it as a message quotes), and what is wrong with it
        // when that is its bytes.
        const std::string lastRead = "; last read: '";
        const auto last = what.find(lastRead);
        // Without a quoted last token, what follows the last ": " is kept. A message ending in
        // "parse error at byte 5: number overflow parsing '1e999'" becomes "number overflow
        // parsing '1e999'".
        if (last == std::string::npos || what.back() != '\'') {
            const auto colon = what.rfind(": ");
            return colon == std::string::npos ? what : what.substr(colon + 2);
        }
        const auto from = last + lastRead.size();
        // The length leaves out the closing quote of the message. The token is clipped before new
        // quotes are put round it, so the result stays closed however long the token was.
        const std::string text = "'" + clipped(what.substr(from, what.size() - 1 - from)) + "'";
        return what.find("ill-formed UTF-8") != std::string::npos ? "invalid UTF-8 in " + text
                                                                  : text;
    }

    // Reads one prefab library and enters its prefabs beside the scene's own. A fault is recorded
    // under "include" with the library's path, since problem() puts the scene's file name first,
    // and line and column refer to the library's text.
    void includeFile(const std::string& rel) {
        const std::string path = "scenes/" + rel;
        std::string why;
        auto text = world_.services().files.readAsset(path, Files::kMaxText, &why);
        if (!text) {
            problem("include", "prefab file " + quote(path) + " " + why);
            return;
        }
        if (tooDeep(*text)) {
            problem("include", path + ": " + deepMessage());
            return;
        }
        Json lib;
        try {
            lib = parseJsonText(*text);
        } catch (const Json::parse_error& e) {
            problem("include", path + ": " + lineAndColumn(*text, e.byte) + ": malformed JSON (" +
                                   shortReason(e.what()) + ")");
            return;
        }
        if (!lib.is_object() || !lib.contains("prefabs")) {
            problem("include", path + ": expected {\"prefabs\": {...}}");
            return;
        }
        // A library holds prefabs only: libraries are included by the scene,
        // each by name, so that a scene's file says everything it uses.
        for (auto it = lib.begin(); it != lib.end(); ++it) {
            if (it.key() == "include")
                problem("include", path +
                                       ": a prefab library cannot include others (\"include\" "
                                       "them from the scene)");
            else if (it.key() != "prefabs")
                problem("include", path + ": unknown key " + quote(it.key()));
        }
        // The loader keeps the document because `prefabs_` points into it. A local one would be
        // gone before collect() expands the first object.
        libraries_.push_back(std::move(lib));
        // Reads the stored document, not `lib`, which has just been moved from.
        readPrefabs(libraries_.back(), path);
    }

    void readPrefabs(const Json& holder, const std::string& from) {
        // A scene without prefabs is fine. For a library the caller has already required the key.
        if (!holder.contains("prefabs")) return;
        const Json& p = holder["prefabs"];
        if (!p.is_object()) {
            problem("prefabs", "expected {\"Name\": OBJECT, ...}");
            return;
        }
        for (auto it = p.begin(); it != p.end(); ++it) {
            // The later definition takes the place of the earlier one, but the scene is refused by
            // then, so the choice has no effect on a built scene.
            if (prefabs_.count(it.key()))
                problem("prefabs", "prefab " + quote(it.key()) + " defined twice");
            prefabs_[it.key()] = &it.value();
        }
    }

    /// The object with its prefab (if any) applied, children expanded too.
    /// A null result means the problem is already reported. `owned` (the
    /// same object as `obj`, the scene's own, used once) is taken apart
    /// instead of copied.
    Json expand(const Json& obj, const std::string& where, int depth, Json* owned = nullptr) {
        // Checked here because prefab bodies and children arrive as raw JSON. The null result is
        // kept in the list, where collectList() skips it without a second message.
        if (!obj.is_object()) {
            problem(where, "an object must be {\"name\": ...}");
            return Json();
        }
        // Bounds chains of different prefabs, which the search for a prefab containing itself does
        // not catch.
        if (depth > kMaxPrefabDepth) {
            problem(where, "prefabs nest too deep");
            return Json();
        }
        Json out;
        if (obj.contains("prefab")) {
            const Json& ref = obj["prefab"];
            if (!ref.is_string() || !prefabs_.count(ref.get<std::string>())) {
                problem(where, "unknown prefab " + ref.dump());
                return Json();
            }
            const std::string name = ref.get<std::string>();
            // `expanding_` holds the prefabs now open, so A using B using A is found at the second
            // A. Two instances of A side by side are fine, because the first is taken off before
            // the second starts.
            if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
                problem(where, "prefab " + quote(name) + " contains itself");
                return Json();
            }
            expanding_.push_back(name);
            // Passed without `owned`, so the prefab is copied and stays whole for its next use.
            // merge() then changes this instance alone.
            out = expand(*prefabs_[name], where, depth + 1);
            expanding_.pop_back();
            if (out.is_null()) return out;
            merge(out, obj, where, depth);
        } else {
            // Only plain objects are counted. An instance is counted through the plain object its
            // prefab finally leads to, so it counts once and not once per prefab in the chain.
            if (++objectCount_ > kMaxObjects) {
                // Reported at object 10,001 and not again. Later ones come back null at once,
                // before their children are looked at, which stops the growth.
                if (objectCount_ == kMaxObjects + 1)
                    problem(where, "the scene has more than " + std::to_string(kMaxObjects) +
                                       " objects once its prefabs are expanded");
                return Json();
            }
            // After the move `obj` is empty, since it is the same object as `owned`. The rest of
            // this branch must read `out`.
            if (owned) {
                // Taken as it is, each child expanded in its place.
                out = std::move(*owned);
                const auto kids = out.find("children");
                if (kids != out.end() && kids->is_array()) {
                    std::size_t i = 0;
                    for (auto& ch : *kids) {
                        // The label is made before the child is expanded, because expanding a
                        // plain child in place moves its contents, name included, away.
                        const std::string at = childWhere(where, ch, i++);
                        // The depth stays the same for children: it counts prefabs, while levels
                        // of children are bounded by kMaxNesting.
                        ch = expand(ch, at, depth, &ch);
                    }
                }
                return out;
            }
            // Everything but the children as it is; the children expanded in
            // their place (copying them first would copy each object once
            // more for every level above it).
            const auto children = obj.find("children");
            const bool expandsChildren = children != obj.end() && children->is_array();
            out = Json::object();
            // A "children" value that is not a list is copied like any other key, so that
            // collectList() can report it under the object's path.
            for (auto it = obj.begin(); it != obj.end(); ++it)
                if (!expandsChildren || it != children) out[it.key()] = *it;
            if (expandsChildren) {
                Json kids = Json::array();
                std::size_t i = 0;
                for (const auto& ch : *children)
                    kids.push_back(expand(ch, childWhere(where, ch, i++), depth));
                out["children"] = std::move(kids);
            }
        }
        return out;
    }

    // Names a child for messages: "Table/Hand" when it has a name, else its place in the list, as
    // in "Table/children[2]".
    static std::string childWhere(const std::string& where, const Json& ch, std::size_t i) {
        if (ch.is_object() && ch.contains("name") && ch["name"].is_string())
            return where + "/" + ch["name"].get<std::string>();
        return where + "/children[" + std::to_string(i) + "]";
    }

    /// Applies an instance's keys onto an expanded prefab.
    void merge(Json& base, const Json& over, const std::string& where, int depth) {
        // Three rules apply: components are merged by type, children are added, and other keys are
        // replaced whole. An instance's position of [1, 2] over a prefab's [5, 6, 7] gives [1, 2],
        // without the old z.
        for (auto it = over.begin(); it != over.end(); ++it) {
            const std::string& key = it.key();
            if (key == "prefab" || key == "overrides") continue;
            if (key == "components" && it->is_array() && base.contains("components") &&
                base["components"].is_array()) {
                for (const auto& comp : *it) mergeComponent(base["components"], comp);
            } else if (key == "children" && it->is_array()) {
                if (!base.contains("children") || !base["children"].is_array())
                    base["children"] = Json::array();
                // Numbering goes on after the prefab's own children. When the prefab has two, the
                // first unnamed child of the instance is called children[2] in messages.
                std::size_t i = base["children"].size();
                for (const auto& ch : *it)
                    base["children"].push_back(expand(ch, childWhere(where, ch, i++), depth));
            } else {
                base[key] = *it;
            }
        }
        if (!over.contains("overrides")) return;
        const Json& ov = over["overrides"];
        if (!ov.is_object()) {
            problem(where, "\"overrides\" must be {\"Child/Path\": {...}}");
            return;
        }
        // Overrides come after the instance's own keys, so a path may also lead to a child that
        // the instance itself added.
        for (auto it = ov.begin(); it != ov.end(); ++it) {
            Json* target = descendant(base, it.key());
            if (!target) {
                problem(where,
                        "override for " + quote(it.key()) + ", which the prefab does not have");
                continue;
            }
            if (!it->is_object()) {
                problem(where + "/" + it.key(), "an override must be {...}");
                continue;
            }
            // An override follows the same rules as an instance, and may hold "overrides" of its
            // own with paths that start at the target.
            merge(*target, *it, where + "/" + it.key(), depth);
        }
    }

    // Lays the fields of `comp` over the first component of the same type and leaves that one's
    // other fields alone. Without a match, or without a type, it is appended, and
    // checkComponents() later reports it if it is malformed.
    static void mergeComponent(Json& list, const Json& comp) {
        if (comp.is_object() && comp.contains("type"))
            for (auto& existing : list)
                if (existing.is_object() && existing.value("type", Json()) == comp["type"]) {
                    for (auto f = comp.begin(); f != comp.end(); ++f) existing[f.key()] = *f;
                    return;
                }
        list.push_back(comp);
    }

    // Walks child names from `obj`, which is not part of the path itself. "A/B" takes part "A",
    // then part "B", and stops as no slash follows. "A/" leaves an empty last part, which matches
    // no child with a proper name, so the result is null.
    static Json* descendant(Json& obj, const std::string& path) {
        Json* cur = &obj;
        std::size_t start = 0;
        while (start <= path.size()) {
            const auto slash = path.find('/', start);
            const std::string part =
                path.substr(start, slash == std::string::npos ? slash : slash - start);
            if (!cur->contains("children") || !(*cur)["children"].is_array()) return nullptr;
            Json* next = nullptr;
            for (auto& ch : (*cur)["children"])
                if (ch.is_object() && ch.value("name", std::string()) == part) {
                    next = &ch;
                    break;
                }
            if (!next) return nullptr;
            cur = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return cur;
    }

    // --- the object tree ------------------------------------------------------------------
    void collect() {
        // The scene's objects are read once: expanding takes them out of the
        // document rather than copying them (its prefabs stay for every use).
        Json& objects = doc_["objects"];
        // The finished list is built completely before collectList() takes addresses in it.
        // Appending later could move its elements and leave the nodes' `data` dangling.
        expanded_ = Json::array();
        std::size_t i = 0;
        for (auto& o : objects) {
            const bool named = o.is_object() && o.contains("name") && o["name"].is_string();
            // Taken before expand(), which may move the object's contents away.
            const std::string where =
                named ? o["name"].get<std::string>() : "objects[" + std::to_string(i) + "]";
            expanded_.push_back(expand(o, where, 0, &o));
            ++i;
        }
        collectList(expanded_, "", roots_, "objects");
    }

    // Makes nodes from the expanded JSON and fills the indexes `byName_` and `tags_`. Checks wait
    // until this has covered the whole scene, since a reference may name an object that comes
    // later in the file.
    void collectList(const Json& list, const std::string& parentPath, std::vector<Node>& out,
                     const std::string& listWhere) {
        std::map<std::string, int> seen;
        std::size_t i = 0;
        for (const auto& o : list) {
            const std::string where = listWhere + "[" + std::to_string(i++) + "]";
            if (o.is_null()) continue;  // a prefab that failed to expand, already reported
            if (!o.is_object()) {
                problem(where, "an object must be {\"name\": ...}");
                continue;
            }
            if (!o.contains("name") || !o["name"].is_string() ||
                o["name"].get<std::string>().empty()) {
                // The parent's path and the bare index are joined: entry 2 of "Table/children" is
                // reported as "Table/[2]". A root keeps the full "objects[2]".
                problem(
                    parentPath.empty() ? where : parentPath + "/" + where.substr(listWhere.size()),
                    "object without a name");
                continue;
            }
            Node n;
            n.data = &o;
            n.name = o["name"].get<std::string>();
            n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
            // Testing for exactly 2 reports a repeated name once per list, even when it occurs
            // five times. Names need to differ among siblings only, because a path tells the
            // others apart.
            if (++seen[n.name] == 2)
                problem(n.path, "duplicate object name " + quote(n.name) +
                                    (parentPath.empty() ? " among the scene's roots"
                                                        : " under " + quote(parentPath)));
            // Keeps the path of each object with this name. One entry lets the bare name serve as
            // a reference, while several make it ambiguous.
            byName_[n.name].push_back(n.path);
            if (o.contains("tag") && o["tag"].is_string())
                tags_.insert(o["tag"].get<std::string>());
            if (o.contains("children")) {
                if (!o["children"].is_array())
                    problem(n.path, "\"children\" must be a list");
                else
                    collectList(o["children"], n.path, n.children, n.path + "/children");
            }
            out.push_back(std::move(n));
        }
    }

    // --- checks ----------------------------------------------------------------------------
    void checkTree(const std::vector<Node>& nodes) {
        for (const auto& n : nodes) {
            checkObjectKeys(n);
            checkComponents(n);
            checkTree(n.children);
        }
    }

    void checkObjectKeys(const Node& n) {
        const Json& o = *n.data;
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* k : kObjectKeys) known = known || it.key() == k;
            if (!known) problem(n.path, "unknown key " + quote(it.key()));
        }
        if (o.contains("tag") && !o["tag"].is_string()) problem(n.path, "\"tag\" must be a text");
        if (o.contains("active") && !o["active"].is_boolean())
            problem(n.path, "\"active\" must be true or false");
        // Checks a vector, or a single number where that is allowed. build() reads elements 0 and
        // 1 without looking at the size, so a list of one number has to be stopped here.
        auto numbers = [&](const char* key, std::size_t min, std::size_t max, bool scalarOk) {
            if (!o.contains(key)) return;
            const Json& v = o[key];
            if (scalarOk && v.is_number()) return;
            bool ok = v.is_array() && v.size() >= min && v.size() <= max;
            if (ok)
                for (const auto& e : v) ok = ok && e.is_number();
            if (!ok)
                problem(n.path, std::string("\"") + key + "\" must be " +
                                    (scalarOk ? "a number or " : "") + "[x, y] or [x, y, z]");
        };
        numbers("position", 2, 3, false);
        numbers("rotation", 3, 3, true);
        numbers("scale", 2, 3, true);
    }

    // Checks the components after prefabs are merged, so a fault in a prefab shows up at the
    // instances using it. build() and fill() depend on this: they use the types and fields found
    // here without testing for null.
    void checkComponents(const Node& n) {
        const Json& o = *n.data;
        if (!o.contains("components")) return;
        if (!o["components"].is_array()) {
            problem(n.path, "\"components\" must be a list");
            return;
        }
        for (const auto& c : o["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                problem(n.path, "a component must be {\"type\": \"Name\", ...}");
                continue;
            }
            const std::string type = c["type"].get<std::string>();
            const ComponentType* t = world_.registry().find(type);
            if (!t) {
                problem(n.path, "unknown component type " + quote(type));
                continue;
            }
            for (auto f = c.begin(); f != c.end(); ++f) {
                // These two keys belong to the loader: the first picks the class, the second goes
                // to setEnabled(). They are not looked up among the type's fields.
                if (f.key() == "type" || f.key() == "enabled") continue;
                const FieldInfo* info = t->field(f.key());
                if (!info) {
                    std::string known;
                    for (const auto& fi : t->fields())
                        known += (known.empty() ? "" : ", ") + fi.name;
                    problem(n.path,
                            type + "." + f.key() + ": unknown field" +
                                (known.empty() ? " (it has none)" : " (fields: " + known + ")"));
                    continue;
                }
                // The field's own check calls back into checkAsset() and checkObject() through the
                // context. A value that fails skips the call checks below, which read "target" and
                // "call" without testing them first.
                if (auto p = info->check(*f, *this)) {
                    problem(n.path, type + "." + f.key() + ": " + *p);
                    continue;
                }
                if (info->kind == "call") checkCall(n, type + "." + f.key(), *f);
                if (info->kind == "list" && f->is_array())
                    for (const auto& e : *f)
                        if (e.is_object() && e.contains("call"))
                            checkCall(n, type + "." + f.key(), e);
            }
            if (c.contains("enabled") && !c["enabled"].is_boolean())
                problem(n.path, type + ".enabled: expected true or false");
            // What it finds by name at run time, said once per type.
            if (needsChecked_.insert(t).second)
                for (const std::string& need : t->needs()) {
                    // "#hand" asks for an object tagged hand, other texts for an object of that
                    // name. A lone "#" has no tag after it and is looked up as a name.
                    if (need.size() > 1 && need[0] == '#') {
                        if (!tags_.count(need.substr(1)))
                            problem(n.path,
                                    type + ": needs an object tagged " + quote(need.substr(1)));
                    } else if (!byName_.count(need)) {
                        problem(n.path, type + ": needs an object named " + quote(need));
                    }
                }
        }
    }

    const Node* nodeAt(const std::string& path) const { return nodeIn(roots_, path); }
    // Goes down only into the object whose path begins the one looked for. The "/" is part of the
    // comparison, so for "Table2/Leg" the first six characters, "Table2", differ from "Table/" and
    // Table is passed over.
    static const Node* nodeIn(const std::vector<Node>& list, const std::string& path) {
        for (const auto& n : list) {
            if (n.path == path) return &n;
            if (path.compare(0, n.path.size() + 1, n.path + "/") == 0)
                if (auto* f = nodeIn(n.children, path)) return f;
        }
        return nullptr;
    }

    // Turns a reference into a full path. Text with a slash must be an existing path; a bare name
    // must belong to exactly one object in the whole scene, at whatever depth.
    std::optional<std::string> uniquePath(const std::string& nameOrPath) const {
        if (nameOrPath.find('/') != std::string::npos) {
            if (nodeAt(nameOrPath)) return nameOrPath;
            return std::nullopt;
        }
        auto it = byName_.find(nameOrPath);
        if (it == byName_.end() || it->second.size() != 1) return std::nullopt;
        return it->second.front();
    }

    // Checks a call beyond its form: the target has the component, the component has the
    // operation, and the argument suits it. A null value means that no call is set.
    void checkCall(const Node& n, const std::string& field, const Json& v) {
        if (v.is_null()) return;
        const auto path = uniquePath(v["target"].get<std::string>());
        if (!path) return;  // already reported by the reference check
        const Node* target = nodeAt(*path);
        const std::string call = v["call"].get<std::string>();
        // Split at the first dot: "Door.open" gives the component Door and the operation open.
        const std::string compName = call.substr(0, call.find('.'));
        const std::string opName = call.substr(call.find('.') + 1);
        const ComponentType* t = world_.registry().find(compName);
        if (!t) {
            problem(n.path, field + ": unknown component type " + quote(compName));
            return;
        }
        const Json* comp = nullptr;
        // Looks in the expanded data, so components that come from the target's prefab or from an
        // override count too. The objects themselves do not exist yet.
        if (target->data->contains("components") && (*target->data)["components"].is_array())
            for (const auto& c : (*target->data)["components"])
                if (c.is_object() && c.value("type", std::string()) == compName) comp = &c;
        if (!comp) {
            problem(n.path, field + ": " + quote(target->path) + " has no " + compName);
            return;
        }
        const OpInfo* op = t->op(opName);
        if (!op) {
            std::string known;
            for (const auto& o : t->ops()) known += (known.empty() ? "" : ", ") + o.name;
            problem(n.path, field + ": unknown operation " + quote(opName) + " of " + compName +
                                (known.empty() ? "" : " (operations: " + known + ")"));
            return;
        }
        const bool hasArg = v.contains("arg");
        if (op->takesInt && !hasArg) {
            problem(n.path, field + ": " + compName + "." + opName + " needs an \"arg\"");
            return;
        }
        if (!op->takesInt && hasArg) {
            problem(n.path, field + ": " + compName + "." + opName + " takes no argument");
            return;
        }
        if (!hasArg) return;
        const int arg = v["arg"].get<int>();
        // Both ends belong to the range: with 0..3, 3 is accepted and 4 is refused.
        if (op->range.kind == ArgRange::Kind::Fixed &&
            (arg < op->range.min || arg > op->range.max)) {
            problem(n.path, field + ": argument " + std::to_string(arg) + " is outside " +
                                std::to_string(op->range.min) + ".." +
                                std::to_string(op->range.max));
        } else if (op->range.kind == ArgRange::Kind::IndexOf) {
            const std::string& list = op->range.field;
            // The size comes from the target's JSON. With three entries the arguments 0 to 2 pass;
            // a list the scene does not give counts as empty, so no argument passes.
            const std::size_t size =
                comp->contains(list) && (*comp)[list].is_array() ? (*comp)[list].size() : 0;
            if (arg < 0 || std::size_t(arg) >= size)
                problem(n.path, field + ": argument " + std::to_string(arg) +
                                    " is outside the list " + compName + "." + list + " (" +
                                    std::to_string(size) + " entries)");
        }
    }

    // FieldContext while checking and building.
    std::optional<std::string> checkAsset(const std::string& path,
                                          const char* kind) const override {
        // A scene names the same few files many times over: each is looked for once.
        auto known = assetFound_.find(path);
        // Missing files are remembered as well as found ones. The map is mutable because the
        // context's checks are const.
        if (known == assetFound_.end())
            known = assetFound_.emplace(path, world_.services().files.assetExists(path)).first;
        if (known->second) return std::nullopt;
        return std::string(kind) + " file " + quote(path) + " not found";
    }

    // Applies the same rule as uniquePath(), but says why a reference fails: no such path, no such
    // name, or a name shared by several objects.
    std::optional<std::string> checkObject(const std::string& nameOrPath) const override {
        if (nameOrPath.find('/') != std::string::npos) {
            if (nodeAt(nameOrPath)) return std::nullopt;
            return "no object at the path " + quote(nameOrPath);
        }
        auto it = byName_.find(nameOrPath);
        if (it == byName_.end()) return "no object named " + quote(nameOrPath);
        if (it->second.size() > 1)
            return quote(nameOrPath) + " names " + std::to_string(it->second.size()) +
                   " objects; use a path such as " + quote(it->second.front());
        return std::nullopt;
    }

    // Gives null for a reference that is not unique, and also before build() has reached the
    // object.
    GameObject* resolveObject(const std::string& nameOrPath) const override {
        const auto path = uniquePath(nameOrPath);
        if (!path) return nullptr;
        const Node* n = nodeAt(*path);
        return n ? n->built : nullptr;
    }

    // --- building ----------------------------------------------------------------------------
    void build(std::vector<Node>& nodes, GameObject* parent) {
        // Parents are made before their children, since create() needs the parent. Type and shape
        // of the values read here were settled by checkTree().
        for (auto& n : nodes) {
            const Json& o = *n.data;
            GameObject& obj = world_.create(n.name, parent);
            n.built = &obj;
            if (o.contains("tag")) obj.setTag(o["tag"].get<std::string>());
            if (o.contains("position")) obj.setLocalPosition(vec(o["position"], 0));
            if (o.contains("rotation")) {
                const Json& r = o["rotation"];
                // A single number turns the object about z: 90 becomes {0, 0, 90}.
                obj.setLocalRotation(r.is_number() ? Vec3{0, 0, r.get<float>()} : vec(r, 0));
            }
            if (o.contains("scale")) {
                const Json& s = o["scale"];
                obj.setLocalScale(s.is_number()
                                      ? Vec3{s.get<float>(), s.get<float>(), s.get<float>()}
                                      : vec(s, 1));
            }
            if (o.value("active", true) == false) obj.setActive(false);
            if (o.contains("components"))
                for (const auto& c : o["components"]) {
                    const ComponentType* t = world_.registry().find(c["type"].get<std::string>());
                    auto comp = t->create();
                    Component* raw = comp.get();
                    // Components go on in the order of the list. fill() pairs them with their JSON
                    // by position, so skipping or reordering one here would put fields into the
                    // wrong component.
                    SceneBuild::attach(world_, obj, std::move(comp), *t);
                    if (c.contains("enabled")) raw->setEnabled(c["enabled"].get<bool>());
                }
            build(n.children, &obj);
        }
    }

    // `z` stands in for a missing third number: 0 for a position, 1 for a scale. A scale of [2, 3]
    // thus becomes {2, 3, 1} and does not flatten the object.
    static Vec3 vec(const Json& v, float z) {
        return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : z};
    }

    // A second pass over the finished tree. Assigning a reference calls resolveObject(), and the
    // object it names may come later in the file than the one holding it.
    void fill(const std::vector<Node>& nodes) {
        for (const auto& n : nodes) {
            const Json& o = *n.data;
            if (o.contains("components")) {
                std::size_t i = 0;
                for (const auto& c : o["components"]) {
                    Component& comp = *n.built->components()[i++];
                    for (auto f = c.begin(); f != c.end(); ++f) {
                        if (f.key() == "type" || f.key() == "enabled") continue;
                        // The lookup is used without a null test because checkComponents() has
                        // reported unknown fields, and a scene with problems does not get this
                        // far.
                        comp.type().field(f.key())->assign(comp, *f, *this);
                    }
                }
            }
            fill(n.children);
        }
    }

    std::vector<Node>& roots() { return roots_; }

    /// Once the scene is built: a large scene's documents are freed on a
    /// thread of their own, so that the player waits for the scene and not
    /// for its text to be taken apart (a scene of 10,000 objects spends a
    /// fifth of its load there). Small ones are freed here, as ever.
    void retire() {
        if (objectCount_ < kRetireFrom) return;
        struct Trees {
            Json doc, expanded;
            std::vector<Json> libraries;
        };
        // Gathers the documents in one heap object, so that the thread's lambda has a single
        // pointer to own. With one hardware thread the pointer stays here and frees them when the
        // function ends.
        auto trees = std::make_unique<Trees>();
        trees->doc = std::move(doc_);
        trees->expanded = std::move(expanded_);
        trees->libraries = std::move(libraries_);
        roots_.clear();  // they point into the trees
        prefabs_.clear();
        try {
            if (hardwareThreads() > 1)
                std::thread([t = std::move(trees)]() mutable { t.reset(); }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the trees went with the lambda, freed here.
        }
    }

private:
    World& world_;
    std::string file_;
    std::vector<std::string> problems_;
    bool truncated_ = false;
    // The parsed scene. `prefabs_` points into it, and collect() moves the contents of "objects"
    // out of it.
    Json doc_;
    Json expanded_;
    std::vector<Json> libraries_;
    std::map<std::string, const Json*> prefabs_;
    std::vector<std::string> expanding_;  // prefabs being expanded, outermost first
    std::size_t objectCount_ = 0;         // objects expanded so far, for kMaxObjects
    std::vector<Node> roots_;
    std::unordered_map<std::string, std::vector<std::string>> byName_;
    std::set<std::string> tags_;                                // every tag the scene gives
    std::set<const ComponentType*> needsChecked_;               // types whose needs were checked
    mutable std::unordered_map<std::string, bool> assetFound_;  // checkAsset's answers
};

// Lists a subtree's components that have something to prepare, an object's own before those of its
// children.
void collectPreparing(GameObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components())
        if (c->type().prepares()) out.push_back(c.get());
    for (GameObject* child : o.children()) collectPreparing(*child, out);
}

/// Runs prepare() of the new scene's components that have one, spread over
/// up to four threads: decoding their pictures is most of a level's start.
void prepareAll(const std::vector<GameObject*>& roots) {
    std::vector<Component*> todo;
    for (GameObject* r : roots) collectPreparing(*r, todo);
    if (todo.empty()) return;
    // The threads draw their next index from one counter, so no component is prepared twice and a
    // slow picture holds up one thread only. The order in which components finish is open, so one
    // prepare() must not count on another's having run.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();) todo[i]->prepare();
    };
    const unsigned cores = hardwareThreads();
    // The calling thread works too, hence the minus one. Eight cores and ten components give three
    // helpers; two components give one, and a single component none.
    const std::size_t helpers = std::min<std::size_t>({cores, todo.size(), 4}) - 1;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i)
        threads.emplace_back([&work] {
            work();
            SDL_TLSCleanup();  // SDL's error text for this thread, which is not SDL's own
        });
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace

// Checks the whole text before touching the world, so a scene with problems leaves the running one
// in place. After that the order is fixed: build the objects, fill their fields, prepare, then
// awake.
std::optional<std::string> SceneBuild::run(World& world, const std::string& text,
                                           const std::string& file, const std::string* sceneName) {
    Loader l(world, file);
    // libraries_ must not move while prefabs_ points into them.
    if (!l.parse(text)) return l.result();
    l.collect();
    // Skipped when expanding or collecting failed. With objects missing from the indexes, the
    // reference checks would report faults that merely follow from the first one.
    if (!l.failed()) l.checkTree(l.roots());
    if (l.failed() || !sceneName) return l.result();
    // From here on the old scene is gone, and there is no return with a problem below.
    world.clearScene();
    // The new scene's pictures are counted from here (before prepare reads any).
    world.services().state<PictureBudget>().newScene();
    l.build(l.roots(), nullptr);
    l.fill(l.roots());
    std::vector<GameObject*> roots;
    for (auto& n : l.roots()) roots.push_back(n.built);
    // Runs after the fields are set, since what a component prepares can depend on them, and
    // before the first awake.
    prepareAll(roots);
    // Starts only when the whole scene is built and filled, so an awake finds the other roots
    // present with their fields set, even those not awakened yet.
    for (GameObject* r : roots) world.awakeTree(*r);
    // Asked after the awakes, so a camera that a component makes while awaking counts. Otherwise a
    // default one is placed at z -10.
    if (!world.mainCamera()) {
        GameObject& cam = world.create("Main Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.add<Camera>();
    }
    // The nodes are cleared in here for a large scene, so l.roots() is of no use afterwards. The
    // world's objects are not affected.
    l.retire();
    // Name, counter and log line follow once the scene is awake, so they change only for loads
    // that went through.
    world.sceneName_ = *sceneName;
    ++world.sceneLoads_;
    world.log("@scene " + *sceneName);
    return std::nullopt;
}

// Loads scenes/NAME.json. A file that cannot be read gives a message here and leaves the current
// scene running, as a problem in its text does.
std::optional<std::string> SceneLoader::load(const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    std::string why;
    auto text = world_.services().files.readAsset(path, Files::kMaxText, &why);
    if (!text) return "no scene " + quote(name) + " (" + clipped(path) + " " + why + ")";
    return SceneBuild::run(world_, *text, path, &name);
}

// Loads a scene from text in memory. `file` serves as the label in front of problems and is not
// opened, though includes and assets named in the text are still looked up.
std::optional<std::string> SceneLoader::loadText(const std::string& text, const std::string& file,
                                                 const std::string& sceneName) {
    return SceneBuild::run(world_, text, file, &sceneName);
}

// Reads and checks like load(), but passes no scene name, so run() stops before clearing the
// world. Component types and assets are those of the current world.
std::optional<std::string> SceneLoader::check(const std::string& name) {
    const std::string path = "scenes/" + name + ".json";
    std::string why;
    auto text = world_.services().files.readAsset(path, Files::kMaxText, &why);
    if (!text) return "no scene " + quote(name) + " (" + clipped(path) + " " + why + ")";
    return SceneBuild::run(world_, *text, path, nullptr);
}

std::optional<std::string> SceneLoader::checkText(const std::string& text,
                                                  const std::string& file) {
    return SceneBuild::run(world_, text, file, nullptr);
}

}  // namespace hs
