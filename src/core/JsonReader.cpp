// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonReader.h"

#include <cmath>

namespace quorvane {

// Parses JSON text and walks the result with readers that can say where a failure happened.
// parseJson vets the text and builds the document, and a JsonReader then pairs one value in it
// with the last node of a chain leading back to the root. Stepping into a member or element goes
// through child, which links one new node to the parent's, so siblings share their ancestors. The
// chain becomes a CodingPath only when codingPath is called, mostly on the way to throwing. The
// decoders below check the stored kind of a value before reading it and report failures through
// their reader.
struct JsonReader::PathNode {
    std::shared_ptr<const PathNode> parent;
    // A key points into the object being read, which outlives every reader of it.
    std::variant<std::string_view, std::size_t> segment;
    std::size_t depth = 0;
};

JsonReader::JsonReader(const Json& root) noexcept
    : value_(&root)
{
}

JsonReader::JsonReader(const Json& value, std::shared_ptr<const PathNode> path) noexcept
    : value_(&value)
    , path_(std::move(path))
{
}

// The root has no node, so its direct members and elements get depth 1 and each further step adds
// one.
JsonReader JsonReader::child(const Json& value, std::variant<std::string_view, std::size_t> segment) const
{
    const std::size_t depth = path_ ? path_->depth + 1 : 1;
    JsonReader result(value, std::make_shared<const PathNode>(PathNode{path_, segment, depth}));
    // Checked only after the reader exists, so that the error carries the path of the value that
    // is too deep. With maxDepth at 512, a value at depth 512 passes and one at 513 throws.
    if (depth > maxDepth)
        result.failDataCorrupted("The data is nested more than " + std::to_string(maxDepth) + " levels deep.");
    return result;
}

CodingPath JsonReader::codingPath() const
{
    std::vector<CodingPath::Segment> segments(path_ ? path_->depth : 0);
    // The chain runs from the value up to the root, so the slots are filled from the back. A
    // node's depth equals the number of nodes in its chain, which makes slot end at exactly 0. For
    // the element at index 2 under "blocks", depth is 2: slot 1 receives the 2, then slot 0
    // receives "blocks".
    std::size_t slot = segments.size();
    for (const PathNode* node = path_.get(); node; node = node->parent.get()) {
        --slot;
        if (const auto* key = std::get_if<std::string_view>(&node->segment))
            segments[slot] = std::string(*key);
        else
            segments[slot] = std::get<std::size_t>(node->segment);
    }
    return CodingPath(std::move(segments));
}

const Json::object_t& JsonReader::expectObject() const
{
    // get_ref would throw nlohmann's own type error on a mismatch, so the kind is tested first to
    // keep the failure a DecodingError with a path.
    if (!value_->is_object())
        failTypeMismatch("an object");
    return value_->get_ref<const Json::object_t&>();
}

const Json::array_t& JsonReader::expectArray() const
{
    if (!value_->is_array())
        failTypeMismatch("an array");
    return value_->get_ref<const Json::array_t&>();
}

// A linear scan in which the first matching name wins. The path segment is built from name, which
// lives in the document, and not from key, whose characters may be gone before the reader is.
JsonReader JsonReader::at(std::string_view key) const
{
    for (const auto& [name, value] : expectObject()) {
        if (name == key)
            return child(value, std::string_view(name));
    }
    // The path names the missing member itself.
    throw DecodingError(DecodingError::Kind::keyNotFound, codingPath().appending(std::string(key)),
                        "No value associated with key \"" + std::string(key) + "\".");
}

std::optional<JsonReader> JsonReader::find(std::string_view key) const
{
    for (const auto& [name, value] : expectObject()) {
        if (name == key) {
            // Null is answered before child is called, so no path node is made for it. The other
            // lookup, at, hands out a reader for a null member and leaves the decision to as.
            if (value.is_null())
                return std::nullopt;
            return child(value, std::string_view(name));
        }
    }
    return std::nullopt;
}

std::size_t JsonReader::size() const
{
    return expectArray().size();
}

JsonReader JsonReader::at(std::size_t index) const
{
    const auto& array = expectArray();
    // Must come before array[index], which does no bounds check. The error is placed at the array
    // itself, whereas a missing key is reported under the key's own path.
    if (index >= array.size()) {
        fail(DecodingError::Kind::valueNotFound,
             "Index " + std::to_string(index) + " is past the end of an array of " + std::to_string(array.size())
                 + " elements.");
    }
    return child(array[index], index);
}

void JsonReader::fail(DecodingError::Kind kind, std::string description) const
{
    throw DecodingError(kind, codingPath(), std::move(description));
}

void JsonReader::failTypeMismatch(std::string_view expected) const
{
    fail(DecodingError::Kind::typeMismatch,
         "Expected " + std::string(expected) + " but found " + std::string(describeType(*value_)) + " instead.");
}

void JsonReader::failDataCorrupted(std::string description) const
{
    fail(DecodingError::Kind::dataCorrupted, std::move(description));
}

void JsonReader::failValueNotFound() const
{
    fail(DecodingError::Kind::valueNotFound, "Expected a value but found null instead.");
}

std::string_view JsonReader::describeType(const Json& value)
{
    // The three number kinds share one wording, since how a number is stored means nothing to
    // whoever reads the message.
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "a discarded value";
}

Json parseJson(std::string_view text)
{
    JsonLimits::check(text);
    // The parser takes a NUL byte for the end of its input and would keep
    // the document before it, dropping whatever follows. JSON text holds
    // none anywhere (a string has it escaped), so one means a damaged file.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw DecodingError(DecodingError::Kind::dataCorrupted, CodingPath(),
                            "The given data was not valid JSON. (a NUL byte at offset " + std::to_string(nul)
                                + ")");
    // The exception type is the same class for nlohmann::json and the ordered Json, so this
    // handler catches what Json::parse throws.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, CodingPath(),
                            std::string("The given data was not valid JSON. (") + error.what() + ")");
    }
}

bool decodeJson(const JsonReader& json, JsonTag<bool>)
{
    if (!json.json().is_boolean())
        json.failTypeMismatch("a boolean");
    return json.json().get<bool>();
}

double decodeJson(const JsonReader& json, JsonTag<double>)
{
    const Json& value = json.json();
    // nlohmann stores a parsed integer without a minus sign as unsigned, a negative one as signed,
    // and anything with a fraction or exponent as a float, so all three kinds count as numbers.
    switch (value.type()) {
    case Json::value_t::number_integer:
        return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        // The parser never yields these; a hand-built Json value might.
        if (!std::isfinite(number))
            json.failDataCorrupted("The number is not finite.");
        return number;
    }
    default:
        json.failTypeMismatch("a number");
    }
}

std::string decodeJson(const JsonReader& json, JsonTag<std::string>)
{
    if (!json.json().is_string())
        json.failTypeMismatch("a string");
    return json.json().get<std::string>();
}

namespace detail {
namespace {

[[noreturn]] void failDoesNotFit(const JsonReader& json, std::string_view typeName)
{
    json.failDataCorrupted("The number " + json.json().dump() + " does not fit in " + std::string(typeName) + ".");
}

// A float with no fraction that lies in [min, max]: exact, so no conversion is silent.
// The bounds are compared as doubles, which is exact at the powers of two
// that bound the 64-bit ranges.
template<class I>
std::optional<I> integralFloat(double number, double lowerInclusive, double upperExclusive)
{
    // Rejects 3.7, because trunc gives 3, and lets 4.0 through.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return std::nullopt;
    // The upper bound is exclusive because the largest 64-bit integers have no double of their
    // own: 2^63 - 1 rounds to 2^63. An inclusive test would let 2^63 reach the cast, where the
    // conversion is undefined.
    if (number < lowerInclusive || number >= upperExclusive)
        return std::nullopt;
    return static_cast<I>(number);
}

} // namespace

// Works in two stages: the switch brings the number to int64 or leaves result empty, then one test
// applies the caller's narrower range. For int8, 128 arrives as unsigned, becomes 128 and fails
// against the maximum of 127.
std::int64_t decodeSignedInteger(const JsonReader& json, std::int64_t min, std::int64_t max, std::string_view typeName)
{
    const Json& value = json.json();
    std::optional<std::int64_t> result;
    switch (value.type()) {
    case Json::value_t::number_integer:
        result = value.get<std::int64_t>();
        break;
    case Json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        // Compared while still unsigned. Casting first would turn 2^63 into a negative number that
        // could pass the range test.
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            result = static_cast<std::int64_t>(number);
        break;
    }
    case Json::value_t::number_float:
        result = integralFloat<std::int64_t>(value.get<double>(), -0x1p63, 0x1p63);
        break;
    default:
        json.failTypeMismatch("an integer");
    }
    // An empty result must be tested before it is dereferenced. Fractions end up here too, so 3.7
    // is reported as not fitting.
    if (!result || *result < min || *result > max)
        failDoesNotFit(json, typeName);
    return *result;
}

// Takes no minimum, since each branch already keeps negative numbers out.
std::uint64_t decodeUnsignedInteger(const JsonReader& json, std::uint64_t max, std::string_view typeName)
{
    const Json& value = json.json();
    std::optional<std::uint64_t> result;
    switch (value.type()) {
    case Json::value_t::number_integer: {
        const auto number = value.get<std::int64_t>();
        // Without this test -1 would wrap to 2^64 - 1 and be accepted as a uint64.
        if (number >= 0)
            result = static_cast<std::uint64_t>(number);
        break;
    }
    case Json::value_t::number_unsigned:
        result = value.get<std::uint64_t>();
        break;
    case Json::value_t::number_float:
        result = integralFloat<std::uint64_t>(value.get<double>(), 0.0, 0x1p64);
        break;
    default:
        json.failTypeMismatch("an integer");
    }
    if (!result || *result > max)
        failDoesNotFit(json, typeName);
    return *result;
}

} // namespace detail
} // namespace quorvane
