// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/workspace/SocketTarget.h"

#include "core/Hashing.h"

// Hashes the block id, then folds in the socket id, the same two fields equality compares.
std::size_t std::hash<quorvane::SocketTarget>::operator()(const quorvane::SocketTarget& target) const noexcept
{
    std::size_t seed = std::hash<quorvane::Uuid>{}(target.blockID);
    quorvane::hashCombine(seed, std::hash<quorvane::Uuid>{}(target.socketID));
    return seed;
}
