// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Strict reading of JSON into model values.
//
// A decoder is a free function found by argument-dependent lookup:
//
//     BlockConnection decodeJson(const JsonReader& json, JsonTag<BlockConnection>)
//     {
//         return BlockConnection{
//             .id = json.required<Uuid>("id"),
//             .fromBlockID = json.required<Uuid>("fromBlockID"),
//             ...
//         };
//     }
//
// Rules every reader follows:
// - required<T>(key): a missing key is keyNotFound, a null value valueNotFound.
// - optional<T>(key): a missing key and a null value both read as absent.
// - Keys a reader does not ask for are ignored.
// - Nothing is converted silently: a string is no number, a boolean no number,
//   3.7 and 2^63 are no int64; integers are accepted where a double is wanted.
// - The first failure, in the order the decoder reads, is thrown as a
//   DecodingError carrying the coding path of the failing value.
// - nlohmann exceptions never escape: the reader only inspects values, and
//   parseJson turns parse failures into dataCorrupted.

#include "core/DecodingError.h"
#include "core/JsonFwd.h"
#include "core/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane {

namespace detail {
template<class T>
inline constexpr bool isOptional = false;
template<class T>
inline constexpr bool isOptional<std::optional<T>> = true;
} // namespace detail

// A read-only view of one JSON value together with its coding path. Cheap to
// copy; it refers to the JSON value, which must outlive it.
class JsonReader {
public:
    // Deeper values are refused (dataCorrupted) before the recursive
    // decoders could exhaust the stack (see JsonLimits).
    static constexpr std::size_t maxDepth = JsonLimits::maxDepth;

    explicit JsonReader(const Json& root) noexcept;

    const Json& json() const noexcept { return *value_; }
    CodingPath codingPath() const;

    // The whole value as T. A null value is valueNotFound unless T is an optional.
    template<class T>
    T as() const
    {
        if constexpr (!detail::isOptional<T>) {
            if (value_->is_null())
                failValueNotFound();
        }
        return decodeJson(*this, JsonTag<T>{});
    }

    // --- Objects (each of these fails with typeMismatch unless the value is an object)

    template<class T>
    T required(std::string_view key) const
    {
        return at(key).as<T>();
    }

    template<class T>
    std::optional<T> optional(std::string_view key) const
    {
        if (auto member = find(key))
            return member->as<T>();
        return std::nullopt;
    }

    // The member under key; keyNotFound (with key as the last path segment)
    // when missing; a null member is returned as it is.
    JsonReader at(std::string_view key) const;
    // The member under key; absent when missing or null.
    std::optional<JsonReader> find(std::string_view key) const;
    const Json::object_t& expectObject() const;

    class MemberRange;
    // Every member in document order, as (key, reader) pairs.
    MemberRange members() const;

    // --- Arrays (each of these fails with typeMismatch unless the value is an array)

    std::size_t size() const;
    // The element at index; valueNotFound past the end.
    JsonReader at(std::size_t index) const;
    const Json::array_t& expectArray() const;

    class ElementRange;
    // Every element in order, each with its index in the coding path.
    ElementRange elements() const;

    // --- Failing at this value's coding path

    [[noreturn]] void fail(DecodingError::Kind kind, std::string description) const;
    // "Expected <expected> but found <what the value is> instead."
    [[noreturn]] void failTypeMismatch(std::string_view expected) const;
    [[noreturn]] void failDataCorrupted(std::string description) const;
    [[noreturn]] void failValueNotFound() const;

    // "a string", "an object", "null", ... for messages.
    static std::string_view describeType(const Json& value);

private:
    struct PathNode;

    JsonReader(const Json& value, std::shared_ptr<const PathNode> path) noexcept;
    JsonReader child(const Json& value, std::variant<std::string_view, std::size_t> segment) const;

    const Json* value_;
    std::shared_ptr<const PathNode> path_; // null at the root
};

class JsonReader::ElementRange {
public:
    class Iterator {
    public:
        using value_type = JsonReader;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const JsonReader* parent, std::size_t index)
            : parent_(parent)
            , index_(index)
        {
        }
        JsonReader operator*() const { return parent_->at(index_); }
        Iterator& operator++()
        {
            ++index_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const JsonReader* parent_ = nullptr;
        std::size_t index_ = 0;
    };

    explicit ElementRange(JsonReader parent)
        : parent_(std::move(parent))
        , size_(parent_.size())
    {
    }
    Iterator begin() const { return Iterator(&parent_, 0); }
    Iterator end() const { return Iterator(&parent_, size_); }
    std::size_t size() const { return size_; }

private:
    JsonReader parent_; // held by value: `for (auto e : r.at("k").elements())` is safe
    std::size_t size_;
};

class JsonReader::MemberRange {
public:
    class Iterator {
    public:
        using value_type = std::pair<std::string_view, JsonReader>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const JsonReader* parent, Json::object_t::const_iterator position)
            : parent_(parent)
            , position_(position)
        {
        }
        value_type operator*() const
        {
            return {position_->first, parent_->child(position_->second, std::string_view(position_->first))};
        }
        Iterator& operator++()
        {
            ++position_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++position_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.position_ == b.position_; }

    private:
        const JsonReader* parent_ = nullptr;
        Json::object_t::const_iterator position_;
    };

    explicit MemberRange(JsonReader parent)
        : parent_(std::move(parent))
        , object_(&parent_.expectObject())
    {
    }
    Iterator begin() const { return Iterator(&parent_, object_->begin()); }
    Iterator end() const { return Iterator(&parent_, object_->end()); }

private:
    JsonReader parent_;
    const Json::object_t* object_;
};

inline JsonReader::ElementRange JsonReader::elements() const
{
    return ElementRange(*this);
}

inline JsonReader::MemberRange JsonReader::members() const
{
    return MemberRange(*this);
}

// Parses UTF-8 JSON text; anything that is not exactly one JSON value, and
// any text beyond JsonLimits, fails with dataCorrupted at the root.
Json parseJson(std::string_view text);

template<class T>
T decodeJsonText(std::string_view text)
{
    const Json json = parseJson(text);
    return JsonReader(json).as<T>();
}

// --- Decoders of the standard types

bool decodeJson(const JsonReader& json, JsonTag<bool>);
double decodeJson(const JsonReader& json, JsonTag<double>);
std::string decodeJson(const JsonReader& json, JsonTag<std::string>);

namespace detail {
std::int64_t decodeSignedInteger(const JsonReader& json, std::int64_t min, std::int64_t max, std::string_view typeName);
std::uint64_t decodeUnsignedInteger(const JsonReader& json, std::uint64_t max, std::string_view typeName);
} // namespace detail

// Accepts JSON integers, and numbers with a zero fraction (4.0, 1e2), that fit
// in I; anything else is dataCorrupted (3.7, -1 for unsigned, 2^63 for int64).
template<std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
I decodeJson(const JsonReader& json, JsonTag<I>)
{
    constexpr std::string_view name = std::is_signed_v<I>
        ? (sizeof(I) == 1 ? "int8" : sizeof(I) == 2 ? "int16" : sizeof(I) == 4 ? "int32" : "int64")
        : (sizeof(I) == 1 ? "uint8" : sizeof(I) == 2 ? "uint16" : sizeof(I) == 4 ? "uint32" : "uint64");
    if constexpr (std::is_signed_v<I>)
        return static_cast<I>(detail::decodeSignedInteger(
            json, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), name));
    else
        return static_cast<I>(detail::decodeUnsignedInteger(json, std::numeric_limits<I>::max(), name));
}

// null reads as absent (as<std::optional<T>> never reports valueNotFound).
template<class T>
std::optional<T> decodeJson(const JsonReader& json, JsonTag<std::optional<T>>)
{
    if (json.json().is_null())
        return std::nullopt;
    return json.as<T>();
}

template<class T, class A>
std::vector<T, A> decodeJson(const JsonReader& json, JsonTag<std::vector<T, A>>)
{
    std::vector<T, A> result;
    result.reserve(json.size());
    for (JsonReader element : json.elements())
        result.push_back(element.as<T>());
    return result;
}

namespace detail {
template<class Set>
Set decodeSet(const JsonReader& json)
{
    Set result;
    for (JsonReader element : json.elements())
        result.insert(element.as<typename Set::value_type>());
    return result;
}

template<class Map>
Map decodeObjectMap(const JsonReader& json)
{
    Map result;
    for (const auto& [key, value] : json.members())
        result.insert_or_assign(typename Map::key_type(key), value.template as<typename Map::mapped_type>());
    return result;
}
} // namespace detail

// A set is a JSON array; a repeated element is kept once.
template<class T, class C, class A>
std::set<T, C, A> decodeJson(const JsonReader& json, JsonTag<std::set<T, C, A>>)
{
    return detail::decodeSet<std::set<T, C, A>>(json);
}

template<class T, class H, class E, class A>
std::unordered_set<T, H, E, A> decodeJson(const JsonReader& json, JsonTag<std::unordered_set<T, H, E, A>>)
{
    return detail::decodeSet<std::unordered_set<T, H, E, A>>(json);
}

// A map whose key is not text, such as one keyed by identifier, is one flat
// array alternating keys and values: [key1, value1, key2, value2, ...].
// An odd length is dataCorrupted; a repeated key keeps the later value.
template<class Map>
Map decodeFlatMap(const JsonReader& json)
{
    const std::size_t count = json.size();
    if (count % 2 != 0)
        json.failDataCorrupted("Expected an array alternating keys and values but found an odd number of elements ("
                               + std::to_string(count) + ").");
    Map result;
    for (std::size_t index = 0; index < count; index += 2) {
        auto key = json.at(index).as<typename Map::key_type>();
        auto value = json.at(index + 1).as<typename Map::mapped_type>();
        result.insert_or_assign(std::move(key), std::move(value));
    }
    return result;
}

// Maps keyed by std::string are JSON objects; any other key type uses the flat array.
template<class K, class V, class C, class A>
std::map<K, V, C, A> decodeJson(const JsonReader& json, JsonTag<std::map<K, V, C, A>>)
{
    if constexpr (std::same_as<K, std::string>)
        return detail::decodeObjectMap<std::map<K, V, C, A>>(json);
    else
        return decodeFlatMap<std::map<K, V, C, A>>(json);
}

template<class K, class V, class H, class E, class A>
std::unordered_map<K, V, H, E, A> decodeJson(const JsonReader& json, JsonTag<std::unordered_map<K, V, H, E, A>>)
{
    if constexpr (std::same_as<K, std::string>)
        return detail::decodeObjectMap<std::unordered_map<K, V, H, E, A>>(json);
    else
        return decodeFlatMap<std::unordered_map<K, V, H, E, A>>(json);
}

} // namespace quorvane
