// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Uuid.h"
#include "core/catalogue/BlockCategory.h"
#include "core/catalogue/SocketPosition.h"
#include "core/catalogue/SocketType.h"
#include "plugins/BlockPlugin.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace quorvane {

// The built-in catalogue: 31 block definitions in eight categories and the
// eight palette sections that arrange them.
//
// Every definition and socket carries an identifier derived from its
// category's title, its name and the socket's index, type and side, so the
// identifiers are the same in every run: saved workspaces refer to them.
// Renaming a block or moving a socket orphans what was saved before.
class DefaultBlocks final : public BlockPlugin {
public:
    DefaultBlocks();

    // The 31 definitions, each under its own id.
    const std::map<Uuid, BlockDefinition>& definitionMap() const noexcept { return definitionMap_; }

    // The definitions in identifier order; callers order them by palette section.
    std::vector<BlockDefinition> blockDefinitions() const override;
    // Always the eight sections, never nothing.
    std::optional<std::vector<PaletteSectionConfig>> paletteSections() const override;

    // --- Stable identifiers

    // SHA-256 of the key's UTF-8 bytes, the first 16 bytes with the version
    // nibble set to 5 and the variant bits to 10. Not a standard version-5
    // identifier: the hash is SHA-256 and no namespace precedes the key.
    static Uuid uuidFromKey(std::string_view key);

    // A copy of definition under its stable identifiers: the definition's
    // own from its category and name, each socket's from that and its index,
    // type and side. Whatever else the definition holds is kept, plugged-in
    // nodes and a missing output socket included. The old identifiers play no
    // part, so re-keying twice gives the same result as once.
    static BlockDefinition stableIdentifiers(const BlockDefinition& definition);

    // "quorvane.default-blocks.v1.<category title>.<name>.block"
    static std::string blockKey(BlockCategory category, std::string_view name);
    // "quorvane.default-blocks.v1.<category title>.<name>.input.<index>.<type>.<side>"
    static std::string inputSocketKey(BlockCategory category, std::string_view name, std::size_t index,
                                      SocketType type, SocketPosition position);
    // "quorvane.default-blocks.v1.<category title>.<name>.output.<type>.<side>"
    static std::string outputSocketKey(BlockCategory category, std::string_view name, SocketType type,
                                       SocketPosition position);

private:
    std::map<Uuid, BlockDefinition> definitionMap_;
};

} // namespace quorvane
