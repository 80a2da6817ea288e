// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonWriter.h"

#include "core/JsonReader.h"
#include "core/Uuid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvane {
namespace {

// Checks that values written as JSON keep the order of the write calls, leave out absent optionals
// and read back unchanged, and that values JSON cannot hold are refused with a path to the spot
// that failed. Sample is the shared payload: encodeJson writes its members through
// JsonObjectWriter and decodeJson rebuilds it from a JsonReader, which lets encodeJsonText and
// decodeJsonText carry it both ways. Maps, numbers and strings are also tried without it.
struct Sample {
    std::string name;
    std::optional<std::int64_t> count;
    double weight = 0.0;
    std::vector<double> values;
};

Json encodeJson(const Sample& sample)
{
    return JsonObjectWriter()
        .write("name", sample.name)
        .write("count", sample.count)
        .write("weight", sample.weight)
        .write("values", sample.values)
        .take();
}

// The tag parameter is not read; it picks this overload by result type, which the return type
// alone cannot do. The initializers must follow the member order of Sample, and count is read as
// optional because the writer drops its key when it is empty.
Sample decodeJson(const JsonReader& json, JsonTag<Sample>)
{
    return Sample{json.required<std::string>("name"), json.optional<std::int64_t>("count"),
                  json.required<double>("weight"), json.required<std::vector<double>>("values")};
}

TEST(JsonWriter, KeysInCallOrderAndAbsentOptionalsLeftOut)
{
    EXPECT_EQ(encodeJsonText(Sample{"b", std::nullopt, 1.5, {}}), R"({"name":"b","weight":1.5,"values":[]})");
    // A whole double keeps its point (2.0), while the integer count is written without one.
    EXPECT_EQ(encodeJsonText(Sample{"b", 3, 2.0, {0.1}}), R"({"name":"b","count":3,"weight":2.0,"values":[0.1]})");
}

TEST(JsonWriter, StandAloneAbsentOptionalIsNull)
{
    // An array element has no key to leave out, so the absent one becomes null and the positions
    // stay intact.
    EXPECT_EQ(encodeJsonText(std::vector<std::optional<int>>{1, std::nullopt}), "[1,null]");
}

TEST(JsonWriter, NonFiniteNumbersCannotBeWritten)
{
    const double values[] = {
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double value : values) {
        SCOPED_TRACE(value);
        // The qualification is needed: the Sample overload in the unnamed namespace hides the
        // outer encodeJson overloads, and a plain double brings no namespace of its own to search.
        EXPECT_THROW(quorvane::encodeJson(value), EncodingError);
        try {
            // The bad number is the third element, after two finite ones, so the path must end in
            // index 2.
            encodeJson(Sample{"s", std::nullopt, 1.0, {0.0, 1.0, value}});
            ADD_FAILURE() << "written";
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.codingPath().toString(), "values[2]");
        }
        try {
            quorvane::encodeJson(std::map<std::string, Sample>{{"level", Sample{"s", std::nullopt, value, {}}}});
            ADD_FAILURE() << "written";
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.codingPath().toString(), "level.weight");
            // rfind with start position 0 can match only at the very beginning, so this tests the
            // prefix and leaves the rest of the message open.
            EXPECT_EQ(std::string(error.what()).rfind("Cannot encode value at level.weight: ", 0), 0U) << error.what();
        }
    }
}

TEST(JsonWriter, NumbersReadBackExactly)
{
    // Each number is hard in its own way: 0.1 + 0.2 needs 17 digits, 1e-310 is subnormal, -0.0
    // carries only a sign, and 3.0 is whole.
    const Sample sample{"n", INT64_MIN, 0.1 + 0.2, {1e-310, -0.0, 123456789.123456789, 1e300, 3.0}};
    const auto copy = decodeJsonText<Sample>(encodeJsonText(sample));
    EXPECT_EQ(copy.count, sample.count);
    EXPECT_EQ(copy.weight, sample.weight);
    ASSERT_EQ(copy.values.size(), sample.values.size());
    for (std::size_t i = 0; i < sample.values.size(); ++i) {
        EXPECT_EQ(copy.values[i], sample.values[i]);
        // -0.0 == 0.0 holds, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(copy.values[i]), std::signbit(sample.values[i]));
    }
}

TEST(JsonWriter, MapsByKeyType)
{
    const Uuid a = *Uuid::fromString("00000000-0000-4000-8000-00000000000A");
    const Uuid b = *Uuid::fromString("00000000-0000-4000-8000-00000000000B");
    // Uuid keys give a flat array of alternating keys and values instead of an object. The map
    // sorts its keys, so a comes first although b was listed first.
    EXPECT_EQ(encodeJsonText(std::map<Uuid, int>{{b, 2}, {a, 1}}),
              R"(["00000000-0000-4000-8000-00000000000A",1,"00000000-0000-4000-8000-00000000000B",2])");
    // The key type decides the form even with no entries: an empty Uuid map is [] and not {}.
    EXPECT_EQ(encodeJsonText(std::unordered_map<Uuid, int>{}), "[]");
    EXPECT_EQ(encodeJsonText(std::map<std::string, int>{{"b", 2}, {"a", 1}}), R"({"a":1,"b":2})");

    const std::unordered_map<Uuid, std::vector<double>> map{{a, {1.0}}, {b, {}}};
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((decodeJsonText<std::unordered_map<Uuid, std::vector<double>>>(encodeJsonText(map))), map);

    try {
        quorvane::encodeJson(std::map<Uuid, double>{{a, 1.0}, {b, std::nan("")}});
        ADD_FAILURE() << "written";
    } catch (const EncodingError& error) {
        // Path indexes count the flat array: a is 0, 1.0 is 1, b is 2, and the NaN is 3.
        EXPECT_EQ(error.codingPath().toString(), "[3]");
    }
}

TEST(JsonWriter, TextThatIsNotUtf8CannotBeWritten)
{
    // The byte 0xFF cannot occur anywhere in valid UTF-8.
    EXPECT_THROW(encodeJsonText(std::string("\xFF")), EncodingError);
}

} // namespace
} // namespace quorvane
