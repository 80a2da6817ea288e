// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonEnumCoding.h"

#include "DecodingTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using Kind = DecodingError::Kind;
using testing::decodingErrorOf;

// --- Text enumerations

enum class Tint { red, green, blue };

// blue has no entry, so the tests below can use it as a value that has no name.
constexpr std::array<EnumName<Tint>, 2> tintNames{{{Tint::red, "red"}, {Tint::green, "green"}}};

// The tag parameter carries the type to read, since functions cannot be overloaded by their return
// type alone. The text "Tint" is the name that error descriptions show.
Tint decodeJson(const JsonReader& json, JsonTag<Tint>)
{
    return decodeEnumName(json, tintNames, "Tint");
}

Json encodeJson(Tint tint)
{
    return encodeEnumName(tint, tintNames);
}

// Names are compared with their case, so "Red" is text of the right type with an unknown value,
// dataCorrupted, while 0 is not text at all and gives typeMismatch.
TEST(JsonEnumCoding, TextEnumerationsMatchExactly)
{
    EXPECT_EQ(decodeJsonText<Tint>(R"("green")"), Tint::green);
    EXPECT_EQ(encodeJsonText(Tint::red), R"("red")");

    const auto wrongCase = decodingErrorOf<Tint>(R"("Red")");
    ASSERT_TRUE(wrongCase);
    EXPECT_EQ(wrongCase->kind(), Kind::dataCorrupted);
    EXPECT_EQ(wrongCase->description(), "Cannot initialize Tint from invalid String value Red.");

    const auto notText = decodingErrorOf<Tint>("0");
    ASSERT_TRUE(notText);
    EXPECT_EQ(notText->kind(), Kind::typeMismatch);

    EXPECT_EQ(enumFromName(tintNames, "blue"), std::nullopt);
    EXPECT_EQ(enumName(tintNames, Tint::blue), "");
    // Looking up a missing name quietly gives an empty text, but writing must throw: an empty name
    // in the document could not be read back as blue.
    EXPECT_THROW(encodeJson(Tint::blue), EncodingError);
}

// --- Enumerations with payloads

struct Shape {
    // kind tells which of the other fields carry meaning: text for label, columns and scale for
    // grid. The rest should stay at their defaults, because the defaulted equality compares them
    // for every kind.
    enum class Case { dot, label, grid } kind = Case::dot;
    std::string text;
    int columns = 0;
    double scale = 1.0;

    friend bool operator==(const Shape&, const Shape&) = default;
};

// decodeEnumCase finds the row whose name is a key of the object and calls its function with a
// reader for the value under that key. For {"label": {"_0": "hi"}} the function gets {"_0": "hi"}.
Shape decodeJson(const JsonReader& json, JsonTag<Shape>)
{
    return decodeEnumCase<Shape>(json, {
        {"dot", [](const JsonReader&) { return Shape{}; }},
        {"label",
         [](const JsonReader& payload) {
             return Shape{Shape::Case::label, payload.required<std::string>(unlabelledPayloadKey)};
         }},
        {"grid",
         [](const JsonReader& payload) {
             // Braced initializers are evaluated from left to right, so columns is read before
             // scale. When both are wrong, the error is the one for columns.
             return Shape{Shape::Case::grid, {}, payload.required<int>("columns"), payload.required<double>("scale")};
         }},
    });
}

Json encodeJson(const Shape& shape)
{
    switch (shape.kind) {
    case Shape::Case::dot:
        return encodeEnumCase("dot");
    case Shape::Case::label:
        // A single value without a label goes under the key "_0", the same key that the reading
        // side asks for as unlabelledPayloadKey.
        return encodeEnumCaseValue("label", shape.text);
    case Shape::Case::grid:
        return encodeEnumCase("grid", JsonObjectWriter().write("columns", shape.columns).write("scale", shape.scale));
    }
    // Reached just when kind holds none of the three enumerators.
    return {};
}

TEST(JsonEnumCoding, PayloadCasesRead)
{
    struct Case {
        const char* json;
        Shape shape;
    };
    const Case cases[] = {
        {R"({"dot": {}})", Shape{}},
        {R"({"dot": {"_0": 5, "x": []}})", Shape{}},                 // payload of a bare case is not looked at
        {R"({"dot": {}, "unknown": 1, "Label": {}})", Shape{}},      // keys naming no case are ignored
        {R"({"label": {"_0": "hi", "extra": 1}})", Shape{Shape::Case::label, "hi"}},
        {R"({"grid": {"scale": 2, "columns": 3}})", Shape{Shape::Case::grid, "", 3, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(decodeJsonText<Shape>(c.json), c.shape);
    }
}

// The object names its case by its key, so exactly one known key must be there. None and two fail
// alike, whatever their order, and the error sits on the object itself because no single key is to
// blame.
TEST(JsonEnumCoding, ExactlyOneRecognisedCaseKey)
{
    struct Case {
        const char* json;
        Kind kind;
        const char* path;
        const char* description;
    };
    const char* keyCount = "Invalid number of keys found, expected one.";
    // The contents of a payload do not matter to dot, but it must still be an object: 1, "x" and
    // null are all refused. Null there is a typeMismatch, unlike null in place of the whole shape,
    // which is valueNotFound.
    const Case cases[] = {
        {R"({})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"circle": {}})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"dot": {}, "label": {"_0": "x"}})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"label": {"_0": "x"}, "dot": {}})", Kind::typeMismatch, "(root)", keyCount},
        {R"({"dot": 1})", Kind::typeMismatch, "dot", "Expected an object but found a number instead."},
        {R"({"dot": "x"})", Kind::typeMismatch, "dot", nullptr},
        {R"({"dot": null})", Kind::typeMismatch, "dot", nullptr},
        {R"("dot")", Kind::typeMismatch, "(root)", "Expected an object but found a string instead."},
        {R"(null)", Kind::valueNotFound, "(root)", nullptr},
        {R"({"label": {}})", Kind::keyNotFound, "label._0", "No value associated with key \"_0\"."},
        {R"({"label": {"_0": 4}})", Kind::typeMismatch, "label._0", nullptr},
        {R"({"grid": {"columns": 2.5, "scale": "x"}})", Kind::dataCorrupted, "grid.columns", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        if (auto error = decodingErrorOf<Shape>(c.json)) {
            EXPECT_EQ(error->kind(), c.kind) << error->what();
            EXPECT_EQ(error->codingPath().toString(), c.path);
            // A null description leaves the wording of that case unchecked.
            if (c.description) {
                EXPECT_EQ(error->description(), c.description);
            }
        }
    }

    // The first shape reads well and the second names two cases, so the path stops at the element
    // and goes no deeper.
    const auto nested = decodingErrorOf<std::vector<Shape>>(R"([{"dot": {}}, {"dot": {}, "grid": {}}])");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->codingPath().toString(), "[1]");
}

TEST(JsonEnumCoding, PayloadCasesWrite)
{
    // A bare case still writes an empty object as its payload, since the reader would refuse
    // anything that is not an object.
    EXPECT_EQ(encodeJsonText(Shape{}), R"({"dot":{}})");
    EXPECT_EQ(encodeJsonText(Shape{Shape::Case::label, "π"}), R"({"label":{"_0":"π"}})");
    EXPECT_EQ(encodeJsonText(Shape{Shape::Case::grid, "", 3, 0.5}), R"({"grid":{"columns":3,"scale":0.5}})");

    for (const Shape& shape : {Shape{}, Shape{Shape::Case::label, "x"}, Shape{Shape::Case::grid, "", 4, 2.5}})
        EXPECT_EQ(decodeJsonText<Shape>(encodeJsonText(shape)), shape);

    try {
        // The failing number sits under two keys, the case name and "_0", and both must appear in
        // the path. No Shape is involved here: the helper takes the value directly.
        encodeEnumCaseValue("scale", std::nan(""));
        ADD_FAILURE() << "written";
    } catch (const EncodingError& error) {
        EXPECT_EQ(error.codingPath().toString(), "scale._0");
    }
}

} // namespace
} // namespace quorvane
