// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/BlockColor.h"

#include "core/Hashing.h"

namespace quorvane {
namespace {

// Resolves a block colour to red, green, blue and alpha, and hashes it in step with equality. A
// named colour is looked up in a fixed palette given in 0 to 255 steps, while an explicit one
// returns its stored components. Hashing keeps the name instead of resolving it.
constexpr BlockColor::Components fromBytes(int red, int green, int blue)
{
    // Dividing by 255.0 keeps the fraction: 122 gives about 0.478, where integer division would
    // give 0.
    return {red / 255.0, green / 255.0, blue / 255.0, 1.0};
}

BlockColor::Components systemComponents(BlockColor::System name)
{
    switch (name) {
    case BlockColor::System::blue:
        return fromBytes(0, 122, 255);
    case BlockColor::System::green:
        return fromBytes(52, 199, 89);
    case BlockColor::System::purple:
        return fromBytes(175, 82, 222);
    case BlockColor::System::orange:
        return fromBytes(255, 149, 0);
    case BlockColor::System::cyan:
        return fromBytes(50, 173, 230);
    case BlockColor::System::pink:
        return fromBytes(255, 45, 85);
    }
    // Reached only by a value outside the enumerators; this is pure blue, not the palette's blue.
    return fromBytes(0, 0, 255);
}

} // namespace

BlockColor::Components BlockColor::components() const noexcept
{
    if (const auto* name = std::get_if<System>(&value_))
        return systemComponents(*name);
    return std::get<Components>(value_);
}

std::optional<BlockColor::System> BlockColor::systemName() const noexcept
{
    if (const auto* name = std::get_if<System>(&value_))
        return *name;
    return std::nullopt;
}

} // namespace quorvane

std::size_t std::hash<quorvane::BlockColor>::operator()(const quorvane::BlockColor& color) const noexcept
{
    using quorvane::hashCombine;
    using quorvane::hashDouble;
    std::size_t seed = 0;
    if (const auto name = color.systemName()) {
        // The leading 0 or 1 marks which kind of colour follows, so system blue and an explicit
        // 0/122/255 feed different sequences into the hash.
        hashCombine(seed, 0);
        hashCombine(seed, static_cast<std::size_t>(*name));
        return seed;
    }
    const quorvane::BlockColor::Components components = color.components();
    hashCombine(seed, 1);
    for (double component : {components.red, components.green, components.blue, components.alpha})
        hashCombine(seed, hashDouble(component));
    return seed;
}
