#pragma once
// A plain stereo room: parallel damped combs into series all-passes, different lengths per side.

#include <array>
#include <vector>

namespace qmsound {

/// Stereo reverb; feed it the send signal and add its output to the dry mix.
class Reverb {
public:
    /// room in [0, 1) sets the decay; damping in [0, 1] darkens the tail.
    Reverb(float room, float damping);
    /// Processes one stereo frame of send signal into one frame of wet signal.
    void step(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buf;
        std::size_t pos = 0;
    };
    static constexpr int kCombs = 8;
    static constexpr int kAllPasses = 4;
    std::array<Comb, kCombs> combL_, combR_;
    std::array<AllPass, kAllPasses> apL_, apR_;
    float feedback_;
    float damp_;

    float comb(Comb& c, float x);
    static float allPass(AllPass& a, float x);
};

}  // namespace qmsound
