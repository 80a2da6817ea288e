// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/workspace/SocketTarget.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The one answer a hint request gives: what to point at in the player's
// workspace and the sentence to show. Every id names a block of the player's
// workspace, never one of the reference solution it was compared with.
//
// The engine builds results only through the five named constructors below;
// their sentences are fixed English, not localized, and are pieced together
// as written ("Connect a AND block here" included).
struct HintResult {
    enum class Kind {
        structural,
        valueCheck,
        allCorrect,
    };

    Kind kind = Kind::allCorrect;
    // The palette block to point at.
    std::optional<std::string> blockDefinitionName;
    // A block of the player's workspace and one of its input sockets.
    std::optional<SocketTarget> targetSocket;
    // A block of the player's workspace whose value is off.
    std::optional<Uuid> highlightBlockID;
    std::string message;

    // A Color rule of the solution has no player rule of its colour.
    static HintResult addColorBlock();
    // The socket is empty where the solution has a block of that definition.
    // Without a known definition the name is "block".
    static HintResult connectBlock(std::optional<std::string_view> definitionName, SocketTarget socket);
    // The socket holds another block than the solution's. Without a known
    // definition the name is "block" and the sentence asks for a "different" one.
    static HintResult needsBlock(std::optional<std::string_view> definitionName, SocketTarget socket);
    // The structure matches, but this player block's value differs.
    static HintResult checkValues(Uuid blockID);
    static HintResult structureLooksGood();

    // Every field; lets a held hint sit in an observed property and tests
    // compare whole results.
    friend bool operator==(const HintResult&, const HintResult&) = default;
};

// "structural", "valueCheck", "allCorrect": for test and diagnostic output.
std::string_view caseName(HintResult::Kind kind);
std::ostream& operator<<(std::ostream& stream, HintResult::Kind kind);

} // namespace quorvane
