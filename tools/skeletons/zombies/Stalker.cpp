// The stalker (10) and the crawler (11). A stalker that dies loses its legs and, 2 s later, goes on as a
// crawler at the same spot: its death ends lying exactly as the crawler's "appear" begins, and both
// draw the upper body from the same regions.

#include <cmath>
#include <cstdio>

#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Humanoid.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// Proportions shared by both figures.
constexpr double kTorso = 46, kShoulder = 40, kNeck = 4, kUpperArm = 29, kForeArm = 29;
const Ramp kSkin = zc::kRotPurple;

void stalkerTorso(cairo_t* cr) {
    drawTorso(cr, {.len = kTorso, .waist = 22, .chest = 30, .hunch = 6, .skin = kSkin, .ribs = true});
    // Spine knobs along the back.
    for (int i = 0; i < 5; ++i) {
        const double y = -8 - i * 8.0, x = 15 + (i == 2 ? 4.0 : 2.5);
        PathFn knob = [&](cairo_t* c) { oval(c, x, y, 3.4, 2.8); };
        body(cr, knob, zc::kBone, 1.6);
    }
}
void stalkerHead(cairo_t* cr) {
    drawHead(cr, {.r = 12,
                  .jaw = 0.9,
                  .jawW = 13,
                  .skin = kSkin,
                  .eyes = zc::kEyeRed,
                  .eyeR = 3.2,
                  .twoEyes = true,
                  .hair = 2,
                  .hairRamp = zc::kHair,
                  .squash = 1.05});
    // Long stringy hair hanging at the back.
    for (int i = 0; i < 4; ++i) {
        const double x = 4 + i * 3.0;
        stroke(cr, {{x, -22}, {x + 4, -12}, {x + 3, 2 + i * 2.0}}, lineOf(zc::kHair), 3.2);
        stroke(cr, {{x, -22}, {x + 4, -12}, {x + 3, 2 + i * 2.0}}, zc::kHair.base, 1.6);
    }
}
void stalkerArm(cairo_t* cr) { drawLimb(cr, {.len = kUpperArm, .r0 = 5.2, .r1 = 4.4, .skin = kSkin}); }
void stalkerFore(cairo_t* cr) {
    drawLimb(cr, {.len = kForeArm, .r0 = 4.4, .r1 = 3.6, .skin = kSkin, .claw = true, .clawSize = 1.7, .wound = true});
}
void crawlerStump(cairo_t* cr) {
    // Torn waist: ragged flesh, a trailing spine and a string of gut behind (towards +x).
    stroke(cr, {{2, -2}, {14, 4}, {26, 6}, {36, 9}}, lineOf(zc::kMuscle), 6.5);
    stroke(cr, {{2, -2}, {14, 4}, {26, 6}, {36, 9}}, zc::kMuscle.base, 4.0);
    for (int i = 0; i < 5; ++i) {
        const double x = 6 + i * 6.5, y = 1 + i * 1.2;
        PathFn v = [&](cairo_t* c) { oval(c, x, y, 3.2, 2.6); };
        body(cr, v, zc::kBone, 1.4);
    }
    PathFn flesh = [](cairo_t* c) {
        poly(c, {{-12, -6}, {-6, -10}, {0, -7}, {6, -11}, {12, -6}, {10, 4}, {4, 8}, {-2, 5}, {-8, 9}, {-13, 3}});
    };
    body(cr, flesh, zc::kMuscle, 2.4, [&](cairo_t* c) { spot(c, -2, 0, 5, 3, zc::kGore); });
}

// The lying pose that ends the stalker's death and starts the crawler's rising, in world terms.
struct Lying {
    V2 hip{24, 8};      // the torn waist on the ground
    double torso = 84;  // torso pointing forward (-x), almost flat
    double head = 60;   // face turned down towards the ground
    double armNear = -95, elbowNear = 10, armFar = -80, elbowFar = 25;
};

}  // namespace

std::unique_ptr<Figure> buildStalker(RegionBook& book, const ZombieRow& row) {
    HumanoidShape s;
    s.key = "zombie_11";
    s.width = row.w;
    s.height = row.h;
    s.speed = row.speed;
    s.interval = row.interval;
    s.hipH = 60;
    s.hipX = 6;
    s.thigh = 32;
    s.shin = 31;
    s.legGap = 6;
    s.torso = kTorso;
    s.shoulder = kShoulder;
    s.lean = 18;
    s.neck = kNeck;
    s.upperArm = kUpperArm;
    s.foreArm = kForeArm;
    s.cycle = 0.95;
    s.duty = 0.6;
    s.lift = 12;
    s.bob = 2;
    s.thighArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.thigh, .r0 = 6.5, .r1 = 5, .skin = kSkin, .cloth = Cloth{zc::kBomb, 1.2, false}});
    };
    s.shinArt = [=](cairo_t* cr) {
        drawLimb(cr, {.len = s.shin, .r0 = 5, .r1 = 4, .skin = kSkin, .cloth = Cloth{zc::kBomb, 0.55, true}});
    };
    s.footArt = [](cairo_t* cr) { drawFoot(cr, {.length = 19, .ramp = kSkin, .bare = true}); };
    s.pelvisArt = [](cairo_t* cr) { drawPelvis(cr, {.width = 24, .height = 14, .ramp = zc::kBomb}); };
    s.torsoArt = stalkerTorso;
    s.headArt = stalkerHead;
    s.upperArmArt = stalkerArm;
    s.foreArmArt = stalkerFore;
    HumanoidHooks hooks;
    hooks.behindBody = [](Figure& f) { f.part("stump", "hip", "zombie_12/stump", crawlerStump, {}, false); };
    Humanoid h(book, s, hooks);
    Figure& f = h.fig();
    h.addMove([&](Pose& p, double ph) {
        p["torso"].rot += 3 * wave(2 * ph);
        p["head"].rot += 5 * wave(2 * ph + 0.3);
        // Long arms swinging low, claws open.
        h.arm(p, Side::Near, -35 + 18 * wave(ph), 22 + 8 * wave(ph + 0.3));
        h.arm(p, Side::Far, -35 - 18 * wave(ph), 26 + 8 * wave(ph + 0.8));
    });
    h.addMeleeAttack();

    // Dying: the legs give way and fall apart, the upper body drops and slides back to lie where the
    // crawler will rise from.
    const Lying L;
    auto lying = [&](double up) {
        Pose p;
        p["hip"].tx = L.hip.x - s.hipX;
        p["hip"].ty = L.hip.y - s.hipH + up;
        p["hip"].rot = 0;
        p["torso"].rot = L.torso - s.lean - up * 1.5;
        p["head"].rot = L.head - L.torso - f.setup("head").rotation;
        h.arm(p, Side::Near, L.armNear, L.elbowNear);
        h.arm(p, Side::Far, L.armFar, L.elbowFar);
        // Legs crumpled behind, folding further while they fade.
        p["thigh_near"].rot = 112;
        p["shin_near"].rot = -35;
        p["thigh_far"].rot = 125;
        p["shin_far"].rot = -25;
        return p;
    };
    std::vector<PoseKey> keys;
    {
        Pose p;
        h.standLegs(p, 2);
        h.arm(p, Side::Near, -60, 20);
        h.arm(p, Side::Far, -50, 25);
        keys.push_back({0, p});
    }
    {
        Pose p;
        p["torso"].rot = -14;
        p["head"].rot = -14;
        h.standLegs(p, 1, 3, -12, 9);
        h.arm(p, Side::Near, -130, 30);
        h.arm(p, Side::Far, -110, 30);
        keys.push_back({0.15, p});
    }
    {
        Pose p;
        p["torso"].rot = 30;
        p["head"].rot = 10;
        h.standLegs(p, s.hipH * 0.35, 10, -8, 14);
        h.arm(p, Side::Near, -70, 10);
        h.arm(p, Side::Far, -55, 15);
        keys.push_back({0.45, p});
    }
    keys.push_back({0.8, lying(6)});
    keys.push_back({0.92, lying(0)});
    keys.push_back({1.02, lying(2)});
    keys.push_back({1.12, lying(0)});
    keys.push_back({1.6, lying(0)});
    f.keyPoses("die", keys);
    const std::vector<std::string> legs = {"thigh_far",  "shin_far",  "foot_far", "pelvis",
                                           "thigh_near", "shin_near", "foot_near"};
    f.alpha("die", 0.7, 1, legs);
    f.alpha("die", 1.3, 0, legs);
    f.show("die", "stump", 0.8, true);
    f.alpha("die", 0.8, 0, {"stump"});
    f.alpha("die", 1.0, 1, {"stump"});
    h.addVanishPair();
    return h.release();
}

// Type 11: what is left of a stalker, dragging itself on its claws. Also spawned on its own.
std::unique_ptr<Figure> buildCrawler(RegionBook& book, const ZombieRow& row) {
    auto f = std::make_unique<Figure>(book, row.w, row.h);
    const double setupTorso = 62;
    const V2 hip{24, 9};
    f->bone("root", "");
    f->bone("hip", "root", {.x = hip.x, .y = hip.y});
    f->bone("torso", "hip", {.rotation = setupTorso});
    f->bone("neck", "torso", {.y = kTorso});
    f->bone("head", "neck", {.y = kNeck, .rotation = -40});
    f->bone("shoulder_far", "torso", {.x = 3, .y = kShoulder});
    f->bone("shoulder_near", "torso", {.x = -1, .y = kShoulder});
    for (const char* n : {"far", "near"}) {
        const std::string side = n;
        f->bone("arm_" + side, "shoulder_" + side, {.rotation = -150});
        f->bone("fore_" + side, "arm_" + side, {.y = -kUpperArm, .rotation = 60});
        f->bone("hand_" + side, "fore_" + side, {.y = -kForeArm});
    }
    const skel::Rgba8 back = skel::Rgba8::hex(0xb4bcc6ff);
    f->part("arm_far", "arm_far", "zombie_11/arm", stalkerArm, back);
    f->part("fore_far", "fore_far", "zombie_11/fore", stalkerFore, back);
    f->part("stump", "hip", "zombie_12/stump", crawlerStump);
    f->part("torso", "torso", "zombie_11/torso", stalkerTorso);
    f->part("head", "head", "zombie_11/head", stalkerHead);
    f->part("arm_near", "arm_near", "zombie_11/arm", stalkerArm);
    f->part("fore_near", "fore_near", "zombie_11/fore", stalkerFore);

    // World positions needed for the arm solver: the shoulder follows the torso.
    auto shoulderAt = [&](const Pose& p, const char* side) {
        auto get = [&](const char* b) {
            auto it = p.find(b);
            return it == p.end() ? BonePose{} : it->second;
        };
        const BonePose hp = get("hip"), tp = get("torso");
        const Xf hx = boneXf(hip.x + hp.tx, hip.y + hp.ty, hp.rot);
        const Xf tx = hx * boneXf(0, 0, setupTorso + tp.rot);
        const double angle = hp.rot + setupTorso + tp.rot;
        return std::pair{tx.apply({std::string(side) == "far" ? 3.0 : -1.0, kShoulder}), angle};
    };
    auto reach = [&](Pose& p, const char* side, V2 wrist, double handAngle) {
        const auto [joint, parent] = shoulderAt(p, side);
        const std::string n = side;
        const LimbAngles a = solveLimb(joint, parent, kUpperArm, kForeArm, wrist, false, handAngle);
        p["arm_" + n].rot = a.upper - f->setup("arm_" + n).rotation;
        p["fore_" + n].rot = a.lower - f->setup("fore_" + n).rotation;
        p["hand_" + n].rot = a.end - f->setup("hand_" + n).rotation;
        return a.miss;
    };
    auto armWorld = [&](Pose& p, const char* side, double upperWorld, double elbow) {
        const auto [joint, parent] = shoulderAt(p, side);
        (void)joint;
        const std::string n = side;
        p["arm_" + n].rot = upperWorld - parent - f->setup("arm_" + n).rotation;
        p["fore_" + n].rot = -elbow - f->setup("fore_" + n).rotation;
    };

    // Crawling: the claws pull in turn, the planted one sliding back at the walking speed.
    const double cycle = 0.9, duty = 0.55;
    std::vector<PoseKey> keys;
    for (int i = 0; i <= 16; ++i) {
        const double t = cycle * i / 16, ph = static_cast<double>(i) / 16;
        Pose p;
        p["hip"].ty = 1.5 * wave(2 * ph);
        p["torso"].rot = 4 * wave(2 * ph + 0.15);
        p["head"].rot = -3 * wave(2 * ph + 0.3);
        Step nearStep{cycle, duty, row.speed, -46, 12, 0.0, 0.0};
        Step farStep{cycle, duty, row.speed, -40, 12, 0.5, 0.0};
        const FootAt a = footAt(nearStep, t), b = footAt(farStep, t);
        const double miss = std::max(reach(p, "near", a.pos + V2{0, 5}, -100), reach(p, "far", b.pos + V2{0, 6}, -100));
        if (miss > 0.5) std::fprintf(stderr, "qm_skel_zombies: zombie_12: a claw misses the ground by %.1f\n", miss);
        keys.push_back({t, p});
    }
    f->keyPoses("move", keys);

    // Attack: rears on one claw and slashes with the other, a blow per interval.
    const double I = row.interval;
    struct Beat {
        double t, rise, nearUp, nearElbow, farUp, farElbow;
    };
    const std::vector<Beat> beats = {
        {0, -6, -60, 0, -95, 30},       {0.2 * I, -10, -100, 30, -110, 40}, {0.75 * I, -18, -110, 30, -165, 50},
        {1.0 * I, -6, -95, 30, -60, 0}, {1.2 * I, -10, -110, 40, -100, 30}, {1.75 * I, -18, -165, 50, -110, 30},
        {2.0 * I, -6, -60, 0, -95, 30}};
    keys.clear();
    for (const Beat& b : beats) {
        Pose p;
        p["torso"].rot = b.rise;
        p["head"].rot = -b.rise * 0.8;
        armWorld(p, "near", b.nearUp, b.nearElbow);
        armWorld(p, "far", b.farUp, b.farElbow);
        keys.push_back({b.t, p});
    }
    f->keyPoses("attack", keys);

    // Rising from where the stalker fell (0.45 s; the battle moves on to walking after 0.4 s).
    const Lying L;
    Pose flat;
    flat["hip"].tx = L.hip.x - hip.x;
    flat["hip"].ty = L.hip.y - hip.y;
    flat["torso"].rot = L.torso - setupTorso;
    flat["head"].rot = L.head - L.torso - f->setup("head").rotation;
    armWorld(flat, "near", L.armNear, L.elbowNear);
    armWorld(flat, "far", L.armFar, L.elbowFar);
    // The first crawl pose, where walking starts.
    Pose ready;
    {
        Pose p;
        p["hip"].ty = 1.5 * wave(0);
        p["torso"].rot = 4 * wave(0.15);
        p["head"].rot = -3 * wave(0.3);
        Step nearStep{cycle, duty, row.speed, -46, 12, 0.0, 0.0};
        Step farStep{cycle, duty, row.speed, -40, 12, 0.5, 0.0};
        reach(p, "near", footAt(nearStep, 0).pos + V2{0, 5}, -100);
        reach(p, "far", footAt(farStep, 0).pos + V2{0, 6}, -100);
        ready = p;
    }
    Pose push = ready;
    push["torso"].rot -= 8;
    f->keyPoses("appear", {{0, flat}, {0.08, flat}, {0.28, push}, {0.38, ready}, {0.45, ready}});

    // Dying: collapses flat and fades.
    Pose slump = flat;
    slump["torso"].rot += 4;
    slump["head"].rot += 10;
    f->keyPoses("die", {{0, ready}, {0.12, push}, {0.45, flat}, {0.55, slump}, {1.75, slump}});
    f->alpha("die", 0, 1);
    f->alpha("die", 1.2, 1);
    f->alpha("die", 1.75, 0);

    Pose sunk = ready;
    sunk["root"].sy = 0.15;
    sunk["root"].sx = 1.15;
    f->keyPoses("disappear", {{0, ready}, {0.4, sunk}});
    f->alpha("disappear", 0, 1);
    f->alpha("disappear", 0.4, 0);
    return f;
}

}  // namespace zsk
