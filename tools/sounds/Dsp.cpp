/*
 * Shapes, mixes and measures mono buffers. The routines keep no state between calls and edit the
 * buffers they change in place. Loudness control chains them: normalise measures with loudestRms,
 * scales the buffer, then passes each sample through limit.
 */
#include "tools/sounds/Dsp.h"

#include <algorithm>

namespace qmsound {

float ahr(float t, float attack, float dur, float release) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    if (t < dur) return 1.0f;
    if (t < dur + release) return 1.0f - (t - dur) / release;
    return 0.0f;
}

void addInto(Mono& dst, const Mono& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void fadeEnds(Mono& s, float fadeIn, float fadeOut) {
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, samples(fadeIn));
    const std::size_t out = std::min(n, samples(fadeOut));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Counts back from the last sample, which is therefore multiplied by 0; a fade of no samples
    // skips its loop and so its division.
    for (std::size_t i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float peak(const Mono& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

float loudestRms(const Mono& s, float window) {
    const std::size_t w = std::max<std::size_t>(1, std::min(s.size(), samples(window)));
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 0; i < w; ++i) sum += static_cast<double>(s[i]) * s[i];
    double best = sum;
    for (std::size_t i = w; i < s.size(); ++i) {
        // Slides the window one sample by adding the newcomer's square and dropping the oldest, so
        // the cost doesn't grow with the window.
        sum += static_cast<double>(s[i]) * s[i] - static_cast<double>(s[i - w]) * s[i - w];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(w)));
}

float limit(float x, float ceiling) {
    const float knee = 0.7f * ceiling;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // With a ceiling of 1 the knee is 0.7, and an input of 1 becomes 0.7 + 0.3 * tanh(1), about
    // 0.93.
    const float bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    return x < 0.0f ? -bent : bent;
}

void normalise(Mono& s, float targetDb, float ceilingDb, float window) {
    const float rms = loudestRms(s, window);
    // Silence has no loudness to scale from and would make the division below one by zero.
    if (rms <= 0.0f) return;
    const float g = dbGain(targetDb) / rms;
    const float ceiling = dbGain(ceilingDb);
    for (float& v : s) v = limit(v * g, ceiling);
}

void trimTail(Mono& s, float thresholdDb) {
    const float th = dbGain(thresholdDb);
    std::size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < th) --end;
    end = std::min(s.size(), end + samples(0.01f));
    s.resize(end);
}

}  // namespace qmsound
