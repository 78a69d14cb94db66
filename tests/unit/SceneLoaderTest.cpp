// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>

#include "TestSupport.h"

using namespace hs;
using hs::test::Recorder;

namespace {

// Runs scene texts through the loader and checks either the exact error text or the objects that
// result. Bad scenes sit in tables of these rows: a label, the JSON, and the message expected. One
// parameterised test runs every row of the three tables against a new world that already holds an
// object, so a failed load must report properly and leave the world as it was. The plain tests
// after it load good scenes, compare fields, references, prefabs and object counts, and load
// several scenes in turn into one world to show that nothing is left over.
struct BadScene {
    const char* what;
    const char* text;
    const char* message;  // the whole message the loader must give
};

// Rows run from faults in the JSON itself, through keys and field values, to references, calls and
// prefabs. For malformed JSON the column is one past the last byte read: in the first row the
// stray brace is the 16th character of its line and the message says 17; in the second, 1e400 ends
// at 34 and the message says 35. Elsewhere the message gives the object's path, such as A/B, or a
// position such as objects[1] when there is no name. List entries count from 0, so "red" as the
// second colour is entry 1.
const BadScene kBadScenes[] = {
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
     "t.json: line 2, column 17: malformed JSON (syntax error while parsing object key - "
     "unexpected '}'; "
     "expected string literal)"},
    {"a number too large for a double",
     "{\"objects\": [\n  {\"name\": \"A\", \"position\": [1e400, 0]}]}",
     "t.json: line 2, column 35: malformed JSON (number overflow parsing '1e400')"},
    {"not an object", "[1, 2]", "t.json: the scene must be a JSON object with \"objects\""},
    {"no objects list", R"({"object": []})",
     "t.json: (top): unknown key \"object\"\nt.json: (top): \"objects\" must be a list of objects"},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Sprit"}]}]})",
     "t.json: A: unknown component type \"Sprit\""},
    {"unknown field",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "valu": 1}]}]}]})",
     "t.json: A/B: Recorder.valu: unknown field (fields: value, numbers, other, images, colors, "
     "onClick)"},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": "7"}]}]})",
     "t.json: A: Recorder.value: expected a whole number"},
    {"wrong list entry",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colors": [[1, 0, 0], "red"]}]}]})",
     "t.json: A: Recorder.colors: entry 1: expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, "
     "b, a]"},
    {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0]}]})",
     "t.json: A: unknown key \"positon\""},
    {"bad position", R"({"objects": [{"name": "A", "position": [0]}]})",
     "t.json: A: \"position\" must be [x, y] or [x, y, z]"},
    {"duplicate sibling names",
     R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
     "t.json: A/B: duplicate object name \"B\" under \"A\""},
    {"missing object name", R"({"objects": [{"name": "A"}, {"tag": "x"}]})",
     "t.json: objects[1]: object without a name"},
    {"missing image",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "images": ["sprites/dot.png", "sprites/nope.png"]}]}]})",
     "t.json: A: Recorder.images: entry 1: image file \"sprites/nope.png\" not found"},
    {"reference to nothing",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "Ghost"}]}]})",
     "t.json: A: Recorder.other: no object named \"Ghost\""},
    {"ambiguous reference",
     R"({"objects": [{"name": "P", "children": [{"name": "N"}]}, {"name": "Q", "children": [{"name": "N"}]},
                     {"name": "A", "components": [{"type": "Recorder", "other": "N"}]}]})",
     "t.json: A: Recorder.other: \"N\" names 2 objects; use a path such as \"P/N\""},
    {"unknown operation",
     R"({"objects": [{"name": "Ctl", "components": [{"type": "Recorder"}]},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.pong"}}]}]})",
     "t.json: Btn: Recorder.onClick: unknown operation \"pong\" of Recorder (operations: ping, "
     "pick, level)"},
    {"argument outside its list",
     R"({"objects": [{"name": "Ctl", "components": [{"type": "Recorder", "numbers": [5, 6]}]},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.pick", "arg": 2}}]}]})",
     "t.json: Btn: Recorder.onClick: argument 2 is outside the list Recorder.numbers (2 entries)"},
    {"argument outside its range",
     R"({"objects": [{"name": "Ctl", "components": [{"type": "Recorder"}]},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.level", "arg": 4}}]}]})",
     "t.json: Btn: Recorder.onClick: argument 4 is outside 1..3"},
    {"missing argument",
     R"({"objects": [{"name": "Ctl", "components": [{"type": "Recorder"}]},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.level"}}]}]})",
     "t.json: Btn: Recorder.onClick: Recorder.level needs an \"arg\""},
    {"call on an object without the component",
     R"({"objects": [{"name": "Ctl"},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.ping"}}]}]})",
     "t.json: Btn: Recorder.onClick: \"Ctl\" has no Recorder"},
    {"unknown prefab", R"({"objects": [{"prefab": "Nope", "name": "A"}]})",
     "t.json: A: unknown prefab \"Nope\""},
    // Issue 14: what code finds by name at run time is there when the scene loads.
    {"a name the code finds is missing",
     R"({"objects": [{"name": "A", "components": [{"type": "Seeker"}]}, {"name": "B", "tag": "Root"}]})",
     "t.json: A: Seeker: needs an object named \"Click\""},
    {"a tag the code finds is missing",
     R"({"objects": [{"name": "A", "components": [{"type": "Seeker"}]}, {"name": "Click", "tag": "Roots"}]})",
     "t.json: A: Seeker: needs an object tagged \"Root\""},
    {"override of a child the prefab lacks",
     R"({"include": ["prefabs_lib.json"], "objects": [{"prefab": "Star", "name": "S", "overrides": {"Gloww": {"active": false}}}]})",
     "t.json: S: override for \"Gloww\", which the prefab does not have"},
    {"a prefab library that includes another, or holds more than prefabs",
     R"({"include": ["prefabs_nested.json"], "objects": [{"prefab": "Dot", "name": "D"}]})",
     "t.json: include: scenes/prefabs_nested.json: unknown key \"extra\"\n"
     "t.json: include: scenes/prefabs_nested.json: a prefab library cannot include others "
     "(\"include\" them from the scene)"},
    {"prefab that contains itself",
     R"({"prefabs": {"Loop": {"name": "L", "children": [{"prefab": "Loop"}]}}, "objects": [{"prefab": "Loop"}]})",
     "t.json: objects[0]/children[0]: prefab \"Loop\" contains itself"},
};

// Carries no state of its own. The tables below are all instantiated on this one suite, so a new
// table needs just its rows and an instantiation to get the same checks.
class SceneLoaderBad : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneLoaderBad, FailsWithItsMessageAndCreatesNothing) {
    auto w = test::makeWorld();
    // Made before the load so that the count afterwards tests two things at once: 0 would mean the
    // failed load cleared the world, 2 or more that it left objects behind.
    w->create("Survivor");
    // A row's message is compared with the same number of leading characters of the error, so a
    // row still passes when the loader reports further problems after the expected text.
    const auto& c = GetParam();
    // The second argument is the label that opens each line of the error, which is why the
    // expected messages begin with "t.json: ". No file of that name is read for the text, which is
    // passed in directly.
    auto err = w->loader().loadText(c.text, "t.json", "T");
    // Must stop the test here: the next check dereferences err, which would be undefined if the
    // load had succeeded.
    ASSERT_TRUE(err.has_value()) << c.what;
    // The prefab loop reports more than once; the first line is what matters.
    EXPECT_EQ(err->substr(0, std::string(c.message).size()), c.message) << c.what << "\n" << *err;
    // The one object is Survivor. A scene that loads without a camera gets a default one, so this
    // also shows that a failed load does not get as far as adding it.
    EXPECT_EQ(w->objectCount(), 1u) << "a failed scene never half-loads";
    EXPECT_NE(w->find("Survivor"), nullptr);
}

// Turns a row's label into the test name gtest shows, for example "not an object" into
// not_an_object. Names must be unique within one instantiation, so two labels in the same table
// that differ just in spaces or punctuation would clash.
std::string caseName(const ::testing::TestParamInfo<BadScene>& info) {
    std::string name;
    // Walks to the terminating zero, so a label must not be null, and an empty one would give an
    // empty name, which gtest rejects. The cast to unsigned char below is needed because isalnum
    // is undefined for negative values other than EOF.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// The prefix Table becomes part of the full test name, which keeps these rows apart from those of
// the other two instantiations even if a label were repeated there.
INSTANTIATE_TEST_SUITE_P(Table, SceneLoaderBad, ::testing::ValuesIn(kBadScenes), caseName);

// Found by fuzzing the loader (issue 8): each used to crash or hang.
const BadScene kFuzzFindings[] = {
    {"whole number beyond int",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": 1e300}]}]})",
     "t.json: A: Recorder.value: expected a whole number from -2147483648 to 2147483647"},
    {"integer beyond int",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": 2147483648}]}]})",
     "t.json: A: Recorder.value: expected a whole number from -2147483648 to 2147483647"},
    {"list entry beyond int",
     R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": [1, -2147483649]}]}]})",
     "t.json: A: Recorder.numbers: entry 1: expected a whole number from -2147483648 to "
     "2147483647"},
    {"call argument that wraps into range",
     R"({"objects": [{"name": "Ctl", "components": [{"type": "Recorder"}]},
                     {"name": "Btn", "components": [{"type": "Recorder", "onClick": {"target": "Ctl", "call": "Recorder.level", "arg": 4294967297}}]}]})",
     "t.json: Btn: Recorder.onClick: \"arg\" must be a whole number from -2147483648 to "
     "2147483647"},
    {"prefabs that multiply",
     R"({"prefabs": {"P0": {"name": "N", "children": [{"prefab": "P1", "name": "a"}, {"prefab": "P1", "name": "b"}, {"prefab": "P1", "name": "c"}, {"prefab": "P1", "name": "d"}]},
                     "P1": {"name": "N", "children": [{"prefab": "P2", "name": "a"}, {"prefab": "P2", "name": "b"}, {"prefab": "P2", "name": "c"}, {"prefab": "P2", "name": "d"}]},
                     "P2": {"name": "N", "children": [{"prefab": "P3", "name": "a"}, {"prefab": "P3", "name": "b"}, {"prefab": "P3", "name": "c"}, {"prefab": "P3", "name": "d"}]},
                     "P3": {"name": "N", "children": [{"prefab": "P4", "name": "a"}, {"prefab": "P4", "name": "b"}, {"prefab": "P4", "name": "c"}, {"prefab": "P4", "name": "d"}]},
                     "P4": {"name": "N", "children": [{"prefab": "P5", "name": "a"}, {"prefab": "P5", "name": "b"}, {"prefab": "P5", "name": "c"}, {"prefab": "P5", "name": "d"}]},
                     "P5": {"name": "N", "children": [{"prefab": "P6", "name": "a"}, {"prefab": "P6", "name": "b"}, {"prefab": "P6", "name": "c"}, {"prefab": "P6", "name": "d"}]},
                     "P6": {"name": "N", "children": [{"prefab": "P7", "name": "a"}, {"prefab": "P7", "name": "b"}, {"prefab": "P7", "name": "c"}, {"prefab": "P7", "name": "d"}]},
                     "P7": {"name": "Leaf"}},
        "objects": [{"prefab": "P0", "name": "Root"}]})",
     "t.json: Root/b/d/b/b/a/c/b: the scene has more than 10000 objects once its prefabs are "
     "expanded"},
};

// Two rows rest on arithmetic. The argument 4294967297 is 2^32 + 1, which cut to 32 bits would be
// 1 and pass the 1..3 check, so the range of int must be checked before any narrowing. The prefabs
// P0 to P6 each hold four of the next, so full expansion gives 1 + 4 + 16 + ... + 16384 = 21845
// objects. Counted depth first, parent before children, Root/b/d/b/b/a/c/b is object 10001, the
// first past the limit, so expansion stops there and not after the whole tree.
INSTANTIATE_TEST_SUITE_P(Issue8, SceneLoaderBad, ::testing::ValuesIn(kFuzzFindings), caseName);

// Issue 26: bytes that are not UTF-8 were quoted as they are, without a word
// of what is wrong with them.
const BadScene kNotUtf8[] = {
    {"a name that is not UTF-8", "{\"objects\": [{\"name\": \"Caf\xe9 au lait\"}]}",
     "t.json: line 1, column 29: malformed JSON (invalid UTF-8 in '\"Caf\\xe9 ')"},
    {"a component type cut inside a character",
     "{\"objects\": [{\"name\": \"A\", "
     "\"components\": [{\"type\": \"Sprit\xc3\"}]}]}",
     "t.json: line 1, column 60: malformed JSON (invalid UTF-8 in '\"Sprit\\xc3\"')"},
};

// The array sizes come from ValuesIn, so rows can be added freely. In the first row the byte e9
// starts a multi-byte character but a space follows; the quoted token ends with that space, byte
// 28, and the column given is 29. In the second the closing quote, byte 59, breaks the character,
// giving column 60. Bad bytes appear in the message as \xe9 text, so the message itself stays
// valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Issue26, SceneLoaderBad, ::testing::ValuesIn(kNotUtf8), caseName);

// Issue 26: a 15 MB key was quoted whole, a 15.7 MB message. A message
// quotes 200 bytes of a token (here of 1 MiB) and says how long it is.
TEST(SceneLoader, AMessageQuotesTwoHundredBytesOfAHugeTokenIssue26) {
    // 1 << 20 is 1048576, the length the first two messages must state. The expected texts are
    // built from this same string, so changing the size means changing the written byte counts and
    // the column too.
    const std::string huge(1 << 20, 'k');
    // In the third case the string is never closed, so the token includes its opening quote:
    // 1048577 bytes, of which the quote and 199 letters make up the 200 shown. The text before the
    // letters is 23 bytes long, so the input ends at byte 1048599 and the column is 1048600.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a key", R"({"objects": [{"name": "A", ")" + huge + R"(": 1}]})",
         "t.json: A: unknown key \"" + huge.substr(0, 200) + "...\" (1048576 bytes)"},
        {"a name in the path", R"({"objects": [{"name": ")" + huge + R"(", "x": 1}]})",
         "t.json: " + huge.substr(0, 200) + "... (1048576 bytes): unknown key \"x\""},
        {"a string cut off", R"({"objects": [{"name": ")" + huge,
         "t.json: line 1, column 1048600: malformed JSON ('\"" + huge.substr(0, 199) +
             "... (1048577 bytes)')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = test::makeWorld();
        auto err = w->loader().loadText(c.text, "t.json", "T");
        ASSERT_TRUE(err.has_value());
        // Compares the whole message, unlike the table test, so anything quoted beyond the 200
        // bytes would fail here.
        EXPECT_EQ(*err, c.message);
    }
}

// Both ends of the int range are accepted, and so are numbers written with a fraction part of
// zero: -2147483648.0 and 5.0 load as whole numbers. The tables above hold the values just
// outside, 2147483648 and -2147483649.
TEST(SceneLoader, WholeNumbersAtTheLimitsOfIntStillLoadIssue8) {
    auto w = test::makeWorld();
    auto err = w->loader().loadText(R"({"objects": [
        {"name": "Max", "components": [{"type": "Recorder", "value": 2147483647}]},
        {"name": "Min", "components": [{"type": "Recorder", "value": -2147483648.0, "numbers": [-2147483648, 5.0]}]}]})",
                                    "t.json", "T");
    // Streaming *err is sound because gtest evaluates the message just when the assertion fails,
    // and then err holds a value.
    ASSERT_EQ(err, std::nullopt) << *err;
    EXPECT_EQ(w->find("Max")->get<Recorder>()->value, 2147483647);
    EXPECT_EQ(w->find("Min")->get<Recorder>()->value, -2147483648);
    EXPECT_EQ(w->find("Min")->get<Recorder>()->numbers, (std::vector<int>{-2147483648, 5}));
}

TEST(SceneLoader, ReportsEveryProblemOfTheFileAtOnce) {
    auto w = test::makeWorld();
    auto err = w->loader().loadText(
        R"({"objects": [{"name": "A", "components": [{"type": "X"}]}, {"name": "B", "colour": 1}]})",
        "t.json", "T");
    ASSERT_TRUE(err);
    // The exact comparison fixes the format for several problems: one per line, in the order of
    // the document, with no newline after the last.
    EXPECT_EQ(*err, "t.json: A: unknown component type \"X\"\nt.json: B: unknown key \"colour\"");
}

TEST(SceneLoader, BuildsObjectsWithFieldsPrefabsAndOverrides) {
    auto w = test::makeWorld();
    auto err = w->loader().loadText(R"({
        "include": ["prefabs_lib.json"],
        "objects": [
          {"name": "Hand", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "hand",
           "components": [{"type": "Recorder", "value": 3, "numbers": [4, 5], "other": "Star2/Glow",
                           "images": ["sprites/dot.png"], "colors": ["#ff000080", [0, 1, 0]]}],
           "children": [{"name": "Nail", "active": false}]},
          {"prefab": "Star", "name": "Star1", "position": [0, 1]},
          {"prefab": "Star", "name": "Star2", "components": [{"type": "Recorder", "value": 9}],
           "overrides": {"Glow": {"active": false}}}
        ]})",
                                    "t.json", "T");
    // A failed load would leave the lookups below returning null, so the test stops here and
    // prints the loader's own message.
    ASSERT_EQ(err, std::nullopt) << *err;
    GameObject* hand = w->find("Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->tag(), "hand");
    // The scene gives two numbers; z is filled with 0. Likewise the single rotation 90 turns about
    // z, and the single scale 2 applies to x, y and z.
    EXPECT_EQ(hand->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(hand->localRotation(), (Vec3{0, 0, 90}));
    EXPECT_EQ(hand->localScale(), (Vec3{2, 2, 2}));
    // find passes over inactive objects while findAny does not, so the pair shows that Nail was
    // created and is merely switched off.
    EXPECT_EQ(w->find("Nail"), nullptr);
    EXPECT_NE(w->findAny("Hand/Nail"), nullptr);

    auto* r = hand->get<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 3);
    EXPECT_EQ(r->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(r->images.size(), 1u);
    EXPECT_EQ(r->images[0].path, "sprites/dot.png");
    ASSERT_EQ(r->colors.size(), 2u);
    EXPECT_FLOAT_EQ(r->colors[0].r, 1);
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502. The list [0, 1, 0] names no alpha and gets 1.
    EXPECT_NEAR(r->colors[0].a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(r->colors[1], (Color{0, 1, 0, 1}));
    // Hand comes before Star2 in the document and Glow is switched off by an override, so
    // references must be resolved after the objects exist and must reach inactive ones.
    EXPECT_EQ(r->other.get(), w->findAny("Star2/Glow"));

    // The 7 does not occur in the scene text: Star1 sets no components, so its Recorder and value
    // come from the included prefab.
    EXPECT_EQ(w->find("Star1")->get<Recorder>()->value, 7);
    EXPECT_EQ(w->find("Star2")->get<Recorder>()->value, 9)
        << "instance fields override the prefab's";
    EXPECT_FALSE(w->findAny("Star2/Glow")->activeSelf());
    EXPECT_TRUE(w->findAny("Star1/Glow")->activeSelf()) << "overrides touch only their instance";
    EXPECT_NE(w->mainCamera(), nullptr) << "a scene without a camera gets a default one";
}

TEST(SceneLoader, AwakeRunsAfterEveryFieldOfTheSceneIsFilled) {
    // A component's awake may look at any other object's fields.
    auto w = test::makeWorld();
    ASSERT_EQ(w->loader().loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "other": "B"}]},
        {"name": "B", "active": false, "components": [{"type": "Recorder", "value": 2}]}]})",
                                   "t.json", "T"),
              std::nullopt);
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"A:awake"})) << "inactive B waits";
    // B's value is already filled though B has not awoken, and A's reference leads to B although B
    // is listed later.
    EXPECT_EQ(w->find("A")->get<Recorder>()->other->get<Recorder>()->value, 2);
}

}  // namespace

namespace {

// Scenes small and large (a large one's documents are freed off the loading
// thread) load whole, with nested children taken out of the document in
// place, and the next load finds nothing of the last one.
TEST(SceneLoader, ScenesOfAnySizeLoadWholeAndGoWhole) {
    // One world serves all three loads, so objects left from an earlier load would show up in the
    // counts of the next.
    auto w = test::makeWorld();
    // Three objects per group make 9, 3600 and 9999 objects, the last just under the loader's
    // limit of 10000 objects for a scene.
    for (const int groups : {3, 1200, 3333}) {
        SCOPED_TRACE(std::to_string(groups) + " groups of three objects");
        std::string text =
            R"({"prefabs": {"Dot": {"name": "Dot", "components": [{"type": "Recorder", "value": 4}]}}, "objects": [)";
        for (int i = 0; i < groups; ++i) {
            text +=
                std::string(i ? "," : "") + R"({"name": "G)" + std::to_string(i) +
                R"(", "children": [{"name": "Leaf", "components": [{"type": "Recorder", "value": )" +
                std::to_string(i) + R"(}]}, {"prefab": "Dot", "name": "Dot"}]})";
        }
        text += "]}";
        ASSERT_EQ(w->loader().loadText(text, "t.json", "Big"), std::nullopt);
        ASSERT_NE(w->find("G0"), nullptr);
        const std::string last = "G" + std::to_string(groups - 1);
        GameObject* g = w->find(last);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->children().size(), 2u);
        // Leaf carries the number of its own group, here 2, 1199 or 3332, so a child attached to
        // the wrong group or kept from an earlier load gives a different value. The order of
        // children follows the document: Leaf first, then Dot.
        EXPECT_EQ(g->children()[0]->get<Recorder>()->value, groups - 1);
        EXPECT_EQ(g->children()[1]->get<Recorder>()->value, 4);
        // With 3 groups this is 10, and the later loads give 3601 and 10000. A load that added to
        // the earlier scene would exceed them.
        EXPECT_EQ(w->objectCount(), std::size_t(3 * groups + 1));  // and the made camera
    }
}

}  // namespace
