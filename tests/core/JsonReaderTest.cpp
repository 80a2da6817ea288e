// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonReader.h"

#include "DecodingTestSupport.h"
#include "core/Uuid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::decodingErrorOf;

// --- Primitive strictness

template<class T>
struct PrimitiveCase {
    const char* json;
    std::optional<T> value; // expected value, or
    Kind kind;              // the failure when there is none
};

// Reads each row as T. A row with a value must give that value, and one without must fail with its
// kind. Callers have to name T, as it cannot be deduced from nested braces.
template<class T>
void checkPrimitiveCases(std::initializer_list<PrimitiveCase<T>> cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        if (c.value) {
            // Catching here ties the error to the traced row and lets the remaining rows run; an
            // exception that escaped would end the whole test.
            try {
                EXPECT_EQ(decodeJsonText<T>(c.json), *c.value);
            } catch (const DecodingError& error) {
                ADD_FAILURE() << error.what();
            }
        } else if (auto error = decodingErrorOf<T>(c.json)) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            // The primitive is the whole document, so there is no key or index to name.
            EXPECT_TRUE(error->codingPath().empty());
        }
    }
}

// Marks the rows that are expected to fail.
constexpr auto none = std::nullopt;

TEST(JsonReader, SignedIntegersAreNeverConverted)
{
    // What counts is the value, not how it is written: 4.0 and 1e2 are whole and read as 4 and
    // 100, while 3.7 is refused rather than cut to 3. 9223372036854775808 is one past the largest
    // value. Numbers that do not fit are dataCorrupted; values that are no numbers, true included,
    // are typeMismatch.
    checkPrimitiveCases<std::int64_t>({
        {"3", 3, {}},
        {"-3", -3, {}},
        {"4.0", 4, {}},
        {"1e2", 100, {}},
        {"-0.0", 0, {}},
        {"9223372036854775807", INT64_MAX, {}},
        {"-9223372036854775808", INT64_MIN, {}},
        {"3.7", none, Kind::dataCorrupted},
        {"-0.5", none, Kind::dataCorrupted},
        {"9223372036854775808", none, Kind::dataCorrupted},
        {"18446744073709551615", none, Kind::dataCorrupted},
        {"1e300", none, Kind::dataCorrupted},
        {"true", none, Kind::typeMismatch},
        {"\"4\"", none, Kind::typeMismatch},
        {"[4]", none, Kind::typeMismatch},
        {"{}", none, Kind::typeMismatch},
        {"null", none, Kind::valueNotFound},
    });
    // The range is that of the type asked for: 2147483648 would fit 64 bits but must not wrap to
    // -2147483648 here.
    checkPrimitiveCases<int>({
        {"2147483647", 2147483647, {}},
        {"2147483648", none, Kind::dataCorrupted},
        {"-2147483649", none, Kind::dataCorrupted},
    });
}

TEST(JsonReader, UnsignedIntegersRefuseNegatives)
{
    // -1 must not wrap round to the largest value, and 18446744073709551616 is one more than 64
    // bits can hold.
    checkPrimitiveCases<std::uint64_t>({
        {"0", 0U, {}},
        {"18446744073709551615", UINT64_MAX, {}},
        {"-1", none, Kind::dataCorrupted},
        {"18446744073709551616", none, Kind::dataCorrupted},
        {"false", none, Kind::typeMismatch},
    });
}

TEST(JsonReader, DoublesAcceptIntegersButNothingElse)
{
    // Precision may be lost without an error: 18446744073709551615 has no exact double, and the
    // text and the expected literal both round to the same neighbour.
    checkPrimitiveCases<double>({
        {"3", 3.0, {}},
        {"-3", -3.0, {}},
        {"3.7", 3.7, {}},
        {"0.1", 0.1, {}},
        {"1e-300", 1e-300, {}},
        {"18446744073709551615", 18446744073709551615.0, {}},
        {"true", none, Kind::typeMismatch},
        {"\"4\"", none, Kind::typeMismatch},
        {"[]", none, Kind::typeMismatch},
        {"null", none, Kind::valueNotFound},
    });
}

TEST(JsonReader, BooleansAndStringsAreExactlyThatType)
{
    checkPrimitiveCases<bool>({
        {"true", true, {}},
        {"false", false, {}},
        {"1", none, Kind::typeMismatch},
        {"0", none, Kind::typeMismatch},
        {"\"true\"", none, Kind::typeMismatch},
        {"null", none, Kind::valueNotFound},
    });
    checkPrimitiveCases<std::string>({
        {"\"text\"", "text", {}},
        {"\"\"", "", {}},
        {"\"\\u00e9\"", "\xC3\xA9", {}},
        {"4", none, Kind::typeMismatch},
        {"false", none, Kind::typeMismatch},
        {"null", none, Kind::valueNotFound},
    });
}

TEST(JsonReader, TypeMismatchSaysWhatWasFound)
{
    const auto error = decodingErrorOf<bool>("\"yes\"");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "Expected a boolean but found a string instead.");
}

// --- Objects: required, optional, null, unknown keys, first failure

struct Record {
    std::int64_t count = 0;
    std::optional<std::string> label;
    std::vector<double> values;
};

// The order of these three reads decides which error is reported when several keys are wrong, and
// a test below relies on it being count, label, values.
Record decodeJson(const JsonReader& json, JsonTag<Record>)
{
    Record record;
    record.count = json.required<std::int64_t>("count");
    // A missing key and a null both give no label, but a value of another type still throws.
    record.label = json.optional<std::string>("label");
    record.values = json.required<std::vector<double>>("values");
    return record;
}

TEST(JsonReader, RequiredOptionalAndUnknownKeys)
{
    // The keys stand in another order than they are read in, and "extra" is a key that nobody asks
    // for; neither may matter.
    const auto full = decodeJsonText<Record>(R"({"values": [1, 2.5], "label": "x", "count": 2, "extra": {"a": []}})");
    EXPECT_EQ(full.count, 2);
    EXPECT_EQ(full.label, "x");
    EXPECT_EQ(full.values, (std::vector<double>{1.0, 2.5}));

    EXPECT_EQ(decodeJsonText<Record>(R"({"count": 1, "values": []})").label, std::nullopt);
    EXPECT_EQ(decodeJsonText<Record>(R"({"count": 1, "label": null, "values": []})").label, std::nullopt);
}

TEST(JsonReader, MissingNullAndWrongValues)
{
    struct Case {
        const char* json;
        Kind kind;
        const char* path;
        const char* description;
    };
    // For a required key, being absent is keyNotFound and being null is valueNotFound. An error
    // inside the array adds the index to the key, as in values[1], while one about the array
    // itself stops at values.
    const Case cases[] = {
        {R"({"values": []})", Kind::keyNotFound, "count", "No value associated with key \"count\"."},
        {R"({"count": null, "values": []})", Kind::valueNotFound, "count",
         "Expected a value but found null instead."},
        {R"({"count": 1, "label": 7, "values": []})", Kind::typeMismatch, "label",
         "Expected a string but found a number instead."},
        {R"({"count": 1, "values": null})", Kind::valueNotFound, "values", nullptr},
        {R"({"count": 1, "values": [1, null]})", Kind::valueNotFound, "values[1]", nullptr},
        {R"({"count": 1, "values": [1, "2"]})", Kind::typeMismatch, "values[1]", nullptr},
        {R"([])", Kind::typeMismatch, "(root)", "Expected an object but found an array instead."},
        {R"(null)", Kind::valueNotFound, "(root)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (auto error = decodingErrorOf<Record>(c.json)) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            EXPECT_EQ(error->codingPath().toString(), c.path);
            if (c.description) {
                EXPECT_EQ(error->description(), c.description);
            }
        }
    }
}

TEST(JsonReader, TheFirstFailureInReadingOrderWins)
{
    // "values" comes first in the text, but "count" is read first.
    auto error = decodingErrorOf<Record>(R"({"values": "bad", "label": 3, "count": "bad"})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath().toString(), "count");
    EXPECT_EQ(error->kind(), Kind::typeMismatch);

    // With count readable, label is the next to fail, although the bad "values" stands before it
    // in the text.
    error = decodingErrorOf<Record>(R"({"values": "bad", "label": 3, "count": 1})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath().toString(), "label");

    // The elements are read in order and the first bad one ends the reading, so true at index 1 is
    // reported and "x" at index 2 is not.
    error = decodingErrorOf<Record>(R"({"count": 1, "values": [1, true, "x"]})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->codingPath().toString(), "values[1]");
}

TEST(JsonReader, OptionalKeysStillReadStrictly)
{
    const Json json = parseJson(R"({"a": null, "b": "x"})");
    const JsonReader reader(json);
    EXPECT_FALSE(reader.optional<int>("a"));
    EXPECT_FALSE(reader.optional<int>("missing"));
    // find treats a present null like a missing key, whereas at() below hands it on.
    EXPECT_FALSE(reader.find("a"));
    EXPECT_THROW(reader.optional<int>("b"), DecodingError);
    // A present null is handed on by at(); the value's own decoder decides.
    EXPECT_TRUE(reader.at("a").json().is_null());
    // required insists on the key alone and leaves the null to the decoder of optional<int>, which
    // reads it as no value. That is why "a" passes and "missing" throws.
    EXPECT_EQ(reader.required<std::optional<int>>("a"), std::nullopt);
    EXPECT_THROW(reader.required<std::optional<int>>("missing"), DecodingError);
}

// --- Coding paths

TEST(CodingPath, Text)
{
    struct Case {
        std::vector<CodingPath::Segment> segments;
        const char* text;
    };
    // Names are joined by dots, and indexes stand in brackets without a dot. A name that would
    // make this ambiguous is quoted in brackets: a bare a.b would look like b inside a. The empty
    // name becomes [""], so it cannot be mistaken for the root.
    const Case cases[] = {
        {{}, "(root)"},
        {{std::string("blocks")}, "blocks"},
        {{std::size_t{0}}, "[0]"},
        {{std::string("blocks"), std::size_t{3}, std::string("_position"), std::size_t{1}}, "blocks[3]._position[1]"},
        {{std::string("sessionsByLevelID"), std::string("ch1-l01")}, "sessionsByLevelID.ch1-l01"},
        {{std::string("_$observationRegistrar")}, "_$observationRegistrar"},
        {{std::string("a"), std::string("key with space")}, R"(a["key with space"])"},
        {{std::string("a.b")}, R"(["a.b"])"},
        {{std::string("")}, R"([""])"},
        {{std::string("q\"uote")}, R"(["q\"uote"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodingPath(c.segments).toString(), c.text);
    }
}

// A tree of unknown depth, which gives the coding paths below several levels of keys and indexes
// to grow through.
struct Node {
    std::string name;
    std::vector<Node> children;
};

Node decodeJson(const JsonReader& json, JsonTag<Node>)
{
    // name is read before children, and a node without children, or with null there, gets an empty
    // list. A node that lacks its name therefore fails before its children are looked at.
    return Node{json.required<std::string>("name"), json.optional<std::vector<Node>>("children").value_or(std::vector<Node>{})};
}

TEST(JsonReader, CodingPathFollowsNestedObjectsAndArrays)
{
    // The innermost node has "nom" in place of "name". The way there is the map key tree, its
    // second child b, then b's first child, and the path ends with the key that was sought though
    // it does not exist.
    const auto error = decodingErrorOf<std::map<std::string, Node>>(
        R"({"tree": {"name": "root", "children": [{"name": "a"}, {"name": "b", "children": [{"nom": "c"}]}]}})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::keyNotFound);
    EXPECT_EQ(error->codingPath().toString(), "tree.children[1].children[0].name");
    // what() puts the kind and the path in front of the description, so that it can be understood
    // on its own.
    EXPECT_STREQ(error->what(),
                 "Key not found at tree.children[1].children[0].name: No value associated with key \"name\".");
}

TEST(JsonReader, ElementsAndMembersCarryTheirPath)
{
    const Json json = parseJson(R"({"list": [10, 20], "map": {"k": 1}})");
    const JsonReader reader(json);
    std::vector<std::string> paths;
    // The readers that elements() and members() hand out already extend the path of their
    // container, so code that loops over them need not track indexes or keys for its errors.
    for (JsonReader element : reader.at("list").elements())
        paths.push_back(element.codingPath().toString());
    for (const auto& [key, value] : reader.at("map").members())
        paths.push_back(std::string(key) + "=" + value.codingPath().toString());
    EXPECT_EQ(paths, (std::vector<std::string>{"list[0]", "list[1]", "k=map.k"}));

    // Runs the failing access and returns its error, or nothing when it did not throw, so that the
    // checks can stand outside the handler.
    const auto error = [&] {
        try {
            // The list has two elements, so index 2 is the first one past the end. The error names
            // the list and not list[2], an element that does not exist.
            reader.at("list").at(std::size_t{2});
        } catch (const DecodingError& e) {
            return std::optional<DecodingError>(e);
        }
        return std::optional<DecodingError>();
    }();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::valueNotFound);
    EXPECT_EQ(error->codingPath().toString(), "list");
}

// --- Not JSON at all, and too deep

TEST(JsonReader, TextThatIsNotJsonIsDataCorrupted)
{
    using namespace std::string_view_literals;
    // A document followed by anything but whitespace is damaged too, a NUL
    // byte and what comes after it included.
    const std::string_view texts[] = {"",         "{",        "{\"a\": 1,}",      "1 2",         "[1e400]", "\"\xFF\"",
                                      "nul",      "'single'", "[1]\0"sv,         "[1]\0[2]"sv, "[1] x",
                                      "[1]\n\0 "sv, "[\"\0\"]"sv};
    // The sv suffix keeps the full length of the literals that hold a NUL. Without it "[1]\0[2]"
    // would end at the NUL, leaving the valid document [1].
    for (const std::string_view text : texts) {
        // Printing the text this way shows NUL and other unprintable bytes as escapes in the
        // trace.
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        if (auto error = decodingErrorOf<std::vector<int>>(text)) {
            EXPECT_EQ(error->kind(), Kind::dataCorrupted);
            EXPECT_TRUE(error->codingPath().empty());
            // rfind from position 0 can match at the very start alone, which makes this a test for
            // the prefix; what follows it may vary.
            EXPECT_EQ(error->description().rfind("The given data was not valid JSON.", 0), 0U) << error->description();
        }
    }
    // The counterpart to the rows above: the four whitespace characters of JSON may follow the
    // document.
    EXPECT_EQ(decodeJsonText<std::vector<int>>("[1] \n\t\r "), std::vector<int>{1});
}

// The pointer is needed because a type cannot contain itself by value.
struct Nest {
    std::unique_ptr<Nest> inner;
};

// Goes down one array per call through the first element until it meets an empty array. The depth
// of the reader's path thus equals the number of calls in progress, which is what the depth limit
// has to bound.
Nest decodeJson(const JsonReader& json, JsonTag<Nest>)
{
    Nest nest;
    if (json.size() > 0)
        nest.inner = std::make_unique<Nest>(json.at(std::size_t{0}).as<Nest>());
    return nest;
}

std::string nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// The outermost array has an empty path, so maxDepth + 1 arrays put the innermost one at exactly
// maxDepth segments, which is allowed. One array more needs maxDepth + 1 segments and is refused.
TEST(JsonReader, RefusesDocumentsNestedTooDeeply)
{
    EXPECT_NO_THROW(decodeJsonText<Nest>(nested(JsonReader::maxDepth + 1)));
    const auto error = decodingErrorOf<Nest>(nested(JsonReader::maxDepth + 2));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::dataCorrupted);
    // The error carries the path of the array that was too deep, which shows that the reader
    // refused it and not the parser, whose refusals have an empty path.
    EXPECT_EQ(error->codingPath().segments().size(), JsonReader::maxDepth + 1);
    // Nesting far past the limit must end in a DecodingError as well, not in an exhausted stack.
    EXPECT_TRUE(decodingErrorOf<Nest>(nested(100000)));
}

// --- Containers

TEST(JsonReader, SetsKeepRepeatedElementsOnce)
{
    // A repeated element is merged without an error, so a set can hold fewer elements than the
    // array it was read from.
    EXPECT_EQ(decodeJsonText<std::set<std::string>>(R"(["b", "a", "b"])"), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(decodeJsonText<std::set<std::string>>("[]").empty());
    const auto error = decodingErrorOf<std::set<std::string>>(R"({})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::typeMismatch);
}

TEST(JsonReader, TextKeyedMapsAreObjects)
{
    const auto map = decodeJsonText<std::map<std::string, int>>(R"({"b": 2, "a": 1})");
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // An empty array is refused too: for text keys the shape must be an object, even when there is
    // nothing in it.
    const auto error = decodingErrorOf<std::map<std::string, int>>(R"([])");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Kind::typeMismatch);
}

constexpr const char* idA = "00000000-0000-4000-8000-00000000000A";
constexpr const char* idB = "00000000-0000-4000-8000-00000000000B";

// Maps with Uuid keys are not objects but one array in which keys and values alternate, here [A,
// 1, B, 2]. An empty map is therefore [].
TEST(JsonReader, IdentifierKeyedMapsAreFlatArrays)
{
    using Map = std::unordered_map<Uuid, int>;
    const auto map = decodeJsonText<Map>(std::string("[\"") + idA + "\", 1, \"" + idB + "\", 2]");
    EXPECT_EQ(map, (Map{{*Uuid::fromString(idA), 1}, {*Uuid::fromString(idB), 2}}));
    EXPECT_TRUE(decodeJsonText<Map>("[]").empty());

    // A repeated key keeps the later value (the key's case does not matter).
    const std::string repeated = std::string("[\"") + idA + "\", 1, \"" + idB + "\", 2, \"" + idA + "\", 3]";
    EXPECT_EQ(decodeJsonText<Map>(repeated).at(*Uuid::fromString(idA)), 3);
    // The three pairs hold two different keys. The ordered map takes the same flat form as the
    // unordered one, as the key type decides it and not the container.
    EXPECT_EQ((decodeJsonText<std::map<Uuid, int>>(repeated).size()), 2U);
}

TEST(JsonReader, IdentifierKeyedMapFailures)
{
    struct Case {
        std::string json;
        Kind kind;
        const char* path;
    };
    // Paths count the positions of the flat array, so the first key is [0] and its value [1]. A
    // key of the wrong type is typeMismatch, while text that is no identifier is dataCorrupted. An
    // odd length is an error of the whole array, since the last key has no value.
    const Case cases[] = {
        {std::string("[\"") + idA + "\"]", Kind::dataCorrupted, "(root)"},
        {std::string("[\"") + idA + "\", 1, \"" + idB + "\"]", Kind::dataCorrupted, "(root)"},
        {"{}", Kind::typeMismatch, "(root)"},
        {"[\"not-a-uuid\", 1]", Kind::dataCorrupted, "[0]"},
        {"[7, 1]", Kind::typeMismatch, "[0]"},
        {std::string("[\"") + idA + "\", \"one\"]", Kind::typeMismatch, "[1]"},
        {std::string("[\"") + idA + "\", null]", Kind::valueNotFound, "[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (auto error = decodingErrorOf<std::unordered_map<Uuid, int>>(c.json)) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            EXPECT_EQ(error->codingPath().toString(), c.path);
        }
    }
    const auto odd = decodingErrorOf<std::unordered_map<Uuid, int>>(std::string("[\"") + idA + "\"]");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->description(),
              "Expected an array alternating keys and values but found an odd number of elements (1).");
}

TEST(JsonReader, ArraysOfOptionalsReadNullAsAbsent)
{
    // The null keeps its place as an empty element, so the indexes of the others do not shift. In
    // an array of plain numbers the same null is an error, as values[1] shows for Record.
    EXPECT_EQ(decodeJsonText<std::vector<std::optional<int>>>("[1, null, 3]"),
              (std::vector<std::optional<int>>{1, std::nullopt, 3}));
}

} // namespace
} // namespace quorvane
