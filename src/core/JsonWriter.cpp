// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace quorvane {

// Turns booleans, doubles and text into JSON values and finished JSON values into text, raising an
// EncodingError for what cannot be written.
Json encodeJson(bool value)
{
    return Json(value);
}

Json encodeJson(double value)
{
    if (!std::isfinite(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        throw EncodingError(CodingPath(), std::string("The number ") + text + " has no JSON form.");
    }
    return Json(value);
}

Json encodeJson(std::string_view value)
{
    return Json(std::string(value));
}

Json encodeJson(const char* value)
{
    return Json(std::string(value));
}

std::string dumpJson(const Json& json)
{
    try {
        // By default dump throws on invalid UTF-8; the offending member is not known here, so the
        // error carries an empty path.
        return json.dump();
    } catch (const nlohmann::json::exception& error) {
        throw EncodingError(CodingPath(), error.what());
    }
}

} // namespace quorvane
