// The four wide types: the bloater (3), the brute (4), the butcher (7) and the riot tank (8).

#include <cmath>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Humanoid.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// Builds four humanoid figures out of measurements and drawing callbacks. Each builder starts from
// wideShape, which copies the row's size and timing, then sets its own lengths and one callback
// per body part. The finished shape goes to a Humanoid, with hooks where a type carries extra
// bones and parts; animations are added to that, and release hands the figure over last. The
// callbacks capture the shape by value, so a measurement has to be set before the callback that
// reads it. Bloater and butcher share stockAnimations, the brute has its own walk, and the riot
// type its own walk and attack.
HumanoidShape wideShape(const char* key, const ZombieRow& row) {
    HumanoidShape s;
    s.key = key;
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    s.interval = row.interval;
    s.legGap = 14;
    return s;
}

// Adds the walk, attack, death and vanish animations to h. It has to run before release, and the
// walk callback holds h by reference, so it may run only while h exists.
void stockAnimations(Humanoid& h) {
    h.addMove([&](Pose& p, double ph) { h.reachingUpper(p, ph); });
    h.addMeleeAttack();
    h.addDie();
    h.addVanishPair();
}

}  // namespace

// Type 3: a bloated toxic-green zombie, belly bursting out of a vest, glowing boils.
std::unique_ptr<Figure> buildBloater(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = wideShape("zombie_04", row);
    s.hipH = 47;
    s.hipX = 6;
    s.thigh = 25;
    s.shin = 24;
    s.ankle = 6;
    // Replaces the gap of 14 that wideShape set.
    s.legGap = 18;
    s.torso = 58;
    s.shoulder = 50;
    s.shoulderX = -4;
    s.lean = 5;
    s.upperArm = 22;
    s.foreArm = 22;
    s.neck = 1;
    s.cycle = 0.72;
    s.duty = 0.6;
    s.lift = 7;
    s.bob = 3;
    const Ramp skin = zc::kToxicSkin;
    // The capture copies s as it stands at this point. A change to s.thigh further down would
    // alter the skeleton but not this drawing, and the limb would no longer fit its bones.
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 11, .r1 = 8.5, .skin = skin, .cloth = Cloth{zc::kJeans, 0.7, true}});
    };
    s.shinArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.shin, .r0 = 8.5, .r1 = 6.5, .skin = skin}); };
    s.footArt = [=](cairo_t* cr) { drawFoot(cr, {.ankle = 6, .length = 20, .height = 8, .ramp = skin, .bare = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 44, .height = 20, .ramp = zc::kJeans}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 60,
                       .chest = 52,
                       .belly = 20,
                       .hunch = 6,
                       .skin = skin,
                       .shirt = Cloth{zc::kApron, 0.42, true},
                       .stitches = true});
        // Boils on the belly, glowing.
        for (auto [x, y, r] : {std::array<double, 3>{-38, -20, 4.5}, {-28, -8, 3.2}, {-44, -34, 3}, {-12, -16, 2.6}}) {
            // The glow is painted before the boil so that it shows only as a halo around it: a
            // boil of radius 4.5 gets a glow of 9.9.
            glow(cr, x, y, r * 2.2, zc::kGlowGreen, 0.5);
            PathFn boil = [&](cairo_t* c) { oval(c, x, y, r, r); };
            // The highlight sits 0.3 of the radius off centre in both x and y, so it scales with
            // the boil; for radius 4.5 that is 1.35 units.
            body(cr, boil, zc::kSlime, 1.6,
                 [&](cairo_t* c) { spot(c, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.3, hex(0xffffff, 0.7)); });
        }
        // These creases come after the loop and so lie on top of any boil they cross.
        stroke(cr, {{-44, -12}, {-36, -4}, {-26, 2}}, skin.dark, 1.4);
        stroke(cr, {{-46, -26}, {-40, -16}}, skin.dark, 1.4);
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 12.5,
                      .jaw = 0.35,
                      .jawW = 12,
                      .skin = skin,
                      .eyes = zc::kEyeYellow,
                      .eyeR = 2.8,
                      .hair = 1,
                      .squash = 0.92});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 9, .r1 = 8, .skin = skin, .bulge = 1.5});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 8, .r1 = 6.5, .skin = skin, .claw = true, .clawSize = 1.45});
    };
    // The shape is handed over here, so all measurements and callbacks must be in place by now.
    Humanoid h(book, s);
    stockAnimations(h);
    return h.release();
}

// Type 4: a hunched brute with one monstrous arm and bone spikes along its back.
std::unique_ptr<Figure> buildBrute(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = wideShape("zombie_05", row);
    s.hipH = 55;
    s.hipX = 14;
    s.thigh = 29;
    s.shin = 28;
    s.torso = 56;
    s.shoulder = 50;
    s.shoulderX = -6;
    // The strongest lean of the four types; the others use 5 to 10.
    s.lean = 32;
    s.neck = 0;
    s.upperArm = 30;
    s.foreArm = 30;
    s.cycle = 0.6;
    s.duty = 0.55;
    s.lift = 9;
    s.bob = 3;
    s.drag = 0.2;
    // This ramp covers the legs, torso, head and far arm. The near arm names its own purple ramp
    // directly, so changing this one leaves that arm alone.
    const Ramp skin = zc::kGreyBlue;
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 10, .r1 = 8, .skin = skin, .cloth = Cloth{zc::kJeans, 1.2, false}});
    };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 8, .r1 = 6.5, .skin = skin, .cloth = Cloth{zc::kJeans, 0.45, true}});
    };
    s.footArt = [=](cairo_t* cr) { drawFoot(cr, {.ankle = 5, .length = 20, .height = 8, .ramp = skin, .bare = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 34, .height = 18, .ramp = zc::kJeans}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso, .waist = 36, .chest = 56, .belly = 0, .hunch = 12, .skin = skin, .ribs = true});
        // Purple veins and a row of bone spikes along the back.
        stroke(cr, {{-14, -20}, {-6, -30}, {-10, -40}}, zc::kRotPurple.base, 1.8);
        stroke(cr, {{10, -12}, {16, -24}, {12, -36}}, zc::kRotPurple.base, 1.8);
        for (int i = 0; i < 4; ++i) {
            // Gives y of -18, -28, -38 and -48 with x of 32, 35, 35 and 32. The middle two spikes
            // stand 3 units further out, so the row follows the curve of the hunched back.
            const double y = -18 - i * 10.0, x = 30 + (i == 1 || i == 2 ? 5 : 2);
            // The tip is the point at x + 11, which puts the four tips at 43, 46, 46 and 43. The
            // other two points stay close to x, so the root of the spike sits on the torso.
            PathFn spike = [&](cairo_t* c) { poly(c, {{x - 4, y + 4}, {x + 11, y - 3}, {x - 2, y - 4}}); };
            body(cr, spike, zc::kBone, 1.8);
        }
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 11,
                      .jaw = 0.75,
                      .jawW = 12,
                      .skin = skin,
                      .eyes = zc::kEyeRed,
                      .eyeR = 2.6,
                      .hair = 0,
                      .squash = 0.9,
                      .brow = 1});
    };
    // The near arm is the monster; the far one is merely big.
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 13, .r1 = 11, .skin = zc::kRotPurple, .bulge = 3});
        stroke(cr, {{-4, 6}, {2, 14}, {-2, 22}}, zc::kRotPurple.dark, 1.6);
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm,
                      .r0 = 11,
                      .r1 = 10,
                      .skin = zc::kRotPurple,
                      .claw = true,
                      .clawSize = 2.1,
                      .wound = true,
                      .bulge = 2});
    };
    // This is the one type here that gives the far arm drawings of its own. They use the same
    // upperArm and foreArm lengths as the near arm, because only the thickness and colour differ,
    // not the length of the bones.
    s.backUpperArmArt = [=](cairo_t* cr) { drawLimb(cr, {.len = s.upperArm, .r0 = 8.5, .r1 = 7, .skin = skin}); };
    s.backForeArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 7, .r1 = 5.5, .skin = skin, .claw = true, .clawSize = 1.4});
    };
    Humanoid h(book, s);
    // A walk of its own in place of the stock one. The body turns are added with += so that
    // whatever the pose already holds is kept. Torso and head run at twice the phase of the arms
    // and so sway twice for each arm swing.
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot += 3 * wave(2 * ph);
        p["head"].rot += 4 * wave(2 * ph + 0.2);
        // Knuckles low, the big arm swinging like a club.
        h.arm(p, Side::Near, -40 + 16 * wave(ph), 25 + 8 * wave(ph + 0.2));
        // The half-phase offset sets this arm against the near one, as in a normal walk. The swing
        // is smaller too, 12 against 16.
        h.arm(p, Side::Far, -55 + 12 * wave(ph + 0.5), 30);
    });
    // From here on the set is the same as in stockAnimations; only the walk differs.
    h.addMeleeAttack();
    h.addDie();
    h.addVanishPair();
    return h.release();
}

// Type 7: the butcher: a big rotten-purple zombie in a bloody apron with a cleaver.
std::unique_ptr<Figure> buildButcher(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = wideShape("zombie_08", row);
    s.hipH = 52;
    s.hipX = 6;
    s.thigh = 27;
    s.shin = 26;
    s.torso = 54;
    s.shoulder = 46;
    s.shoulderX = -2;
    s.lean = 10;
    s.neck = 2;
    s.upperArm = 24;
    s.foreArm = 24;
    s.cycle = 0.75;
    s.duty = 0.6;
    s.lift = 8;
    s.bob = 3;
    s.drag = 0.3;
    const Ramp skin = zc::kRotPurple;
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 10, .r1 = 8, .skin = skin, .cloth = Cloth{zc::kPants, 1.2, false}});
    };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 8, .r1 = 6.5, .skin = skin, .cloth = Cloth{zc::kPants, 1.2, false}});
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.length = 20, .height = 8, .ramp = zc::kDarkSteel, .boot = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 40, .height = 18, .ramp = zc::kPants}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 50,
                       .chest = 52,
                       .belly = 13,
                       .hunch = 5,
                       .skin = skin,
                       .shirt = Cloth{zc::kShirtRed, 0.35, false}});
        // The apron, over shirt and belly, with blood stains.
        PathFn apron = [&](cairo_t* c) {
            // The upper edge lies near y -40 on a torso 54 long, so the shirt stays visible above
            // the apron. The lower edge passes y 0 and hangs over the pelvis.
            blob(c, {{-24, -38}, {-12, -41}, {-2, -38}, {2, 14}, {-16, 18}, {-38, 12}, {-40, -14}}, 0.7);
        };
        body(cr, apron, zc::kApron, 2.4, [&](cairo_t* c) {
            // The stains are partly transparent, so the apron's own shading shows through them.
            spot(c, -22, -10, 7, 5, zc::kGore.alpha(0.85));
            spot(c, -12, 4, 4, 6, zc::kGore.alpha(0.8));
            spot(c, -30, -26, 3, 2.5, zc::kGore.alpha(0.75));
            // Comes after the stains so that the shadow darkens them together with the cloth.
            shadeBand(c, apron, zc::kApron.dark.alpha(0.6), -3, 0);
        });
        // The strap starts at the apron's upper edge, y -38, and runs up to y -52, just short of
        // the shoulder end of the torso.
        stroke(cr, {{-20, -38}, {6, -52}}, zc::kApron.dark, 2.2);
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 14,
                      .jaw = 0.5,
                      .jawW = 14,
                      .skin = skin,
                      .eyes = zc::kEyeYellow,
                      .eyeR = 3,
                      .oneEyeShut = false,
                      .hair = 0,
                      .stitches = true,
                      .squash = 0.95,
                      .brow = 1});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm,
                      .r0 = 9.5,
                      .r1 = 8,
                      .skin = skin,
                      .cloth = Cloth{zc::kShirtRed, 0.4, true},
                      .bulge = 1});
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm, .r0 = 8, .r1 = 6.5, .skin = skin, .claw = true, .clawSize = 1.5});
    };
    HumanoidHooks hooks;
    // As a child of hand_near the cleaver follows each arm movement without keys of its own. The
    // part added in the front hook refers to this bone by name, so the two names must stay the
    // same.
    hooks.addBones = [](Figure& f) { f.bone("cleaver", "hand_near", {.y = -6, .rotation = 0}); };
    hooks.front = [](Figure& f) {
        f.part("cleaver", "cleaver", "zombie_08/cleaver", [](cairo_t* cr) {
            // Handle in the fist, blade beyond it along the arm.
            PathFn handle = [](cairo_t* c) { cairo_rectangle(c, -3, -8, 6, 16); };
            // The handle spans y -8 to 8 around the bone's origin, so the fist closes on its
            // middle. The blade below starts at y 8, exactly where the handle ends; move one and
            // the other has to follow.
            body(cr, handle, zc::kLeather, 2.0);
            PathFn blade = [](cairo_t* c) { poly(c, {{-6, 8}, {14, 8}, {16, 40}, {-8, 42}}); };
            body(cr, blade, zc::kSteel, 2.6, [&](cairo_t* c) {
                spot(c, 10, 15, 2.5, 2.5, zc::kDarkSteel.dark);
                // The bright line runs from y 38 to 36, four units inside the blade's far edge at
                // 42 to 40, and keeps its slant.
                stroke(c, {{-6, 38}, {15, 36}}, hex(0xffffff, 0.7), 2.2);
                spot(c, 2, 30, 6, 4, zc::kGore.alpha(0.8));
            });
        });
    };
    // The hooks go in with the constructor, so both must be filled before this line.
    Humanoid h(book, s, hooks);
    stockAnimations(h);
    return h.release();
}

// Type 8: a riot-police zombie in armour and helmet behind a clear shield, with a baton.
std::unique_ptr<Figure> buildRiot(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s = wideShape("zombie_09", row);
    s.hipH = 54;
    s.hipX = 8;
    s.thigh = 28;
    s.shin = 27;
    s.torso = 50;
    s.shoulder = 42;
    s.lean = 8;
    s.neck = 3;
    s.upperArm = 23;
    s.foreArm = 23;
    s.cycle = 0.62;
    s.duty = 0.56;
    s.lift = 9;
    s.bob = 2.5;
    const Ramp skin = zc::kPaleRot;
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 9.5, .r1 = 8, .skin = skin, .cloth = Cloth{zc::kJeans, 1.2, false}});
        // With a thigh of 28 the pad runs from y 15.4 to 30. The last 2 units reach past the end
        // of the bone and cover the knee joint.
        PathFn pad = [&](cairo_t* c) { capsule(c, {0, s.thigh * 0.55}, {0, s.thigh + 2}, 8.5, 8); };
        body(cr, pad, zc::kDarkSteel, 2.2);
    };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 8, .r1 = 6.5, .skin = skin, .cloth = Cloth{zc::kJeans, 1.2, false}});
        // The guard covers x -9 to 2, the front of the leg, since negative x is the way the figure
        // faces. Its lower points are tied to the shin length: 21 and 25 for a shin of 27.
        PathFn guard = [&](cairo_t* c) { blob(c, {{-9, 2}, {-9, s.shin - 6}, {-2, s.shin - 2}, {2, 6}}, 0.8); };
        body(cr, guard, zc::kSteel, 2.2);
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.length = 20, .height = 8, .ramp = zc::kBomb, .boot = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 38, .height = 18, .ramp = zc::kJeans}); };
    s.torsoArt = [=](cairo_t* cr) {
        drawTorso(cr, {.len = s.torso,
                       .waist = 38,
                       .chest = 46,
                       .belly = 2,
                       .hunch = 4,
                       .skin = skin,
                       .shirt = Cloth{zc::kJeans, 1.1, false},
                       .armour = 0.85,
                       .armourRamp = zc::kSteel});
    };
    s.headArt = [=](cairo_t* cr) {
        drawHead(cr, {.r = 13,
                      .jaw = 0.6,
                      .jawW = 12,
                      .skin = skin,
                      .eyes = zc::kEyeRed,
                      .eyeR = 3,
                      .hair = 0,
                      .helmet = zc::kBomb});
    };
    s.upperArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.upperArm, .r0 = 8.5, .r1 = 7, .skin = skin, .cloth = Cloth{zc::kJeans, 1.2, false}});
        // The pad reaches up to y -11, above the start of the arm at y 0, so the shoulder joint
        // stays covered while the arm turns.
        PathFn pad = [&](cairo_t* c) { blob(c, {{-10, -6}, {0, -11}, {10, -6}, {9, 8}, {-9, 8}}, 0.9); };
        body(cr, pad, zc::kDarkSteel, 2.2);
    };
    s.foreArmArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.foreArm,
                      .r0 = 7,
                      .r1 = 6,
                      .skin = skin,
                      .cloth = Cloth{zc::kBomb, 0.7, false},
                      .claw = true,
                      .clawSize = 1.3});
    };
    // The bones made in addBones have to carry the names that the parts in the other two hooks
    // attach to. Each hangs from a different hand: the shield from the far one, the baton from the
    // near one.
    HumanoidHooks hooks;
    hooks.addBones = [](Figure& f) {
        f.bone("shield", "hand_far", {.x = -6, .y = 4});
        f.bone("baton", "hand_near", {.y = -4});
    };
    hooks.overHead = [](Figure& f) {
        f.part("shield", "shield", "zombie_09/shield", [](cairo_t* cr) {
            // A tall clear shield, seen from the side at a slant, held upright whatever the arm does.
            PathFn sh = [](cairo_t* c) { skel::paint::roundRect(c, -14, -34, 22, 96, 6); };
            // All three colours have an alpha between 0.62 and 0.72, so the zombie stays visible
            // behind the shield.
            body(cr, sh, Ramp{hex(0xd4eef8, 0.72), hex(0x9ccbe0, 0.62), hex(0x5b8aa4, 0.7)}, 3.0, [&](cairo_t* c) {
                stroke(c, {{-10, -28}, {-10, 55}}, hex(0xffffff, 0.6), 2.4);
                // Drops any outline still pending in the context; otherwise the fill below would
                // paint that as well as the band.
                cairo_new_path(c);
                // The band spans x -16 to 10 while the shield spans -14 to 8, so it reaches both
                // edges without a gap.
                cairo_rectangle(c, -16, 8, 26, 9);
                ink(c, hex(0x1c2a3a, 0.85));
                cairo_fill(c);
                // Sits at y 12.5, the middle of the band that runs from 8 to 17.
                stroke(c, {{-12, 12.5}, {6, 12.5}}, hex(0xf2f2f2), 2.2);
            });
        });
    };
    hooks.front = [](Figure& f) {
        f.part("baton", "baton", "zombie_09/baton", [](cairo_t* cr) {
            PathFn b = [](cairo_t* c) { capsule(c, {0, -6}, {0, 36}, 3.2, 3.0); };
            body(cr, b, zc::kBomb, 2.0, [&](cairo_t* c) { stroke(c, {{-1, -4}, {-1, 32}}, hex(0xffffff, 0.3), 1.4); });
            PathFn grip = [](cairo_t* c) { cairo_rectangle(c, -4, 2, 8, 4); };
            body(cr, grip, zc::kDarkSteel, 1.4);
        });
    };
    Humanoid h(book, s, hooks);
    // This refers to the figure inside h, so it may be used only until release.
    Figure& f = h.fig();
    // The shield arm holds the shield in front; shield keeps upright.
    auto guard = [&](Pose& p, double push, double sway) {
        // A push of 0 gives angles of -30 and 70, a bent arm. A push of 1 gives -75 and 10, which
        // raises the arm and almost straightens it. A negative push draws the shield back: -0.2
        // gives -21 and 82.
        h.arm(p, Side::Far, -30 - 45 * push + sway, 70 - 60 * push);
        // Undo the arm's turn so the shield stays upright: its world angle is the sum of the chain.
        const double chain = h.torsoAngle(p) + f.setup("arm_far").rotation + p["arm_far"].rot +
                             f.setup("fore_far").rotation + p["fore_far"].rot + p["hand_far"].rot;
        // With a chain of 50 degrees and no push the shield gets -50 and stands upright; a full
        // push leaves it tilted by 4 degrees.
        p["shield"].rot = -chain + 4 * push;
    };
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot += 2 * wave(2 * ph);
        p["head"].rot += 3 * wave(2 * ph + 0.3);
        // The sway moves the arm, and the shield with it, but does not turn the shield, because
        // guard takes the sway back out of its angle.
        guard(p, 0, 4 * wave(2 * ph));
        h.arm(p, Side::Near, -25 + 14 * wave(ph + 0.5), 35);
    });
    // Attack: a shield bash on the first beat, a baton blow on the second.
    const double I = s.interval;
    // One key of the attack: its time, how far the shield is pushed, the two angles of the baton
    // arm and the turn of the torso.
    struct Beat {
        double t, push, baton, batonElbow, torso;
    };
    // Times are fractions of the interval, so the attack lasts two intervals and keeps its rhythm
    // if the row changes. With an interval of 0.8 the bash peaks at 0.8 and the baton comes down
    // at 1.6, falling from -170 to -55 in the last 0.2. The first and last rows hold the same pose
    // so that the animation can repeat without a jump.
    const std::vector<Beat> beats = {{0, 0.2, -55, 0, 10},           {0.2 * I, 0, -120, 40, 0},
                                     {0.75 * I, -0.2, -140, 60, -5}, {1.0 * I, 1.0, -130, 50, 8},
                                     {1.2 * I, 0.6, -150, 60, 0},    {1.75 * I, 0, -170, 70, -6},
                                     {2.0 * I, 0.2, -55, 0, 10}};
    std::vector<PoseKey> keys;
    for (const Beat& b : beats) {
        // A fresh pose for each beat, so no angle carries over from the one before.
        Pose p;
        p["torso"].rot = b.torso;
        // The head follows at 0.4 of the torso's turn: a torso of 10 adds 4.
        p["head"].rot = b.torso * 0.4;
        h.standLegs(p, 3, b.push * 3);
        // No sway here; the push alone moves the shield arm during the attack.
        guard(p, b.push, 0);
        h.arm(p, Side::Near, b.baton, b.batonElbow);
        keys.push_back({b.t, p});
    }
    // Takes the place of addMeleeAttack, which this type does not call.
    f.keyPoses("attack", keys);
    h.addDie();
    h.addVanishPair();
    // Comes last, since f and guard both work on h and must not be used after it.
    return h.release();
}

}  // namespace zsk
