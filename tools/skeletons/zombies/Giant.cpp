// The giants: a knuckle-walking hulk (14), and the same hulk with a bomb-throwing rider on its shoulders
// (13). When the rider is shot down the hulk goes on alone as a 14, so the rider's death ends with the
// hulk in exactly the pose the 14 starts walking from.

#include <cmath>
#include <cstdio>

#include "tools/skeletons/common/Paint.h"
#include "tools/skeletons/zombies/Fx.h"
#include "tools/skeletons/zombies/Gait.h"
#include "tools/skeletons/zombies/Parts.h"
#include "tools/skeletons/zombies/Zombies.h"

namespace zsk {

namespace {

// Hulk proportions.
const V2 kHip{62, 96};
// A positive rotation turns +y towards -x, so 104 units at 68 degrees put the neck about 96 in
// front of the hip and 39 above it.
constexpr double kTorsoLen = 104, kTorsoRot = 68;  // from the hip up and forward to the shoulders
constexpr double kShoulder = 92;                   // shoulder joint along the torso
// Thigh and shin together span 98, while a planted ankle lies 96 - 9 = 87 below the resting hip.
// The spare 11 keeps the knee bent and leaves room for the step.
constexpr double kThigh = 50, kShin = 48, kAnkle = 9;
// An arm reaches 66 + 64 = 130 from the shoulder to the wrist. Fist targets in the poses below
// have to stay within that, measured from wherever the torso has carried the shoulder.
constexpr double kUpper = 66, kFore = 64, kFist = 14;
const Ramp kHide = zc::kGreyBlue;
const skel::Rgba8 kFar = skel::Rgba8::hex(0xaab4c0ff);

struct Gait {
    // The cycle is in the animation's own time, as addMove spreads its keys over it. Duty and
    // speed pass unchanged into every limb's Step, so hind feet and fists keep the same pace.
    double cycle, duty, speed;
};

// Builds the hulk's skeleton, slots and shared animations on a Figure it does not own. Call
// bones() before any posing, because the arm helpers read setup rotations back from the figure.
// Within a pose, set the hip and torso first, then the head and limbs: the solvers read those
// offsets and are not rerun when they change later.
class Hulk {
public:
    Hulk(Figure& f, const std::string& key) : f_(f), key_(key) {}

    void bones() {
        f_.bone("root", "");
        f_.bone("hip", "root", {.x = kHip.x, .y = kHip.y});
        for (const char* n : {"far", "near"}) {
            const std::string s = n;
            // These hip offsets, 8 and -6, are written again in legTo. Change both places
            // together, or the legs are solved from a joint the skeleton does not have.
            f_.bone("thigh_" + s, "hip", {.x = s == "far" ? 8.0 : -6.0});
            f_.bone("shin_" + s, "thigh_" + s, {.y = -kThigh});
            f_.bone("foot_" + s, "shin_" + s, {.y = -kShin});
        }
        f_.bone("torso", "hip", {.rotation = kTorsoRot});
        f_.bone("neck", "torso", {.x = -6, .y = kTorsoLen});
        // Undoes the torso's 68 degrees except for 5, so the skull can be drawn upright: 68 - 68 +
        // 5 = 5 in the figure's space.
        f_.bone("head", "neck", {.rotation = -kTorsoRot + 5, .scaleX = 1.3, .scaleY = 1.3});
        f_.bone("jaw", "head", {.x = -14, .y = 6});
        for (const char* n : {"far", "near"}) {
            const std::string s = n;
            // The offsets -2 and -8 and the height kShoulder are repeated in armTo, which has to
            // find the same joint.
            f_.bone("shoulder_" + s, "torso", {.x = s == "far" ? -2.0 : -8.0, .y = kShoulder});
            // Cancels the torso's turn so that the arm hangs straight down in the setup pose. Arm
            // poses are offsets from this, which is why armTo and armWorld subtract the setup
            // rotation.
            f_.bone("arm_" + s, "shoulder_" + s, {.rotation = -kTorsoRot});
            f_.bone("fore_" + s, "arm_" + s, {.y = -kUpper});
            f_.bone("fist_" + s, "fore_" + s, {.y = -kFore});
        }
        // Lies about midway between the attack's slam positions, -94 and -80, so the cloud rises
        // from between the fists.
        f_.bone("dust", "root", {.x = -86, .y = 12});
    }

    // The slots come in two halves so that buildRider can put the rider's leg, torso and head
    // between them, behind the hulk's head and near arm. Both sides use the same art under the
    // same key, and the far side differs only by its tint.
    void slotsBack() {
        f_.part("arm_far", "arm_far", key_ + "/arm", Art::upperArm, kFar);
        f_.part("fore_far", "fore_far", key_ + "/fore", Art::foreArm, kFar);
        f_.part("fist_far", "fist_far", key_ + "/fist", Art::fist, kFar);
        f_.part("thigh_far", "thigh_far", key_ + "/thigh", Art::thigh, kFar);
        f_.part("shin_far", "shin_far", key_ + "/shin", Art::shin, kFar);
        f_.part("foot_far", "foot_far", key_ + "/foot", Art::foot, kFar);
        f_.part("torso", "torso", key_ + "/torso", Art::torso);
        f_.part("rear", "hip", key_ + "/rear", Art::rear);
        f_.part("thigh_near", "thigh_near", key_ + "/thigh", Art::thigh);
        f_.part("shin_near", "shin_near", key_ + "/shin", Art::shin);
        f_.part("foot_near", "foot_near", key_ + "/foot", Art::foot);
    }
    void slotsFront() {
        f_.part("head", "head", key_ + "/head", Art::head);
        f_.part("jaw", "jaw", key_ + "/jaw", Art::jaw);
        f_.part("arm_near", "arm_near", key_ + "/arm", Art::upperArm);
        f_.part("fore_near", "fore_near", key_ + "/fore", Art::foreArm);
        f_.part("fist_near", "fist_near", key_ + "/fist", Art::fist);
        // Of the animations built here, only the lone hulk's attack calls show for this slot.
        f_.part(
            "dust", "dust", key_ + "/dust",
            [](cairo_t* cr) {
                drawSmoke(cr, 40, Ramp{hex(0xd8c8aa), hex(0xae9a78), hex(0x76654a)}, 9);
            },
            {}, false);
    }

    /// The hip and torso given offsets; limbs solved to planted feet and fists.
    Xf torsoXf(const Pose& p) const {
        // Multiplies the hip's transform by the torso's, setup plus pose offset in each. The root
        // is left out, so limbs must be solved with the root unposed; addVanish scales it only
        // after its base pose is finished.
        const BonePose hp = get(p, "hip"), tp = get(p, "torso");
        return boneXf(kHip.x + hp.tx, kHip.y + hp.ty, hp.rot) * boneXf(0, 0, kTorsoRot + tp.rot);
    }
    double torsoAngle(const Pose& p) const { return get(p, "hip").rot + kTorsoRot + get(p, "torso").rot; }

    // Places the ankle at a point in the figure's space and returns the distance by which the leg
    // falls short. The solver's angles are relative to the hip, and the leg bones have no setup
    // rotation, so they go into the pose unchanged.
    double legTo(Pose& p, const std::string& n, V2 ankle, double tilt) const {
        const BonePose hp = get(p, "hip");
        const Xf hx = boneXf(kHip.x + hp.tx, kHip.y + hp.ty, hp.rot);
        const V2 joint = hx.apply({n == "far" ? 8.0 : -6.0, 0});
        // The flag picks the side to which the joint bends: knees pass true here and elbows pass
        // false in armTo, so they fold opposite ways.
        const LimbAngles a = solveLimb(joint, hp.rot, kThigh, kShin, ankle, true, tilt);
        p["thigh_" + n].rot = a.upper;
        p["shin_" + n].rot = a.lower;
        p["foot_" + n].rot = a.end;
        return a.miss;
    }
    // Does for the wrist what legTo does for the ankle, starting from the shoulder on the turned
    // torso. Both the hip and the torso offsets must already be final.
    double armTo(Pose& p, const std::string& n, V2 wrist, double fistWorld = 0) const {
        const V2 joint = torsoXf(p).apply({n == "far" ? -2.0 : -8.0, kShoulder});
        const double parent = torsoAngle(p);
        const LimbAngles a = solveLimb(joint, parent, kUpper, kFore, wrist, false, fistWorld);
        // The solved angle is relative to the torso, but the pose holds an offset from the setup.
        // A solved -68 with a setup of -68 gives 0, the arm hanging as it was built.
        p["arm_" + n].rot = a.upper - f_.setup("arm_" + n).rotation;
        p["fore_" + n].rot = a.lower;
        p["fist_" + n].rot = a.end;
        return a.miss;
    }
    // Sets the arm by angles instead of a target. The upper arm's angle is in the figure's space:
    // for -150 with the torso offset -30, the result is -150 - 38 + 68 = -120, and 38 - 68 - 120
    // is -150 again. The elbow and fist angles are relative to their parent bones.
    void armWorld(Pose& p, const std::string& n, double upper, double elbow, double fist = 0) const {
        p["arm_" + n].rot = upper - torsoAngle(p) - f_.setup("arm_" + n).rotation;
        p["fore_" + n].rot = -elbow;
        p["fist_" + n].rot = fist;
    }
    // Leaves the head at 5 + extra degrees in the figure's space. With the torso at -30 and extra
    // -10 it writes 20, and 68 - 30 - 63 + 20 = -5. Call it again after any later change to hip or
    // torso.
    void headLevel(Pose& p, double extra) const {
        // Keep the head roughly level whatever the torso does.
        p["head"].rot = -(get(p, "hip").rot + get(p, "torso").rot) + extra;
    }

    /// The walk at time t: lateral-sequence gait (near hind, near front, far hind, far front).
    double walk(Pose& p, const Gait& g, double t) const {
        const double ph = t / g.cycle;
        // Two bobs per cycle, one for each hind step: the hip is 3 up at phase 0, 3 down at 0.25
        // and 3 up again at 0.5.
        p["hip"].ty = 3 * std::cos(2 * 3.14159265358979 * 2 * ph);
        p["hip"].rot = 1.5 * wave(2 * ph);
        p["torso"].rot = 2 * wave(2 * ph + 0.2);
        headLevel(p, 4 * wave(2 * ph + 0.4));
        double miss = 0;
        // Takes the offset before the lift, while Step wants the lift first; the lambda swaps
        // them.
        auto step = [&](double centre, double offset, double lift) {
            return Step{g.cycle, g.duty, g.speed, centre, lift, offset, 0.0};
        };
        // The four offsets are a quarter cycle apart, so the limbs take turns. The hind feet step
        // around x = 48 and 68, the same places where stand() plants them.
        const FootAt hn = footAt(step(kHip.x - 14, 0.0, 12), t), hf = footAt(step(kHip.x + 6, 0.5, 12), t);
        const FootAt fn = footAt(step(-58, 0.25, 16), t), ff = footAt(step(-46, 0.75, 16), t);
        // footAt gives the point of contact, but the solvers aim at the joint above it. A foot at
        // height 0 therefore needs its ankle at 9, and a fist its wrist at 14.
        const double m[4] = {legTo(p, "near", hn.pos + V2{0, kAnkle}, hn.tilt),
                             legTo(p, "far", hf.pos + V2{0, kAnkle}, hf.tilt),
                             armTo(p, "near", fn.pos + V2{0, kFist}, 0), armTo(p, "far", ff.pos + V2{0, kFist}, 0)};
        for (double v : m) miss = std::max(miss, v);
        return miss;
    }
    /// Standing with everything planted.
    void stand(Pose& p, V2 fistNear, V2 fistFar) const {
        // Reads the hip and torso already in the pose, so set them first. The misses are dropped
        // here: a fist target out of reach gives no message, unlike in addMove.
        legTo(p, "near", {kHip.x - 14, kAnkle}, 0);
        legTo(p, "far", {kHip.x + 6, kAnkle}, 0);
        armTo(p, "near", fistNear);
        armTo(p, "far", fistFar);
    }

    // Samples the walk into keys. The extra callback gets the phase from 0 to 1, not the time, and
    // runs after the limbs are solved. It can rely on the final torso angle but must not move the
    // hip or torso, or the feet leave their targets.
    void addMove(const Gait& g, const std::function<void(Pose&, double)>& extra = {}) {
        std::vector<PoseKey> keys;
        double miss = 0;
        // Seventeen keys for sixteen steps: the last one falls at the full cycle, where the phase
        // is back at its start, so the loop closes without a jump.
        for (int i = 0; i <= 16; ++i) {
            const double t = g.cycle * i / 16;
            Pose p;
            miss = std::max(miss, walk(p, g, t));
            if (extra) extra(p, static_cast<double>(i) / 16);
            keys.push_back({t, p});
        }
        // A limb that falls short by more than half a unit is only reported on stderr; the keys
        // are still written.
        if (miss > 0.5)
            std::fprintf(stderr, "qm_skel_zombies: %s: a limb misses the ground by %.1f\n", key_.c_str(), miss);
        f_.keyPoses("move", keys);
    }

    // The root stands at the origin, so scaling it squashes the figure onto the ground line: a
    // point at height 96 drops to 14.4. Appearing runs the same two poses backwards, and both meet
    // the other animations at the base pose.
    void addVanish(const Pose& base) {
        Pose sunk = base;
        sunk["root"].sy = 0.15;
        sunk["root"].sx = 1.1;
        f_.keyPoses("disappear", {{0, base}, {0.4, sunk}});
        f_.alpha("disappear", 0, 1);
        f_.alpha("disappear", 0.4, 0);
        // The pose takes 0.4 to rise, but the alpha is already full at 0.3, so the last part of
        // the rise is seen solid.
        f_.keyPoses("appear", {{0, sunk}, {0.4, base}});
        f_.alpha("appear", 0, 0);
        f_.alpha("appear", 0.3, 1);
    }

    // Looks the bone up without adding it, as operator[] would. A bone that the pose does not
    // mention counts as unmoved.
    static BonePose get(const Pose& p, const char* b) {
        auto it = p.find(b);
        return it == p.end() ? BonePose{} : it->second;
    }

    /// The hulk's art, drawn in each bone's space.
    struct Art {
        // Limb art starts at the joint and runs towards +y, while the bones put the next joint at
        // -kThigh: y points down in the drawings and up in the skeleton.
        static void thigh(cairo_t* cr) {
            drawLimb(
                cr,
                {.len = kThigh, .r0 = 17, .r1 = 13, .skin = kHide, .cloth = Cloth{zc::kJeans, 0.55, true}, .bulge = 2});
        }
        static void shin(cairo_t* cr) {
            drawLimb(cr, {.len = kShin, .r0 = 13, .r1 = 10, .skin = kHide, .wound = true});
            stroke(cr, {{-9, kShin - 14}, {9, kShin - 12}}, zc::kDarkSteel.base, 4);
        }
        static void foot(cairo_t* cr) {
            drawFoot(cr, {.ankle = kAnkle, .length = 32, .height = 12, .ramp = kHide, .bare = true});
        }
        // Hangs on the hip bone, so it stays put when the torso rears. Its slot comes right after
        // the torso's and covers the joint between them.
        static void rear(cairo_t* cr) {
            PathFn r = [](cairo_t* c) {
                blob(c, {{-30, -24}, {10, -34}, {40, -16}, {42, 12}, {20, 28}, {-14, 26}, {-34, 6}}, 0.9);
            };
            body(cr, r, zc::kJeans, 2.8, [&](cairo_t* c) {
                shadeBand(c, r, zc::kJeans.dark.alpha(0.6), -5, 0);
                stitches(c, {-10, -20}, {20, 10}, 5, zc::kJeans.light);
                PathFn rip = [](cairo_t* cc) { poly(cc, {{8, 2}, {20, -2}, {26, 10}, {14, 14}}); };
                body(c, rip, kHide, 1.6);
            });
        }
        static void torso(cairo_t* cr) {
            // The hump: bone runs from the hip (0, 0) to the shoulders (0, -104); +x is the back (top).
            const double L = kTorsoLen;
            PathFn t = [L](cairo_t* c) {
                blob(c,
                     {{-22, 16},
                      {-34, -20},
                      {-40, -60},
                      {-44, -L + 4},
                      {-24, -L - 22},
                      {14, -L - 20},
                      {46, -L + 14},
                      {66, -L * 0.55},
                      {58, -L * 0.2},
                      {34, 12}},
                     0.95);
            };
            body(cr, t, kHide, 3.0, [&](cairo_t* c) {
                shadeBand(c, t, kHide.dark.alpha(0.45), 5, 0);
                // Rot patches, a riveted plate stitched on the back, and bare spine along the top.
                spot(c, -14, -40, 12, 9, zc::kRotPurple.base.alpha(0.85));
                spot(c, -24, -86, 9, 7, zc::kRotPurple.base.alpha(0.85));
                PathFn plate = [L](cairo_t* cc) {
                    poly(cc, {{18, -L * 0.62}, {44, -L * 0.66}, {50, -L * 0.32}, {22, -L * 0.3}});
                };
                // The plate and its rivets are placed as fractions of the torso length, so they
                // stay together if kTorsoLen changes. The hump's sides are partly fixed numbers
                // and would need checking by eye.
                body(c, plate, zc::kRust, 2.2, [&](cairo_t* cc) {
                    for (auto [x, y] :
                         {std::pair{24.0, -L * 0.58}, {42.0, -L * 0.6}, {26.0, -L * 0.36}, {44.0, -L * 0.38}})
                        spot(cc, x, y, 1.8, 1.8, zc::kRust.light);
                });
                stitches(c, {-30, -64}, {-4, -78}, 6, lineOf(kHide));
                // Ribs under torn skin on the belly side.
                spot(c, -26, -16, 9, 14, zc::kMouth);
                // Three ribs, each 7 further down, starting at y = -24, -17 and -10.
                for (int i = 0; i < 3; ++i)
                    stroke(c, {{-34, -24 + i * 7.0}, {-26, -26 + i * 7.0}, {-18, -23 + i * 7.0}}, zc::kBone.base, 2.2);
            });
            // Five spikes follow the curve of the back: x is 50, 56, 62, 56, 50, while y runs from
            // about -21 to -87. They are drawn after the body and not within its callback, because
            // they stick out past its outline.
            for (int i = 0; i < 5; ++i) {
                const double y = -L * 0.2 - i * L * 0.16;
                const double x = 58 - std::abs(i - 2) * 6.0 + 4;
                PathFn sp = [&](cairo_t* c) { poly(c, {{x - 6, y + 5}, {x + 14, y - 2}, {x - 4, y - 6}}); };
                body(cr, sp, zc::kBone, 2.0);
            }
        }
        static void head(cairo_t* cr) {
            // Heavy skull: low brow, glowing eyes, tusks over the lip; drawn upright, facing -x.
            PathFn h = [](cairo_t* c) {
                blob(c, {{14, 6}, {20, -18}, {6, -34}, {-16, -32}, {-30, -20}, {-34, -6}, {-22, 6}}, 0.9);
            };
            body(cr, h, kHide, 2.8, [&](cairo_t* c) {
                shadeBand(c, h, kHide.dark.alpha(0.45), -4, 0);
                spot(c, 4, -24, 6, 4, zc::kRotPurple.base.alpha(0.8));
                stitches(c, {-6, -34}, {10, -18}, 4, lineOf(kHide));
            });
            PathFn brow = [](cairo_t* c) { blob(c, {{-36, -18}, {-20, -26}, {-4, -22}, {-10, -15}, {-30, -12}}, 0.8); };
            // The brow's ramp starts at the same base as the skull but darkens faster, so it
            // stands out from the skin behind it. The eyes come afterwards, or the brow would
            // cover them.
            body(cr, brow, Ramp{kHide.base, kHide.dark, art::darken(kHide.dark, 0.25)}, 2.0);
            eye(cr, -24, -13, 4.2, zc::kEyeRed);
            eye(cr, -12, -14, 3.2, zc::kEyeRed);
            spot(cr, -34, -6, 2.2, 1.6, zc::kMouth);
        }
        // The head and jaw are separate parts because the jaw turns on its own bone, with its
        // tusks painted on so they swing along.
        static void jaw(cairo_t* cr) {
            // Lower jaw hinged at (0, 0), with tusks; opens by rotating.
            PathFn j = [](cairo_t* c) { blob(c, {{16, -6}, {14, 8}, {-6, 16}, {-24, 12}, {-27, 0}, {-8, -2}}, 0.85); };
            body(cr, j, kHide, 2.6, [&](cairo_t* c) { shadeBand(c, j, kHide.dark.alpha(0.5), -3, 0); });
            for (double x : {-22.0, -10.0}) {
                PathFn tusk = [x](cairo_t* c) { poly(c, {{x - 3, -1}, {x + 3, -1}, {x - 1, -12}}); };
                body(cr, tusk, zc::kBone, 1.6);
            }
        }
        static void upperArm(cairo_t* cr) {
            drawLimb(cr, {.len = kUpper, .r0 = 21, .r1 = 16, .skin = kHide, .bulge = 3});
            spot(cr, 4, 22, 7, 10, zc::kRotPurple.base.alpha(0.8));
        }
        static void foreArm(cairo_t* cr) {
            drawLimb(cr, {.len = kFore, .r0 = 16, .r1 = 14, .skin = kHide, .bulge = 3});
            // A shackle with a broken chain.
            PathFn cuff = [](cairo_t* c) { cairo_rectangle(c, -16, kFore - 18, 32, 9); };
            body(cr, cuff, zc::kDarkSteel, 2.2, [&](cairo_t* c) { spot(c, 8, kFore - 13.5, 2, 2, zc::kSteel.light); });
            // The links step 6 sideways and 5 down from the cuff: centres (16, 54), (22, 59) and
            // (28, 64).
            for (int i = 0; i < 3; ++i) {
                PathFn link = [i](cairo_t* c) { oval(c, 16 + i * 6.0, kFore - 10 + i * 5.0, 3.6, 2.6); };
                cairo_save(cr);
                // Clears any path left from earlier drawing, which would otherwise be stroked
                // along with the link. The links are stroked without a fill so that they read as
                // open rings, and the save and restore keep the line width from leaking out.
                cairo_new_path(cr);
                link(cr);
                ink(cr, zc::kDarkSteel.dark);
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        }
        static void fist(cairo_t* cr) {
            // A knuckle fist: the knuckles (at +y) are what it walks on.
            PathFn f = [](cairo_t* c) {
                blob(c, {{-16, -4}, {-8, -12}, {10, -12}, {17, -2}, {15, 12}, {0, 16}, {-14, 12}}, 0.9);
            };
            body(cr, f, kHide, 2.8, [&](cairo_t* c) {
                shadeBand(c, f, kHide.dark.alpha(0.5), -3, 0);
                for (int i = 0; i < 4; ++i) stroke(c, {{-12 + i * 8.0, 6}, {-11 + i * 8.0, 14}}, lineOf(kHide), 1.8);
            });
            PathFn thumb = [](cairo_t* c) { capsule(c, {-12, -4}, {-18, 6}, 5, 4); };
            body(cr, thumb, kHide, 2.2);
        }
    };

private:
    // The figure must outlive the hulk. Both builders create it first, and returning the
    // unique_ptr hands over the pointer without moving the Figure itself.
    Figure& f_;
    // Prefix of the region names and the label in addMove's message. Both builders pass the same
    // key, so the two figures name the same hulk art.
    std::string key_;
};

// With the rider the hulk is slower: 1.15 * 80 = 92 units a cycle, against 100 for the lone one.
const Gait kGait13{1.15, 0.62, 80};
// The rider is drawn at this scale on its bone, sitting on the front of the hump (torso space), with
// arms long enough to reach the launch point.
constexpr double kRider = 1.3;
// In torso space +x is the top of the back. Turned by 68 degrees and added to the hip, this seat
// lies near (-19.5, 161) in the figure's space.
const V2 kSeat{30, 100};
// Measured before the rider's scale: two bones of 25 * 1.3 = 32.5 reach 65. In the setup pose the
// near shoulder is about 61 from the launch point, so there is little to spare.
constexpr double kRiderArm = 25;
const Gait kGait14{1.0, 0.6, 100};

// The hulk in the first frame of the 14's walk.
Pose walkStart(const Hulk& h) {
    Pose p;
    // The miss is ignored here, since addMove checks the same moment of this gait as its first
    // key.
    h.walk(p, kGait14, 0);
    return p;
}

}  // namespace

// Builds the lone hulk with its move, attack, die, disappear and appear animations. The row gives
// the figure's size and the time between blows; the caller owns the result.
std::unique_ptr<Figure> buildHulk(RegionBook& book, const ZombieRow& row) {
    auto f = std::make_unique<Figure>(book, row.w, row.h);
    Hulk h(*f, "zombie_16");
    h.bones();
    h.slotsBack();
    h.slotsFront();
    h.addMove(kGait14);

    // Attack: the double-fisted slam lands on the beat and the fists stay down through the early blow
    // (0.6 s after it stops), then it rears up and slams again.
    const double I = row.interval;
    // A zero upNear marks a beat as planted for both arms, and only then are the wrist targets
    // read. A raised beat must therefore give upNear a value other than 0.
    struct Beat {
        double t, rear, jaw;
        V2 nearFist, farFist;  // wrists when planted
        double upNear, upFar;  // upper arm world angles when raised (0 = planted)
        double crouch;
    };
    // The first and last beats are the same slam, so the attack loops cleanly. The interval has to
    // be longer than 2.35, or the last key would come before the one ahead of it.
    const std::vector<Beat> beats = {{0.0, 6, 10, {-94, kFist}, {-80, kFist}, 0, 0, -10},
                                     {0.15, 4, 15, {-92, kFist}, {-78, kFist}, 0, 0, -6},
                                     {0.65, 5, 8, {-92, kFist}, {-78, kFist}, 0, 0, -8},
                                     {1.3, -30, 35, {}, {}, -150, -140, 0},
                                     {2.05, -36, 30, {}, {}, -165, -150, 2},
                                     {2.35, -40, 40, {}, {}, -175, -160, 3},
                                     {I, 6, 10, {-94, kFist}, {-80, kFist}, 0, 0, -10}};
    std::vector<PoseKey> keys;
    for (const Beat& b : beats) {
        Pose p;
        p["hip"].ty = b.crouch;
        p["torso"].rot = b.rear;
        // The head tips by -10 while the torso is reared back and by 8 during the blow. It is set
        // after the torso because headLevel cancels the torso's offset.
        h.headLevel(p, b.rear < 0 ? -10 : 8);
        p["jaw"].rot = b.jaw;
        h.legTo(p, "near", {kHip.x - 14, kAnkle}, 0);
        h.legTo(p, "far", {kHip.x + 6, kAnkle}, 0);
        if (b.upNear == 0) {
            h.armTo(p, "near", b.nearFist);
            h.armTo(p, "far", b.farFist);
        } else {
            h.armWorld(p, "near", b.upNear, 40, 20);
            h.armWorld(p, "far", b.upFar, 45, 20);
        }
        // The cloud starts at half size on the blow, swells to 1.7 by 0.15 and stays so until
        // 0.65, when it has already faded out. It shrinks back while invisible.
        p["dust"].sx = p["dust"].sy = b.t < 0.01 || b.t > I - 0.01 ? 0.5 : (b.t <= 0.65 ? 1.7 : 1.0);
        keys.push_back({b.t, p});
    }
    f->keyPoses("attack", keys);
    f->show("attack", "dust", 0, true);
    f->alpha("attack", 0, 1, {"dust"});
    f->alpha("attack", 0.6, 0, {"dust"});
    // Holds the dust at 0 until just before the next blow. Without this key the alpha would climb
    // slowly from 0.6 on, and dust would show before the fists land.
    f->alpha("attack", I - 0.01, 0, {"dust"});
    f->alpha("attack", I, 1, {"dust"});

    // Dying: the hind legs fold, the chest crashes down, it rolls onto its side and fades.
    Pose start = walkStart(h);
    std::vector<PoseKey> dk = {{0, start}};
    {
        Pose p;
        p["torso"].rot = -14;
        p["jaw"].rot = 40;
        h.headLevel(p, -18);
        h.stand(p, {-88, kFist}, {-74, kFist});
        dk.push_back({0.3, p});
    }
    {
        Pose p;
        // The hip drops from 96 to 56, and the ankles go to x = 22 and 42, well in front of it, so
        // the legs have to fold.
        p["hip"].ty = -40;
        p["hip"].rot = -6;
        p["torso"].rot = 14;
        p["jaw"].rot = 30;
        h.headLevel(p, 20);
        h.legTo(p, "near", {kHip.x - 40, kAnkle}, 0);
        h.legTo(p, "far", {kHip.x - 20, kAnkle}, 0);
        h.armWorld(p, "near", -70, -10, 20);
        h.armWorld(p, "far", -60, -10, 20);
        dk.push_back({0.75, p});
        // The copy keeps the limb angles already solved, so the limbs sink with the body. Only the
        // head is set again, because the torso's angle changed.
        Pose q = p;
        q["hip"].ty = -52;
        q["torso"].rot = 20;
        h.headLevel(q, 35);
        dk.push_back({0.95, q});
        // The same pose twice keeps the body still from 0.95 to 1.9 while it fades.
        dk.push_back({1.9, q});
    }
    f->keyPoses("die", dk);
    f->alpha("die", 0, 1);
    // Holds full alpha until 1.3; without it the fade would start with the first frame.
    f->alpha("die", 1.3, 1);
    f->alpha("die", 1.9, 0);
    h.addVanish(start);
    return f;
}

// Builds the hulk with the rider on it. The hulk's bones come first, as the rider hangs from the
// torso, and the rider's slots are woven between the two halves of the hulk's.
std::unique_ptr<Figure> buildRider(RegionBook& book, const ZombieRow& row) {
    auto f = std::make_unique<Figure>(book, row.w, row.h);
    Hulk h(*f, "zombie_16");
    h.bones();
    // The rider sits astride the hulk's neck: its own little skeleton on the torso.
    f->bone("rider", "torso", {.x = kSeat.x, .y = kSeat.y, .rotation = -kTorsoRot, .scaleX = kRider, .scaleY = kRider});
    // The height 6 and the lean of 6 degrees come back as plain numbers in riderAngle and
    // riderReach, and the near shoulder (-2, 25) in riderReach. They must change together.
    f->bone("r_torso", "rider", {.y = 6, .rotation = 6});
    f->bone("r_head", "r_torso", {.y = 30});
    f->bone("r_arm_far", "r_torso", {.x = 3, .y = 25});
    f->bone("r_fore_far", "r_arm_far", {.y = -kRiderArm});
    f->bone("r_arm_near", "r_torso", {.x = -2, .y = 25});
    f->bone("r_fore_near", "r_arm_near", {.y = -kRiderArm});
    f->bone("r_bomb", "r_fore_near", {.y = -kRiderArm - 2});
    f->bone("r_leg", "rider", {.x = -4, .y = 2, .rotation = 30});
    const Ramp skin = zc::kToxicSkin;
    // The skin is captured by value, so the drawing does not depend on this function's locals
    // still being there when it runs.
    auto arm = [skin](cairo_t* cr) {
        drawLimb(cr, {.len = kRiderArm, .r0 = 4.4, .r1 = 3.8, .skin = skin, .cloth = Cloth{zc::kRust, 0.6, true}});
    };
    auto fore = [skin](cairo_t* cr) {
        drawLimb(cr, {.len = kRiderArm, .r0 = 3.8, .r1 = 3.2, .skin = skin, .claw = true});
    };
    // Added before the hulk's own slots, so the hulk's body covers the rider's far arm.
    f->part("r_arm_far", "r_arm_far", "zombie_15/arm", arm, kFar);
    f->part("r_fore_far", "r_fore_far", "zombie_15/fore", fore, kFar);
    h.slotsBack();
    f->part("r_leg", "r_leg", "zombie_15/leg", [](cairo_t* cr) {
        drawLimb(cr, {.len = 26, .r0 = 6, .r1 = 5, .skin = zc::kToxicSkin, .cloth = Cloth{zc::kPants, 1.2, false}});
        cairo_save(cr);
        // The leg has no foot bone, so the boot is painted into the same part, moved to the limb's
        // end at 26.
        cairo_translate(cr, 0, 26);
        drawFoot(cr, {.length = 14, .ramp = zc::kLeather, .boot = true});
        cairo_restore(cr);
    });
    f->part("r_torso", "r_torso", "zombie_15/torso", [skin](cairo_t* cr) {
        drawTorso(cr, {.len = 30,
                       .waist = 18,
                       .chest = 20,
                       .hunch = 3,
                       .skin = skin,
                       .shirt = Cloth{zc::kRust, 1.0, true},
                       .vest = 3,
                       .vestRamp = zc::kLeather});
        // A bag of bombs on its back.
        PathFn bag = [](cairo_t* c) { skel::paint::roundRect(c, 6, -26, 14, 18, 4); };
        body(cr, bag, zc::kLeather, 2.0);
        for (double y : {-27.0, -21.0}) spot(cr, 14, y, 3.4, 3.4, zc::kBomb.base);
    });
    f->part("r_head", "r_head", "zombie_15/head", [skin](cairo_t* cr) {
        drawHead(cr, {.r = 9.5,
                      .jaw = 0.9,
                      .jawW = 10,
                      .skin = skin,
                      .eyes = zc::kEyeYellow,
                      .eyeR = 2.6,
                      .hair = 0,
                      .helmet = zc::kRust});
        // Spikes on the helmet.
        for (double x : {-6.0, 1.0, 8.0}) {
            PathFn sp = [x](cairo_t* c) {
                // The base of each spike follows the round helmet: -17.8 at x = -6, -18.8 at 1 and
                // -17.4 at 8. All three tips end at -26.
                poly(c, {{x - 2.5, -19 + std::abs(x) * 0.2}, {x + 2.5, -19 + std::abs(x) * 0.2}, {x, -26}});
            };
            body(cr, sp, zc::kSteel, 1.2);
        }
    });
    h.slotsFront();
    // The throwing arm and the boulder come last, so they pass in front of both the hulk's head
    // and its near arm.
    f->part("r_arm_near", "r_arm_near", "zombie_15/arm", arm);
    f->part("r_fore_near", "r_fore_near", "zombie_15/fore", fore);
    f->part("r_bomb", "r_bomb", "zombie_15/boulder", [](cairo_t* cr) {
        // A burning boulder with glowing cracks: what the rider hurls (the flying one is img/z13.png).
        glow(cr, 0, 0, 20, zc::kFire, 0.6);
        // Three flames point along -2.2, -1.75 and -1.3 radians, which is roughly upwards as y
        // runs down here. They start at radius 9, so the rock drawn next hides their roots.
        for (int i = 0; i < 3; ++i) {
            const double a = -2.2 + i * 0.45;
            PathFn flame = [a](cairo_t* c) {
                poly(c, {{9 * std::cos(a - 0.35), 9 * std::sin(a - 0.35)},
                         {19 * std::cos(a), 19 * std::sin(a)},
                         {9 * std::cos(a + 0.35), 9 * std::sin(a + 0.35)}});
            };
            flatBody(cr, flame, hex(0xffa030), 0);
        }
        PathFn rock = [](cairo_t* c) {
            poly(c, {{-11, -4}, {-6, -11}, {2, -12}, {9, -7}, {11, 2}, {5, 10}, {-4, 11}, {-10, 6}});
        };
        body(cr, rock, Ramp{hex(0x9a8a80), hex(0x5e524c), hex(0x2e2622)}, 2.2);
        stroke(cr, {{-7, -3}, {-1, -1}, {2, -7}}, hex(0xffb23a), 1.8);
        stroke(cr, {{-1, -1}, {1, 5}, {6, 6}}, hex(0xffb23a), 1.8);
    });

    // Rider helpers: arm world angles from the rider's torso.
    auto riderAngle = [&](const Pose& p) {
        // Subtracting kTorsoRot accounts for the rider bone's setup, and the 6 is the lean of
        // r_torso: unposed, this gives 68 - 68 + 6 = 6. Set the rider's rotation before using any
        // helper that calls it.
        return h.torsoAngle(p) - kTorsoRot + 6 + Hulk::get(p, "rider").rot + Hulk::get(p, "r_torso").rot;
    };
    auto riderArm = [&](Pose& p, const char* side, double upper, double elbow) {
        const std::string n = side;
        // The rider's arm bones have no setup rotation, so nothing more is subtracted: -150 in the
        // figure's space becomes -156 on an unposed rider.
        p["r_arm_" + n].rot = upper - riderAngle(p);
        p["r_fore_" + n].rot = -elbow;
    };
    // Aiming the near hand at a point in the figure's space.
    auto riderReach = [&](Pose& p, V2 wrist) {
        const auto world = [&]() {
            // Forward kinematics of the rider's shoulder.
            const Xf tx = h.torsoXf(p);
            const BonePose rp = Hulk::get(p, "rider"), rt = Hulk::get(p, "r_torso");
            // Repeats the chain of setup values from the torso to the rider's shoulder, including
            // the scale, so that the joint comes out in the figure's units.
            const Xf rx = tx * boneXf(kSeat.x + rp.tx, kSeat.y + rp.ty, -kTorsoRot + rp.rot, kRider, kRider) *
                          boneXf(rt.tx, 6 + rt.ty, 6 + rt.rot);
            return rx.apply({-2, 25});
        }();
        // The solver works in the figure's units, so the bone lengths are scaled here as well.
        const LimbAngles a = solveLimb(world, riderAngle(p), kRiderArm * kRider, kRiderArm * kRider, wrist, false, 0);
        p["r_arm_near"].rot = a.upper;
        p["r_fore_near"].rot = a.lower;
        return a.miss;
    };
    // Moves the rider by a world offset (its bone hangs from the hulk's turned torso).
    auto riderShift = [&](Pose& p, double dx, double dy) {
        // Turns the world offset back by the torso's angle. With the torso at 90 degrees, a shift
        // of (1, 0) becomes (0, -1) on the bone. It replaces any earlier shift, and needs the
        // final torso angle.
        const double a = rad(-h.torsoAngle(p));
        p["rider"].tx = dx * std::cos(a) - dy * std::sin(a);
        p["rider"].ty = dx * std::sin(a) + dy * std::cos(a);
    };
    h.addMove(kGait13, [&](Pose& p, double ph) {
        p["rider"].rot = -4 * wave(2 * ph + 0.1);
        p["r_head"].rot = 5 * wave(2 * ph + 0.3);
        // The arms follow the rider's rotation set above, because riderArm subtracts it.
        riderArm(p, "near", -150 + 10 * wave(2 * ph), 40);
        riderArm(p, "far", -60 + 8 * wave(2 * ph + 0.5), 30);
    });

    // Attack: the rider throws on the beat; its arm is still out when the early throw (0.6 s after the
    // stop) leaves, so both leave the same hand at the launch point (-80, 228).
    const double I = row.interval;
    const V2 launch{-80, 228};
    std::vector<PoseKey> keys;
    for (int i = 0; i <= 18; ++i) {
        const double t = I * i / 18;
        Pose p;
        p["hip"].ty = 1.5 * wave(t / 0.9);
        p["torso"].rot = 2 * wave(t / 0.9);
        h.headLevel(p, 6 * wave(t / 0.6));
        p["jaw"].rot = 12 + 8 * wave(t / 0.6);
        h.stand(p, {-88, kFist}, {-74, kFist});
        // The throw has just left: the hand is exactly at the launch point at time 0 and has
        // drifted only to (-76.4, 224.4) by 0.6, when the early one goes.
        if (t <= 0.65) {
            p["rider"].rot = 8 - 4 * t;
            riderReach(p, {launch.x + 6 * t, launch.y - 6 * t});
        } else if (t <= 1.0) {
            // The follow-through: the arm swings down from -100 to 40 while the elbow folds. The
            // next phase starts from the same 40 and 60, so there is no jump between them.
            const double u = smooth((t - 0.65) / 0.35);
            p["rider"].rot = lerp(5, -2, u);
            riderArm(p, "near", lerp(-100, 40, u), lerp(10, 60, u));
        } else if (t <= 1.55) {
            const double u = smooth((t - 1.0) / 0.55);
            p["rider"].rot = lerp(-2, -12, u);
            riderArm(p, "near", lerp(40, -175, u), lerp(60, 50, u));
        } else {
            // Brings the hand from (-30, 262) to the launch point. At the end the rider is back at
            // 8 degrees, as in the first key, so the attack loops. This needs an interval longer
            // than 1.55.
            const double u = smooth((t - 1.55) / (I - 1.55));
            p["rider"].rot = lerp(-12, 8, u);
            riderReach(p, {lerp(-30, launch.x, u), lerp(262, launch.y, u)});
        }
        riderArm(p, "far", -70, 30);
        keys.push_back({t, p});
    }
    f->keyPoses("attack", keys);
    // The hand is empty from the throw until 0.9, when the new boulder appears with the arm swung
    // low.
    f->show("attack", "r_bomb", 0, false);
    f->show("attack", "r_bomb", 0.9, true);

    // Dying: the rider is shot off and falls away behind; the hulk rears, roars and ends as the lone
    // hulk's walk begins.
    const std::vector<std::string> riderSlots = {"r_arm_far", "r_fore_far", "r_leg",       "r_torso",
                                                 "r_head",    "r_arm_near", "r_fore_near", "r_bomb"};
    Pose end = walkStart(h);
    Pose startPose;
    h.walk(startPose, kGait13, 0);
    std::vector<PoseKey> dk;
    dk.push_back({0, startPose});
    {
        // Starts from the walking pose, so only the rider and the jaw react to the hit at first.
        Pose p = startPose;
        p["rider"].rot = -40;
        riderArm(p, "near", -170, 10);
        riderArm(p, "far", -150, 10);
        p["jaw"].rot = 30;
        dk.push_back({0.2, p});
    }
    {
        Pose p;
        p["torso"].rot = -16;
        h.headLevel(p, -20);
        p["jaw"].rot = 42;
        h.stand(p, {-86, kFist}, {-72, kFist});
        p["rider"].rot = -130;
        riderShift(p, 40, -50);
        riderArm(p, "near", -200, 20);
        dk.push_back({0.7, p});
        // The head and the rider's shift are worked out again because both depend on the torso,
        // which comes down from -16 to -6.
        Pose q = p;
        q["torso"].rot = -6;
        h.headLevel(q, 8);
        q["jaw"].rot = 20;
        q["rider"].rot = -190;
        riderShift(q, 95, -140);
        dk.push_back({1.1, q});
    }
    // The hulk's bones are those of the lone walk's first frame. The rider, invisible since 1.1,
    // keeps its fallen offset, worked out anew for this torso angle.
    Pose last = end;
    last["rider"].rot = -190;
    riderShift(last, 95, -140);
    dk.push_back({1.6, last});
    f->keyPoses("die", dk);
    // Only the rider's slots fade. The hulk stays solid to the last frame, where the lone figure
    // takes over.
    f->alpha("die", 0, 1, riderSlots);
    f->alpha("die", 0.6, 1, riderSlots);
    f->alpha("die", 1.1, 0, riderSlots);

    h.addVanish(startPose);
    return f;
}

}  // namespace zsk
