// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expression/AnyASTNode.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <array>
#include <utility>

namespace quorvane {
namespace {

// The record order of ASTNodeRecord is the kind order, which is what lets a
// kind pick its record type by index.
template<std::size_t... Index>
constexpr bool recordsFollowKindOrder(std::index_sequence<Index...>)
{
    return ((std::variant_alternative_t<Index, ASTNodeRecord>::kind == static_cast<NodeType::Kind>(Index)) && ...);
}
static_assert(recordsFollowKindOrder(std::make_index_sequence<std::variant_size_v<ASTNodeRecord>>()));

using RecordDecoder = ASTNodeRecord (*)(const JsonReader& nodeData);

template<std::size_t... Index>
constexpr std::array<RecordDecoder, sizeof...(Index)> makeRecordDecoders(std::index_sequence<Index...>)
{
    return {[](const JsonReader& nodeData) -> ASTNodeRecord {
        return nodeData.as<std::variant_alternative_t<Index, ASTNodeRecord>>();
    }...};
}

// Indexed by kind.
constexpr auto recordDecoders = makeRecordDecoders(std::make_index_sequence<std::variant_size_v<ASTNodeRecord>>());

} // namespace

AnyASTNode::AnyASTNode(Uuid id, NodeType nodeType, std::shared_ptr<const ASTNodeRecord> record) noexcept
    : id_(id)
    , nodeType_(nodeType)
    , record_(std::move(record))
{
}

const ASTNodeRecord& AnyASTNode::node() const noexcept
{
    return *record_;
}

// Children are read recursively, each through this function again. A crafted
// file cannot exhaust the stack: JsonReader refuses values nested deeper than
// its maxDepth (a few hundred envelopes, far beyond any real tree).
AnyASTNode decodeJson(const JsonReader& json, JsonTag<AnyASTNode>)
{
    const auto id = json.required<Uuid>("id");
    const auto nodeType = json.required<NodeType>("nodeType");
    const RecordDecoder decodeRecord = recordDecoders[static_cast<std::size_t>(nodeType.kind())];
    auto record = std::make_shared<const ASTNodeRecord>(decodeRecord(json.at("nodeData")));
    return AnyASTNode(id, nodeType, std::move(record));
}

Json encodeJson(const AnyASTNode& node)
{
    return JsonObjectWriter()
        .write("id", node.id())
        .write("nodeType", node.nodeType())
        .writeJson("nodeData", encodeAt(std::string("nodeData"), [&] {
            return std::visit([](const auto& record) { return encodeJson(record); }, node.node());
        }))
        .take();
}

} // namespace quorvane

std::size_t std::hash<quorvane::AnyASTNode>::operator()(const quorvane::AnyASTNode& node) const noexcept
{
    std::size_t seed = std::hash<quorvane::Uuid>{}(node.id());
    quorvane::hashCombine(seed, std::hash<quorvane::NodeType>{}(node.nodeType()));
    return seed;
}
