/*
 * Composes two stereo loops from note tables. For each bar the code looks up a chord, synthesizes
 * the notes of each instrument and mixes them into a LoopTrack at sample positions taken from a
 * Grid; finish then adds the room, sets the level and limits the peaks. setDuck has to come before
 * the notes, because ducking is applied while a note is placed. A running seed is handed to the
 * voices that take one, so the order of the calls decides which seed a voice gets, and a voice
 * inserted midway shifts the seeds of those after it.
 */
#include "tools/sounds/Music.h"

#include <cstdint>
#include <vector>

#include "tools/sounds/Instruments.h"

namespace qmsound::music {

namespace {

// A note of a pattern: start and length in sixteenths within its bar, MIDI pitch.
struct Step {
    int at;
    int len;
    int midi;
};

// A chord: its triad as MIDI pitches around middle C, and the bass root.
struct Chord {
    int a, b, c;
    int root;
};

// Tempo grid in whole samples: every bar has exactly the same length, so the loop is a whole number of bars.
struct Grid {
    std::size_t sixteenth;
    // Turns a bar and a sixteenth into a sample position: with 4410 samples a sixteenth, at(1, 4)
    // is 4410 * 20 = 88200.
    constexpr std::size_t at(int bar, int step) const { return sixteenth * static_cast<std::size_t>(bar * 16 + step); }
    float seconds(int steps) const { return static_cast<float>(sixteenth * static_cast<std::size_t>(steps)) / kRateF; }
};

float hz(int midi) { return midiHz(static_cast<float>(midi)); }

}  // namespace

// The arrangement grows in blocks of four bars: 0 to 3 have no tune, 4 to 7 bring tuneA and the
// kick, 8 to 11 tuneB and the clap, and 12 to 14 repeat tuneA before the turnaround in bar 15.
Stereo menuTheme() {
    // 90 beats a minute: a sixteenth is 7350 samples, a bar 2.667 s; 16 bars = 42.67 s.
    constexpr Grid g{7350};
    constexpr int kBars = 16;
    // Ties the grid to the length in the header, 256 * 7350 = 1881600 samples; changing the tempo
    // or the number of bars in one place alone does not compile.
    static_assert(g.at(kBars, 0) == kMenuFrames);
    LoopTrack track(kMenuFrames);
    // One duck per beat of 29400 samples. Only the pads below pass a duck amount: 0.25 drops them
    // to 0.75 of their level on the beat, and 0.12 s later they are back at about 0.91.
    track.setDuck(g.sixteenth * 4, 0.12f);

    const Chord Am{57, 60, 64, 45}, F{57, 60, 65, 41}, C{55, 60, 64, 48}, G{55, 59, 62, 43}, Em{55, 59, 64, 40};
    // One chord per bar, indexed by the bar number, so the list needs at least kBars entries.
    const std::vector<Chord> chords{Am, F, C, G, Am, F, C, G, F, G, Em, Am, Am, F, C, G};

    // One row per bar of a four-bar phrase. The second time round only the first three rows are
    // used, since turnaround takes the place of the fourth.
    const std::vector<std::vector<Step>> tuneA{
        {{0, 2, 69}, {2, 2, 72}, {4, 4, 76}, {8, 2, 74}, {10, 2, 72}, {12, 4, 74}},
        {{0, 2, 72}, {2, 2, 69}, {4, 4, 72}, {8, 4, 77}, {12, 4, 76}},
        {{0, 2, 76}, {2, 2, 79}, {4, 4, 76}, {8, 2, 74}, {10, 2, 72}, {12, 4, 76}},
        {{0, 6, 74}, {6, 2, 71}, {8, 8, 67}},
    };
    const std::vector<std::vector<Step>> tuneB{
        {{0, 4, 81}, {4, 2, 79}, {6, 2, 77}, {8, 4, 76}, {12, 4, 72}},
        {{0, 4, 74}, {4, 2, 71}, {6, 2, 74}, {8, 8, 79}},
        {{0, 2, 79}, {2, 2, 77}, {4, 4, 76}, {8, 4, 71}, {12, 4, 76}},
        {{0, 4, 72}, {4, 2, 71}, {6, 2, 69}, {8, 8, 69}},
    };
    // The last bar climbs back towards the loop's first chord.
    const std::vector<Step> turnaround{{0, 4, 74}, {4, 4, 76}, {8, 4, 79}, {12, 4, 71}};

    std::uint64_t seed = 5000;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = chords[static_cast<std::size_t>(bar)];
        const float barLen = g.seconds(16);
        // Pad: the chord held for the bar.
        const float padGain = bar < 4 ? 0.13f : 0.1f;
        track.place(pad(hz(ch.a), barLen, 1400.0f, seed++), g.at(bar, 0), padGain, -0.4f, 0.6f, 0.25f);
        track.place(pad(hz(ch.b), barLen, 1400.0f, seed++), g.at(bar, 0), padGain, 0.0f, 0.6f, 0.25f);
        track.place(pad(hz(ch.c), barLen, 1400.0f, seed++), g.at(bar, 0), padGain, 0.4f, 0.6f, 0.25f);
        // Bass: root on beat one, fifth on beat three.
        const float bassGain = bar < 4 ? 0.3f : 0.42f;
        track.place(softBass(hz(ch.root), g.seconds(6)), g.at(bar, 0), bassGain, 0.0f, 0.05f);
        // Seven semitones above the root is the fifth: 45 becomes 52 in the Am bars.
        track.place(softBass(hz(ch.root + 7), g.seconds(4)), g.at(bar, 8), bassGain * 0.8f, 0.0f, 0.05f);
        // Plucked arpeggio in eighths, echoing a dotted eighth later.
        const int arp[8] = {ch.root + 24, ch.a + 12, ch.b + 12, ch.c + 12, ch.b + 12, ch.a + 12, ch.c + 12, ch.b + 12};
        for (int k = 0; k < 8; ++k) {
            // The delay of three sixteenths is 22050 samples, half a second. A note at pan -0.35
            // with gain 0.16 echoes at 0.35 with 0.048, then at -0.35 with 0.0144.
            track.placeEcho(pluck(hz(arp[k]), g.seconds(2), seed++, 0.45f), g.at(bar, 2 * k), 0.16f,
                            k % 2 ? 0.35f : -0.35f, 0.35f, g.sixteenth * 3, 0.3f, 2);
        }
        // Shaker all through, kick and soft clap once the tune has come in.
        for (int k = 0; k < 8; ++k) track.place(shaker(seed++), g.at(bar, 2 * k + 1), k % 2 ? 0.1f : 0.07f, 0.5f, 0.2f);
        if (bar >= 4) {
            track.place(kick(0.2f), g.at(bar, 0), 0.45f, 0.0f, 0.02f);
            track.place(kick(0.2f), g.at(bar, 8), 0.4f, 0.0f, 0.02f);
        }
        if (bar >= 8) {
            track.place(clap(seed++), g.at(bar, 4), 0.16f, -0.1f, 0.4f);
            track.place(clap(seed++), g.at(bar, 12), 0.16f, 0.1f, 0.4f);
        }
        // Melody: bell doubled by a soft pluck an octave down.
        const std::vector<Step>* tune = nullptr;
        // Bars 0 to 3 match none of these ranges and leave tune null. Each range subtracts its own
        // first bar, which keeps the row index within the four rows.
        if (bar >= 4 && bar < 8) tune = &tuneA[static_cast<std::size_t>(bar - 4)];
        if (bar >= 8 && bar < 12) tune = &tuneB[static_cast<std::size_t>(bar - 8)];
        if (bar >= 12 && bar < 15) tune = &tuneA[static_cast<std::size_t>(bar - 12)];
        if (bar == 15) tune = &turnaround;
        if (tune) {
            for (const Step& s : *tune) {
                const float len = g.seconds(s.len) * 0.9f;
                track.placeEcho(bell(hz(s.midi), len, 2.0f, 1.3f), g.at(bar, s.at), 0.22f, 0.1f, 0.5f, g.sixteenth * 3,
                                0.28f, 2);
                track.place(pluck(hz(s.midi - 12), len, seed++, 0.3f), g.at(bar, s.at), 0.12f, -0.1f, 0.3f);
            }
        }
    }
    // finish scales the whole mix to -22 dB RMS, so the gains above set only the balance between
    // the parts, not the final loudness. It also rotates the loop, so the result starts up to 25
    // ms before bar 0.
    return track.finish(0.78f, 0.45f, 0.5f, -22.0f, -1.5f);
}

// Six blocks of four bars: drums, bass and arpeggio alone, then hook, answer, bridge, hook again
// with brass stabs, and answer again with lastBar as its final bar. The clap joins at bar 4 and
// the pads at bar 8.
Stereo battleTheme() {
    // 150 beats a minute: a sixteenth is 4410 samples, a bar 1.6 s; 24 bars = 38.4 s.
    constexpr Grid g{4410};
    constexpr int kBars = 24;
    static_assert(g.at(kBars, 0) == kBattleFrames);
    LoopTrack track(kBattleFrames);
    // A beat is 17640 samples or 0.4 s, long enough at tau 0.09 s for a ducked note to be within
    // about one percent of full recovery before the next kick.
    track.setDuck(g.sixteenth * 4, 0.09f);

    const Chord Dm{62, 65, 69, 38}, Bb{58, 62, 65, 34}, C{60, 64, 67, 36}, Am{57, 60, 64, 33}, Gm{55, 58, 62, 31},
        A{57, 61, 64, 33};
    const std::vector<Chord> chords{Dm, Bb, C, Am, Dm, Bb, C, Am, Bb, C, Dm, Dm,
                                    Gm, Bb, C, A,  Dm, Bb, C, Am, Bb, C, Dm, A};

    const std::vector<std::vector<Step>> hook{
        {{0, 3, 74}, {3, 3, 77}, {6, 2, 81}, {8, 4, 79}, {12, 2, 77}, {14, 2, 76}},
        {{0, 3, 74}, {3, 3, 70}, {6, 2, 74}, {8, 6, 77}, {14, 2, 74}},
        {{0, 3, 76}, {3, 3, 79}, {6, 2, 84}, {8, 4, 81}, {12, 4, 79}},
        {{0, 6, 76}, {6, 2, 72}, {8, 4, 69}, {12, 4, 72}},
    };
    const std::vector<std::vector<Step>> answer{
        {{0, 4, 77}, {4, 4, 74}, {8, 4, 70}, {12, 4, 74}},
        {{0, 4, 79}, {4, 4, 76}, {8, 4, 72}, {12, 4, 76}},
        {{0, 2, 81}, {2, 2, 79}, {4, 2, 77}, {6, 2, 76}, {8, 8, 74}},
        {{0, 4, 74}, {8, 2, 76}, {10, 2, 77}, {12, 4, 81}},
    };
    const std::vector<std::vector<Step>> bridge{
        {{0, 6, 82}, {6, 2, 81}, {8, 8, 79}},
        {{0, 6, 77}, {6, 2, 79}, {8, 8, 81}},
        {{0, 4, 84}, {4, 4, 79}, {8, 4, 76}, {12, 4, 79}},
        {{0, 8, 81}, {8, 4, 85}, {12, 4, 88}},
    };
    // 73 and 76 are the upper two notes of the A chord an octave up, matching the chord of bar 23,
    // which leads back to the Dm of bar 0.
    const std::vector<Step> lastBar{{0, 8, 73}, {8, 8, 76}};

    std::uint64_t seed = 7000;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = chords[static_cast<std::size_t>(bar)];
        const bool full = bar >= 4;
        // Drums: four on the floor, clap and snare on two and four, offbeat open hats, 16th closed hats.
        for (int beat = 0; beat < 4; ++beat) track.place(kick(0.9f), g.at(bar, beat * 4), 0.75f, 0.0f, 0.02f);
        // An extra, softer kick just before the bar line closes each group of four bars.
        if (bar % 4 == 3) track.place(kick(0.6f), g.at(bar, 14), 0.5f, 0.0f, 0.02f);
        for (int s : {4, 12}) {
            track.place(snare(seed++), g.at(bar, s), 0.42f, 0.05f, 0.25f);
            if (full) track.place(clap(seed++), g.at(bar, s), 0.22f, -0.1f, 0.3f);
        }
        for (int s = 0; s < 16; ++s) {
            const bool offbeat = s % 4 == 2;
            track.place(hat(seed++, offbeat), g.at(bar, s), offbeat ? 0.16f : (s % 2 ? 0.07f : 0.1f), 0.35f, 0.08f);
        }
        if (bar == 0 || bar == 8 || bar == 16) track.place(crash(seed++), g.at(bar, 0), 0.3f, -0.3f, 0.3f);
        // A tom fill covers the second half of bars 15 and 23, the last bar before the hook
        // returns and the last before the loop restarts. It falls from pitch 52 to 41 while the
        // pan moves from -0.4 to 0.3.
        if (bar == kBars - 1 || bar == 15) {
            const int toms[8] = {52, 52, 48, 48, 45, 45, 41, 41};
            for (int k = 0; k < 8; ++k)
                track.place(tom(hz(toms[k]), seed++), g.at(bar, 8 + k), 0.4f, -0.4f + 0.1f * static_cast<float>(k),
                            0.2f);
        }
        // Bass: pumping octaves in eighths.
        for (int k = 0; k < 8; ++k) {
            const int note = ch.root + (k % 2 ? 12 : 0);
            // With duck 0.5 the even notes, which land on the kick, start at half level; the odd
            // ones come 0.2 s later and start at about 0.95. That difference makes the pumping.
            track.place(punchBass(hz(note), g.seconds(2) * 0.85f), g.at(bar, 2 * k), 0.42f, 0.0f, 0.03f, 0.5f);
        }
        // Arpeggio in sixteenths, bouncing echo.
        const int arp[8] = {ch.a + 12, ch.b + 12, ch.c + 12, ch.a + 24, ch.c + 12, ch.b + 12, ch.a + 12, ch.b + 12};
        // The filter opens by 150 Hz a bar, from 1800 Hz to 2850 Hz, and falls back every eight
        // bars.
        const float cutoff = 1800.0f + 150.0f * static_cast<float>(bar % 8);
        for (int s = 0; s < 16; ++s) {
            // The arpeggio drops from 0.11 to 0.085 once the hook enters, to leave room for the
            // lead.
            track.placeEcho(arpBlip(hz(arp[s % 8]), g.seconds(1), cutoff), g.at(bar, s), full ? 0.085f : 0.11f,
                            s % 2 ? 0.4f : -0.4f, 0.2f, g.sixteenth * 3, 0.25f, 1);
        }
        // Pads and stabs once the tune is in.
        if (bar >= 8) {
            for (int n : {ch.a, ch.b, ch.c})
                track.place(pad(hz(n), g.seconds(16), 2200.0f, seed++), g.at(bar, 0), 0.07f, 0.0f, 0.5f, 0.6f);
        }
        if (bar >= 16 && bar < 20) {
            for (int s : {0, 6, 10}) {
                for (int n : {ch.a, ch.b, ch.c})
                    track.place(brass(hz(n), g.seconds(1), 0.7f, seed++), g.at(bar, s), 0.09f, 0.2f, 0.3f);
            }
        }
        // Lead.
        const std::vector<Step>* tune = nullptr;
        // The phrases are reused by subtracting the first bar of each block, so a range must not
        // grow past the four rows of its table. Bar 23 is kept out of the answer's range for
        // lastBar.
        if (bar >= 4 && bar < 8) tune = &hook[static_cast<std::size_t>(bar - 4)];
        if (bar >= 8 && bar < 12) tune = &answer[static_cast<std::size_t>(bar - 8)];
        if (bar >= 12 && bar < 16) tune = &bridge[static_cast<std::size_t>(bar - 12)];
        if (bar >= 16 && bar < 20) tune = &hook[static_cast<std::size_t>(bar - 16)];
        if (bar >= 20 && bar < 23) tune = &answer[static_cast<std::size_t>(bar - 20)];
        if (bar == 23) tune = &lastBar;
        if (tune) {
            for (const Step& s : *tune) {
                const float len = g.seconds(s.len) * 0.92f;
                // The lead is centred, so placeEcho puts its two echoes at -0.5 and 0.5, with
                // gains of 0.06 and 0.018.
                track.placeEcho(lead(hz(s.midi), len, 3200.0f), g.at(bar, s.at), 0.2f, 0.0f, 0.35f, g.sixteenth * 3,
                                0.3f, 2);
                if (bar >= 16)
                    track.place(pluck(hz(s.midi + 12), len, seed++, 0.8f), g.at(bar, s.at), 0.08f, 0.3f, 0.3f);
            }
        }
    }
    return track.finish(0.6f, 0.5f, 0.35f, -20.0f, -1.0f);
}

}  // namespace qmsound::music
