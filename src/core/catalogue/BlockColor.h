// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

namespace quorvane {

// A block's colour as the model keeps it: either one of the toolkit's named
// system colours, kept by name so the interface can show the platform's own
// shade, or explicit sRGB components. The interface maps both to its colours.
//
// Equality follows the toolkit: a named colour equals only the same named
// colour, never an explicit colour that happens to have its components.
class BlockColor {
public:
    enum class System { blue, green, purple, orange, cyan, pink };

    struct Components {
        double red = 0.0;
        double green = 0.0;
        double blue = 0.0;
        double alpha = 1.0;

        friend bool operator==(const Components&, const Components&) = default;
    };

    static BlockColor system(System name) noexcept { return BlockColor(name); }
    static BlockColor srgb(double red, double green, double blue, double opacity = 1.0) noexcept
    {
        return BlockColor(Components{red, green, blue, opacity});
    }

    bool isSystem() const noexcept { return std::holds_alternative<System>(value_); }
    // The named colour; nothing for an explicit colour.
    std::optional<System> systemName() const noexcept;

    // The colour's red, green, blue and alpha: explicit colours give their
    // own, named colours the light-appearance values of the platform's system
    // palette (blue 0/122/255, green 52/199/89, purple 175/82/222,
    // orange 255/149/0, cyan 50/173/230, pink 255/45/85, each divided by 255,
    // opaque). These are what a definition writes to JSON.
    Components components() const noexcept;

    friend bool operator==(const BlockColor&, const BlockColor&) = default;

private:
    explicit BlockColor(std::variant<System, Components> value) noexcept
        : value_(value)
    {
    }

    std::variant<System, Components> value_;
};

} // namespace quorvane

// Like equality: a named colour by its name, an explicit one by its
// components, so a named colour and its look-alike components hash apart.
template<>
struct std::hash<quorvane::BlockColor> {
    std::size_t operator()(const quorvane::BlockColor& color) const noexcept;
};
