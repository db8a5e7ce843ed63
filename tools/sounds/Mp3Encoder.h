#pragma once
// MP3 encoding through LAME: constant bit rate, an Info tag with the encoder delay and padding so
// that decoders trim them (gapless music loops), no ID3 tag, nothing that depends on the clock.

#include <string>
#include <vector>

namespace qmsound {

/// Turns float samples into MP3 bytes.
class Mp3Encoder {
public:
    /// Encodes one channel (right empty) or two equal-length channels at kbps kilobits per second.
    static std::vector<unsigned char> encode(const std::vector<float>& left, const std::vector<float>& right, int kbps);
    /// Runs LAME once on this thread so its shared tables are filled before workers start.
    static void warmUp();
};

/// Writes bytes to path through a temporary file and a rename, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace qmsound
