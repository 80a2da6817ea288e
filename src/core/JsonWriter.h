// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing model values as JSON.
//
// An encoder is a free function found by argument-dependent lookup, usually
// built with JsonObjectWriter so keys come out in declaration order:
//
//     Json encodeJson(const BlockConnection& connection)
//     {
//         return JsonObjectWriter()
//             .write("id", connection.id)
//             .write("fromBlockID", connection.fromBlockID)
//             ...
//             .take();
//     }
//
// Rules every writer follows:
// - An absent optional member is left out, never written as null.
// - A value without a JSON form (a non-finite double) throws EncodingError with
//   the coding path of the value, instead of being written as null and lost.
// - Maps keyed by anything but std::string are flat [key, value, ...] arrays.

#include "core/DecodingError.h"
#include "core/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace quorvane {

// --- Encoders of the standard types. All are declared before any is defined so
// that containers of containers find each other.

Json encodeJson(bool value);
// Throws EncodingError for NaN and the infinities.
Json encodeJson(double value);
Json encodeJson(std::string_view value);
Json encodeJson(const char* value);

template<std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
Json encodeJson(I value);
// A stand-alone absent optional (an array element) is null; object members use
// JsonObjectWriter, which leaves it out.
template<class T>
Json encodeJson(const std::optional<T>& value);
template<class T, class A>
Json encodeJson(const std::vector<T, A>& values);
template<class T, class C, class A>
Json encodeJson(const std::set<T, C, A>& values);
template<class T, class H, class E, class A>
Json encodeJson(const std::unordered_set<T, H, E, A>& values);
template<class K, class V, class C, class A>
Json encodeJson(const std::map<K, V, C, A>& map);
template<class K, class V, class H, class E, class A>
Json encodeJson(const std::unordered_map<K, V, H, E, A>& map);

// [key1, value1, key2, value2, ...] in the map's own order.
template<class Map>
Json encodeFlatMap(const Map& map);

// Runs encode(), putting segment in front of the coding path of any EncodingError.
template<class F>
Json encodeAt(CodingPath::Segment segment, F&& encode)
{
    try {
        return std::forward<F>(encode)();
    } catch (const EncodingError& error) {
        throw error.prefixed(std::move(segment));
    }
}

namespace detail {
template<class T>
inline constexpr bool isOptionalValue = false;
template<class T>
inline constexpr bool isOptionalValue<std::optional<T>> = true;

template<class Range>
Json encodeArray(const Range& values)
{
    Json result = Json::array();
    std::size_t index = 0;
    for (const auto& value : values) {
        result.push_back(encodeAt(index, [&] { return encodeJson(value); }));
        ++index;
    }
    return result;
}

template<class Map>
Json encodeObjectMap(const Map& map)
{
    Json result = Json::object();
    // Entries, not structured bindings: clang before 16 cannot capture those.
    for (const auto& entry : map)
        result[entry.first] = encodeAt(entry.first, [&] { return encodeJson(entry.second); });
    return result;
}
} // namespace detail

// Builds one JSON object member by member, in call order.
class JsonObjectWriter {
public:
    JsonObjectWriter()
        : object_(Json::object())
    {
    }

    // An empty std::optional leaves the key out.
    template<class T>
    JsonObjectWriter& write(std::string_view key, const T& value)
    {
        if constexpr (detail::isOptionalValue<T>) {
            if (!value)
                return *this;
            return write(key, *value);
        } else {
            return writeJson(key, encodeAt(std::string(key), [&] { return encodeJson(value); }));
        }
    }

    // A member that is already JSON (an empty marker object, a nested enum case).
    JsonObjectWriter& writeJson(std::string_view key, Json value)
    {
        object_[std::string(key)] = std::move(value);
        return *this;
    }

    Json take() { return std::move(object_); }

private:
    Json object_;
};

// Compact UTF-8 text. Throws EncodingError for a value without a JSON form
// and for a string that is not valid UTF-8.
std::string dumpJson(const Json& json);

template<class T>
std::string encodeJsonText(const T& value)
{
    return dumpJson(encodeJson(value));
}

// --- Definitions

template<std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>)
Json encodeJson(I value)
{
    return Json(value);
}

template<class T>
Json encodeJson(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    return encodeJson(*value);
}

template<class T, class A>
Json encodeJson(const std::vector<T, A>& values)
{
    return detail::encodeArray(values);
}

template<class T, class C, class A>
Json encodeJson(const std::set<T, C, A>& values)
{
    return detail::encodeArray(values);
}

template<class T, class H, class E, class A>
Json encodeJson(const std::unordered_set<T, H, E, A>& values)
{
    return detail::encodeArray(values);
}

template<class Map>
Json encodeFlatMap(const Map& map)
{
    Json result = Json::array();
    std::size_t index = 0;
    for (const auto& entry : map) {
        result.push_back(encodeAt(index, [&] { return encodeJson(entry.first); }));
        result.push_back(encodeAt(index + 1, [&] { return encodeJson(entry.second); }));
        index += 2;
    }
    return result;
}

template<class K, class V, class C, class A>
Json encodeJson(const std::map<K, V, C, A>& map)
{
    if constexpr (std::same_as<K, std::string>)
        return detail::encodeObjectMap(map);
    else
        return encodeFlatMap(map);
}

template<class K, class V, class H, class E, class A>
Json encodeJson(const std::unordered_map<K, V, H, E, A>& map)
{
    if constexpr (std::same_as<K, std::string>)
        return detail::encodeObjectMap(map);
    else
        return encodeFlatMap(map);
}

} // namespace quorvane
