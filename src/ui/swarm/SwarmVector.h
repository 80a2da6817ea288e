// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace quorvane {

// The three-float vector the swarm's motion is computed in; 32-bit like the
// points it feeds to the GPU.
struct SwarmVector {
    // The operators below build their results as {x, y, z}, so these fields must keep this order.
    float x = 0;
    float y = 0;
    float z = 0;

    friend SwarmVector operator+(SwarmVector a, SwarmVector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend SwarmVector operator-(SwarmVector a, SwarmVector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend SwarmVector operator*(SwarmVector a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend SwarmVector operator*(float s, SwarmVector a) { return a * s; }
    friend SwarmVector operator/(SwarmVector a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    SwarmVector& operator+=(SwarmVector b) { return *this = *this + b; }
    // Compares the components exactly, with no tolerance: results that differ only by rounding are
    // unequal.
    friend bool operator==(const SwarmVector&, const SwarmVector&) = default;

    float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
};

inline float dot(SwarmVector a, SwarmVector b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of the arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// flips the sign.
inline SwarmVector cross(SwarmVector a, SwarmVector b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Needs a vector of non-zero length, since a zero vector divides 0 by 0 and comes back as NaNs;
// (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
inline SwarmVector normalize(SwarmVector a)
{
    return a / a.length();
}

} // namespace quorvane
