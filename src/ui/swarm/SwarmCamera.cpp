// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmCamera.h"

#include <cmath>
#include <numbers>

namespace quorvane {

// Builds the matrices that carry points from the swarm's space to clip space. aspect() supplies
// the argument of perspective(), and eye() that of lookAt(); the product must be projection *
// view, because the right-hand factor acts on a point first. No state is kept between calls.
SwarmMatrix operator*(const SwarmMatrix& a, const SwarmMatrix& b)
{
    SwarmMatrix result{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            result[column * 4 + row] = sum;
        }
    }
    return result;
}

SwarmVector SwarmCamera::eye(float t, bool orbitEnabled)
{
    if (!orbitEnabled)
        return {0, 0, 3.45f};
    return {0.9f * std::cos(0.23f * t), 0.35f * std::sin(0.11f * t), 3.25f + 0.45f * std::sin(0.19f * t)};
}

// The eye must not be zero or lie on the y axis, where cross(up, z) vanishes and leaves no
// sideways direction. eye() stays clear of both, as its z is at least 2.8.
SwarmMatrix SwarmCamera::lookAt(SwarmVector eye)
{
    const SwarmVector up{0, 1, 0};
    const SwarmVector z = normalize(eye);
    const SwarmVector x = normalize(cross(up, z));
    const SwarmVector y = cross(z, x);
    return {x.x, y.x, z.x, 0,
            x.y, y.y, z.y, 0,
            x.z, y.z, z.z, 0,
            -dot(x, eye), -dot(y, eye), -dot(z, eye), 1};
}

SwarmMatrix SwarmCamera::perspective(float aspect)
{
    constexpr float nearPlane = 0.01f;
    constexpr float farPlane = 50.0f;
    // The angle is half of 55° in radians, which makes f about 1.92.
    const float f = 1.0f / std::tan(55.0f * std::numbers::pi_v<float> / 360.0f);
    return {f / aspect, 0, 0, 0,
            0, f, 0, 0,
            0, 0, (farPlane + nearPlane) / (nearPlane - farPlane), -1,
            0, 0, 2 * farPlane * nearPlane / (nearPlane - farPlane), 0};
}

float SwarmCamera::aspect(float width, float height)
{
    const float aspect = height > 1 ? width / height : width;
    return aspect <= 0.0001f ? 0.0001f : aspect;
}

} // namespace quorvane
