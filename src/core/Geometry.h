// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Points, sizes and rectangles in double precision, with the rectangle rules
// the editor relies on:
// - A rectangle may have a negative width or height; standardized() moves the
//   origin so both become non-negative. Comparison, containment, union and the
//   min/mid/max accessors all act on the standardized rectangle.
// - contains() is half-open: the left and top edges are inside, the right and
//   bottom edges are not, so a rectangle of zero width or height contains no
//   point at all (an unmeasured zero frame is never hit).
// JSON: a point is [x, y], a size [width, height], a rectangle
// [[x, y], [width, height]], all numbers; exactly that many elements are read.

#include "core/JsonFwd.h"

#include <cstddef>
#include <functional>
#include <iosfwd>

namespace quorvane {

struct Point {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size)
        : origin(origin)
        , size(size)
    {
    }
    constexpr Rect(double x, double y, double width, double height)
        : origin{x, y}
        , size{width, height}
    {
    }

    Rect standardized() const;

    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    // Non-negative, like the standardized size.
    double width() const;
    double height() const;

    // Zero width or zero height.
    bool isEmpty() const;
    bool contains(Point point) const;
    // The smallest rectangle containing both (standardized).
    Rect united(const Rect& other) const;

    // Equal when the standardized rectangles are equal.
    friend bool operator==(const Rect& a, const Rect& b);
};

std::ostream& operator<<(std::ostream& stream, const Point& point);
std::ostream& operator<<(std::ostream& stream, const Size& size);
std::ostream& operator<<(std::ostream& stream, const Rect& rect);

Point decodeJson(const JsonReader& json, JsonTag<Point>);
Size decodeJson(const JsonReader& json, JsonTag<Size>);
Rect decodeJson(const JsonReader& json, JsonTag<Rect>);
Json encodeJson(const Point& point);
Json encodeJson(const Size& size);
Json encodeJson(const Rect& rect);

} // namespace quorvane

template<>
struct std::hash<quorvane::Point> {
    std::size_t operator()(const quorvane::Point& point) const noexcept;
};

// Hashes the standardized origin x, origin y, width and height, in that order.
template<>
struct std::hash<quorvane::Rect> {
    std::size_t operator()(const quorvane::Rect& rect) const noexcept;
};
