#pragma once
// A music loop rendered on a circle: a note that rings past the end continues at the start, and the
// room is run over the loop twice so its tail wraps too. The last sample therefore leads into the
// first exactly as any two neighbouring samples do, and the loop has no seam.

#include <cstddef>
#include <vector>

#include "tools/sounds/Dsp.h"

namespace qmsound {

/// Two channels of equal length.
struct Stereo {
    std::vector<float> left;   ///< left channel
    std::vector<float> right;  ///< right channel
};

/// A circular stereo mix bus with a reverb send.
class LoopTrack {
public:
    /// A loop of exactly frames samples.
    explicit LoopTrack(std::size_t frames);
    /// Ducks notes placed with a duck amount on every beat of beatFrames, recovering with tau seconds.
    void setDuck(std::size_t beatFrames, float tau);
    /// Adds a note at start (wrapping), with gain, pan in [-1, 1], reverb send and sidechain duck amount.
    void place(const Mono& note, std::size_t start, float gain, float pan, float send, float duck = 0.0f);
    /// Like place, plus taps echoes every delay frames, each feedback times the last, alternating sides.
    void placeEcho(const Mono& note, std::size_t start, float gain, float pan, float send, std::size_t delay,
                   float feedback, int taps);
    /// Mixes dry and room, scales to an overall RMS of rmsDb and limits peaks below ceilingDb.
    Stereo finish(float room, float damping, float wet, float rmsDb, float ceilingDb) const;
    /// Loop length in frames.
    std::size_t frames() const { return frames_; }

private:
    std::size_t frames_;
    std::vector<float> dryL_, dryR_, sendL_, sendR_;
    std::size_t beat_ = 0;
    float duckTau_ = 0.1f;
};

}  // namespace qmsound
