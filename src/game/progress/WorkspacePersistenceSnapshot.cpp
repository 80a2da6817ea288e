// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/progress/WorkspacePersistenceSnapshot.h"

#include "core/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace quorvane {

namespace {

using Snapshot = WorkspacePersistenceSnapshot::Snapshot;

// Which of two keys holding blocks with one id the copy keeps: the key equal
// to that id, else the smaller key, so the choice does not depend on the
// order in which the map yields its entries.
bool isPreferredKey(const Uuid& candidate, const Uuid& current, const Uuid& blockID)
{
    // The block's own id is the strongest key, so nothing displaces it. Without this test a
    // smaller candidate would win below: for id 7 with 7 current, candidate 3 would pass as 3 < 7.
    // Met the other way round, candidate 7 replaces 3.
    if (current == blockID)
        return false;
    return candidate == blockID || candidate < current;
}

Json encodeBlock(const Snapshot::Block& block)
{
    return JsonObjectWriter()
        .write("id", block.id)
        .write("definitionID", block.definitionID)
        .write("position", block.position)
        .write("astNodeID", block.astNodeID)
        .write("parentBlockID", block.parentBlockID)
        .write("relativePosition", block.relativePosition)
        .take();
}

template<class T, class Encode>
Json encodeList(const std::vector<T>& values, Encode encode)
{
    // Starting from an explicit array makes an empty list encode as [], where a default-made value
    // would be null.
    Json array = Json::array();
    std::size_t index = 0;
    for (const T& value : values)
        array.push_back(encodeAt(index++, [&] { return encode(value); }));
    return array;
}

} // namespace

// One pass is enough: keptKeys remembers the winning key for each block id, so a later duplicate
// is compared only with the best key met so far.
WorkspaceModel WorkspacePersistenceSnapshot::detachedCopy(const WorkspaceModel& workspace)
{
    WorkspaceModel copy;
    std::unordered_map<Uuid, Uuid> keptKeys; // block id -> key of the block copied for it
    for (const auto& [key, block] : workspace.blocks) {
        // try_emplace leaves an existing entry alone, so on a repeated id kept still holds the
        // earlier key that the new one must beat.
        const auto [kept, isFirst] = keptKeys.try_emplace(block->id(), key);
        if (!isFirst) {
            if (!isPreferredKey(key, kept->second, block->id()))
                continue;
            // Keeps the record in step with the copied block. For id 9 met under keys 5, 2 and 4,
            // the 2 replaces the 5 and then beats the 4; a record left at 5 would let the 4 win.
            kept->second = key;
        }
        // Overwrites on purpose: a preferred duplicate has to replace the block already copied
        // under the same id.
        copy.blocks.insert_or_assign(
            block->id(), std::make_shared<WorkspaceBlock>(block->id(), block->definitionID(), block->position().get(),
                                                          block->astNodeID().get(), block->parentBlockID().get(),
                                                          block->relativePosition().get()));
    }
    copy.connections = workspace.connections;
    copy.astNodes = workspace.astNodes;
    copy.rootNodeIDs = workspace.rootNodeIDs;
    return copy;
}

// Repeated block ids are not merged here as they are in detachedCopy: both entries go into the
// list, so the bytes of such a workspace differ from those of its detached copy.
WorkspacePersistenceSnapshot::Snapshot WorkspacePersistenceSnapshot::make(const WorkspaceModel& workspace)
{
    Snapshot snapshot;
    for (const auto& [key, block] : workspace.blocks) {
        snapshot.blocks.push_back({block->id(), block->definitionID(), block->position().get(), block->astNodeID().get(),
                                   block->parentBlockID().get(), block->relativePosition().get()});
    }
    for (const auto& [key, connection] : workspace.connections)
        snapshot.connections.push_back(connection);
    for (const auto& [key, node] : workspace.astNodes)
        snapshot.astNodes.push_back({node.id(), node});
    snapshot.rootNodeIDs.assign(workspace.rootNodeIDs.begin(), workspace.rootNodeIDs.end());

    // Identifiers order like their upper-case texts, so these sorts give the
    // text order whatever order the maps yielded.
    std::ranges::stable_sort(snapshot.blocks, {}, &Snapshot::Block::id);
    std::ranges::stable_sort(snapshot.connections, {}, &BlockConnection::id);
    std::ranges::stable_sort(snapshot.astNodes, {}, &Snapshot::ASTNode::id);
    std::ranges::stable_sort(snapshot.rootNodeIDs);
    return snapshot;
}

std::optional<std::string> WorkspacePersistenceSnapshot::encodedData(const WorkspaceModel& workspace)
{
    // Taken outside the try block, so only failures of the encoding itself turn into an empty
    // result.
    const Snapshot snapshot = make(workspace);
    try {
        const Json document = JsonObjectWriter()
                                  .writeJson("astNodes", encodeAt("astNodes", [&] {
                                      return encodeList(snapshot.astNodes, [](const Snapshot::ASTNode& entry) {
                                          return JsonObjectWriter().write("id", entry.id).write("node", entry.node).take();
                                      });
                                  }))
                                  .writeJson("blocks", encodeAt("blocks", [&] {
                                      return encodeList(snapshot.blocks, encodeBlock);
                                  }))
                                  .write("connections", snapshot.connections)
                                  .write("rootNodeIDs", snapshot.rootNodeIDs)
                                  .take();
        // The plain json type keeps object keys sorted, at every depth.
        const nlohmann::json sorted(document);
        // Without an indent argument dump writes no whitespace between tokens. It throws on a
        // string that is not valid UTF-8, and the second handler turns that into an empty result.
        return sorted.dump();
    } catch (const EncodingError&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace quorvane
