// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/session/HintResult.h"

#include <ostream>
#include <utility>

namespace quorvane {
namespace {

// Stands in for the name of a block whose definition is not registered.
constexpr std::string_view unknownBlockName = "block";

} // namespace

HintResult HintResult::addColorBlock()
{
    return {Kind::structural, "Color", std::nullopt, std::nullopt, "Add a Color block to the workspace"};
}

HintResult HintResult::connectBlock(std::optional<std::string_view> definitionName, SocketTarget socket)
{
    // An absent definition name falls back to "block", which goes into both the field and the
    // sentence.
    std::string name(definitionName.value_or(unknownBlockName));
    std::string message = "Connect a " + name + " block here";
    // The name may be moved out only now, because the sentence on the line above was built from
    // it.
    return {Kind::structural, std::move(name), socket, std::nullopt, std::move(message)};
}

HintResult HintResult::needsBlock(std::optional<std::string_view> definitionName, SocketTarget socket)
{
    // The sentence and the name field use different fallbacks: without a definition name the text
    // reads "This socket needs a different block", while blockDefinitionName becomes "block".
    std::string message = "This socket needs a " + std::string(definitionName.value_or("different")) + " block";
    return {Kind::structural, std::string(definitionName.value_or(unknownBlockName)), socket, std::nullopt,
            std::move(message)};
}

HintResult HintResult::checkValues(Uuid blockID)
{
    return {Kind::valueCheck, std::nullopt, std::nullopt, blockID, "Check your block values"};
}

HintResult HintResult::structureLooksGood()
{
    return {Kind::allCorrect, std::nullopt, std::nullopt, std::nullopt, "Structure looks good!"};
}

// The views returned refer to string literals, so they stay valid for the whole run and callers
// need not copy them.
std::string_view caseName(HintResult::Kind kind)
{
    switch (kind) {
    case HintResult::Kind::structural:
        return "structural";
    case HintResult::Kind::valueCheck:
        return "valueCheck";
    case HintResult::Kind::allCorrect:
        return "allCorrect";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Having no default
    // label lets the compiler warn when a new kind is not handled.
    return "unknown";
}

std::ostream& operator<<(std::ostream& stream, HintResult::Kind kind)
{
    return stream << caseName(kind);
}

} // namespace quorvane
