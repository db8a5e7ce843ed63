// The screamer (6), whose blows are shrieks thrown across the field, and the healer (9).

#include <cmath>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Humanoid.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

// Type 6: a gaunt long-necked shrieker in a hospital gown. It stops far out (x 800) and still hurts the
// robot on every beat, so each attack is a shriek whose rings reach the robot on the beat.
std::unique_ptr<Figure> buildScreamer(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s;
    // The prefix is repeated as a literal in the part, alt and show calls below, so a new key has
    // to be changed there as well.
    s.key = "zombie_07";
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    s.interval = row.interval;
    // The leg bones add up to 62, while the drop from hip to ankle is 55 (60 less the default
    // ankle height of 5). The spare length is what lets the foot reach ahead and behind, so
    // raising the hip shortens the possible stride.
    s.hipH = 60;
    s.hipX = 3;
    s.thigh = 31;
    s.shin = 31;
    s.legGap = 5;
    s.torso = 38;
    s.shoulder = 33;
    s.lean = 10;
    // Much longer than the default of 4; the gap this opens under the head is filled by the neck
    // part added in overTorso.
    s.neck = 15;
    s.upperArm = 24;
    s.foreArm = 23;
    s.cycle = 0.6;
    s.duty = 0.58;
    s.lift = 11;
    s.bob = 2;
    const Ramp skin = zc::kPaleRot;
    const Ramp gown{hex(0xd9ece4), hex(0xa9cfc0), hex(0x6a9586)};
    // The art lambdas copy s as it stands at this point, so the proportions they read must be set
    // above them. A length changed further down would move the bones but not the drawing.
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 5, .r1 = 4, .skin = skin, .cloth = Cloth{gown, 0.45, true}});
    };
    s.shinArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.shin, .r0 = 4, .r1 = 3.2, .skin = skin, .wound = true}); };
    s.footArt = [=](cairo_t* cr) { drawFoot(cr, {.length = 16, .ramp = skin, .bare = true}); };
    s.pelvisArt = [=](cairo_t* cr) { drawPelvis(cr, {.width = 20, .height = 14, .ramp = gown, .belt = false}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 20,
                       .chest = 22,
                       .hunch = 4,
                       .skin = skin,
                       .shirt = Cloth{gown, 1.2, true},
                       .robe = 16,
                       .robeRamp = gown});
        // A hospital tag.
        PathFn tag = [](cairo_t* c) { skel::paint::roundRect(c, -9, -30, 8, 6, 1.5); };
        // Bone space has y down, so the tag at y -30 to -24 sits high on the 38-unit torso, and
        // its negative x puts it on the front half.
        body(cr, tag, zc::kApron, 1.2);
    };
    // Makes a head drawing for a given jaw opening. The resting head (0.35) and the screaming one
    // (1.0) differ only in the jaw, whose width goes from 12 to 15 above 0.9, so swapping them
    // moves nothing else.
    auto head = [=](double jaw) {
        return [=](cairo_t* cr) {
            drawHead(cr, {.r = 10.5,
                          .jaw = jaw,
                          .jawW = jaw > 0.9 ? 15.0 : 12.0,
                          .skin = skin,
                          .eyes = zc::kEyeGreen,
                          .eyeR = 3.2,
                          .twoEyes = true,
                          .hair = 1,
                          .hairRamp = zc::kAsh,
                          .squash = 1.08});
        };
    };
    s.headArt = head(0.35);
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 4.2, .r1 = 3.6, .skin = skin, .cloth = Cloth{gown, 0.35, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 3.6, .r1 = 3, .skin = skin, .claw = true, .clawSize = 1.1});
    };
    // Where the rings start (the open mouth) and where the robot stands, seen from the stop line.
    const V2 mouth{-24, 124}, robot{-390, 190};
    HumanoidHooks hooks;
    // The reference capture relies on the hooks being called while this function's locals are
    // alive, as they are during the construction of h below.
    hooks.addBones = [&](Figure& f) {
        f.bone("ring_a", "", {.x = mouth.x, .y = mouth.y});
        f.bone("ring_b", "", {.x = mouth.x, .y = mouth.y});
    };
    hooks.overTorso = [&](Figure& f) {
        f.part("neck", "neck", "zombie_07/neck", [=](cairo_t* cr) {
            // The capsule runs from y 2 to y -17, two units past each end of the 15-unit neck, so
            // that no gap shows at the torso or the head when the neck bends.
            PathFn n = [&](cairo_t* c) { capsule(c, {0, 2}, {0, -s.neck - 2}, 4.6, 4.0); };
            body(cr, n, skin, 2.2, [&](cairo_t* c) {
                for (double y : {-4.0, -8.0, -12.0}) stroke(c, {{-3, y}, {0, y - 1}, {3, y}}, skin.dark, 1.1);
            });
        });
    };
    hooks.front = [](Figure& f) {
        // Both rings use one region and one drawing; only their bones and timing set them apart.
        for (const char* r : {"ring_a", "ring_b"})
            f.part(
                r, r, "zombie_07/ring", [](cairo_t* cr) { drawSoundArc(cr, 22, hex(0xd6ff7a)); }, {}, false);
    };
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    // A second drawing for the head slot, which the attack swaps in by name.
    f.alt("head", "zombie_07/head_scream", head(1.0));
    // Torso, neck and head run on twice the cycle phase and the arms on the single phase, so the
    // body nods two times per walk cycle. The different phase offsets keep the three from nodding
    // as one. The torso is turned before the arms are set, because arm takes world angles and has
    // to allow for the torso's.
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot += 3 * wave(2 * ph);
        p["neck"].rot += 6 * wave(2 * ph + 0.1);
        p["head"].rot += -4 + 6 * wave(2 * ph + 0.35);
        h.arm(p, Side::Near, 14 * wave(ph + 0.5), 15);
        h.arm(p, Side::Far, -14 * wave(ph + 0.5), 20);
    });

    // Attack (one interval a loop): draws breath, rears, shrieks; the first ring reaches the robot on the beat.
    const double I = s.interval;
    // Key times in seconds with angles in degrees. torso, neck and head are rotations on top of
    // the rig's setup, while armNear and armFar are world angles for the upper arms.
    struct Beat {
        double t, torso, neck, head;
        double armNear, armFar;
    };
    // Times are fractions of the interval, so the whole blow stretches with it. Negative angles
    // rear the body back until 0.62, and the jump to positive ones by 0.72 throws it forward. The
    // last row repeats the first so that the loop closes without a jerk.
    const std::vector<Beat> beats = {{0, 12, 18, 10, 25, 30},           {0.15 * I, 8, 10, 6, 20, 25},
                                     {0.4 * I, -10, -14, -12, -10, -5}, {0.62 * I, -12, -20, -16, -15, -10},
                                     {0.72 * I, 10, 16, 8, 28, 32},     {1.0 * I, 12, 18, 10, 25, 30}};
    std::vector<PoseKey> keys;
    for (const Beat& b : beats) {
        Pose p;
        p["torso"].rot = b.torso;
        p["neck"].rot = b.neck;
        p["head"].rot = b.head;
        // The legs get the same stance in each beat, so the feet stay planted while the upper body
        // moves.
        h.standLegs(p, 2, 0, -9, 9);
        h.arm(p, Side::Near, b.armNear, 20);
        h.arm(p, Side::Far, b.armFar, 25);
        keys.push_back({b.t, p});
    }
    // Rings: ring a from the first cry to the robot on the beat, ring b just behind it.
    auto ring = [&](Pose& p, const char* bone, double from, double to, double reach, double t) {
        // u is the share of the flight done at time t, and k scales it by how far this ring may
        // go. For ring_a at 0.8 of the interval, u = 0.08 / 0.28 = 0.29, which moves it about 105
        // units left and 19 up at a scale of 0.96. The offsets count from the mouth, where the
        // ring bones are set up.
        const double u = std::clamp((t - from) / (to - from), 0.0, 1.0);
        const double k = (t < from) ? 0.0 : u * reach;
        p[bone].tx = (robot.x - mouth.x) * k;
        p[bone].ty = (robot.y - mouth.y) * k;
        p[bone].sx = p[bone].sy = 0.5 + 1.6 * k;
    };
    for (PoseKey& k : keys) {
        ring(k.pose, "ring_a", 0.72 * I, I, 1.0, k.t >= I ? 0 : k.t);
        ring(k.pose, "ring_b", 0.82 * I, I, 0.7, k.t >= I ? 0 : k.t);
    }
    for (double t : {0.8 * I, 0.9 * I}) {
        // These extra keys give the rings positions in mid-flight. The body pose is copied from
        // the latest earlier key, so the figure holds the 0.72 shriek pose until 0.9 of the
        // interval.
        PoseKey k{t, {}};
        Pose mid;
        for (const PoseKey& kk : keys)
            if (kk.t < t) mid = kk.pose;
        k.pose = mid;
        ring(k.pose, "ring_a", 0.72 * I, I, 1.0, t);
        ring(k.pose, "ring_b", 0.82 * I, I, 0.7, t);
        keys.push_back(k);
    }
    // The extra keys were appended after the one at the end of the interval, so time order has to
    // be restored before the keys are handed over.
    std::sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.t < b.t; });
    f.keyPoses("attack", keys);
    // The loop opens with the tail of the previous shriek, so it starts on the screaming head. The
    // mouth closes at 0.15 for the breath and opens at 0.7, just before the body is thrown
    // forward.
    f.show("attack", "head", 0, true, "zombie_07/head_scream");
    f.show("attack", "head", 0.15 * I, true, "zombie_07/head");
    f.show("attack", "head", 0.7 * I, true, "zombie_07/head_scream");
    f.show("attack", "head", I, true, "zombie_07/head_scream");
    // The times at which the rings are shown, 0.72 and 0.82, are the same start times that are
    // passed to ring above; change them together, or a ring appears at rest or already under way.
    f.show("attack", "ring_a", 0, false);
    f.show("attack", "ring_a", 0.72 * I, true);
    f.alpha("attack", 0.72 * I, 1, {"ring_a"});
    // ring_a stays nearly opaque until 0.95 and then goes out quickly, while ring_b fades over its
    // whole flight.
    f.alpha("attack", 0.95 * I, 0.8, {"ring_a"});
    f.alpha("attack", I, 0, {"ring_a"});
    f.show("attack", "ring_b", 0, false);
    f.show("attack", "ring_b", 0.82 * I, true);
    f.alpha("attack", 0.82 * I, 1, {"ring_b"});
    f.alpha("attack", I, 0, {"ring_b"});
    h.addDie();
    h.addVanishPair();
    // Ownership of the figure moves to the caller here, so h must not be used for it afterwards.
    return h.release();
}

// Type 9: the healer: a robed witch doctor in a skull mask, glowing green, with an orb staff. Every
// heal (at 2.7 s after it stops, then every 4 s) sends a pulse from the orb.
std::unique_ptr<Figure> buildHealer(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s;
    s.key = "zombie_10";
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    // The attack below has fixed times up to 3.7 s followed by a key at the interval less 0.15, so
    // the interval must be longer than 3.85 s for the beats to stay in order.
    s.interval = row.interval;
    s.hipH = 50;
    s.hipX = 4;
    s.thigh = 26;
    s.shin = 26;
    s.torso = 40;
    s.shoulder = 34;
    s.lean = 8;
    s.upperArm = 19;
    s.foreArm = 19;
    s.cycle = 0.72;
    s.bob = 1.8;
    const Ramp skin = zc::kGreyBlue;
    const Ramp robe = zc::kRobe;
    s.thighArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.thigh, .r0 = 5.5, .r1 = 4.6, .skin = zc::kLeather}); };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 4.6, .r1 = 3.8, .skin = skin});
        // Bone-coloured bands, drawn after the limb so that they lie over the skin.
        for (double y : {10.0, 14.0}) stroke(cr, {{-5, y}, {5, y + 1}}, zc::kBone.base, 1.6);
    };
    s.footArt = [=](cairo_t* cr) { drawFoot(cr, {.length = 16, .ramp = skin, .bare = true}); };
    s.pelvisArt = [=](cairo_t* cr) {
        drawPelvis(cr, {.width = 22, .height = 13, .ramp = zc::kLeather, .belt = false});
    };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 24,
                       .chest = 26,
                       .hunch = 4,
                       .skin = skin,
                       .spots = false,
                       .robe = 30,
                       .robeRamp = robe});
        // A necklace of teeth.
        for (int i = 0; i < 5; ++i) {
            // The middle tooth is at y -30 and the outer two at -33. With y down, the row sags in
            // the centre like a string round the neck.
            const double x = -12 + i * 4.0, y = -30 + std::abs(i - 2) * -1.5;
            PathFn tooth = [&](cairo_t* c) { poly(c, {{x - 1.6, y}, {x + 1.6, y}, {x, y + 4.5}}); };
            body(cr, tooth, zc::kBone, 1.0);
        }
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 12,
                      .skin = skin,
                      .eyes = zc::kEyeGreen,
                      .eyeR = 3,
                      .hair = 3,
                      .hairRamp = zc::kToxicSkin,
                      .skull = true});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 5, .r1 = 4.4, .skin = skin, .cloth = Cloth{robe, 0.9, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 4.2, .r1 = 3.4, .skin = skin, .claw = true});
        for (double y : {4.0, 8.0}) stroke(cr, {{-5, y}, {5, y}}, zc::kBone.base, 1.6);
    };
    HumanoidHooks hooks;
    hooks.addBones = [](Figure& f) {
        // The orb hangs on the staff and the staff on the near hand, so the orb follows every
        // tilt. Bone offsets have y up while art has y down: the orb's 62 matches the cradle drawn
        // between y -56 and -70.
        f.bone("aura", "root", {.y = 60});
        f.bone("staff", "hand_near", {.y = -2});
        f.bone("orb", "staff", {.y = 62});
        f.bone("pulse", "", {.y = 64});
    };
    hooks.behind = [](Figure& f) {
        // Sits in the hook behind everything, so the wide glow does not wash over the body.
        f.part("aura", "aura", "zombie_10/aura", [](cairo_t* cr) {
            glow(cr, 0, 0, 58, zc::kGlowGreen, 0.55);
            drawRing(cr, 44, 3, zc::kGlowGreen.alpha(0.5));
        });
    };
    hooks.front = [](Figure& f) {
        f.part("staff", "staff", "zombie_10/staff", [](cairo_t* cr) {
            PathFn pole = [](cairo_t* c) { capsule(c, {0, 44}, {0, -58}, 2.6, 2.2); };
            body(cr, pole, zc::kLeather, 2.0, [&](cairo_t* c) {
                stroke(c, {{-1, 40}, {-1, -54}}, zc::kLeather.light, 1.0);
            });
            // A claw cradle round the orb.
            for (double side : {-1.0, 1.0})
                stroke(cr, {{0, -56}, {side * 7, -62}, {side * 6, -70}}, zc::kBone.dark, 3.2);
            // The same strokes again, lighter and half as wide, which leaves a dark rim of 0.8 on
            // each side.
            for (double side : {-1.0, 1.0})
                stroke(cr, {{0, -56}, {side * 7, -62}, {side * 6, -70}}, zc::kBone.light, 1.6);
        });
        // Added after the staff, so the orb is drawn over the pole's tip and the cradle.
        f.part("orb", "orb", "zombie_10/orb", [](cairo_t* cr) {
            glow(cr, 0, 0, 16, zc::kGlowGreen, 0.8);
            PathFn o = [](cairo_t* c) { oval(c, 0, 0, 6.5, 6.5); };
            body(cr, o, zc::kSlime, 2.0, [&](cairo_t* c) { spot(c, -2, -2, 2.2, 1.8, hex(0xffffff, 0.85)); });
        });
        f.part(
            "pulse", "pulse", "zombie_10/pulse", [](cairo_t* cr) { drawRing(cr, 34, 4, zc::kGlowGreen); }, {}, false);
    };
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    // The staff stays upright (or tilted by `tilt`) whatever the arm does.
    auto staff = [&](Pose& p, double tilt) {
        // Adds up the rotations from the torso down to the near hand and cancels them, leaving
        // only the tilt. With a chain of -80 and a tilt of -6 the staff turns by 74, which is -6
        // in the world. Call it after the torso and the near arm are set, or it cancels an
        // outdated angle.
        const double chain = h.torsoAngle(p) + f.setup("arm_near").rotation + p["arm_near"].rot +
                             f.setup("fore_near").rotation + p["fore_near"].rot + p["hand_near"].rot;
        p["staff"].rot = -chain + tilt;
    };
    auto glowAt = [](Pose& p, double orb, double aura) {
        // x and y get the same scale, so the orb and the aura stay round as they pulse.
        p["orb"].sx = p["orb"].sy = orb;
        p["aura"].sx = p["aura"].sy = aura;
    };
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot += 2 * wave(2 * ph);
        p["head"].rot += 3 * wave(2 * ph + 0.25);
        // The staff is planted on every step of the near foot.
        h.arm(p, Side::Near, -45 + 12 * wave(ph), 40 + 8 * wave(ph + 0.25));
        // Has to follow the near arm's pose just above; the far arm is not in the staff's chain
        // and may come later.
        staff(p, -6 * wave(ph));
        h.arm(p, Side::Far, -70 + 8 * wave(ph + 0.5), 30);
        glowAt(p, 1 + 0.15 * wave(2 * ph), 1 + 0.06 * wave(2 * ph));
    });

    // Attack: a 4 s loop with a heal at its end, and the first heal of a stand comes at 2.7 s.
    const double I = s.interval;
    const double early = 2.7;
    struct Beat {
        double t, armUp, elbow, tilt, farUp, orb, aura, torso;
    };
    // The first and last rows match, since the heal at the end of the loop is also its start.
    // After the heal at 2.7 s the arms stay raised and sway by a few degrees while the orb
    // flickers between 1.45 and 1.8. In the last 0.15 s they swing down from -170 to -125.
    const std::vector<Beat> beats = {{0.0, -125, 10, -35, -120, 2.2, 1.35, 10},
                                     {0.35, -50, 40, 0, -70, 1.1, 1.05, 0},
                                     {1.1, -45, 42, -3, -68, 1.25, 1.08, 2},
                                     {1.8, -48, 40, 2, -72, 1.1, 1.02, -1},
                                     {early - 0.3, -60, 38, 0, -80, 1.2, 1.05, 0},
                                     {early, -160, 25, 0, -150, 1.9, 1.3, -6},
                                     {early + 0.35, -165, 22, 4, -155, 1.45, 1.18, -7},
                                     {early + 0.7, -162, 24, -3, -152, 1.8, 1.25, -6},
                                     {early + 1.0, -166, 22, 4, -156, 1.5, 1.2, -7},
                                     {I - 0.15, -170, 28, 10, -160, 1.6, 1.2, -9},
                                     {I, -125, 10, -35, -120, 2.2, 1.35, 10}};
    std::vector<PoseKey> keys;
    for (const Beat& b : beats) {
        Pose p;
        p["torso"].rot = b.torso;
        // The head turns back by half of the torso's rotation, so it stays steadier than the body:
        // a torso at 10 gives a head at -5.
        p["head"].rot = -b.torso * 0.5;
        h.standLegs(p, 2, 0);
        h.arm(p, Side::Near, b.armUp, b.elbow);
        staff(p, b.tilt);
        h.arm(p, Side::Far, b.farUp, 25);
        glowAt(p, b.orb, b.aura);
        keys.push_back({b.t, p});
    }
    // The pulse ring grows out from the body for 0.6 s after each heal.
    for (double t : {0.6, early + 0.6}) {
        Pose mid;
        for (const PoseKey& k : keys)
            if (k.t < t) mid = k.pose;
        keys.push_back({t, mid});
    }
    std::sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.t < b.t; });
    for (PoseKey& k : keys) {
        // Each key measures the ring's growth from the latest heal at or before it: 0, 2.7 s or
        // the end of the loop. At 3.05 s, u = 0.35 / 0.6 = 0.58 and the scale is 1.92. At the end
        // u is 0 again, which gives 0.4 as at time 0. The small tolerance guards the comparison
        // against rounding.
        const double start = k.t >= I - 1e-9 ? I : (k.t >= early ? early : 0.0);
        const double u = std::clamp((k.t - start) / 0.6, 0.0, 1.0);
        k.pose["pulse"].sx = k.pose["pulse"].sy = 0.4 + 2.6 * u;
    }
    f.keyPoses("attack", keys);
    // The slot stays shown for the whole loop; from here on the alpha alone hides and reveals the
    // ring.
    f.show("attack", "pulse", 0, true);
    f.alpha("attack", 0, 1, {"pulse"});
    f.alpha("attack", 0.6, 0, {"pulse"});
    // Holds the ring invisible until the heal at 2.7 s. Without this key the alpha would climb
    // slowly from its zero at 0.6 s, and the ring would be seen shrinking back to its starting
    // size.
    f.anim("attack").color("pulse", early - 0.01, skel::Rgba8::white(0), skel::Curve::Stepped);
    f.alpha("attack", early, 1, {"pulse"});
    f.alpha("attack", early + 0.6, 0, {"pulse"});
    // Does the same for the heal at the end, keeping the return to full alpha within the last 0.01
    // s, so the loop ends as it begins.
    f.anim("attack").color("pulse", I - 0.01, skel::Rgba8::white(0), skel::Curve::Linear);
    f.alpha("attack", I, 1, {"pulse"});
    // The glow goes out as it falls.
    h.addDie({"aura", "orb"});
    // Both slots were named to addDie as fading on their own, so these keys must cover them. They
    // stay lit until 0.1 s and are out by 0.5 s, well before the body has faded.
    f.alpha("die", 0, 1, {"aura", "orb"});
    f.alpha("die", 0.1, 1, {"aura", "orb"});
    f.alpha("die", 0.5, 0, {"aura", "orb"});
    h.addVanishPair();
    return h.release();
}

}  // namespace zsk
