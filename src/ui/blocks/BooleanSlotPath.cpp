// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/blocks/BooleanSlotPath.h"

#include <cmath>
#include <numbers>
#include <sstream>

namespace quorvane {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double notchScale = 1.3;

Point pointOnCircle(Point center, double radius, double angle)
{
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

// Overloaded visitor of the path steps.
template<class... Handlers>
struct Visitor : Handlers... {
    using Handlers::operator()...;
};

} // namespace

std::vector<BooleanSlotPath::Step> BooleanSlotPath::steps(const Rect& rect, double cornerRadius, double notchRadius)
{
    const double r = cornerRadius;
    const double notch = notchScale * notchRadius;
    const double minX = rect.minX();
    const double maxX = rect.maxX();
    const double minY = rect.minY();
    const double maxY = rect.maxY();
    return {
        Move{{minX, minY + r}},
        Arc{{minX + r, minY + r}, r, pi, 3 * pi / 2, false}, // top left
        Line{{maxX - r, minY}},
        Arc{{maxX - r, minY + r}, r, 3 * pi / 2, 0, false}, // top right
        Line{{maxX, maxY - r}},
        Arc{{maxX - r, maxY - r}, r, 0, pi / 2, false}, // bottom right
        Line{{minX + r, maxY}},
        Arc{{minX + r, maxY - r}, r, pi / 2, pi, false}, // bottom left
        Arc{{minX, rect.midY()}, notch, pi / 2, -pi / 2, true}, // the notch, bulging into the shape
        Close{},
    };
}

std::string BooleanSlotPath::svgPathData(const std::vector<Step>& steps)
{
    std::ostringstream text;
    text.precision(12);
    // Micro-point rounding drops the cosine noise (8 + 4.9e-16) from the text.
    const auto rounded = [](double value) { return std::round(value * 1e6) / 1e6 + 0.0; };
    const auto point = [&](Point p) { text << rounded(p.x) << ' ' << rounded(p.y); };
    for (const Step& step : steps) {
        std::visit(Visitor{
                       [&](const Move& move) {
                           text << "M ";
                           point(move.to);
                       },
                       [&](const Line& line) {
                           text << " L ";
                           point(line.to);
                       },
                       [&](const Arc& arc) {
                           text << " L ";
                           point(pointOnCircle(arc.center, arc.radius, arc.startAngle));
                           // SVG names an arc by its end point; every arc here
                           // spans at most a half turn, so it is never the large one.
                           text << " A " << arc.radius << ' ' << arc.radius << " 0 0 " << (arc.decreasing ? 0 : 1)
                                << ' ';
                           point(pointOnCircle(arc.center, arc.radius, arc.endAngle));
                       },
                       [&](const Close&) { text << " Z"; },
                   },
                   step);
    }
    return text.str();
}

} // namespace quorvane
