// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureGrid.h"

#include <string_view>
#include <utility>

namespace quorvane {
namespace {

// The shared empty picture, so default values allocate nothing.
std::shared_ptr<const ColorGrid> noLayers()
{
    // Created on the first call and shared from then on by every default-constructed picture.
    static const auto empty = std::make_shared<const ColorGrid>();
    return empty;
}

template<class Vector>
bool holds(const Vector& vector, int index)
{
    // The sign is tested first, so the cast sees only non-negative numbers.
    return index >= 0 && static_cast<std::size_t>(index) < vector.size();
}

} // namespace

PictureGrid::PictureGrid()
    : grid_(noLayers())
{
}

// The grid is moved into shared, constant storage, so later copies of the picture copy just the
// pointer.
PictureGrid::PictureGrid(ColorGrid grid)
    : grid_(std::make_shared<const ColorGrid>(std::move(grid)))
{
}

int PictureGrid::layerCount() const
{
    return static_cast<int>(grid_->size());
}

int PictureGrid::rowCount() const
{
    return grid_->empty() ? 0 : static_cast<int>(grid_->front().size());
}

int PictureGrid::columnCount() const
{
    // The tests run left to right, so front() is not called on an empty vector; a first layer
    // without rows gives 0.
    return grid_->empty() || grid_->front().empty() ? 0 : static_cast<int>(grid_->front().front().size());
}

// Checks each index against the size of the very vector it selects from, so rows of unequal length
// are handled. In a picture of 1 layer, 2 rows and 3 columns, cell(0, 2, 0) stops at the row test.
std::optional<BasicColor> PictureGrid::cell(int layer, int row, int column) const
{
    if (!holds(*grid_, layer))
        return std::nullopt;
    const auto& rows = (*grid_)[static_cast<std::size_t>(layer)];
    if (!holds(rows, row))
        return std::nullopt;
    const auto& cells = rows[static_cast<std::size_t>(row)];
    if (!holds(cells, column))
        return std::nullopt;
    return cells[static_cast<std::size_t>(column)];
}

QString PictureGrid::colorName(int layer, int row, int column) const
{
    // An empty cell and a position outside the picture both arrive here as nullopt.
    const std::optional<BasicColor> color = cell(layer, row, column);
    if (!color)
        return {};
    const std::string_view name = rawValue(*color);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QColor PictureGrid::color(int layer, int row, int column) const
{
    const std::optional<BasicColor> color = cell(layer, row, column);
    if (!color)
        return {};
    const RGBComponents components = rgbComponents(*color);
    return QColor::fromRgbF(static_cast<float>(components.red), static_cast<float>(components.green),
                            static_cast<float>(components.blue));
}

} // namespace quorvane
