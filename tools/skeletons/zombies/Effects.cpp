// The zombie projectiles' bursts ("spine/zombie_bomb.json") and the healing effect
// ("spine/effect_heal_zombie.json").

#include <cmath>

#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// A played-once burst: every piece shows from 0, grows from s0 to s1 over its life and fades out.
struct Piece {
    // Must match a slot declared with part(); burst() also puts "b_" in front of it to find the
    // bone it scales and moves.
    const char* slot;
    // start and life are in seconds, s0 and s1 are bone scales, and rise is the y offset reached
    // at the end of life, negative for a piece that sinks.
    double start, life, s0, s1, rise;
};

// Needs a slot and a "b_" bone for every piece beforehand, since show() throws on an unknown slot.
// The order of pieces does not affect layering, which follows the part() calls.
void burst(Figure& f, const std::string& name, const std::vector<Piece>& pieces) {
    skel::AnimationBuilder& a = f.anim(name);
    for (const Piece& p : pieces) {
        const std::string bone = std::string("b_") + p.slot;
        f.show(name, p.slot, p.start, true);
        f.show(name, p.slot, p.start + p.life, false);
        // Growth is front-loaded: 70% of it happens in the first 35% of life. A life of 0.45 from
        // scale 0.4 to 1.35 reaches 0.4 + 0.95 * 0.7 = 1.065 at about 0.16 s, then creeps to 1.35.
        a.scale(bone, 0, p.s0).scale(bone, p.start, p.s0).scale(bone, p.start + p.life * 0.35, lerp(p.s0, p.s1, 0.7));
        a.scale(bone, p.start + p.life, p.s1);
        a.translate(bone, 0, 0, 0).translate(bone, p.start, 0, 0).translate(bone, p.start + p.life, 0, p.rise);
        f.alpha(name, p.start, 1, {p.slot});
        // Opacity barely drops in the first half, so the visible fade falls in the second half and
        // reaches 0 at the moment the slot is hidden.
        f.alpha(name, p.start + p.life * 0.5, 0.9, {p.slot});
        f.alpha(name, p.start + p.life, 0, {p.slot});
    }
}

}  // namespace

// Every part is added hidden, so the setup pose shows nothing and each animation reveals just the
// slots it names. The figure keeps a reference to `book`, which must outlive it.
std::unique_ptr<Figure> buildBombs(RegionBook& book) {
    auto f = std::make_unique<Figure>(book, 200, 200);
    f->bone("root", "");
    const char* slots[] = {"toxic_ring",  "toxic_splash", "toxic_flash", "ember_ring", "ember_splash",
                           "ember_flash", "big_smoke",    "big_ring",    "big_fire",   "big_flash"};
    // Each slot gets its own bone directly under the root, so pieces scale and move independently.
    // The name has to follow the "b_" pattern that burst() builds.
    for (const char* s : slots) f->bone(std::string("b_") + s, "root");
    const Ramp toxic = zc::kSlime;
    const Ramp ember{hex(0xffd27a), hex(0xff8a2a), hex(0xb8400e)};
    // Type 5's toxic flask: a green splash.
    f->part(
        "toxic_ring", "b_toxic_ring", "zombie_bomb/toxic_ring",
        [](cairo_t* cr) { drawRing(cr, 30, 4, zc::kGlowGreen); }, {}, false);
    f->part(
        "toxic_splash", "b_toxic_splash", "zombie_bomb/toxic_splash",
        [=](cairo_t* cr) { drawSplash(cr, 26, toxic, 1); }, {}, false);
    f->part(
        "toxic_flash", "b_toxic_flash", "zombie_bomb/toxic_flash",
        [](cairo_t* cr) { drawFlash(cr, 28, hex(0xe6ff8a)); }, {}, false);
    // Type 12's fireball: a small burst of embers.
    f->part(
        "ember_ring", "b_ember_ring", "zombie_bomb/ember_ring", [](cairo_t* cr) { drawRing(cr, 32, 4, zc::kFire); }, {},
        false);
    f->part(
        "ember_splash", "b_ember_splash", "zombie_bomb/ember_splash",
        [=](cairo_t* cr) { drawSplash(cr, 28, ember, 4); }, {}, false);
    f->part(
        "ember_flash", "b_ember_flash", "zombie_bomb/ember_flash",
        [](cairo_t* cr) { drawFlash(cr, 30, hex(0xffe9a0)); }, {}, false);
    // Type 13's spiked bomb: a big fiery blast with a shock ring and smoke.
    f->part("big_smoke", "b_big_smoke", kBlastSmoke, drawBlastSmoke, {}, false);
    f->part(
        "big_ring", "b_big_ring", "zombie_bomb/big_ring", [](cairo_t* cr) { drawRing(cr, 40, 5, hex(0xffd27a)); }, {},
        false);
    f->part("big_fire", "b_big_fire", kBlastFire, drawBlastFire, {}, false);
    f->part("big_flash", "b_big_flash", kBlastFlash, drawBlastFlash, {}, false);

    burst(*f, "zombie_06_bomb",
          {{"toxic_flash", 0, 0.12, 0.6, 1.2, 0},
           {"toxic_splash", 0, 0.45, 0.4, 1.35, -6},
           {"toxic_ring", 0.02, 0.35, 0.4, 1.8, 0}});
    burst(*f, "zombie_14_bomb",
          {{"ember_flash", 0, 0.12, 0.6, 1.2, 0},
           {"ember_splash", 0, 0.5, 0.4, 1.4, -8},
           {"ember_ring", 0.02, 0.38, 0.4, 1.9, 0}});
    // The smoke starts at 0.12 s, as the flash is dying, and lasts to 0.82 s, well after the fire
    // ends at 0.5 s. Its late start makes show() write an empty key at 0 first.
    burst(*f, "zombie_15_bomb",
          {{"big_flash", 0, 0.16, 0.5, 1.4, 0},
           {"big_fire", 0, 0.5, 0.5, 1.5, 12},
           {"big_ring", 0.02, 0.4, 0.3, 2.4, 0},
           {"big_smoke", 0.12, 0.7, 0.7, 1.7, 40}});
    return f;
}

std::unique_ptr<Figure> buildHealEffect(RegionBook& book) {
    auto f = std::make_unique<Figure>(book, 100, 140);
    f->bone("root", "");
    f->bone("ring", "root", {.y = 4});
    f->bone("column", "root", {.y = 60});
    const Ramp green = art::pal::kHealth;
    f->part("column", "column", "heal_zombie/column", [](cairo_t* cr) {
        cairo_save(cr);
        // Squeezes the round glow to 55% of its width, giving an upright column. The save and
        // restore keep the scale from leaking into later drawing.
        cairo_scale(cr, 0.55, 1.0);
        glow(cr, 0, 0, 70, zc::kGlowGreen, 0.45);
        cairo_restore(cr);
    });
    f->part("ring", "ring", "heal_zombie/ring", [](cairo_t* cr) {
        cairo_save(cr);
        // Flattens the circle to 30% of its height so it reads as a ring lying on the ground.
        cairo_scale(cr, 1.0, 0.3);
        drawRing(cr, 44, 6, zc::kGlowGreen);
        cairo_restore(cr);
    });
    // Plus signs that rise and fade, staggered over the loop.
    const double T = 0.75;
    // offset is a phase as a fraction of the loop, not a time in seconds; size becomes the bone's
    // setup scale.
    struct Plus {
        double x, offset, size;
    };
    const std::vector<Plus> pluses = {{-24, 0.0, 1.0}, {14, 0.25, 0.8}, {-6, 0.5, 1.15}, {26, 0.75, 0.9}};
    for (size_t i = 0; i < pluses.size(); ++i) {
        const std::string n = "plus" + std::to_string(i);
        f->bone(n, "root", {.x = pluses[i].x, .y = 20, .scaleX = pluses[i].size, .scaleY = pluses[i].size});
        // All four pluses name the same region, so the artwork is shared and their sizes differ
        // through the bones alone.
        f->part(n, n, "heal_zombie/plus", [=](cairo_t* cr) { drawPlus(cr, 9, green); });
    }
    skel::AnimationBuilder& a = f->anim("heal_zombie");
    // Seven keys span exactly one sine period, so the last key equals the first and the loop
    // closes without a jump.
    for (int k = 0; k <= 6; ++k) {
        const double t = T * k / 6;
        const double pulse = 1 + 0.12 * std::sin(2 * 3.14159265358979 * k / 6);
        a.scale("ring", t, pulse, pulse);
        // The added 1 radian makes the ring's brightness peak earlier than its size, so the two do
        // not pulse in step.
        f->alpha("heal_zombie", t, 0.75 + 0.25 * std::sin(2 * 3.14159265358979 * k / 6 + 1), {"ring"});
        f->alpha("heal_zombie", t, 0.7 + 0.2 * std::cos(2 * 3.14159265358979 * k / 6), {"column"});
    }
    for (size_t i = 0; i < pluses.size(); ++i) {
        const std::string n = "plus" + std::to_string(i);
        // Each rises over one loop; where its phase wraps, two keys at the same time jump it back
        // down while it is invisible.
        const double wrapAt = std::fmod(1.0 - pluses[i].offset, 1.0) * T;
        std::vector<double> times;
        for (int k = 0; k <= 8; ++k) times.push_back(T * k / 8);
        if (wrapAt > 0) times.push_back(wrapAt);
        std::sort(times.begin(), times.end());
        // The wrap time can coincide with one of the nine even steps, as 0.5625 does with k = 6.
        // Without merging them the pair of jump keys would be written twice. unique() compares
        // neighbours only, hence the sort before it.
        times.erase(std::unique(times.begin(), times.end(), [](double x, double y) { return std::abs(x - y) < 1e-9; }),
                    times.end());
        for (double t : times) {
            auto key = [&](double ph) {
                // Height grows linearly with phase while opacity follows half a sine: 0 at both
                // ends and full at phase 0.5, where the plus is 47.5 up.
                a.translate(n, t, 0, 95 * ph);
                f->alpha("heal_zombie", t, std::sin(3.14159265358979 * ph), {n});
            };
            double ph = std::fmod(t / T + pluses[i].offset, 1.0);
            if (wrapAt > 0 && std::abs(t - wrapAt) < 1e-9) {
                // The order matters: keys at equal times keep insertion order, so the rise ends on
                // phase 1 and the next segment starts from phase 0.
                key(1.0);
                key(0.0);
            } else {
                // At the end of the loop fmod turns phase 1 into 0, which would make the unshifted
                // plus slide back down during the last step. The other offsets need no correction,
                // as their phase at T equals the one at 0.
                if (t >= T - 1e-9 && pluses[i].offset == 0) ph = 1.0;
                key(ph);
            }
        }
    }
    return f;
}

}  // namespace zsk
