// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/SocketType.h"

#include "core/JsonEnumCoding.h"
#include "core/expression/NodeType.h"

namespace quorvane {
namespace {

// Names the socket types for lookup and JSON through one table, and holds the rule for which node
// kinds each type takes. The enumerator operator_ carries an underscore because operator is a C++
// keyword; its text has none.
constexpr std::array<EnumName<SocketType>, 6> socketTypeNames{{
    {SocketType::expression, "expression"},
    {SocketType::number, "number"},
    {SocketType::variable, "variable"},
    {SocketType::function, "function"},
    {SocketType::operator_, "operator"},
    {SocketType::boolean, "boolean"},
}};

} // namespace

std::string_view rawValue(SocketType socketType)
{
    return enumName(socketTypeNames, socketType);
}

std::optional<SocketType> socketTypeFromRawValue(std::string_view text)
{
    return enumFromName(socketTypeNames, text);
}

bool accepts(SocketType socketType, const NodeType& nodeType)
{
    using Kind = NodeType::Kind;
    const Kind kind = nodeType.kind();
    switch (socketType) {
    case SocketType::expression:
        // Boolean operators are the single exclusion, so a kind added later is accepted here
        // unless it is ruled out.
        return kind != Kind::booleanOperator;
    case SocketType::number:
        return kind == Kind::number;
    case SocketType::variable:
        // The widening goes one way: a variable socket also takes a number, but a number socket
        // refuses a variable.
        return kind == Kind::variable || kind == Kind::number;
    case SocketType::function:
        return kind == Kind::function;
    case SocketType::operator_:
        return nodeType.isOperator();
    case SocketType::boolean:
        return nodeType.isBooleanOperator();
    }
    // Reached only by a value outside the listed cases, which accepts nothing.
    return false;
}

SocketType decodeJson(const JsonReader& json, JsonTag<SocketType>)
{
    return decodeEnumName(json, socketTypeNames, "SocketType");
}

Json encodeJson(SocketType socketType)
{
    return encodeEnumName(socketType, socketTypeNames);
}

} // namespace quorvane
