// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonReader.h"
#include "core/Uuid.h"
#include "core/expression/ASTBooleanEvaluator.h"
#include "core/expression/AnyASTNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Short builders for hand-made expression trees; std::nullopt is an empty
// slot. Every node gets a fresh identity unless the test names one.
namespace quorvane::testing {

using Child = std::optional<AnyASTNode>;

inline AnyASTNode number(double value, Uuid id = Uuid::random())
{
    return AnyASTNode(NumberNode{id, value});
}

inline AnyASTNode variable(std::string name, Uuid id = Uuid::random())
{
    return AnyASTNode(VariableNode{id, std::move(name)});
}

inline AnyASTNode constant(MathConstant value, Uuid id = Uuid::random())
{
    return AnyASTNode(ConstantNode{id, value});
}

inline AnyASTNode arithmetic(ArithmeticOperator op, Child left, Child right, Uuid id = Uuid::random())
{
    return AnyASTNode(ArithmeticOperatorNode{id, op, std::move(left), std::move(right)});
}

inline AnyASTNode condition(BooleanOperator op, Child left, Child right, Uuid id = Uuid::random())
{
    return AnyASTNode(BooleanOperatorNode{id, op, std::move(left), std::move(right)});
}

inline AnyASTNode function(MathFunction mathFunction, std::vector<AnyASTNode> arguments, Uuid id = Uuid::random())
{
    return AnyASTNode(FunctionNode{id, mathFunction, std::move(arguments)});
}

inline AnyASTNode fraction(Child numerator, Child denominator, Uuid id = Uuid::random())
{
    return AnyASTNode(FractionNode{id, std::move(numerator), std::move(denominator)});
}

inline AnyASTNode power(Child base, Child exponent, std::optional<std::int64_t> fixedExponent,
                        Uuid id = Uuid::random())
{
    return AnyASTNode(PowerNode{id, std::move(base), std::move(exponent), fixedExponent});
}

inline AnyASTNode root(Child radicand, Child index, std::optional<std::int64_t> fixedDegree,
                       Uuid id = Uuid::random())
{
    return AnyASTNode(RootNode{id, std::move(radicand), std::move(index), fixedDegree});
}

inline AnyASTNode grouping(Child content, Uuid id = Uuid::random())
{
    return AnyASTNode(GroupingNode{id, std::move(content)});
}

inline AnyASTNode color(BasicColor selectedColor, Child content, Uuid id = Uuid::random())
{
    return AnyASTNode(ColorNode{id, selectedColor, std::move(content)});
}

// A value with no value at any point: one divided by zero.
inline AnyASTNode undefinedNumber()
{
    return fraction(number(1), number(0));
}

// node as read from a file whose envelope names another constant, operator
// or function than the record holds: nodeType's payload becomes
// rawPayload, the record stays as it is.
inline AnyASTNode withEnvelopePayload(const AnyASTNode& node, const std::string& rawPayload)
{
    Json json = encodeJson(node);
    Json& payload = json["nodeType"].front();
    payload["_0"] = rawPayload;
    return JsonReader(json).as<AnyASTNode>();
}

// A node table keyed by identity, as a workspace keeps its nodes, with the
// resolver that looks nodes up in it.
class NodeTable {
public:
    // Stores node under its own identity, replacing the version there.
    const AnyASTNode& put(const AnyASTNode& node)
    {
        nodes_.insert_or_assign(node.id(), node);
        return nodes_.at(node.id());
    }

    // Stores node under a key that is not its own, as only a damaged
    // table would.
    void putUnder(const Uuid& key, const AnyASTNode& node) { nodes_.insert_or_assign(key, node); }

    const AnyASTNode& at(const Uuid& id) const { return nodes_.at(id); }

    NodeResolver resolver() const
    {
        return [this](const Uuid& id) -> const AnyASTNode* {
            const auto found = nodes_.find(id);
            return found == nodes_.end() ? nullptr : &found->second;
        };
    }

private:
    std::unordered_map<Uuid, AnyASTNode> nodes_;
};

// What a hostile file can hold in a few dozen node-table entries: each
// entry adds the next one to itself, so a walk from head visits about
// 2^levels nodes, all of them constants (the last entry names a 0 the table
// does not hold).
struct SharedChildren {
    AnyASTNode head;                 // names the first entry
    std::vector<AnyASTNode> entries; // each stored under its own identity
};

inline SharedChildren sharedChildren(int levels)
{
    std::vector<Uuid> ids(static_cast<std::size_t>(levels) + 1);
    for (Uuid& id : ids)
        id = Uuid::random();
    SharedChildren shared{number(0, ids.front()), {}};
    for (std::size_t index = 0; index + 1 < ids.size(); ++index)
        shared.entries.push_back(
            arithmetic(ArithmeticOperator::add, number(0, ids[index + 1]), number(0, ids[index + 1]), ids[index]));
    return shared;
}

} // namespace quorvane::testing
