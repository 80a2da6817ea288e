// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// How large and how deep a JSON document the game reads may be. A damaged or
// hostile file must be refused before it costs more memory than it holds: a
// parser builds a value per bracket, so 50 MB of "[" becomes gigabytes.
struct JsonLimits {
    // Far above any file the game writes: the largest reference workspace
    // (256 blocks) encodes to about 350 KB, and a progress file holding a
    // workspace of that size for every level, solved and unfinished, would
    // still stay under 23 MB. Readers check a file's size before reading it.
    static constexpr std::size_t maxDocumentBytes = 32 * 1024 * 1024;

    // The deepest a decoder steps into a document: a value at depth d lies
    // inside d arrays or objects. The game's own documents stay far below.
    static constexpr std::size_t maxDepth = 512;

    // How many arrays and objects may be open at once while parsing. A value
    // at maxDepth may itself be an array or object, and one level more lets a
    // decoder meet the first value too deep itself and name its place;
    // anything deeper is refused before the parser allocates for it.
    static constexpr std::size_t maxOpenContainers = maxDepth + 2;

    // Throws DecodingError (dataCorrupted, at the root) when text is longer
    // than maxDocumentBytes or opens more than maxOpenContainers arrays and
    // objects inside one another. Reads the text once and allocates nothing.
    static void check(std::string_view text);
};

} // namespace quorvane
