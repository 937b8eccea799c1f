/*
 * Computes the busy animation in memory. BusyAnimationClip asks Frame for one picture per head
 * position, and Frame colours the pixels of every dot through DotColour, by how far the dot lies
 * behind the head. The head moves one dot per frame, so the last frame leads into the first
 * without a jump.
 */
#include "karvel/res/BusyAnimation.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kFrames = 16;
constexpr int kSide = 32;
constexpr int kMicrosecondsPerFrame = 142857;
constexpr double kRingRadius = 11.5;
// The ring reaches 11.5 + 2.6 = 14.1 pixels from the centre at 15.5, so the corner pixels keep the
// background colour that playback treats as transparent.
constexpr double kDotRadius = 2.6;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kBackground{240, 240, 240};
constexpr Rgb kHead{0, 84, 166};
constexpr Rgb kIdle{200, 200, 200};
// Dots behind the head fade back to the idle colour over this many steps.
constexpr int kTail = 6;

Rgb DotColour(int stepsBehindHead) {
    if (stepsBehindHead >= kTail)
        return kIdle;
    // Three steps behind the head give t = 0.5, so red becomes 0 + (200 - 0) * 0.5 = 100.
    const double t = static_cast<double>(stepsBehindHead) / kTail;
    const auto mix = [t](int head, int idle) {
        return static_cast<int>(std::lround(head + (idle - head) * t));
    };
    return {mix(kHead.r, kIdle.r), mix(kHead.g, kIdle.g), mix(kHead.b, kIdle.b)};
}

std::vector<std::uint8_t> Frame(int head) {
    std::vector<std::uint8_t> pixels(kSide * kSide * 3);
    const double centre = (kSide - 1) / 2.0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            Rgb colour = kBackground;
            for (int dot = 0; dot < kFrames; ++dot) {
                const double angle = 2 * std::numbers::pi * dot / kFrames;
                const double dx = x - (centre + kRingRadius * std::sin(angle));
                const double dy = y - (centre - kRingRadius * std::cos(angle));
                // Adding kFrames keeps the remainder from going negative: head 2 and dot 15 give 3
                // steps. Where neighbouring dots overlap, the higher dot number wins.
                if (dx * dx + dy * dy <= kDotRadius * kDotRadius)
                    colour = DotColour((head - dot + kFrames) % kFrames);
            }
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * kSide + x) * 3)];
            p[0] = static_cast<std::uint8_t>(colour.r);
            p[1] = static_cast<std::uint8_t>(colour.g);
            p[2] = static_cast<std::uint8_t>(colour.b);
        }
    }
    return pixels;
}

} // namespace

AnimationClip BusyAnimationClip() {
    AnimationClip clip;
    clip.width = kSide;
    clip.height = kSide;
    clip.microsecondsPerFrame = kMicrosecondsPerFrame;
    for (int head = 0; head < kFrames; ++head)
        clip.frames.push_back(Frame(head));
    return clip;
}
