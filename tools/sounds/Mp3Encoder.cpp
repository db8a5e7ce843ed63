/*
 * Turns float samples in memory into a complete MP3 in memory, and puts finished bytes on disk.
 * encode takes one LAME handle through a fixed order: settings, lame_init_params, blocks of
 * samples, flush, and last the Info frame, which is copied over the start of the output. Failures
 * leave encode as exceptions and writeFileAtomically as false.
 */
#include "tools/sounds/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/sounds/Dsp.h"

namespace qmsound {

std::vector<unsigned char> Mp3Encoder::encode(const std::vector<float>& left, const std::vector<float>& right,
                                              int kbps) {
    const bool stereo = !right.empty();
    if (stereo && right.size() != left.size()) throw std::invalid_argument("channel lengths differ");
    lame_t gf = lame_init();
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf, stereo ? 2 : 1);
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_mode(gf, stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // With no automatic ID3 tag, the reserved Info frame is the very first thing in the output,
    // which the copy to out.begin() below relies on.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }

    std::vector<unsigned char> out;
    constexpr std::size_t kBlock = 8192;
    // LAME's worst case is 1.25 bytes per sample plus 7200, here 17440 bytes; the flush below
    // reuses the same buffer.
    std::vector<unsigned char> buf(kBlock * 5 / 4 + 7200);
    const float* l = left.data();
    // In mono the right pointer aliases the left, so that r + pos stays a valid address.
    const float* r = stereo ? right.data() : left.data();
    for (std::size_t pos = 0; pos < left.size(); pos += kBlock) {
        const int n = static_cast<int>(std::min(kBlock, left.size() - pos));
        const int got =
            lame_encode_buffer_ieee_float(gf, l + pos, r + pos, n, buf.data(), static_cast<int>(buf.size()));
        if (got < 0) {
            lame_close(gf);
            throw std::runtime_error("lame_encode_buffer_ieee_float failed");
        }
        out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    const int tail = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (tail > 0) out.insert(out.end(), buf.begin(), buf.begin() + tail);

    // LAME left room for its Info frame at the start; fill it in now that lengths and CRCs are known.
    unsigned char tag[4096];
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    // The tag replaces as many bytes as it has, so the length of the file does not change.
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    lame_close(gf);
    return out;
}

void Mp3Encoder::warmUp() {
    const std::vector<float> silence(2048, 0.0f);
    (void)encode(silence, silence, 128);
    (void)encode(silence, {}, 96);
}

bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
    // The temporary name is in the target's own directory, so the rename stays within one file
    // system.
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace qmsound
