// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Geometry.h"

#include "core/Hashing.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

#include <algorithm>
#include <ostream>

namespace quorvane {
namespace {

// Points, sizes and rectangles are all arrays of exactly two elements.
template<class First, class Second>
std::pair<First, Second> decodePair(const JsonReader& json)
{
    // Counted before anything is read, so [1, 2, 3] is refused as a whole instead of losing its
    // third element.
    const std::size_t count = json.size();
    if (count != 2)
        json.failDataCorrupted("Expected 2 elements but found " + std::to_string(count) + ".");
    return {json.at(std::size_t{0}).as<First>(), json.at(std::size_t{1}).as<Second>()};
}

Json encodePair(double first, double second)
{
    return encodeJson(std::vector<double>{first, second});
}

} // namespace

Rect Rect::standardized() const
{
    Rect result = *this;
    // A negative width reaches left from the origin: x 10 with width -4 becomes x 6 with width 4.
    // The origin has to move before the sign is flipped, as it adds the still negative width.
    if (result.size.width < 0) {
        result.origin.x += result.size.width;
        result.size.width = -result.size.width;
    }
    if (result.size.height < 0) {
        result.origin.y += result.size.height;
        result.size.height = -result.size.height;
    }
    return result;
}

double Rect::minX() const
{
    return standardized().origin.x;
}

double Rect::midX() const
{
    const Rect r = standardized();
    // For x 10 and width -4 this is 6 + 2 = 8.
    return r.origin.x + r.size.width * 0.5;
}

double Rect::maxX() const
{
    const Rect r = standardized();
    return r.origin.x + r.size.width;
}

double Rect::minY() const
{
    return standardized().origin.y;
}

double Rect::midY() const
{
    const Rect r = standardized();
    return r.origin.y + r.size.height * 0.5;
}

double Rect::maxY() const
{
    const Rect r = standardized();
    return r.origin.y + r.size.height;
}

double Rect::width() const
{
    return standardized().size.width;
}

double Rect::height() const
{
    return standardized().size.height;
}

bool Rect::isEmpty() const
{
    // Needs no standardizing, since flipping a sign cannot make a size zero. A negative width
    // therefore does not count as empty.
    return size.width == 0.0 || size.height == 0.0;
}

bool Rect::contains(Point point) const
{
    const Rect r = standardized();
    // With x 0 and width 10, a point at 0 is inside and one at 10 is not, so of two rectangles
    // sharing that edge only the right one takes the point.
    return point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y
        && point.y < r.origin.y + r.size.height;
}

Rect Rect::united(const Rect& other) const
{
    const Rect a = standardized();
    const Rect b = other.standardized();
    // An empty rectangle still pulls the union towards its origin: a zero rectangle at (0, 0)
    // united with a 2 by 2 one at (5, 5) gives (0, 0, 7 x 7).
    const double left = std::min(a.origin.x, b.origin.x);
    const double top = std::min(a.origin.y, b.origin.y);
    const double right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return Rect(left, top, right - left, bottom - top);
}

bool operator==(const Rect& a, const Rect& b)
{
    // Makes (10, 0, -4, 2) equal to (6, 0, 4, 2). The coordinates are then compared exactly,
    // without a tolerance.
    const Rect sa = a.standardized();
    const Rect sb = b.standardized();
    return sa.origin == sb.origin && sa.size == sb.size;
}

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& stream, const Size& size)
{
    return stream << '(' << size.width << " x " << size.height << ')';
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    // Prints the fields as held, not standardized, so two rectangles that compare equal can print
    // differently.
    return stream << '(' << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << " x "
                  << rect.size.height << ')';
}

Point decodeJson(const JsonReader& json, JsonTag<Point>)
{
    const auto [x, y] = decodePair<double, double>(json);
    return Point{x, y};
}

Size decodeJson(const JsonReader& json, JsonTag<Size>)
{
    const auto [width, height] = decodePair<double, double>(json);
    return Size{width, height};
}

Rect decodeJson(const JsonReader& json, JsonTag<Rect>)
{
    // Each half is a pair of its own, so a flat [x, y, width, height] fails on its count of 4. A
    // negative size is kept as read.
    const auto [origin, size] = decodePair<Point, Size>(json);
    return Rect(origin, size);
}

Json encodeJson(const Point& point)
{
    return encodePair(point.x, point.y);
}

Json encodeJson(const Size& size)
{
    return encodePair(size.width, size.height);
}

Json encodeJson(const Rect& rect)
{
    // Origin and size are written as held, so a negative width is not normalized away on saving.
    Json result = Json::array();
    result.push_back(encodeAt(std::size_t{0}, [&] { return encodeJson(rect.origin); }));
    result.push_back(encodeAt(std::size_t{1}, [&] { return encodeJson(rect.size); }));
    return result;
}

} // namespace quorvane

std::size_t std::hash<quorvane::Point>::operator()(const quorvane::Point& point) const noexcept
{
    std::size_t seed = quorvane::hashDouble(point.x);
    quorvane::hashCombine(seed, quorvane::hashDouble(point.y));
    return seed;
}

std::size_t std::hash<quorvane::Rect>::operator()(const quorvane::Rect& rect) const noexcept
{
    // Equal rectangles must hash alike, and equality compares the standardized form, so the hash
    // has to start from it as well.
    const quorvane::Rect r = rect.standardized();
    std::size_t seed = quorvane::hashDouble(r.origin.x);
    quorvane::hashCombine(seed, quorvane::hashDouble(r.origin.y));
    quorvane::hashCombine(seed, quorvane::hashDouble(r.size.width));
    quorvane::hashCombine(seed, quorvane::hashDouble(r.size.height));
    return seed;
}
