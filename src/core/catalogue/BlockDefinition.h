// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"
#include "core/Uuid.h"
#include "core/catalogue/BlockCategory.h"
#include "core/catalogue/BlockColor.h"
#include "core/catalogue/BlockShape.h"
#include "core/catalogue/Socket.h"
#include "core/expression/NodeType.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

class AnyASTNode;

// A kind of block (Number, Add, Color, ...) as data: what the palette shows,
// which sockets a placed block offers and which expression node it stands
// for. Immutable; placed blocks refer to it by id.
class BlockDefinition {
public:
    // Two defaults: no colour takes the category's default colour, and no
    // label takes the name. An empty label stays empty.
    BlockDefinition(Uuid id, std::string name, BlockCategory category, std::optional<BlockColor> color,
                    BlockShape shape, std::vector<Socket> inputSockets, std::optional<Socket> outputSocket,
                    NodeType astNode, std::optional<std::string> label = std::nullopt,
                    std::optional<std::int64_t> rootDegree = std::nullopt,
                    std::optional<std::int64_t> powerExponent = std::nullopt);

    const Uuid& id() const noexcept { return id_; }
    // The kind's name ("Greater Than", "power_of_two"): palettes, levels and
    // hints find built-in blocks by it.
    const std::string& name() const noexcept { return name_; }
    BlockCategory category() const noexcept { return category_; }
    const BlockColor& color() const noexcept { return color_; }
    BlockShape shape() const noexcept { return shape_; }
    // The sockets that take child blocks, in order; templates with no node.
    const std::vector<Socket>& inputSockets() const noexcept { return inputSockets_; }
    // The socket by which the block plugs into a parent.
    const std::optional<Socket>& outputSocket() const noexcept { return outputSocket_; }
    const NodeType& astNode() const noexcept { return astNode_; }
    // The text on the block's face.
    const std::string& label() const noexcept { return label_; }
    const std::optional<std::int64_t>& rootDegree() const noexcept { return rootDegree_; }
    const std::optional<std::int64_t>& powerExponent() const noexcept { return powerExponent_; }

    // A new node with a fresh random id and empty slots: a Number starts at
    // 0, a Color starts blue, a variable is named by the label, and a power or
    // root carries this definition's fixed exponent or degree.
    AnyASTNode makeASTNode() const;

    // All eleven fields, the colour by the toolkit's rule (BlockColor).
    friend bool operator==(const BlockDefinition&, const BlockDefinition&) = default;

private:
    Uuid id_;
    std::string name_;
    BlockCategory category_;
    BlockColor color_;
    BlockShape shape_;
    std::vector<Socket> inputSockets_;
    std::optional<Socket> outputSocket_;
    NodeType astNode_;
    std::string label_;
    std::optional<std::int64_t> rootDegree_;
    std::optional<std::int64_t> powerExponent_;
};

// Keys in the order "id", "name", "category", "shape", "inputSockets",
// "outputSocket", "label", "astNode", "rootDegree", "powerExponent",
// "colorRed", "colorGreen", "colorBlue", "colorAlpha"; the three optional
// ones are left out when absent. The colour travels as its four components
// and reads back as an explicit sRGB colour; reading applies neither default,
// so a missing "label" fails.
BlockDefinition decodeJson(const JsonReader& json, JsonTag<BlockDefinition>);
Json encodeJson(const BlockDefinition& definition);

} // namespace quorvane

// Over all eleven fields, like equality.
template<>
struct std::hash<quorvane::BlockDefinition> {
    std::size_t operator()(const quorvane::BlockDefinition& definition) const noexcept;
};
