// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/expression/AnyASTNode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorvane {

// Gives the current version of a node by its identity: a pointer into the
// caller's node table, or null when the table has no such node. Parents hold
// copies of their children that may be older than the table, so every node
// the evaluator reaches (the root and each child) is looked up here first and
// replaced by what it returns; an empty resolver, or a null result, keeps the
// node as stored in its parent. The table must not change during a call.
using NodeResolver = std::function<const AnyASTNode*(const Uuid&)>;

// Decides whether a Color rule's condition holds at one grid point. Pure
// functions without state; nothing survives a call. A null node is an empty
// slot. x, y and z are the cell's column, row and layer.
//
// A damaged node table whose entry names its own node or an ancestor as a
// child would make the walk endless; meeting an identity again on the path
// from the root gives undefined (numbers) or false (everything else). So does
// going deeper than 512 nodes, or past 10,000 nodes in one call: bounds no
// real tree reaches, which keep a hostile table (long chains of entries, or
// entries naming the same children many times) from exhausting the stack or
// running for ever.
namespace ASTBooleanEvaluator {

// The bounds above, shared by every walk that mirrors this one.
inline constexpr std::size_t maxWalkDepth = 512;
inline constexpr std::size_t maxWalkNodes = 10'000;

// The value of a numeric expression, or nothing when it is undefined here:
// a missing part, a name other than "x", "y" and "z", division or remainder
// by zero, the logarithm of a non-positive number, the root of a negative
// one. NaN and infinities from the arithmetic and pow are values.
std::optional<double> evaluateNumber(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                                     const NodeResolver& resolver);

// The entry for painting a cell: the condition read leniently, so that an
// unfinished condition paints what its finished parts say. An empty slot,
// an `and` whose operands are both empty skeletons and an empty `or` are
// false; an empty operand of the top `and` is true and of an `or` false.
bool evaluate(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
              const NodeResolver& resolver);

// The condition read strictly: anything but a comparison, `and` or `or` is
// false, a comparison with an undefined side is false, and an absent operand
// of `and` or `or` is false.
bool evaluateBoolean(const AnyASTNode& node, std::int64_t x, std::int64_t y, std::int64_t z,
                     const NodeResolver& resolver);

// False for an empty slot, else evaluateBoolean.
bool evaluateOptional(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                      const NodeResolver& resolver);

// An operand under the lenient reading: an empty slot counts as emptyValue;
// inside `and` an empty operand counts as true, inside `or` as false; any
// other node is read strictly.
bool evaluateOperand(const AnyASTNode* node, std::int64_t x, std::int64_t y, std::int64_t z,
                     const NodeResolver& resolver, bool emptyValue);

// True for an empty slot, and for an `and` or `or` whose operands are both
// empty, recursively. A comparison is never empty, even without operands.
bool isEmptyCondition(const AnyASTNode* node, const NodeResolver& resolver);

// True when the tree lacks no part it needs. An empty slot and a Color node
// are incomplete; a power with a fixed exponent needs no exponent child, and
// a root needs no index.
bool isComplete(const AnyASTNode* node, const NodeResolver& resolver);

} // namespace ASTBooleanEvaluator
} // namespace quorvane
