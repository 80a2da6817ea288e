// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace quorvane {

// How a palette section lays out its blocks. JSON: {"grid":{"columns":3}},
// {"horizontalScroll":{}} or {"list":{}}.
class PaletteSectionLayout {
public:
    enum class Kind { grid, horizontalScroll, list };

    static PaletteSectionLayout grid(std::int64_t columns) noexcept { return {Kind::grid, columns}; }
    static PaletteSectionLayout horizontalScroll() noexcept { return {Kind::horizontalScroll, 0}; }
    static PaletteSectionLayout list() noexcept { return {Kind::list, 0}; }
    // A two-column grid: for a category that no section describes.
    static PaletteSectionLayout defaultLayout() noexcept { return grid(2); }

    Kind kind() const noexcept { return kind_; }
    // The column count of a grid; nothing for the other layouts.
    std::optional<std::int64_t> columns() const noexcept
    {
        return kind_ == Kind::grid ? std::optional(columns_) : std::nullopt;
    }

    friend bool operator==(const PaletteSectionLayout&, const PaletteSectionLayout&) = default;

private:
    PaletteSectionLayout(Kind kind, std::int64_t columns) noexcept
        : kind_(kind)
        , columns_(columns)
    {
    }

    Kind kind_;
    std::int64_t columns_; // 0 unless kind_ is grid, so equality compares cases
};

// Not exactly one case key: typeMismatch "Invalid number of keys found, expected one.".
PaletteSectionLayout decodeJson(const JsonReader& json, JsonTag<PaletteSectionLayout>);
Json encodeJson(const PaletteSectionLayout& layout);

} // namespace quorvane

// The case, then a grid's column count.
template<>
struct std::hash<quorvane::PaletteSectionLayout> {
    std::size_t operator()(const quorvane::PaletteSectionLayout& layout) const noexcept;
};
