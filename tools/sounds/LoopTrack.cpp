#include "tools/sounds/LoopTrack.h"

#include <algorithm>
#include <cmath>

#include "tools/sounds/Reverb.h"

namespace qmsound {

LoopTrack::LoopTrack(std::size_t frames)
    : frames_(frames), dryL_(frames, 0.0f), dryR_(frames, 0.0f), sendL_(frames, 0.0f), sendR_(frames, 0.0f) {}

void LoopTrack::setDuck(std::size_t beatFrames, float tau) {
    beat_ = beatFrames;
    duckTau_ = tau;
}

void LoopTrack::place(const Mono& note, std::size_t start, float gain, float pan, float send, float duck) {
    const float angle = (clampf(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    const float gl = std::cos(angle) * gain;
    const float gr = std::sin(angle) * gain;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const std::size_t at = (start + i) % frames_;
        float v = note[i];
        if (duck > 0.0f && beat_ > 0) v *= 1.0f - duck * std::exp(-timeOf(at % beat_) / duckTau_);
        dryL_[at] += v * gl;
        dryR_[at] += v * gr;
        sendL_[at] += v * gl * send;
        sendR_[at] += v * gr * send;
    }
}

void LoopTrack::placeEcho(const Mono& note, std::size_t start, float gain, float pan, float send, std::size_t delay,
                          float feedback, int taps) {
    place(note, start, gain, pan, send);
    float g = gain;
    for (int k = 1; k <= taps; ++k) {
        g *= feedback;
        // Echoes bounce between the sides; a centred note bounces half left, half right.
        const float base = pan == 0.0f ? 0.5f : pan;
        const float side = (k % 2 == 1) ? -base : base;
        place(note, start + delay * static_cast<std::size_t>(k), g, clampf(side, -0.9f, 0.9f), send);
    }
}

Stereo LoopTrack::finish(float room, float damping, float wet, float rmsDb, float ceilingDb) const {
    // Two turns through the room: the first fills its delay lines with the loop's own end, the
    // second is kept, so the tail that leaves the end arrives again at the start.
    Reverb rv(room, damping);
    std::vector<float> wetL(frames_), wetR(frames_);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames_; ++i) {
            float l = 0.0f, r = 0.0f;
            rv.step(sendL_[i], sendR_[i], l, r);
            if (pass == 1) {
                wetL[i] = l;
                wetR[i] = r;
            }
        }
    }
    Stereo out{std::vector<float>(frames_), std::vector<float>(frames_)};
    double sum = 0.0;
    for (std::size_t i = 0; i < frames_; ++i) {
        out.left[i] = dryL_[i] + wet * wetL[i];
        out.right[i] = dryR_[i] + wet * wetR[i];
        sum += static_cast<double>(out.left[i]) * out.left[i] + static_cast<double>(out.right[i]) * out.right[i];
    }
    const double rms = std::sqrt(sum / (2.0 * static_cast<double>(frames_)));
    const float g = rms > 0.0 ? dbGain(rmsDb) / static_cast<float>(rms) : 1.0f;
    const float ceiling = dbGain(ceilingDb);
    for (std::size_t i = 0; i < frames_; ++i) {
        out.left[i] = limit(out.left[i] * g, ceiling);
        out.right[i] = limit(out.right[i] * g, ceiling);
    }
    // The loop is seamless anywhere, but the file has to start somewhere: start it at the quietest
    // near-zero point of the 25 ms before the first downbeat, so that the join sits in a hush
    // rather than on the downbeat's drum attack, and the very first play begins on silence.
    const std::size_t window = samples(0.025f);
    std::size_t best = 0;
    float bestScore = 1e9f;
    for (std::size_t k = frames_ - window; k < frames_; ++k) {
        const std::size_t p = k - 1;
        const float score = std::fabs(out.left[k]) + std::fabs(out.right[k]) + std::fabs(out.left[k] - out.left[p]) +
                            std::fabs(out.right[k] - out.right[p]);
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
    }
    std::rotate(out.left.begin(), out.left.begin() + static_cast<std::ptrdiff_t>(best), out.left.end());
    std::rotate(out.right.begin(), out.right.begin() + static_cast<std::ptrdiff_t>(best), out.right.end());
    return out;
}

}  // namespace qmsound
