// SPDX-License-Identifier: GPL-3.0-or-later
// The slot behind each socket of a parent node (table in AnyASTNode.h).
#include "core/expression/AnyASTNode.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace quorvane {
namespace {

using Slot = std::optional<AnyASTNode>;
template<class Record>
using SlotMember = Slot Record::*;

// Top and left reach the left operand, bottom and right the right one.
template<class OperatorNode>
SlotMember<OperatorNode> operandSlotAt(SocketPosition position)
{
    switch (position) {
    case SocketPosition::top:
    case SocketPosition::left:
        return &OperatorNode::left;
    case SocketPosition::bottom:
    case SocketPosition::right:
        return &OperatorNode::right;
    }
    return nullptr;
}

SlotMember<ArithmeticOperatorNode> slotAt(const ArithmeticOperatorNode&, SocketPosition position)
{
    return operandSlotAt<ArithmeticOperatorNode>(position);
}

SlotMember<BooleanOperatorNode> slotAt(const BooleanOperatorNode&, SocketPosition position)
{
    return operandSlotAt<BooleanOperatorNode>(position);
}

SlotMember<FractionNode> slotAt(const FractionNode&, SocketPosition position)
{
    switch (position) {
    case SocketPosition::top:
        return &FractionNode::numerator;
    case SocketPosition::bottom:
        return &FractionNode::denominator;
    default:
        return nullptr;
    }
}

SlotMember<PowerNode> slotAt(const PowerNode&, SocketPosition position)
{
    switch (position) {
    case SocketPosition::top:
        return &PowerNode::exponent;
    case SocketPosition::left:
        return &PowerNode::base;
    default:
        return nullptr;
    }
}

// The radicand sits on either side, so a block dropped at right replaces one placed at left.
SlotMember<RootNode> slotAt(const RootNode&, SocketPosition position)
{
    switch (position) {
    case SocketPosition::top:
        return &RootNode::index;
    case SocketPosition::left:
    case SocketPosition::right:
        return &RootNode::radicand;
    default:
        return nullptr;
    }
}

SlotMember<GroupingNode> slotAt(const GroupingNode&, SocketPosition position)
{
    return position == SocketPosition::left ? &GroupingNode::content : nullptr;
}

SlotMember<ColorNode> slotAt(const ColorNode&, SocketPosition position)
{
    return position == SocketPosition::bottom ? &ColorNode::content : nullptr;
}

// Numbers, variables and constants have no slot; functions have a list instead.
template<class Record>
concept HasSlots = requires(const Record& record, SocketPosition position) {
    { slotAt(record, position) } -> std::same_as<SlotMember<Record>>;
};

// A copy of parent with the slot at position holding value, or nothing when
// the parent's kind has no slot there.
Slot replacingSlot(const AnyASTNode& parent, SocketPosition position, Slot value)
{
    return std::visit(
        [&](const auto& record) -> Slot {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (HasSlots<Record>) {
                const SlotMember<Record> member = slotAt(record, position);
                if (!member)
                    return std::nullopt;
                Record changed = record;
                changed.*member = std::move(value);
                return AnyASTNode(std::move(changed));
            } else {
                return std::nullopt;
            }
        },
        parent.node());
}

// A negative index counts as none: a block dropped at a function's right
// side becomes its second argument, anywhere else its first.
std::size_t argumentPosition(SocketPosition position, std::optional<std::int64_t> argumentIndex)
{
    if (argumentIndex && *argumentIndex >= 0)
        return static_cast<std::size_t>(*argumentIndex);
    return position == SocketPosition::right ? 1 : 0;
}

} // namespace

std::optional<AnyASTNode> AnyASTNode::withInput(SocketPosition position, std::optional<std::int64_t> argumentIndex,
                                                AnyASTNode child) const
{
    if (const FunctionNode* function = asFunction()) {
        const std::size_t k = argumentPosition(position, argumentIndex);
        if (k > function->arguments.size())
            return std::nullopt; // arguments never get gaps
        FunctionNode changed = *function;
        if (k == changed.arguments.size())
            changed.arguments.push_back(std::move(child));
        else
            changed.arguments[k] = std::move(child);
        return AnyASTNode(std::move(changed));
    }
    return replacingSlot(*this, position, std::move(child));
}

std::optional<AnyASTNode> AnyASTNode::removingChild(SocketPosition position,
                                                    std::optional<std::int64_t> argumentIndex) const
{
    if (const FunctionNode* function = asFunction()) {
        const std::size_t k = argumentPosition(position, argumentIndex);
        FunctionNode changed = *function;
        if (k < changed.arguments.size())
            changed.arguments.erase(changed.arguments.begin() + static_cast<std::ptrdiff_t>(k));
        return AnyASTNode(std::move(changed));
    }
    return replacingSlot(*this, position, std::nullopt);
}

} // namespace quorvane
