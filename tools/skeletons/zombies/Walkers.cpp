// Types 0 to 2: the walker, the phantom that vanishes when first hit, and the bomb carrier.

#include <cmath>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Humanoid.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// Fills in the key and the four values taken from the row; the other fields keep the defaults of
// HumanoidShape until a builder overrides them.
HumanoidShape walkerShape(const char* key, const ZombieRow& row) {
    HumanoidShape s;
    s.key = key;
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    s.interval = row.interval;
    return s;
}

}  // namespace

// Type 0: the plain walker in a torn shirt, arms out, dragging a foot.
std::unique_ptr<Figure> buildWalker(RegionBook& book, const ZombieRow& row) {
    // Each [=] art closure that reads s copies the whole shape at the moment it is assigned, so
    // lengths such as thigh and upperArm have to be set before the closures that use them. A later
    // change to s.thigh would not reach a drawing that has already captured it.
    HumanoidShape s = walkerShape("zombie_01", row);
    s.hipX = 3;
    s.cycle = 0.7;
    s.drag = 0.35;
    s.upperArm = 19;
    s.foreArm = 19;
    const Cloth pants{zc::kPants, 1.2, false};
    s.thighArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.thigh, .r0 = 6.5, .r1 = 5.2, .cloth = pants}); };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 5.2, .r1 = 4.2, .cloth = Cloth{zc::kPants, 0.5, true}});
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.ramp = zc::kLeather}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 24, .height = 15}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 23,
                       .chest = 26,
                       .belly = 1,
                       .hunch = 3,
                       .shirt = Cloth{zc::kShirtBlue, 0.8, true},
                       .ribs = true});
    };
    s.headArt = [](cairo_t* cr) { drawHead(cr, {.r = 12, .jaw = 0.55, .hair = 2}); };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 5, .r1 = 4.2, .cloth = Cloth{zc::kShirtBlue, 0.55, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.foreArm, .r0 = 4.2, .r1 = 3.4, .claw = true}); };
    Humanoid h(book, s);
    h.addMove([&](Pose& p, double ph) { h.reachingUpper(p, ph); });
    h.addMeleeAttack();
    h.addDie();
    h.addVanishPair();
    // Hands the figure over to the caller, so it comes after the last animation has been added
    // through h.
    return h.release();
}

// Type 1: a hooded phantom in a ragged cloak. Its first hit makes it vanish in violet smoke and come
// back 300 points nearer, so its "disappear" and "appear" are its own.
std::unique_ptr<Figure> buildPhantom(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = walkerShape("zombie_02", row);
    s.hipX = 3;
    s.cycle = 0.72;
    s.lean = 16;
    s.thigh = 26;
    s.shin = 27;
    s.upperArm = 19;
    s.foreArm = 19;
    s.bob = 1.5;
    const Ramp pale{hex(0xe4dcf4), hex(0xb6a9d4), hex(0x76699a)};
    const Ramp cloak = zc::kDeepPurple;
    s.backTint = skel::Rgba8::hex(0xa8a0c0ff);
    s.thighArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.thigh, .r0 = 5, .r1 = 4.2, .skin = zc::kJeans}); };
    s.shinArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.shin, .r0 = 4.2, .r1 = 3.4, .skin = pale}); };
    s.footArt = [=](cairo_t* cr) { drawFoot(cr, {.length = 16, .ramp = pale, .bare = true}); };
    s.pelvisArt = [=](cairo_t* cr) { drawPelvis(cr, {.width = 20, .height = 12, .ramp = zc::kJeans, .belt = false}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 22,
                       .chest = 25,
                       .hunch = 5,
                       .skin = pale,
                       .spots = false,
                       .robe = 27,
                       .robeRamp = cloak});
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 11.5,
                      .jaw = 0.8,
                      .jawW = 10,
                      .skin = pale,
                      .eyes = zc::kEyeViolet,
                      .eyeR = 3.2,
                      .twoEyes = true,
                      .hair = 0,
                      .hood = cloak});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 5.5, .r1 = 5, .skin = pale, .cloth = Cloth{cloak, 1.3, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm,
                      .r0 = 4.6,
                      .r1 = 3.2,
                      .skin = pale,
                      .cloth = Cloth{cloak, 0.45, true},
                      .claw = true,
                      .clawSize = 1.25});
    };
    HumanoidHooks hooks;
    hooks.addBones = [](Figure& f) {
        f.bone("smoke", "", {.y = 62});
    };  // its own root: the body squeezes, the smoke does not
    // The slot is added with false, and both vanishing animations call show with true at time 0.
    // Another animation that wants the smoke needs the same call.
    hooks.front = [](Figure& f) {
        f.part(
            "smoke", "smoke", "zombie_02/smoke",
            [](cairo_t* cr) {
                drawSmoke(cr, 40, Ramp{hex(0xe2c8ff), hex(0xa47ad8), hex(0x5c3c8c)}, 2);
            },
            {}, false);
    };
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    // The sway is added with += after reachingUpper, so it builds on the torso angle left by that
    // call instead of replacing it.
    h.addMove([&](Pose& p, double ph) {
        h.reachingUpper(p, ph);
        p["torso"].rot += 2 * wave(ph);
    });
    h.addMeleeAttack();
    h.addDie();

    // Vanishing: squeezed into a wisp inside a puff of smoke; reappearing is the reverse.
    const std::vector<std::string> bodySlots = f.slotsExcept({"smoke"});
    // Base for the two squeezed poses. Because wisp and coil are copies of it, legs and arms hold
    // still through the blend and just the root scale and the torso change.
    Pose stand;
    h.standLegs(stand, 2);
    h.arm(stand, Side::Near, -92, 12);
    h.arm(stand, Side::Far, -78, 18);
    Pose wisp = stand;
    // Squeezed to 15% of the width and stretched to 130% of the height; coil is the halfway stage
    // at 70% and 110%.
    wisp["root"].sx = 0.15;
    wisp["root"].sy = 1.3;
    wisp["torso"].rot = 20;
    Pose coil = stand;
    coil["root"].sx = 0.7;
    coil["root"].sy = 1.1;
    // The wisp is held from 0.32 to 0.4 s, when the body is already transparent, so that the smoke
    // has time to clear.
    f.keyPoses("disappear", {{0, stand}, {0.15, coil}, {0.32, wisp}, {0.4, wisp}});
    // The body stays opaque until 0.15 s and is gone at 0.32 s. The smoke reaches full strength at
    // 0.12 s, before that fade starts, which hides the body thinning out.
    f.alpha("disappear", 0, 1, bodySlots);
    f.alpha("disappear", 0.15, 1, bodySlots);
    f.alpha("disappear", 0.32, 0, bodySlots);
    f.show("disappear", "smoke", 0, true);
    f.alpha("disappear", 0, 0.3, {"smoke"});
    f.alpha("disappear", 0.12, 1, {"smoke"});
    f.alpha("disappear", 0.4, 0, {"smoke"});
    // Scales the smoke's own bone, so the puff grows from 0.4 to 1.5 while the root narrows.
    f.anim("disappear").scale("smoke", 0, 0.4).scale("smoke", 0.2, 1.1).scale("smoke", 0.4, 1.5);

    // Starts from the wisp that ends "disappear". The body is kept at alpha 0 until 0.1 s, so the
    // held first pose is not seen, and it is opaque again when coil is reached at 0.28 s.
    f.keyPoses("appear", {{0, wisp}, {0.12, wisp}, {0.28, coil}, {0.4, stand}});
    f.alpha("appear", 0, 0, bodySlots);
    f.alpha("appear", 0.1, 0, bodySlots);
    f.alpha("appear", 0.28, 1, bodySlots);
    f.show("appear", "smoke", 0, true);
    // Here the smoke starts at full strength, covering the spot before the body fades in, and
    // thins out over the whole 0.4 s.
    f.alpha("appear", 0, 1, {"smoke"});
    f.alpha("appear", 0.4, 0, {"smoke"});
    f.anim("appear").scale("smoke", 0, 1.3).scale("smoke", 0.4, 0.7);
    return h.release();
}

// Type 2: a stout zombie in an orange jumpsuit hugging a lit bomb. Its "attack" plays once: the fuse
// burns down and the bomb goes off one attack interval after it stops, leaving nothing behind.
std::unique_ptr<Figure> buildBomber(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = walkerShape("zombie_03", row);
    // The leg bones set below add up to 46, one more than this hip height, so change them
    // together.
    s.hipH = 45;
    s.thigh = 23;
    s.shin = 23;
    s.torso = 36;
    s.shoulder = 30;
    s.lean = 8;
    s.upperArm = 17;
    s.foreArm = 17;
    s.cycle = 0.5;
    s.duty = 0.55;
    s.lift = 10;
    s.bob = 2.5;
    s.hipX = 3;
    const Cloth suit{zc::kHazmat, 1.3, false};
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 7, .r1 = 6, .skin = zc::kToxicSkin, .cloth = suit});
    };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 6, .r1 = 5, .skin = zc::kToxicSkin, .cloth = Cloth{zc::kHazmat, 0.6, true}});
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.length = 16, .ramp = zc::kDarkSteel, .boot = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 28, .height = 16, .ramp = zc::kHazmat}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 30,
                       .chest = 29,
                       .belly = 7,
                       .hunch = 3,
                       .skin = zc::kToxicSkin,
                       .shirt = Cloth{zc::kHazmat, 1.05, true},
                       .vest = 4,
                       .vestRamp = zc::kLeather});
    };
    s.headArt = [](cairo_t* cr) {
        drawHead(cr, {.r = 12.5,
                      .jaw = 0.9,
                      .jawW = 13,
                      .skin = zc::kToxicSkin,
                      .eyes = zc::kEyeRed,
                      .eyeR = 3.4,
                      .oneEyeShut = false,
                      .hair = 0,
                      .stitches = true});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(
            cr,
            {.len = s.upperArm, .r0 = 5.6, .r1 = 5, .skin = zc::kToxicSkin, .cloth = Cloth{zc::kHazmat, 0.7, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 5, .r1 = 4.2, .skin = zc::kToxicSkin, .claw = true});
    };

    HumanoidHooks hooks;
    hooks.addBones = [](Figure& f) {
        // The bomb rides on the torso and the spark on the bomb, so the spark follows the bomb's
        // bobbing and swelling. The blast hangs from the root instead, which keeps its own scaling
        // and rise apart from both.
        f.bone("bomb", "torso", {.x = -19, .y = 14});
        // Matches the tip of the fuse, drawn at (4, -21) in the bomb's art: bone offsets have y
        // up, cairo has y down, so the sign flips.
        f.bone("spark", "bomb", {.x = 4, .y = 21});
        f.bone("blast", "root", {.x = -4, .y = 50});
    };
    hooks.overTorso = [](Figure& f) {
        f.part("bomb", "bomb", "zombie_03/bomb", [](cairo_t* cr) {
            PathFn sphere = [](cairo_t* c) { oval(c, 0, 0, 14, 14); };
            body(cr, sphere, zc::kBomb, 2.8, [&](cairo_t* c) {
                shadeBand(c, sphere, zc::kBomb.dark, -4, -2);
                spot(c, -5, -5, 4.2, 3, hex(0xffffff, 0.35));
                // A hazard band round the middle.
                cairo_new_path(c);
                cairo_rectangle(c, -16, -1.5, 32, 5);
                ink(c, zc::kHazmat.base);
                cairo_fill(c);
                // Seven slanted stripes, 5 units apart, each with its lower edge 2.5 units left of
                // its upper one. For i = 0 the top runs from -1 to 1.5 and the bottom from -3.5 to
                // -1.
                for (int i = -3; i <= 3; ++i) {
                    cairo_new_path(c);
                    poly(c, {{i * 5.0 - 1, -1.5}, {i * 5.0 + 1.5, -1.5}, {i * 5.0 - 1, 3.5}, {i * 5.0 - 3.5, 3.5}});
                    ink(c, zc::kBomb.dark);
                    cairo_fill(c);
                }
            });
            // The cap ends at y = -13, one unit inside the sphere's top at -14, so no gap shows
            // between them.
            PathFn cap = [](cairo_t* c) { cairo_rectangle(c, -4, -18, 8, 5); };
            body(cr, cap, zc::kSteel, 2.0);
            // The same line is stroked twice, wide and dark, then narrow and light, which leaves a
            // rim of 0.9 units on each side of the fuse.
            stroke(cr, {{0, -18}, {2, -20}, {4, -21}}, zc::kLeather.dark, 3.4);
            stroke(cr, {{0, -18}, {2, -20}, {4, -21}}, zc::kBone.base, 1.6);
        });
    };
    hooks.overHead = [](Figure& f) {
        f.part("spark", "spark", "zombie_03/spark", [](cairo_t* cr) {
            glow(cr, 0, 0, 9, zc::kFire, 0.9);
            cairo_new_path(cr);
            skel::paint::star(cr, 0, 0, 2.2, 6.5, 6);
            ink(cr, hex(0xfff6b0));
            cairo_fill(cr);
        });
    };
    hooks.front = [](Figure& f) {
        f.part("blast_smoke", "blast", kBlastSmoke, drawBlastSmoke, {}, false);
        f.part("blast_fire", "blast", kBlastFire, drawBlastFire, {}, false);
        f.part("blast_flash", "blast", kBlastFlash, drawBlastFlash, {}, false);
    };
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    // Hugging the bomb: both forearms wrapped round its front.
    auto hold = [&](Pose& p, double wobble) {
        // The wobble turns both upper arms by the same amount while the elbow bends stay fixed, so
        // the hug keeps its shape. The arms are not solved to the bomb: moving the bomb bone means
        // retuning these angles.
        h.arm(p, Side::Near, -18 + wobble, 95);
        h.arm(p, Side::Far, -28 + wobble, 88);
    };
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot = 2 * wave(2 * ph);
        p["head"].rot = -4 + 4 * wave(2 * ph + 0.3);
        hold(p, 4 * wave(2 * ph));
        p["bomb"].ty = 1.2 * wave(2 * ph + 0.2);
        // The fuse sparks flicker.
        const double flick = (static_cast<int>(std::lround(ph * 16)) % 2 == 0) ? 1.15 : 0.8;
        // The factor switches with each sixteenth of the phase: ph = 3/16 gives 0.8 and 4/16 gives
        // 1.15. Rounding keeps a product just under a whole number from landing on the wrong step.
        p["spark"].sx = flick;
        p["spark"].sy = flick;
        p["spark"].rot = 40 * ph * 16;
    });

    // Attack, played once: stops, trembles, the fuse flares, the bomb swells and goes off at the interval.
    const double boom = row.interval;
    std::vector<PoseKey> keys;
    for (int i = 0; i <= 10; ++i) {
        const double t = boom * i / 10;
        Pose p;
        // The sign flips at each key and the size grows from 1.5 to 4.5 degrees: 1.5 at i = 0,
        // -1.8 at i = 1, 4.5 at i = 10.
        const double shake = (i % 2 == 0 ? 1 : -1) * (1.5 + 3.0 * i / 10);
        p["torso"].rot = shake;
        // Cancels the torso's shake, since the two rotations add up to 6 at every key, so the head
        // stays steady over the trembling body.
        p["head"].rot = 6 - shake;
        h.standLegs(p, 3 + 2.0 * i / 10);
        hold(p, shake);
        const double swell = 1 + 0.22 * i / 10;
        p["bomb"].sx = swell;
        p["bomb"].sy = swell;
        // This comes on top of the bomb's swelling, because the spark is its child: at the last
        // key 2.6 times 1.22 makes about 3.2.
        p["spark"].sx = 1.2 + 1.4 * i / 10;
        p["spark"].sy = 1.2 + 1.4 * i / 10;
        p["spark"].rot = 50.0 * i;
        keys.push_back({t, p});
    }
    // A copy, not a reference: push_back may reallocate the vector and leave a reference to its
    // last element dangling.
    Pose last = keys.back().pose;
    // Holds the final pose for 0.6 s after the bang, to the moment the blast's last keys end. With
    // an interval of 0.5 s the keys end at 1.1 s.
    keys.push_back({boom + 0.6, last});
    f.keyPoses("attack", keys);
    skel::AnimationBuilder& a = f.anim("attack");
    // Alternates between the default colour and a red tint every fifth of the fuse time. The last
    // key, i = 5, is odd, so the bomb is red at the instant it goes off.
    for (int i = 0; i <= 5; ++i)
        a.color("bomb", boom * i / 5, (i % 2 == 0) ? skel::Rgba8{} : skel::Rgba8::hex(0xff8a7aff));
    // Leaves out just the three blast slots, so the bomb and its spark are hidden together with
    // the body at the bang.
    const std::vector<std::string> bodySlots = f.slotsExcept({"blast_smoke", "blast_fire", "blast_flash"});
    for (const std::string& sl : bodySlots) f.show("attack", sl, boom, false);
    f.show("attack", "blast_flash", boom, true);
    f.show("attack", "blast_flash", boom + 0.16, false);
    // All three blast slots sit on this bone, so one set of keys sizes flash, fire and smoke: a
    // burst from 0.3 to 1.25 in 0.14 s, then a slow spread to 1.6.
    a.scale("blast", boom, 0.3).scale("blast", boom + 0.14, 1.25).scale("blast", boom + 0.6, 1.6);
    f.show("attack", "blast_fire", boom, true);
    f.alpha("attack", boom, 1, {"blast_fire"});
    f.alpha("attack", boom + 0.22, 1, {"blast_fire"});
    f.alpha("attack", boom + 0.4, 0, {"blast_fire"});
    // Smoke starts 0.08 s after the fire, while the flash is still up, and outlasts both: the
    // flash goes at 0.16 s, the fire at 0.4 s and the smoke at 0.6 s after the bang.
    f.show("attack", "blast_smoke", boom + 0.08, true);
    f.alpha("attack", boom + 0.08, 0.9, {"blast_smoke"});
    f.alpha("attack", boom + 0.6, 0, {"blast_smoke"});
    a.translate("blast", boom, 0, 0).translate("blast", boom + 0.6, 0, 22);

    h.addDie();
    h.addVanishPair();
    return h.release();
}

}  // namespace zsk
