// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/swarm/SwarmCamera.h"
#include "ui/swarm/SwarmConfiguration.h"
#include "ui/swarm/SwarmShapeSampler.h"

#include <array>
#include <vector>

namespace quorvane {

// The swarm's particles and their motion, on the CPU: the interface hands it
// the clock and the viewport and draws what gpuPoints() and uniforms() say.
// Times are in seconds on one monotonic clock of the caller's choosing.
class SwarmRenderer {
public:
    struct Particle {
        SwarmVector position;
        SwarmVector velocity;
        SwarmVector sourceAnchor;
        SwarmVector targetAnchor;
        SwarmVector baseColor;
        float alpha = 0;
        float phase = 0;
        float frequency = 0;
        float size = 0;
        int group = 0;
        // -1...1: sign and strength of the sideways swirl.
        float swirlBias = 0;
        float oscillationAngle = 0;
        float oscillationAmplitudeScale = 0;
    };

    // One point as the shader draws it: position and size factor (scaled by
    // the point scale on the GPU), colour and opacity.
    struct GPUPoint {
        std::array<float, 4> positionAndSize{};
        std::array<float, 4> color{};
    };
    static_assert(sizeof(GPUPoint) == 32);

    struct Uniforms {
        SwarmMatrix viewProjectionMatrix{};
        // Seconds since the start, viewport width and height in pixels, point scale.
        std::array<float, 4> parameters{};
    };
    static_assert(sizeof(Uniforms) == 80);

    static constexpr std::array<SwarmVector, 6> palette{{{0.33f, 0.78f, 1.0f},
                                                         {0.53f, 0.96f, 0.76f},
                                                         {0.96f, 0.71f, 0.34f},
                                                         {0.83f, 0.52f, 1.0f},
                                                         {1.0f, 0.45f, 0.64f},
                                                         {0.67f, 0.82f, 1.0f}}};

    // `configuration` as clamped() made it; generates the particles at once.
    SwarmRenderer(SwarmConfiguration configuration, SwarmShapeSampler sampler, double now);

    // Takes a new configuration: a changed morph input lets the completion be
    // reported again; a changed count or shape regenerates the particles and
    // restarts the clock.
    void applyConfiguration(const SwarmConfiguration& configuration, double now);
    // The drawable's size in pixels; each side counts as at least 1.
    void setDrawableSize(double width, double height);

    // Advances one frame to `now`: steps the particles, fills the GPU points
    // and uniforms. True exactly once per morph, on the frame the automatic
    // morph is complete.
    bool drawFrame(double now);

    // Regenerates the particles from the configuration (only when forced or
    // the count differs); the same configuration always gives the same particles.
    void rebuildParticles(bool force, double now);
    // One motion step at t seconds after the start, lasting dt seconds.
    void stepParticles(float t, float dt);
    // True when the automatic morph has just been found complete at t.
    bool checkAutoMorphCompletion(float t);

    const SwarmConfiguration& configuration() const { return configuration_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const std::vector<GPUPoint>& gpuPoints() const { return gpuPoints_; }
    const Uniforms& uniforms() const { return uniforms_; }
    float targetFormationRatio() const { return targetFormationRatio_; }
    // The step length the last frame used.
    float lastFrameDuration() const { return lastFrameDuration_; }
    float viewportWidth() const { return viewportWidth_; }
    float viewportHeight() const { return viewportHeight_; }

private:
    // Raw morph progress: the caller's, or the time past the hold over the period.
    float morphProgress(float t) const;

    SwarmConfiguration configuration_;
    SwarmShapeSampler sampler_;
    std::vector<Particle> particles_;
    std::vector<GPUPoint> gpuPoints_;
    Uniforms uniforms_;
    float viewportWidth_ = 1;
    float viewportHeight_ = 1;
    double startTime_ = 0;
    // 0 until the first frame is drawn.
    double lastFrameTime_ = 0;
    float lastFrameDuration_ = 0;
    bool hasReportedAutoMorphCompletion_ = false;
    float targetFormationRatio_ = 0;
};

} // namespace quorvane
