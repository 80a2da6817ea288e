// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/JsonLimits.h"

#include "core/DecodingError.h"

#include <string>

namespace quorvane {

void JsonLimits::check(std::string_view text)
{
    if (text.size() > maxDocumentBytes) {
        throw DecodingError(DecodingError::Kind::dataCorrupted, CodingPath(),
                            "The data holds " + std::to_string(text.size()) + " bytes, more than the "
                                + std::to_string(maxDocumentBytes) + " any document may hold.");
    }
    // Brackets count only outside strings, where a backslash escapes the one
    // character after it (the four digits of \u hold no quote). Up to the
    // first error the parser would meet, this depth is exactly the parser's.
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (inString) {
            if (character == '\\')
                ++index;
            else if (character == '"')
                inString = false;
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > maxOpenContainers) {
                throw DecodingError(DecodingError::Kind::dataCorrupted, CodingPath(),
                                    "The data opens more than " + std::to_string(maxOpenContainers)
                                        + " arrays and objects inside one another.");
            }
        } else if ((character == ']' || character == '}') && depth > 0) {
            --depth;
        }
    }
}

} // namespace quorvane
