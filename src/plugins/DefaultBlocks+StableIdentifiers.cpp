// SPDX-License-Identifier: GPL-3.0-or-later
// The identifiers of the built-in blocks. Saved workspaces name definitions
// and sockets by them, so every run must derive exactly the same values.
#include "plugins/DefaultBlocks.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane {
namespace {

constexpr std::string_view keyPrefix = "quorvane.default-blocks.v1.";

std::string baseKey(BlockCategory category, std::string_view name)
{
    std::string key(keyPrefix);
    key += title(category);
    key += '.';
    key += name;
    return key;
}

std::string socketSuffix(SocketType type, SocketPosition position)
{
    std::string suffix(rawValue(type));
    suffix += '.';
    suffix += rawValue(position);
    return suffix;
}

} // namespace

Uuid DefaultBlocks::uuidFromKey(std::string_view key)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), digest);

    Uuid::Bytes bytes;
    std::copy_n(digest, bytes.size(), bytes.begin());
    // The version-5 and RFC 4122 variant bits on SHA-256 bytes: shaped like a
    // name-based identifier, but no standard generator reproduces it.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

BlockDefinition DefaultBlocks::stableIdentifiers(const BlockDefinition& definition)
{
    const BlockCategory category = definition.category();
    const std::string& name = definition.name();

    std::vector<Socket> inputs = definition.inputSockets();
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        Socket& input = inputs[index];
        input.id = uuidFromKey(inputSocketKey(category, name, index, input.type, input.position));
    }
    std::optional<Socket> output = definition.outputSocket();
    if (output)
        output->id = uuidFromKey(outputSocketKey(category, name, output->type, output->position));

    // The colour and label are handed on explicitly, so the constructor's
    // defaults (the category's colour, the name as label) never replace them.
    return BlockDefinition(uuidFromKey(blockKey(category, name)), name, category, definition.color(),
                           definition.shape(), std::move(inputs), std::move(output), definition.astNode(),
                           definition.label(), definition.rootDegree(), definition.powerExponent());
}

std::string DefaultBlocks::blockKey(BlockCategory category, std::string_view name)
{
    return baseKey(category, name) + ".block";
}

std::string DefaultBlocks::inputSocketKey(BlockCategory category, std::string_view name, std::size_t index,
                                          SocketType type, SocketPosition position)
{
    return baseKey(category, name) + ".input." + std::to_string(index) + "." + socketSuffix(type, position);
}

std::string DefaultBlocks::outputSocketKey(BlockCategory category, std::string_view name, SocketType type,
                                           SocketPosition position)
{
    return baseKey(category, name) + ".output." + socketSuffix(type, position);
}

} // namespace quorvane
