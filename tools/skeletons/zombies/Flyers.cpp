// The two flyers: the bat-winged bomb thrower (5) and the armoured beetle (12), which bullets cannot hurt
// while its shell is shut (it walks) and which opens up to sting.

#include <cmath>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Humanoid.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// A bat wing from the shoulder (0, 0) spreading up and back (+x, -y while drawing), fingers and membrane.
void batWing(cairo_t* cr, double span) {
    // The outline was laid out for a span of 70, so k turns those coordinates into the wanted
    // size; at span 70, k is 1.
    const double k = span / 70.0;
    const std::vector<P> tips = {{62 * k, -52 * k}, {74 * k, -20 * k}, {64 * k, 6 * k}, {40 * k, 18 * k}};
    // The first three points are the leading edge: shoulder, wrist knuckle, top finger tip. The
    // bone stroke further down runs through the same three, so move them together or the bone
    // leaves the membrane's rim.
    std::vector<P> edge = {{0, 0}, {30 * k, -48 * k}, tips[0]};
    // Scalloped trailing edge between the finger tips.
    for (size_t i = 1; i < tips.size(); ++i) {
        const P a = tips[i - 1], b = tips[i];
        // The dip is the midpoint of two tips, pulled 8 towards the shoulder and 2 down. For the
        // first pair, (62, -52) and (74, -20), the midpoint (68, -36) becomes (60, -34) at k = 1.
        edge.push_back({(a.x + b.x) / 2 - 8 * k, (a.y + b.y) / 2 + 2 * k});
        edge.push_back(b);
    }
    // This last point under the shoulder gives the membrane a broad root when the outline closes
    // back to (0, 0).
    edge.push_back({14 * k, 14 * k});
    PathFn membrane = [&](cairo_t* c) { poly(c, edge); };
    body(cr, membrane, zc::kWing, 2.4, [&](cairo_t* c) {
        shadeBand(c, membrane, zc::kWing.dark.alpha(0.5), -4, 0);
        spot(c, 40 * k, -10 * k, 5 * k, 3 * k, zc::kWing.dark.alpha(0.7));
    });
    // The fingers go on after the membrane so that they lie over it, and the arm bone follows so
    // that it covers their roots. The middle point of each finger is lifted by 6 to bow it
    // upwards.
    for (const P& t : tips) stroke(cr, {{2, -2}, {t.x * 0.55, t.y * 0.6 - 6 * k}, t}, lineOf(zc::kWing), 2.6);
    stroke(cr, {{0, 0}, {30 * k, -48 * k}, tips[0]}, zc::kBone.dark, 3.2);
    PathFn claw = [&](cairo_t* c) { poly(c, {{28 * k, -47 * k}, {25 * k, -56 * k}, {33 * k, -49 * k}}); };
    body(cr, claw, zc::kBone, 1.2);
}

void toxicBomb(cairo_t* cr) {
    // A round flask of glowing green goo with a rag wick: what the flyer drops on the robot.
    glow(cr, 0, 0, 13, zc::kGlowGreen, 0.5);
    // The flask is centred on (0, 0), so the bomb bone's origin is its middle. The glow was
    // painted first and reaches radius 13 against the flask's 7.5, which leaves a green rim
    // showing round it.
    PathFn flask = [](cairo_t* c) { oval(c, 0, 0, 7.5, 7.5); };
    body(cr, flask, zc::kSlime, 2.2, [&](cairo_t* c) {
        spot(c, -2.5, -2.5, 2.4, 1.8, hex(0xffffff, 0.8));
        for (double x : {-3.0, 3.0}) spot(c, x, 3, 1.2, 1.2, zc::kSlime.dark);
    });
    // The neck runs from y -12 to -7 and the flask's top is at -7.5, so the two overlap by half a
    // unit and show no gap.
    PathFn neck = [](cairo_t* c) { cairo_rectangle(c, -2.6, -12, 5.2, 5); };
    body(cr, neck, zc::kSteel, 1.6);
    stroke(cr, {{0, -12}, {3, -15}, {1, -18}}, zc::kApron.base, 2.4);
}

}  // namespace

// Type 5: a winged zombie in an aviator cap, dropping toxic bombs from the air.
std::unique_ptr<Figure> buildFlyer(RegionBook& book, const ZombieRow& row) {
    // The measurements come first because the art lambdas below capture s by value at the moment
    // each is created. A length changed after its lambda would alter the shape but not the
    // drawing.
    HumanoidShape s;
    s.key = "zombie_06";
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    s.interval = row.interval;
    s.hipH = 64;
    s.hipX = 4;
    s.thigh = 21;
    s.shin = 20;
    s.torso = 38;
    s.shoulder = 32;
    s.lean = 8;
    s.upperArm = 18;
    s.foreArm = 18;
    const Ramp skin = zc::kGreyBlue;
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 5.5, .r1 = 4.5, .skin = skin, .cloth = Cloth{zc::kLeather, 1.2, false}});
    };
    // The leather stops at 0.4 on the shin, where the thigh has 1.2; the boot drawn by footArt
    // uses the same ramp and carries the colour on down.
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 4.5, .r1 = 3.6, .skin = skin, .cloth = Cloth{zc::kLeather, 0.4, true}});
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.length = 15, .ramp = zc::kLeather, .boot = true}); };
    s.pelvisArt = [](cairo_t* cr) {
        drawPelvis(cr, {.width = 22, .height = 14, .ramp = zc::kLeather});
        // The bomb satchel on the hip.
        PathFn bag = [](cairo_t* c) { skel::paint::roundRect(c, 2, -4, 14, 13, 3); };
        body(cr, bag, zc::kPants, 2.0, [&](cairo_t* c) { stroke(c, {{2, 0}, {16, 0}}, zc::kPants.dark, 1.6); });
        // The tops of two bombs: at y -6 with radius 3 they overlap the bag's upper edge at y -4
        // and stick out above it.
        spot(cr, 6, -6, 3, 3, zc::kSlime.base);
        spot(cr, 12, -6, 3, 3, zc::kSlime.base);
    };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 22,
                       .chest = 25,
                       .hunch = 3,
                       .skin = skin,
                       .shirt = Cloth{zc::kLeather, 1.1, false},
                       .vest = 3.5,
                       .vestRamp = zc::kPants});
        // Goggle-brown flight jacket collar.
        stroke(cr, {{-12, -36}, {0, -33}, {10, -37}}, zc::kApron.base, 4.0);
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 11.5, .jaw = 0.7, .jawW = 11, .skin = skin, .eyes = zc::kEyeYellow, .eyeR = 3, .hair = 0});
        // Leather flying cap and goggles pushed over the eye.
        PathFn cap = [](cairo_t* c) {
            blob(c, {{-11, -17}, {-6, -24}, {4, -24.5}, {11, -17}, {12, -6}, {8, -2}, {5, -12}, {-4, -15}}, 0.85);
        };
        body(cr, cap, zc::kLeather, 2.2, [&](cairo_t* c) { stroke(c, {{-2, -24}, {0, -14}}, zc::kLeather.dark, 1.4); });
        // The lens is drawn after the cap so that it sits on the leather, and the strap comes
        // last, starting at the lens's rim and running back across the cap.
        PathFn lens = [](cairo_t* c) { oval(c, -7, -14.5, 4.2, 3.6); };
        body(cr, lens, zc::kSteel, 2.0, [&](cairo_t* c) { spot(c, -7, -14.5, 2.6, 2.2, hex(0x9fd3e6)); });
        stroke(cr, {{-3, -15}, {8, -16}}, zc::kLeather.dark, 2.2);
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 4.8, .r1 = 4.2, .skin = skin, .cloth = Cloth{zc::kLeather, 0.8, true}});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 4.2, .r1 = 3.4, .skin = skin, .claw = true});
    };
    HumanoidHooks hooks;
    // Both wings hang on the torso, so they follow its lean and sway on top of their own beat. The
    // bomb hangs on the near hand, so posing that arm is enough to carry it.
    hooks.addBones = [](Figure& f) {
        f.bone("wing_far", "torso", {.x = 8, .y = 32});
        f.bone("wing_near", "torso", {.x = 4, .y = 30});
        f.bone("bomb", "hand_near", {.y = -4});
    };
    hooks.behind = [](Figure& f) {
        // The far wing shares its region name and its drawing with the near one and differs by the
        // grey tint, so a change to the wing's art has to suit both.
        f.part(
            "wing_far", "wing_far", "zombie_06/wing", [](cairo_t* cr) { batWing(cr, 70); },
            skel::Rgba8::hex(0xa0a8b4ff));
    };
    hooks.overTorso = [](Figure& f) {
        f.part("wing_near", "wing_near", "zombie_06/wing", [](cairo_t* cr) { batWing(cr, 70); });
    };
    hooks.front = [](Figure& f) { f.part("bomb", "bomb", "zombie_06/bomb", toxicBomb); };
    // The hooks must be filled in before this, since the constructor takes them; from here on f is
    // the figure that h owns until release() at the end.
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    // The wings beat twice a second; the body lifts on each down-stroke.
    auto air = [&](Pose& p, double t) {
        // Phase within one half-second beat, 0 up to but not including 1. At t = 0.5 it wraps to
        // 0, so a loop that ends on a whole beat closes on the pose it began with.
        const double ph = std::fmod(t / 0.5, 1.0);
        // Fast down-stroke (0..0.4), slow recovery.
        const double w = ph < 0.4 ? lerp(40, -45, smooth(ph / 0.4)) : lerp(-45, 40, smooth((ph - 0.4) / 0.6));
        p["wing_near"].rot = w;
        // The far wing swings a tenth less and is offset by 6 degrees, so it stays visible beside
        // the near one.
        p["wing_far"].rot = w * 0.9 + 6;
        p["hip"].ty = -3 * std::cos(2 * 3.14159265358979 * (ph - 0.45));
        // Legs dangle and trail.
        p["thigh_near"].rot = 18 + 6 * wave(ph + 0.2);
        // Each shin runs a fifth of a beat, 0.1 s, behind its own thigh: the near thigh peaks at
        // phase 0.05 and the near shin at 0.25. That lag is what makes the legs look limp.
        p["shin_near"].rot = 20 + 8 * wave(ph);
        p["foot_near"].rot = 30;
        p["thigh_far"].rot = 30 + 6 * wave(ph + 0.4);
        p["shin_far"].rot = 14 + 8 * wave(ph + 0.2);
        p["foot_far"].rot = 30;
        p["torso"].rot = 2 * wave(ph + 0.3);
    };
    {
        std::vector<PoseKey> keys;
        // Eleven keys 0.05 s apart cover one beat. Key 4 falls at 0.2 s, phase 0.4, so the bottom
        // of the down-stroke is sampled exactly and not rounded off.
        for (int i = 0; i <= 10; ++i) {
            const double t = 0.5 * i / 10;
            Pose p;
            air(p, t);
            // air() leaves the head and arms alone, so each animation sets them itself after
            // calling it.
            p["head"].rot = 3 * wave(t / 0.5 + 0.5);
            h.arm(p, Side::Near, -30 + 6 * wave(t / 0.5), 40);
            h.arm(p, Side::Far, -70 + 6 * wave(t / 0.5 + 0.3), 20);
            keys.push_back({t, p});
        }
        f.keyPoses("move", keys);
    }
    // Attack: the bomb leaves the hand at the launch point (-20, 80) on every beat.
    const double I = row.interval;
    const V2 launch{-20, 80};
    {
        std::vector<PoseKey> keys;
        // One stop of the throwing arm: its time in seconds, where the wrist is in figure space,
        // and the extra torso turn in degrees.
        struct Beat {
            double t;
            V2 wrist;
            double torso;
        };
        // Throw at 0, follow through, reach back low to (8, 66) near the hip for a new bomb, raise
        // it to (4, 132), then swing forward. The first and last stops must stay equal for the
        // loop to close, and times must rise.
        const std::vector<Beat> beats = {{0, launch, 10},          {0.15 * I, {-14, 70}, 6}, {0.35 * I, {8, 66}, -2},
                                         {0.6 * I, {12, 118}, -6}, {0.8 * I, {4, 132}, -8},  {0.92 * I, {-18, 118}, 4},
                                         {1.0 * I, launch, 10}};
        // Keys fall every 0.05 of the interval. The stops up to 0.8 land on a key; the one at 0.92
        // lies between the keys at 0.90 and 0.95, so the sampled path cuts that corner slightly.
        for (int i = 0; i <= 20; ++i) {
            const double t = I * i / 20;
            Pose p;
            air(p, t);
            // Wrist path through the beats, linear between them.
            size_t j = 0;
            while (j + 1 < beats.size() && beats[j + 1].t <= t) ++j;
            const Beat& a = beats[j];
            // At the final stop there is no next one, so b becomes a itself and u falls to 0
            // through the test below instead of dividing by zero.
            const Beat& b = beats[std::min(j + 1, beats.size() - 1)];
            // At a quarter of the interval the stops are 0.15 and 0.35, so u is 0.5: the wrist is
            // at (-3, 68), the torso adds 2 degrees and the head turns back by 1.
            const double u = b.t > a.t ? (t - a.t) / (b.t - a.t) : 0;
            // This adds to the sway that air() has already stored, so air() has to run first. The
            // head turns half as far the other way, to keep its gaze steadier.
            p["torso"].rot += lerp(a.torso, b.torso, u);
            p["head"].rot = -lerp(a.torso, b.torso, u) * 0.5;
            h.reachArm(p, Side::Near, {lerp(a.wrist.x, b.wrist.x, u), lerp(a.wrist.y, b.wrist.y, u)}, false, -60);
            h.arm(p, Side::Far, -75, 25);
            keys.push_back({t, p});
        }
        f.keyPoses("attack", keys);
        // The thrown bomb is the game's projectile: the hand is empty from the throw until it takes another.
        f.show("attack", "bomb", 0, false);
        // This time must match the stop at 0.35 of the interval, when the hand is down by the
        // satchel; otherwise the new bomb would pop up in mid-swing.
        f.show("attack", "bomb", 0.35 * I, true);
    }
    // Dying: the wings fold and it tumbles out of the air, fading before it lands.
    {
        std::vector<PoseKey> keys;
        for (int i = 0; i <= 8; ++i) {
            // u runs 0 to 1 over the 1.3 s. The drop uses its square, so the fall speeds up as
            // under gravity: 42.5 units at half time, 170 at the end.
            const double t = 1.3 * i / 8, u = t / 1.3;
            Pose p;
            p["root"].ty = -170 * u * u;
            p["root"].tx = 25 * u;
            p["root"].rot = -150 * u;
            // air() isn't used here. The wings go from 40 and 45 degrees up by another 30, and the
            // near one also flutters three times on the way.
            p["wing_near"].rot = 40 + 30 * u + 10 * wave(u * 3);
            p["wing_far"].rot = 45 + 30 * u;
            p["thigh_near"].rot = 20 - 40 * u;
            p["thigh_far"].rot = 30 - 30 * u;
            h.arm(p, Side::Near, -150 * u, 30);
            h.arm(p, Side::Far, -120 * u, 30);
            p["head"].rot = -20 * u;
            keys.push_back({t, p});
        }
        f.keyPoses("die", keys);
        f.alpha("die", 0, 1);
        // Repeating full opacity at 0.7 s holds the figure solid until then; without this key the
        // fade would start at once.
        f.alpha("die", 0.7, 1);
        f.alpha("die", 1.3, 0);
    }
    // Vanishing and coming back: fades out and in where it hovers.
    for (const char* n : {"disappear", "appear"}) {
        // The std::string makes this a comparison of text; comparing the two pointers would test
        // addresses.
        const bool out = std::string(n) == "disappear";
        std::vector<PoseKey> keys;
        for (int i = 0; i <= 4; ++i) {
            const double t = 0.4 * i / 4;
            Pose p;
            air(p, t);
            h.arm(p, Side::Near, -30, 40);
            h.arm(p, Side::Far, -70, 20);
            // u is how far gone the figure is. It runs up for disappear and down for appear, so
            // both share one pose: full size at u = 0, half size at u = 1.
            const double u = out ? t / 0.4 : 1 - t / 0.4;
            p["root"].sx = p["root"].sy = 1 - 0.5 * u;
            keys.push_back({t, p});
        }
        f.keyPoses(n, keys);
        f.alpha(n, 0, out ? 1 : 0);
        f.alpha(n, 0.4, out ? 0 : 1);
    }
    return h.release();
}

// Type 12: a purple armoured beetle with a zombie's face, buzzing wings and a stinging tail. Closed
// while it flies (bullets glance off), open while it stings (the sting leaves from (-60, 40)).
std::unique_ptr<Figure> buildBeetle(RegionBook& book, const ZombieRow& row) {
    // The beetle has no legs to walk on and no hip, so it builds its own skeleton here and doesn't
    // use Humanoid. Parents are added before their children.
    auto f = std::make_unique<Figure>(book, row.w, row.h);
    // The body's place and the tail lengths are used both for the bones and by aimTail below, so
    // changing them here keeps the drawing and the aiming in step.
    const V2 bodyAt{2, 100};
    const double seg[3] = {27, 25, 24};
    f->bone("root", "");
    f->bone("body", "root", {.x = bodyAt.x, .y = bodyAt.y});
    f->bone("wing_far", "body", {.x = 8, .y = 26});
    f->bone("wing_near", "body", {.x = 4, .y = 24});
    f->bone("shell_far", "body", {.x = 18, .y = 22});
    f->bone("shell_near", "body", {.x = 14, .y = 20});
    // The tail hangs straight down at rest, each bone placed one segment length below the last.
    // aimTail relies on that zero rotation and repeats this (4, -28) root point, so change both
    // together.
    f->bone("tail1", "body", {.x = 4, .y = -28, .rotation = 0});
    f->bone("tail2", "tail1", {.y = -seg[0]});
    f->bone("tail3", "tail2", {.y = -seg[1]});
    f->bone("tip", "tail3", {.y = -seg[2]});
    f->bone("leg_a", "body", {.x = -16, .y = -24});
    f->bone("leg_b", "body", {.x = -2, .y = -28});

    const Ramp shell = zc::kShell;
    // One wing drawing serves both sides under one region name; the far copy gets a tint. The
    // shell and the leg are shared in the same way.
    auto wing = [](cairo_t* cr) {
        PathFn m = [](cairo_t* c) { blob(c, {{0, 0}, {18, -30}, {48, -44}, {60, -36}, {38, -14}, {10, 4}}, 0.9); };
        flatBody(cr, m, hex(0xd9f3ff, 0.55), 1.8, [&](cairo_t* c) {
            stroke(c, {{4, -2}, {30, -28}, {56, -38}}, hex(0x6d8fa6, 0.8), 1.2);
            stroke(c, {{10, 0}, {36, -18}}, hex(0x6d8fa6, 0.8), 1.0);
        });
    };
    auto shellArt = [shell](cairo_t* cr) {
        // An elytron hinged at (0, 0), lying over the back towards -x when shut.
        PathFn e = [](cairo_t* c) {
            blob(c, {{4, -2}, {-14, -14}, {-42, -10}, {-54, 4}, {-46, 20}, {-22, 28}, {2, 24}, {10, 10}}, 0.9);
        };
        body(cr, e, shell, 2.8, [&](cairo_t* c) {
            shadeBand(c, e, shell.dark.alpha(0.6), -4, -2);
            stroke(c, {{-6, -6}, {-30, -4}, {-44, 14}}, shell.light, 2.2);
            // The first entry names std::pair and so fixes the list's element type; the plain
            // braces after it convert to that type.
            for (auto [x, y] : {std::pair{-24.0, 10.0}, {-36.0, 14.0}, {-12.0, 16.0}})
                spot(c, x, y, 2.6, 2.2, shell.dark);
            stroke(c, {{-46, 16}, {-22, 24}, {0, 20}}, hex(0xffffff, 0.25), 2.0);
        });
    };
    f->part("wing_far", "wing_far", "zombie_14/wing", wing, skel::Rgba8::hex(0xc8d0d8ff));
    auto leg = [](cairo_t* cr) {
        // The same line is stroked twice, 4.2 wide and then 2.2, which leaves a dark edge of 1
        // unit on each side.
        stroke(cr, {{0, 0}, {-4, 10}, {-2, 20}, {-6, 26}}, zc::kBomb.dark, 4.2);
        stroke(cr, {{0, 0}, {-4, 10}, {-2, 20}, {-6, 26}}, zc::kShell.dark, 2.2);
    };
    f->part("leg_far", "leg_b", "zombie_14/leg", leg, skel::Rgba8::hex(0xb8b8c8ff));
    f->part("shell_far", "shell_far", "zombie_14/shell", shellArt, skel::Rgba8::hex(0xa8a0c0ff));
    f->part("tail1", "tail1", "zombie_14/tail1", [=](cairo_t* cr) {
        // Drawing y points down, so the segment runs to +y though its bone runs to -y. Each
        // segment starts with the radius the one before it ended on, 11 to 9, 9 to 7, 7 to 4, so
        // the joints match when the tail bends.
        PathFn s = [=](cairo_t* c) { capsule(c, {0, 0}, {0, seg[0]}, 11, 9); };
        body(cr, s, shell, 2.4, [&](cairo_t* c) {
            stroke(c, {{-10, seg[0] * 0.5}, {10, seg[0] * 0.5}}, shell.dark, 1.6);
        });
    });
    f->part("tail2", "tail2", "zombie_14/tail2", [=](cairo_t* cr) {
        PathFn s = [=](cairo_t* c) { capsule(c, {0, 0}, {0, seg[1]}, 9, 7); };
        body(cr, s, shell, 2.4, [&](cairo_t* c) {
            stroke(c, {{-8, seg[1] * 0.5}, {8, seg[1] * 0.5}}, shell.dark, 1.6);
        });
    });
    f->part("tail3", "tail3", "zombie_14/tail3", [=](cairo_t* cr) {
        PathFn s = [=](cairo_t* c) { capsule(c, {0, 0}, {0, seg[2] - 4}, 7, 4); };
        body(cr, s, shell, 2.2);
        // The sting's point is 6 beyond the segment length, so it reaches past the tip bone, which
        // is the point aimTail steers.
        PathFn sting = [=](cairo_t* c) { poly(c, {{-4, seg[2] - 6}, {4, seg[2] - 6}, {0, seg[2] + 6}}); };
        body(cr, sting, zc::kBone, 1.6);
    });
    // The sting charges a fireball (the flying one is img/z13.png).
    f->part(
        "tip_glow", "tip", "zombie_14/tip_glow",
        [](cairo_t* cr) {
            glow(cr, 0, 0, 14, zc::kFire, 0.9);
            spot(cr, 0, 0, 4, 4, hex(0xfff2b0));
        },
        {}, false);
    // The body: a bloated grub with a zombie face at the front; the soft core shows when the shell opens.
    f->part("body", "body", "zombie_14/body", [](cairo_t* cr) {
        PathFn b = [](cairo_t* c) {
            blob(c, {{-34, -6}, {-24, -28}, {4, -36}, {28, -24}, {34, 2}, {22, 26}, {-6, 32}, {-30, 20}}, 0.9);
        };
        body(cr, b, zc::kPaleRot, 2.6, [&](cairo_t* c) {
            shadeBand(c, b, zc::kPaleRot.dark.alpha(0.5), -4, -2);
            for (auto [x, y] : {std::pair{6.0, -10.0}, {16.0, 6.0}, {-4.0, 14.0}}) {
                glow(c, x, y, 7, zc::kEyeViolet, 0.6);
                spot(c, x, y, 3, 3, hex(0xe9b8ff));
            }
        });
        // The face at the front.
        PathFn face = [](cairo_t* c) {
            blob(c, {{-40, 6}, {-32, -10}, {-18, -10}, {-13, 8}, {-20, 26}, {-34, 24}}, 0.9);
        };
        body(cr, face, zc::kGreyBlue, 2.4);
        eye(cr, -31, 2, 3.4, zc::kEyeRed);
        eye(cr, -21, 0, 2.6, zc::kEyeRed);
        mouth(cr, -27, 16, 11, 0.9, 0);
    });
    f->part("leg_near", "leg_a", "zombie_14/leg", leg);
    f->part("shell_near", "shell_near", "zombie_14/shell", shellArt);
    f->part("wing_near", "wing_near", "zombie_14/wing", wing);

    // Shut: the shells lie over the back; open: swung up and back, showing the glowing core.
    auto shut = [](Pose& p) {
        p["shell_near"].rot = 0;
        p["shell_far"].rot = 0;
    };
    // k is how far open, 0 to 1; at 0 the result equals shut(). The far shell swings 55 degrees
    // against 70, so it shows separately from the near one.
    auto open = [](Pose& p, double k) {
        p["shell_near"].rot = -70 * k;
        p["shell_far"].rot = -55 * k;
    };
    auto buzz = [](Pose& p, double t) {
        // The wings flip sides on each 25 ms tick. Rounding matters because t / 0.025 can come out
        // just under a whole number, and plain truncation would then give the wrong side.
        const double w = (static_cast<int>(std::lround(t / 0.025)) % 2 == 0) ? 24.0 : -20.0;
        p["wing_near"].rot = w;
        p["wing_far"].rot = -w * 0.8;
    };
    // The turns add up along the chain: 40, then 85, then 125 degrees from hanging, so the tail
    // curls backwards and its end points upwards. Sway adds up too, three times over at the last
    // segment.
    auto curl = [&](Pose& p, double sway) {
        p["tail1"].rot = 40 + sway;
        p["tail2"].rot = 45 + sway;
        p["tail3"].rot = 40 + sway;
        p["leg_a"].rot = -10 + sway;
        p["leg_b"].rot = 10 - sway;
    };
    {
        std::vector<PoseKey> keys;
        // The 17 keys are 0.025 s apart, one per wing tick, so the wings alternate from key to
        // key. Key 16 is even like key 0, which closes the loop.
        for (int i = 0; i <= 16; ++i) {
            const double t = 0.4 * i / 16, ph = t / 0.4;
            Pose p;
            p["body"].ty = 3 * wave(ph);
            p["body"].rot = 2 * wave(ph + 0.25);
            buzz(p, t);
            shut(p);
            curl(p, 6 * wave(ph + 0.4));
            keys.push_back({t, p});
        }
        f->keyPoses("move", keys);
    }
    // The tail chain aimed so that the sting's tip is at `target` (figure space).
    auto aimTail = [&](Pose& p, V2 target) {
        // Reads the body's pose, so set the body's shift and turn before calling. The root isn't
        // taken into account; the attack, which uses this, leaves it at rest.
        const BonePose bp = p["body"];
        const Xf bx = boneXf(bodyAt.x + bp.tx, bodyAt.y + bp.ty, bp.rot);
        const V2 base = bx.apply({4, -28});
        // First segment points at the target; the other two bend to land the tip on it.
        const double towards = hangAngle(base, target);
        // The first segment is turned 25 degrees forward of the straight line, which gives the
        // tail its arch. The parent angle is given as 0, so a.upper comes back as an angle in
        // figure space. A target too far away leaves the last two segments nearly straight and
        // pointing at it.
        const LimbAngles a = solveLimb(hang(base, towards - 25, seg[0]), 0, seg[1], seg[2], target, false);
        // Bone rotations are relative to the parent, so the body's turn is taken off the first and
        // the first segment's angle off the second; a.lower is relative already.
        p["tail1"].rot = towards - 25 - bp.rot;
        p["tail2"].rot = a.upper - (towards - 25);
        p["tail3"].rot = a.lower;
    };
    const double I = row.interval;
    const V2 launch{-60, 40};
    {
        std::vector<PoseKey> keys;
        // The tail target moves in three stretches that meet at (-52, 48) and (20, 30), and the
        // last one ends on the launch point where the first began. Change an end point in both
        // stretches that use it.
        for (int i = 0; i <= 20; ++i) {
            const double t = I * i / 20, ph = t / I;
            Pose p;
            p["body"].ty = 2 * wave(2 * ph);
            buzz(p, t);
            open(p, 1);
            p["leg_a"].rot = -20;
            p["leg_b"].rot = 0;
            // Strike on the beat, curl back, aim again.
            if (ph < 0.12) {
                aimTail(p, {lerp(launch.x, -52, ph / 0.12), lerp(launch.y, 48, ph / 0.12)});
            } else if (ph < 0.75) {
                const double u = smooth((ph - 0.12) / 0.63);
                // The body's turn is set before aimTail in both branches, because the aim corrects
                // for it. It reaches -6 at 0.75 and is back to 0 at the end.
                p["body"].rot = -6 * u;
                aimTail(p, {lerp(-52, 20, u), lerp(48, 30, u)});
            } else {
                const double u = smooth((ph - 0.75) / 0.25);
                p["body"].rot = -6 * (1 - u);
                aimTail(p, {lerp(20, launch.x, u), lerp(30, launch.y, u)});
            }
            // The glow flares to 1.8 at the shot, drops to about half size and grows to 1.6 by the
            // end. The scale sits on the tip bone, which carries the glow but not the sting, so
            // the sting keeps its size.
            const double charge = ph < 0.05 ? 1.8 : 0.4 + 1.2 * ph;
            p["tip"].sx = p["tip"].sy = charge;
            keys.push_back({t, p});
        }
        f->keyPoses("attack", keys);
        // The glow's part was added with false as its last argument, so the attack has to switch
        // it on.
        f->show("attack", "tip_glow", 0, true);
    }
    {
        std::vector<PoseKey> keys;
        for (int i = 0; i <= 8; ++i) {
            const double t = 1.3 * i / 8, u = t / 1.3;
            Pose p;
            p["root"].ty = -150 * u * u;
            p["root"].rot = 120 * u;
            p["root"].tx = 20 * u;
            // The shells are fully open by half time, 0.65 s, and min() holds them there for the
            // rest of the fall.
            open(p, std::min(1.0, u * 2));
            curl(p, 20 * u);
            keys.push_back({t, p});
        }
        f->keyPoses("die", keys);
        f->alpha("die", 0, 1);
        f->alpha("die", 0.7, 1);
        f->alpha("die", 1.3, 0);
    }
    for (const char* n : {"disappear", "appear"}) {
        const bool out = std::string(n) == "disappear";
        std::vector<PoseKey> keys;
        for (int i = 0; i <= 8; ++i) {
            const double t = 0.4 * i / 8;
            Pose p;
            buzz(p, t);
            shut(p);
            curl(p, 0);
            const double u = out ? t / 0.4 : 1 - t / 0.4;
            // The scale works about the root's origin, not the body's middle: at half size the
            // body's origin is at (1, 50) instead of (2, 100).
            p["root"].sx = p["root"].sy = 1 - 0.5 * u;
            keys.push_back({t, p});
        }
        f->keyPoses(n, keys);
        f->alpha(n, 0, out ? 1 : 0);
        // The fade ends at 0.4 s, the same time as the last pose key, so change both lengths
        // together.
        f->alpha(n, 0.4, out ? 0 : 1);
    }
    return f;
}

}  // namespace zsk
