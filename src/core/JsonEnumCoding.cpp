// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonEnumCoding.h"

namespace quorvane {
namespace detail {

// Builds the one-key object that stands for an enumeration case and raises the error for a wrong
// number of case keys. A case without payload takes the same path with an empty writer.
void failEnumCaseKeyCount(const JsonReader& json)
{
    json.fail(DecodingError::Kind::typeMismatch, std::string(invalidEnumCaseKeyCount));
}

} // namespace detail

Json encodeEnumCase(std::string_view name)
{
    return encodeEnumCase(name, JsonObjectWriter());
}

Json encodeEnumCase(std::string_view name, JsonObjectWriter payload)
{
    Json result = Json::object();
    result[std::string(name)] = payload.take();
    return result;
}

} // namespace quorvane
