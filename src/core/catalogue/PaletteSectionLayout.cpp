// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalogue/PaletteSectionLayout.h"

#include "core/Hashing.h"
#include "core/JsonEnumCoding.h"

namespace quorvane {

// Carries a section layout to and from JSON as an object keyed by its case, and hashes it. A grid
// needs "columns" in its payload, whereas the readers of the other two cases ignore theirs; all
// three build the layout through its factories, which keep the column count at 0 outside a grid.
PaletteSectionLayout decodeJson(const JsonReader& json, JsonTag<PaletteSectionLayout>)
{
    return decodeEnumCase<PaletteSectionLayout>(
        json, {
                  {"grid",
                   [](const JsonReader& payload) {
                       return PaletteSectionLayout::grid(payload.required<std::int64_t>("columns"));
                   }},
                  {"horizontalScroll", [](const JsonReader&) { return PaletteSectionLayout::horizontalScroll(); }},
                  {"list", [](const JsonReader&) { return PaletteSectionLayout::list(); }},
              });
}

Json encodeJson(const PaletteSectionLayout& layout)
{
    switch (layout.kind()) {
    case PaletteSectionLayout::Kind::grid:
        // columns() holds a value exactly when the kind is grid, so it can be dereferenced in this
        // case but not in the others.
        return encodeEnumCase("grid", JsonObjectWriter().write("columns", *layout.columns()));
    case PaletteSectionLayout::Kind::horizontalScroll:
        return encodeEnumCase("horizontalScroll");
    case PaletteSectionLayout::Kind::list:
        break;
    }
    return encodeEnumCase("list");
}

} // namespace quorvane

std::size_t std::hash<quorvane::PaletteSectionLayout>::operator()(const quorvane::PaletteSectionLayout& layout) const noexcept
{
    std::size_t seed = std::hash<std::size_t>{}(static_cast<std::size_t>(layout.kind()));
    quorvane::hashOptional(seed, layout.columns());
    return seed;
}
