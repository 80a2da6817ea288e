// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a type's own header needs to declare its JSON coding without pulling
// in nlohmann/json.hpp:
//
//     Point decodeJson(const JsonReader& json, JsonTag<Point>);
//     Json encodeJson(const Point& point);
//
// Both are found by argument-dependent lookup, so they live in the type's own
// namespace. The definitions include "core/JsonReader.h" / "core/JsonWriter.h".
// Code in another namespace that declares an encodeJson of its own hides the
// ones for double, bool and text; call those as quorvane::encodeJson there.

#include <nlohmann/json_fwd.hpp>

namespace quorvane {

// Objects keep their keys in insertion order, so writers emit keys in
// declaration order; readers never depend on the order.
using Json = nlohmann::ordered_json;

// Selects the decodeJson overload for T (decoders differ only in their result).
template<class T>
struct JsonTag {
};

class JsonReader;

} // namespace quorvane
