// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/catalogue/SocketPosition.h"
#include "core/expression/ASTNode.h"
#include "core/expression/NodeType.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace quorvane {

// The held record, in NodeType::Kind order: the alternative's index is the
// kind's index.
using ASTNodeRecord = std::variant<NumberNode, VariableNode, ConstantNode, ArithmeticOperatorNode,
                                   BooleanOperatorNode, FunctionNode, FractionNode, PowerNode, RootNode,
                                   GroupingNode, ColorNode>;

// One expression node of any kind: its identity, its kind and its record.
//
// The record is shared and immutable, so copying a node (and with it the
// whole subtree below it) costs one reference count, and no copy can ever
// see a change made through another: a changed node is a new AnyASTNode.
//
// Equality and hashing use `id` and `nodeType` only. Two nodes with the same
// identity and kind are equal whatever their records hold, children included.
//
// Invariant: the record is of the type that nodeType's kind names. The
// payload of nodeType need not match the record's own operator, function or
// constant: a node read from a file keeps the envelope's kind as written.
class AnyASTNode {
public:
    // Takes the record's id and derives the kind from the record.
    template<ASTNode Record>
    explicit AnyASTNode(Record record);

    const Uuid& id() const noexcept { return id_; }
    const NodeType& nodeType() const noexcept { return nodeType_; }

    // The record itself, for std::visit.
    const ASTNodeRecord& node() const noexcept;

    // The record as Record, or null when the node is of another kind. The
    // pointer stays valid for as long as any copy of this node lives.
    template<ASTNode Record>
    const Record* node() const noexcept;

    const NumberNode* asNumber() const noexcept { return node<NumberNode>(); }
    const VariableNode* asVariable() const noexcept { return node<VariableNode>(); }
    const ConstantNode* asConstant() const noexcept { return node<ConstantNode>(); }
    const ArithmeticOperatorNode* asArithmeticOperator() const noexcept { return node<ArithmeticOperatorNode>(); }
    const BooleanOperatorNode* asBooleanOperator() const noexcept { return node<BooleanOperatorNode>(); }
    const FunctionNode* asFunction() const noexcept { return node<FunctionNode>(); }
    const FractionNode* asFraction() const noexcept { return node<FractionNode>(); }
    const PowerNode* asPower() const noexcept { return node<PowerNode>(); }
    const RootNode* asRoot() const noexcept { return node<RootNode>(); }
    const GroupingNode* asGrouping() const noexcept { return node<GroupingNode>(); }
    const ColorNode* asColor() const noexcept { return node<ColorNode>(); }

    // --- Child slots. Both leave this node unchanged and return the changed
    // copy (same id, kind derived from the changed record), or nothing when
    // this kind has no slot at position:
    //
    //   kind                  top          bottom       left       right
    //   number/variable/constant  -            -            -          -
    //   arithmetic/boolean op left         right        left       right
    //   fraction              numerator    denominator  -          -
    //   power                 exponent     -            base       -
    //   root                  index        -            radicand   radicand
    //   grouping              -            -            content    -
    //   color                 -            content      -          -
    //
    // A function's slot is argument k: argumentIndex when it is given and
    // not negative, otherwise 1 at right and 0 elsewhere. argumentIndex is
    // ignored for every other kind. fixedExponent and fixedDegree are kept.

    // Places child in the slot, replacing what was there. A function replaces
    // argument k below the count, appends at k == count, and gives nothing past it.
    std::optional<AnyASTNode> withInput(SocketPosition position, std::optional<std::int64_t> argumentIndex,
                                        AnyASTNode child) const;

    // Empties the slot (also when already empty). A function removes argument
    // k below the count, moving later ones down, and otherwise returns itself
    // unchanged (never nothing).
    std::optional<AnyASTNode> removingChild(SocketPosition position, std::optional<std::int64_t> argumentIndex) const;

    friend bool operator==(const AnyASTNode& a, const AnyASTNode& b) noexcept
    {
        return a.id_ == b.id_ && a.nodeType_ == b.nodeType_;
    }

private:
    friend AnyASTNode decodeJson(const JsonReader& json, JsonTag<AnyASTNode>);

    AnyASTNode(Uuid id, NodeType nodeType, std::shared_ptr<const ASTNodeRecord> record) noexcept;

    Uuid id_;
    NodeType nodeType_;
    std::shared_ptr<const ASTNodeRecord> record_; // never null
};

// The envelope {"id", "nodeType", "nodeData"}, nodeData holding the record's
// own object, whose children are envelopes again. Reading takes the record
// type from "nodeType" and keeps "id" and "nodeType" as read, never checking
// them against the record. Writing a NumberNode whose value is not finite
// throws EncodingError.
AnyASTNode decodeJson(const JsonReader& json, JsonTag<AnyASTNode>);
Json encodeJson(const AnyASTNode& node);

} // namespace quorvane

// The id's hash, then the node type's.
template<>
struct std::hash<quorvane::AnyASTNode> {
    std::size_t operator()(const quorvane::AnyASTNode& node) const noexcept;
};

// Every record, so that the typed views' results are complete types for
// whoever includes this header. The record headers include this one first.
#include "core/expression/ArithmeticOperatorNode.h"
#include "core/expression/BooleanOperatorNode.h"
#include "core/expression/ColorNode.h"
#include "core/expression/ConstantNode.h"
#include "core/expression/FractionNode.h"
#include "core/expression/FunctionNode.h"
#include "core/expression/GroupingNode.h"
#include "core/expression/NumberNode.h"
#include "core/expression/PowerNode.h"
#include "core/expression/RootNode.h"
#include "core/expression/VariableNode.h"

namespace quorvane {

// Defined after the records so that ASTNodeRecord is complete wherever they
// are used.
template<ASTNode Record>
AnyASTNode::AnyASTNode(Record record)
    : id_(record.id)
    , nodeType_(record.nodeType())
    , record_(std::make_shared<const ASTNodeRecord>(std::in_place_type<Record>, std::move(record)))
{
}

template<ASTNode Record>
const Record* AnyASTNode::node() const noexcept
{
    return std::get_if<Record>(record_.get());
}

} // namespace quorvane
