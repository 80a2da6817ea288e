// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/swarm/SwarmRenderer.h"

#include "ui/swarm/SwarmRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quorvane {
namespace {

// Moves a cloud of particles from source anchors to target anchors and turns it into vertex data
// and camera uniforms. rebuildParticles() fixes the anchors and the random traits of the
// particles; after that drawFrame() steps them, tests for completion and builds the matrices. The
// particles chase a moving goal under spring, swirl and flow forces, so they arrive some time
// after the morph itself ends. For that reason completion depends both on time and on
// targetFormationRatio_, which stepParticles() leaves for checkAutoMorphCompletion().
constexpr float pi = std::numbers::pi_v<float>;
constexpr std::uint64_t particleSeed = 0xa11ceb0ba5eedull;
constexpr std::uint64_t sourceSalt = 0x51a20001ull;
constexpr std::uint64_t targetSalt = 0x51a20002ull;
// The cloud never leaves this sphere around the origin.
constexpr float containmentRadius = 6;
// Bounds of the step length: a stalled frame is integrated as 0.05 s at most, so the springs don't
// overshoot on one huge step.
constexpr float shortestFrame = 1.0f / 240.0f;
constexpr float longestFrame = 0.05f;

float smoothstep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// A turbulent direction field that keeps the cloud alive between the anchors.
SwarmVector flowField(SwarmVector p, float time)
{
    const SwarmVector f{std::sin(2.1f * p.y + 0.9f * time) - std::cos(1.7f * p.z - 0.6f * time),
                        std::sin(2.3f * p.z + 0.7f * time) - std::cos(1.9f * p.x + 0.4f * time),
                        std::sin(2.0f * p.x - 0.8f * time) - std::cos(1.8f * p.y - 0.5f * time)};
    // Only the direction is kept; where the field nearly cancels out, zero is returned to avoid
    // dividing by a tiny length.
    return f.lengthSquared() > 0.0001f ? f / f.length() : SwarmVector{};
}


} // namespace

SwarmRenderer::SwarmRenderer(SwarmConfiguration configuration, SwarmShapeSampler sampler, double now)
    : configuration_(std::move(configuration))
    , sampler_(std::move(sampler))
    , startTime_(now)
{
    rebuildParticles(true, now);
}

void SwarmRenderer::applyConfiguration(const SwarmConfiguration& configuration, double now)
{
    // The comparisons must come before configuration_ is overwritten below.
    const bool sourceChanged = configuration_.sourceShape != configuration.sourceShape;
    const bool targetChanged = configuration_.targetShape != configuration.targetShape;
    const bool morphChanged = configuration_.morphProgress != configuration.morphProgress
        || configuration_.sourceHoldDuration != configuration.sourceHoldDuration
        || configuration_.autoMorphPeriod != configuration.autoMorphPeriod;
    const bool countChanged = configuration_.particleCount != configuration.particleCount;
    configuration_ = configuration;
    // The clock keeps running here, so progress can jump. At t = 3 with a hold of 1, changing the
    // period from 4 to 2 moves it from 0.5 to 1.
    if (morphChanged) {
        hasReportedAutoMorphCompletion_ = false;
        targetFormationRatio_ = 0;
    }
    if (countChanged || sourceChanged || targetChanged)
        rebuildParticles(true, now);
}

void SwarmRenderer::setDrawableSize(double width, double height)
{
    viewportWidth_ = width <= 1 ? 1.0f : float(width);
    viewportHeight_ = height <= 1 ? 1.0f : float(height);
}

bool SwarmRenderer::drawFrame(double now)
{
    // The first frame after a rebuild has no predecessor and takes the shortest step, as does a
    // clock that stands still or runs backwards.
    const double raw = lastFrameTime_ == 0 ? 0 : now - lastFrameTime_;
    const float dt = raw <= shortestFrame ? shortestFrame : std::min(float(raw), longestFrame);
    lastFrameTime_ = now;
    lastFrameDuration_ = dt;
    // t follows the real clock even when dt is capped. After a 2 s stall the goals have moved on
    // by 2 s while the particles move for 0.05 s.
    const float t = float(now - startTime_);

    stepParticles(t, dt);
    // Must follow stepParticles(), which computes the formation ratio tested here.
    const bool completed = checkAutoMorphCompletion(t);

    const SwarmMatrix view = SwarmCamera::lookAt(SwarmCamera::eye(t, configuration_.cameraOrbitEnabled));
    const SwarmMatrix projection = SwarmCamera::perspective(SwarmCamera::aspect(viewportWidth_, viewportHeight_));
    uniforms_.viewProjectionMatrix = projection * view;
    uniforms_.parameters = {t, viewportWidth_, viewportHeight_, configuration_.pointScale};
    return completed;
}

void SwarmRenderer::rebuildParticles(bool force, double now)
{
    const int count = std::max(configuration_.particleCount, 1);
    if (!force && particles_.size() == std::size_t(count))
        return;
    // The fixed seed makes the particles repeatable. The order of the draws below is part of that:
    // adding or moving one changes the values that follow it.
    SwarmRandom random(particleSeed);

    const auto& sourceShape = configuration_.sourceShape ? configuration_.sourceShape : configuration_.targetShape;
    const auto& targetShape = configuration_.targetShape ? configuration_.targetShape : configuration_.sourceShape;
    // Both anchor lists hold exactly count points, sampled or spiral, which the indexing below
    // relies on. The two salts differ, so one shape serving both ends still gives a particle two
    // different resting points.
    auto anchors = [&](const std::optional<PointCloudPNGShape2D>& shape, std::uint64_t salt, float side) {
        std::optional<std::vector<SwarmVector>> sampled = sampler_.sampleShapeAnchors(shape, count, salt);
        return sampled ? std::move(*sampled) : SwarmShapeSampler::spiralAnchors(side, count, salt);
    };
    const std::vector<SwarmVector> sources = anchors(sourceShape, sourceSalt, -1);
    const std::vector<SwarmVector> targets = anchors(targetShape, targetSalt, 1);

    particles_.clear();
    particles_.reserve(std::size_t(count));
    gpuPoints_.assign(std::size_t(count), GPUPoint{});
    for (int i = 0; i < count; ++i) {
        Particle particle;
        const SwarmVector source = sources[std::size_t(i)];
        const float jx = random.uniform(-0.04f, 0.04f);
        const float jy = random.uniform(-0.04f, 0.04f);
        const float jz = random.uniform(-0.08f, 0.08f);
        particle.position = source + SwarmVector{jx, jy, jz};
        const float vx = random.uniform(-0.08f, 0.08f);
        const float vy = random.uniform(-0.08f, 0.08f);
        const float vz = random.uniform(-0.08f, 0.08f);
        particle.velocity = {vx, vy, vz};
        particle.sourceAnchor = source;
        particle.targetAnchor = targets[std::size_t(i)];
        // Groups cycle through the six palette colours: particle 7 falls in group 1.
        particle.group = i % int(palette.size());
        particle.baseColor = palette[std::size_t(particle.group)];
        particle.alpha = random.uniform(0.3f, 0.85f);
        particle.size = random.uniform(0.65f, 1.6f);
        particle.phase = random.uniform(0, 6.283185f);
        particle.frequency = random.uniform(0.45f, 1.5f);
        particle.swirlBias = random.uniform(-1, 1);
        particle.oscillationAngle = random.uniform(0, 6.283185f);
        particle.oscillationAmplitudeScale = random.uniform(0.55f, 1.35f);
        particles_.push_back(particle);
    }

    // Time starts again at the source formation, so the hold is served anew and completion can be
    // reported once more.
    startTime_ = now;
    lastFrameTime_ = 0;
    hasReportedAutoMorphCompletion_ = false;
    targetFormationRatio_ = 0;
}

float SwarmRenderer::morphProgress(float t) const
{
    if (configuration_.morphProgress)
        return *configuration_.morphProgress;
    // The result isn't capped at 1: with a hold of 2 and a period of 4, t = 5 gives 0.75 and t = 8
    // gives 1.5. stepParticles() clamps it.
    return std::max(t - configuration_.sourceHoldDuration, 0.0f) / std::max(configuration_.autoMorphPeriod, 0.2f);
}

void SwarmRenderer::stepParticles(float t, float dt)
{
    if (particles_.empty())
        return;
    const float p = std::clamp(morphProgress(t), 0.0f, 1.0f);
    const float eased = p * p * (3 - 2 * p);
    // The bulge is 0 at both ends and 1 halfway, so the terms scaled by it act mainly in transit.
    const float bulge = std::sin(pi * eased);
    // Near 1 only close to the target: the first factor is 0 at the source, the second is 0
    // halfway.
    const float settled = smoothstep(eased) * smoothstep(1 - bulge);
    const float lift = configuration_.transitLift * bulge;
    const float strength = configuration_.swarmStrength;
    const float maxSpeed = 1.2f + 0.85f * strength + 0.35f * bulge;
    const float settleDamping = std::max(1 - 10 * dt, 0.0f);
    const float orbitScale = 0.85f + 0.5f * bulge;
    const float flowWeight = 0.02f + 0.48f * bulge;
    const float crossWeight = 0.02f + 0.1f * bulge;
    const float flutterWeight = 0.02f + 0.06f * bulge;
    const float colorBoost = 0.65f + 0.35f * bulge;
    const float zSpringWeight = 0.95f + 0.2f * bulge;
    const float amplitude = configuration_.oscillationAmplitude;
    const float depth = configuration_.oscillationDepth;
    const float lastGroup = float(std::max(int(palette.size()) - 1, 1));
    std::size_t formed = 0;

    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& particle = particles_[i];
        const float phase = particle.phase;
        const float frequency = particle.frequency;
        const float group = float(particle.group);
        const float swirl = particle.swirlBias;
        const float orbit = particle.oscillationAmplitudeScale;

        SwarmVector home = particle.sourceAnchor + (particle.targetAnchor - particle.sourceAnchor) * eased;
        // Particles with a stronger swirl rise higher, between 65% and 100% of the lift, which
        // gives the cloud depth in transit.
        home.z += lift * (0.65f + 0.35f * std::abs(swirl));
        const float psi = (frequency + 1.1f) * t + particle.oscillationAngle;
        const float wobble = 0.7f + 0.3f * std::sin(0.6f * t + phase + pi * eased);
        // The goal circles around home, and with zero amplitude and depth it is home itself.
        const SwarmVector goal = home
            + SwarmVector{orbitScale * wobble * orbit * amplitude * std::cos(psi),
                          orbitScale * 0.9f * orbit * amplitude * std::sin(1.07f * psi + 0.3f * phase),
                          0.5f * orbit * depth * std::sin(phase + 1.73f * psi)};

        const SwarmVector delta = goal - particle.position;
        // The floor prevents a division by zero when a particle sits on its goal; toGoal is then
        // close to zero.
        const float distance = std::max(delta.length(), 0.0001f);
        const SwarmVector toGoal = delta / distance;
        const SwarmVector sideways{-toGoal.y, toGoal.x, 0};
        // When the goal lies straight ahead in z there is no sideways direction in the xy plane,
        // so +x stands in.
        const SwarmVector swirlDirection = sideways.lengthSquared() < 0.0001f ? SwarmVector{1, 0, 0} : normalize(sideways);
        const SwarmVector flow = flowField(particle.position, t + phase);
        const SwarmVector heading = particle.velocity.lengthSquared() > 0.000001f
            ? particle.velocity / particle.velocity.length()
            : SwarmVector{};

        // The pull grows with distance but levels off at 2.5, so far particles aren't flung
        // inwards.
        const float attraction = 0.9f + 1.05f * std::min(distance, 2.5f) + 0.75f * settled;
        const float swirlGain = 0.03f + 0.22f * bulge + 0.16f * bulge * std::sin(phase + (frequency + 0.8f) * t);
        const float flutter = flutterWeight * std::cos(phase + 0.9f * t + group);
        const float turn = 0.25f * bulge * swirl;
        const float groupFactor = 0.9f + 0.18f * group / lastGroup;

        const SwarmVector acceleration = attraction * toGoal + swirlGain * swirlDirection + flowWeight * flow
            + swirl * crossWeight * cross(flow, toGoal) + turn * SwarmVector{-heading.y, heading.x, 0}
            + SwarmVector{0, 0, flutter + zSpringWeight * delta.z};

        const float damping = std::max(1 - (0.24f + 0.035f * distance + 0.38f * settled) * dt, 0.0f);
        // The new velocity is used for the position below, which keeps the spring motion steadier
        // than using the old one.
        SwarmVector velocity = (particle.velocity + acceleration * (groupFactor * strength * dt)) * damping;
        const float speed = velocity.length();
        // Capped before the move: with strength 1 and no bulge the limit is 2.05, so a 0.05 s step
        // covers at most about 0.1.
        if (speed > maxSpeed)
            velocity = velocity * (maxSpeed / speed);
        SwarmVector position = particle.position + velocity * dt;

        // Reached at a progress of about 0.96, slightly before the morph ends.
        if (eased > 0.995f) {
            // Measured after the move and against the oscillating goal, so a particle that lags
            // behind its orbit doesn't count.
            if ((goal - position).length() < 0.07f)
                ++formed;
            // The position is already computed, so this braking takes effect from the next step.
            if (distance < 0.02f)
                velocity = velocity * settleDamping;
        }
        const float radius = position.length();
        if (radius > containmentRadius) {
            const SwarmVector outward = position / radius;
            position = outward * containmentRadius;
            const float outwardSpeed = dot(outward, velocity);
            // Subtracting 1.9 times the outward part reverses it at 90%: an outward speed of 1
            // becomes 0.9 inwards. Motion along the sphere is kept.
            if (outwardSpeed > 0)
                velocity = velocity - outward * (1.9f * outwardSpeed);
        }

        const float shimmer = 0.5f + 0.5f * std::sin(1.3f * t + phase);
        const float k1 = 0.45f + 0.55f * shimmer;
        const float k2 = 0.65f + 0.35f * std::sin((frequency + 2.2f) * t + 0.7f * group);
        const float relativeSpeed = std::min(velocity.length() / maxSpeed, 1.0f);
        // Faster particles are more opaque: an alpha of 0.5 gives 0.35 at rest and 0.75 at full
        // speed.
        const float opacity = std::clamp(particle.alpha * (0.7f + 0.8f * relativeSpeed), 0.05f, 1.0f);
        const SwarmVector color = particle.baseColor;
        gpuPoints_[i] = {{position.x, position.y, position.z, particle.size * (0.85f + 0.35f * k1 + 0.2f * bulge)},
                         {color.x * (0.75f + 0.55f * k1) * colorBoost, color.y * (0.75f + 0.65f * k2) * colorBoost,
                          color.z * (0.75f + 0.7f * k1) * colorBoost, opacity}};

        particle.position = position;
        particle.velocity = velocity;
    }

    // Stays 0 while the caller drives the progress, so only a timed morph can count as formed.
    targetFormationRatio_ = !configuration_.morphProgress && eased >= 0.995f
        ? float(formed) / float(particles_.size())
        : 0.0f;
}

bool SwarmRenderer::checkAutoMorphCompletion(float t)
{
    // Both shapes must be set; a morph that uses a fallback for either end is never reported.
    if (hasReportedAutoMorphCompletion_ || configuration_.morphProgress || !configuration_.sourceShape
        || !configuration_.targetShape)
        return false;
    // Time alone isn't enough: of 4000 particles, 1800 must be near their goals.
    if (morphProgress(t) >= 1 && targetFormationRatio_ >= 0.45f) {
        hasReportedAutoMorphCompletion_ = true;
        return true;
    }
    return false;
}

} // namespace quorvane
