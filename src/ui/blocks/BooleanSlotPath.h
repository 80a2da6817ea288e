// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Geometry.h"

#include <string>
#include <variant>
#include <vector>

namespace quorvane {

// The outline of a boolean socket and of notched blocks: a rounded rectangle
// with a half circle cut into the middle of its left edge, as plain drawing
// steps. Angles are in radians in y-down coordinates, so an increasing angle
// turns clockwise on screen.
struct BooleanSlotPath {
    struct Move {
        Point to;
        friend bool operator==(const Move&, const Move&) = default;
    };
    struct Line {
        Point to;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // Like the platform's add-arc: a straight segment runs from the current
    // point to the arc's start first.
    struct Arc {
        Point center;
        double radius = 0.0;
        double startAngle = 0.0;
        double endAngle = 0.0;
        bool decreasing = false; // the angle runs down from start to end
        friend bool operator==(const Arc&, const Arc&) = default;
    };
    struct Close {
        friend bool operator==(const Close&, const Close&) = default;
    };
    using Step = std::variant<Move, Line, Arc, Close>;

    // The notch is drawn with 1.3 times notchRadius. Nothing is clamped: a
    // rectangle smaller than the radii need gives overlapping segments.
    static std::vector<Step> steps(const Rect& rect, double cornerRadius, double notchRadius);

    // The steps as SVG path data ("M … L … A …"), which the QML shape draws,
    // so the view and the tests share one outline.
    static std::string svgPathData(const std::vector<Step>& steps);
};

} // namespace quorvane
