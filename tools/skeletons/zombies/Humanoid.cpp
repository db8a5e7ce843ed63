/*
 * Turns a set of body measurements into a two-legged figure with stock walk, melee, death and
 * vanish animations. The constructor lays down the bones, then the parts from far to near, and
 * calls the hooks in between so that a caller can add its own. The animation methods fill poses
 * through the leg and arm helpers and hand them to the figure as keys. Those helpers turn angles
 * or target points into offsets from the setup rotations. They read the pose's hip and torso, so
 * these must be set before the limbs.
 */
#include "tools/skeletons/zombies/Humanoid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zsk {

namespace {

// The standing arm pose that the setup pose shows and the stock animations start from.
constexpr double kReachNear = -92, kReachFar = -78;

}  // namespace

// The shape is moved into shape_ before the figure reads its size from there, which relies on
// shape_ being declared ahead of fig_. The parameter is spent after that, so the body uses the
// member.
Humanoid::Humanoid(RegionBook& book, HumanoidShape shape, const HumanoidHooks& hooks)
    : shape_(std::move(shape)), fig_(std::make_unique<Figure>(book, shape_.width, shape_.height)) {
    const HumanoidShape& s = shape_;
    Figure& f = *fig_;
    f.bone("root", "");
    f.bone("hip", "root", {.x = s.hipX, .y = s.hipH});
    f.bone("thigh_far", "hip", {.x = s.legGap / 2});
    f.bone("shin_far", "thigh_far", {.y = -s.thigh});
    f.bone("foot_far", "shin_far", {.y = -s.shin});
    f.bone("thigh_near", "hip", {.x = -s.legGap / 2});
    f.bone("shin_near", "thigh_near", {.y = -s.thigh});
    f.bone("foot_near", "shin_near", {.y = -s.shin});
    f.bone("torso", "hip", {.rotation = s.lean});
    f.bone("neck", "torso", {.y = s.torso});
    // Takes back half of the lean: with a lean of 10 the head tilts 5.
    f.bone("head", "neck", {.y = s.neck, .rotation = -s.lean * 0.5});
    for (const char* side : {"far", "near"}) {
        const std::string n = side;
        const double dx = n == "far" ? s.shoulderX + 3 : s.shoulderX - 1;
        f.bone("shoulder_" + n, "torso", {.x = dx, .y = s.shoulder});
        // Subtracting the lean makes the reach angles hold in the figure's space. With a lean of
        // 10 the near arm gets -102, and 10 - 102 = -92.
        f.bone("arm_" + n, "shoulder_" + n, {.rotation = (n == "far" ? kReachFar : kReachNear) - s.lean});
        // The 18 and 12 match the elbows that the stock poses pass to arm(), so those poses come
        // out as zero offsets.
        f.bone("fore_" + n, "arm_" + n, {.y = -s.upperArm, .rotation = n == "far" ? -18.0 : -12.0});
        f.bone("hand_" + n, "fore_" + n, {.y = -s.foreArm});
    }
    // Called once the body's bones exist, so extra bones can hang from any of them.
    if (hooks.addBones) hooks.addBones(f);

    const auto K = [&](const char* part) { return region(s, part); };
    const PartDraw& farUpper = s.backUpperArmArt ? s.backUpperArmArt : s.upperArmArt;
    const PartDraw& farFore = s.backForeArmArt ? s.backForeArmArt : s.foreArmArt;
    if (hooks.behind) hooks.behind(f);
    // Separate far-arm art also gets its own region name, so it cannot be mixed up with the near
    // arm's.
    f.part("arm_far", "arm_far", K(s.backUpperArmArt ? "arm_far" : "arm"), farUpper, s.backTint);
    f.part("fore_far", "fore_far", K(s.backForeArmArt ? "fore_far" : "fore"), farFore, s.backTint);
    f.part("thigh_far", "thigh_far", K("thigh"), s.thighArt, s.backTint);
    f.part("shin_far", "shin_far", K("shin"), s.shinArt, s.backTint);
    f.part("foot_far", "foot_far", K("foot"), s.footArt, s.backTint);
    if (hooks.behindBody) hooks.behindBody(f);
    f.part("pelvis", "hip", K("pelvis"), s.pelvisArt);
    f.part("thigh_near", "thigh_near", K("thigh"), s.thighArt);
    f.part("shin_near", "shin_near", K("shin"), s.shinArt);
    f.part("foot_near", "foot_near", K("foot"), s.footArt);
    f.part("torso", "torso", K("torso"), s.torsoArt);
    if (hooks.overTorso) hooks.overTorso(f);
    f.part("head", "head", K("head"), s.headArt);
    if (hooks.overHead) hooks.overHead(f);
    f.part("arm_near", "arm_near", K("arm"), s.upperArmArt);
    f.part("fore_near", "fore_near", K("fore"), s.foreArmArt);
    if (hooks.front) hooks.front(f);
}

double Humanoid::stride() const {
    Step st;
    st.cycle = shape_.cycle;
    st.duty = shape_.duty;
    st.speed = shape_.speed;
    // The zsk:: is needed: inside the class, plain stride would find this method instead of the
    // free function.
    return zsk::stride(st);
}

V2 Humanoid::hipAt(const Pose& pose) const {
    auto it = pose.find("hip");
    const BonePose p = it == pose.end() ? BonePose{} : it->second;
    return {shape_.hipX + p.tx, shape_.hipH + p.ty};
}

double Humanoid::torsoAngle(const Pose& pose) const {
    auto get = [&](const char* b) {
        auto it = pose.find(b);
        return it == pose.end() ? 0.0 : it->second.rot;
    };
    return get("hip") + shape_.lean + get("torso");
}

// Solves both legs from the hip in the pose and returns the larger miss. The targets are ankles,
// not soles.
double Humanoid::legsTo(Pose& pose, V2 nearAnkle, V2 farAnkle, double nearTilt, double farTilt) const {
    const V2 hip = hipAt(pose);
    // Checks first because operator[] would add a hip entry to the pose.
    const double hipRot = pose.count("hip") ? pose["hip"].rot : 0.0;
    double miss = 0;
    for (const char* side : {"near", "far"}) {
        const std::string n = side;
        const bool nearSide = n == "near";
        const Xf hx = boneXf(hip.x, hip.y, hipRot);
        const V2 joint = hx.apply({nearSide ? -shape_.legGap / 2 : shape_.legGap / 2, 0});
        const LimbAngles a = solveLimb(joint, hipRot, shape_.thigh, shape_.shin, nearSide ? nearAnkle : farAnkle, true,
                                       nearSide ? nearTilt : farTilt);
        pose["thigh_" + n].rot = a.upper - fig_->setup("thigh_" + n).rotation;
        pose["shin_" + n].rot = a.lower - fig_->setup("shin_" + n).rotation;
        pose["foot_" + n].rot = a.end - fig_->setup("foot_" + n).rotation;
        miss = std::max(miss, a.miss);
    }
    return miss;
}

double Humanoid::walkLegs(Pose& pose, double t) const {
    const HumanoidShape& s = shape_;
    const double p = t / s.cycle;
    // Added to whatever height the pose already has. The cosine peaks at half the duty and again
    // half a cycle later: at phases 0.3 and 0.8 for a duty of 0.6.
    pose["hip"].ty += s.bob * std::cos(2 * 3.14159265358979 * 2 * (p - s.duty / 2));
    Step nearStep{s.cycle, s.duty, s.speed, s.hipX + s.footAhead - s.legGap / 2, s.lift, 0.0, 0.0};
    // The far foot runs half a cycle behind, and it alone gets the shape's drag.
    Step farStep{s.cycle, s.duty, s.speed, s.hipX + s.footAhead + s.legGap / 2, s.lift, 0.5, s.drag};
    const FootAt fn = footAt(nearStep, t), ff = footAt(farStep, t);
    return legsTo(pose, fn.pos + V2{0, s.ankle}, ff.pos + V2{0, s.ankle}, fn.tilt, ff.tilt);
}

// Adds the crouch and shift to the hip offsets already set, then plants the feet relative to the
// resting hip. Moving the hip therefore bends the legs and does not slide the feet.
double Humanoid::standLegs(Pose& pose, double crouch, double hipDx, double frontX, double backX) const {
    pose["hip"].ty -= crouch;
    pose["hip"].tx += hipDx;
    return legsTo(pose, {shape_.hipX + frontX, shape_.ankle}, {shape_.hipX + backX, shape_.ankle});
}

void Humanoid::arm(Pose& pose, Side side, double upperWorld, double elbow, double hand) const {
    const std::string n = side == Side::Near ? "near" : "far";
    // The near arm at -92 with no other offsets gives -92 - lean - (-92 - lean) = 0, the setup
    // pose.
    pose["arm_" + n].rot = upperWorld - torsoAngle(pose) - fig_->setup("arm_" + n).rotation;
    pose["fore_" + n].rot = -elbow - fig_->setup("fore_" + n).rotation;
    pose["hand_" + n].rot = hand;
}

V2 Humanoid::shoulderAt(const Pose& pose, Side side) const {
    auto get = [&](const std::string& b) {
        auto it = pose.find(b);
        return it == pose.end() ? BonePose{} : it->second;
    };
    const std::string n = side == Side::Near ? "near" : "far";
    const BonePose hp = get("hip"), tp = get("torso");
    const skel::BoneSetup& ts = fig_->setup("torso");
    const skel::BoneSetup& ss = fig_->setup("shoulder_" + n);
    // The shoulder is found through the hip and torso only, so any offset on the root is not
    // counted.
    const Xf m = boneXf(shape_.hipX + hp.tx, shape_.hipH + hp.ty, hp.rot) *
                 boneXf(ts.x + tp.tx, ts.y + tp.ty, ts.rotation + tp.rot);
    return m.apply({ss.x, ss.y});
}

// Unlike arm(), this aims the wrist at a point and takes the hand's angle in the figure's space.
// The result tells how far the wrist falls short.
double Humanoid::reachArm(Pose& pose, Side side, V2 wrist, bool elbowForward, double handWorld) const {
    const std::string n = side == Side::Near ? "near" : "far";
    const LimbAngles a = solveLimb(shoulderAt(pose, side), torsoAngle(pose), shape_.upperArm, shape_.foreArm, wrist,
                                   elbowForward, handWorld);
    pose["arm_" + n].rot = a.upper - fig_->setup("arm_" + n).rotation;
    pose["fore_" + n].rot = a.lower - fig_->setup("fore_" + n).rotation;
    pose["hand_" + n].rot = a.end - fig_->setup("hand_" + n).rotation;
    return a.miss;
}

void Humanoid::reachingUpper(Pose& pose, double phase) const {
    // The torso is moved first, as arm() cancels its angle. The arms then sway half a cycle apart.
    pose["torso"].rot += 2.0 * wave(2 * phase);
    pose["head"].rot += -3.0 + 5.0 * wave(2 * phase + 0.25);
    arm(pose, Side::Near, kReachNear + 6 * wave(phase), 12 + 5 * wave(phase + 0.3));
    arm(pose, Side::Far, kReachFar + 7 * wave(phase + 0.5), 18 + 5 * wave(phase + 0.8));
}

// Writes samples + 1 keys, the last repeating the first phase to close the loop; samples must be
// at least 1, as it is a divisor. The upper callback runs after the legs are solved, so moving the
// hip there would pull the feet off the ground.
void Humanoid::addMove(const std::function<void(Pose&, double)>& upper, int samples) {
    std::vector<PoseKey> keys;
    double miss = 0;
    for (int i = 0; i <= samples; ++i) {
        const double t = shape_.cycle * i / samples;
        Pose p;
        miss = std::max(miss, walkLegs(p, t));
        if (upper) upper(p, static_cast<double>(i) / samples);
        keys.push_back({t, p});
    }
    // A foot that cannot reach the ground slides: the gait needs a shorter stride.
    if (miss > 0.5)
        std::fprintf(stderr, "qm_skel_zombies: %s: a foot misses the ground by %.1f\n", shape_.key.c_str(), miss);
    fig_->keyPoses("move", keys);
}

void Humanoid::addMeleeAttack() {
    const double I = shape_.interval;
    struct ArmSet {
        double up, elbow, hand;
    };
    const ArmSet strike{-58, -4, -12}, low{-82, 10, 0}, recover{-96, 18, 0}, rising{-128, 32, 10}, raised{-165, 48, 20};
    struct Beat {
        double t;
        ArmSet nearArm, farArm;
        double torso, head, dip;
    };
    // One loop holds two blows: near hand at 0, far hand one interval later. The second half is
    // the first with the arms swapped, and the beat at twice the interval repeats the opening one.
    const std::vector<Beat> beats = {{0.0, strike, rising, 9, 6, 2.5},      {0.2 * I, recover, rising, 2, 2, 0.5},
                                     {0.75 * I, low, raised, -6, -4, 0},    {1.0 * I, rising, strike, 9, 6, 2.5},
                                     {1.2 * I, rising, recover, 2, 2, 0.5}, {1.75 * I, raised, low, -6, -4, 0},
                                     {2.0 * I, strike, rising, 9, 6, 2.5}};
    std::vector<PoseKey> keys;
    for (const Beat& b : beats) {
        Pose p;
        p["torso"].rot = b.torso;
        p["head"].rot = b.head;
        // The hip dips and moves forward with the blow: a dip of 2.5 gives a crouch of 5.5 and a
        // shift of -2.
        standLegs(p, 3 + b.dip, -2 * b.dip / 2.5);
        arm(p, Side::Near, b.nearArm.up, b.nearArm.elbow, b.nearArm.hand);
        arm(p, Side::Far, b.farArm.up, b.farArm.elbow, b.farArm.hand);
        keys.push_back({b.t, p});
    }
    fig_->keyPoses("attack", keys);
}

void Humanoid::addDie(const std::vector<std::string>& ownFade) {
    const HumanoidShape& s = shape_;
    std::vector<PoseKey> keys;
    {
        Pose p;
        standLegs(p, 2);
        arm(p, Side::Near, kReachNear, 12);
        arm(p, Side::Far, kReachFar, 18);
        keys.push_back({0.0, p});
    }
    {
        Pose p;
        p["torso"].rot = -16;
        p["head"].rot = -16;
        standLegs(p, 1, 4, -12, 9);
        arm(p, Side::Near, -150, 20);
        arm(p, Side::Far, -130, 25);
        keys.push_back({0.12, p});
    }
    {
        Pose p;
        p["torso"].rot = -12;
        p["head"].rot = 12;
        // The knees give way: the hip falls by 30 percent of its height while the feet stay
        // planted, so a hip at 50 drops by 15.
        standLegs(p, s.hipH * 0.3, 7, -14, 8);
        arm(p, Side::Near, -70, 10);
        arm(p, Side::Far, -45, 10);
        keys.push_back({0.36, p});
    }
    // On its back: hip near the ground, torso lying towards +x, legs forward, toes up.
    auto lying = [&](double lift, double torsoUp) {
        Pose p;
        p["hip"].rot = -18;
        p["hip"].tx = 12;
        // The wanted height is absolute, but ty is an offset from the setup, hence the subtraction
        // of hipH.
        p["hip"].ty = (s.ankle + 6 + lift) - s.hipH;
        // Adding the hip's -18 and the lean leaves exactly -88, flat on the back whatever the
        // shape's lean. The head's term cancels its setup tilt in the same way.
        p["torso"].rot = -88 + 18 - s.lean + torsoUp;
        p["head"].rot = -12 + s.lean * 0.5;
        legsTo(p, {-s.thigh * 0.9 - 8, s.ankle + 1}, {-s.thigh * 0.7 - 8, s.ankle + 3}, -70, -60);
        arm(p, Side::Near, 70, -15, 10);
        arm(p, Side::Far, 95, -10, 0);
        return p;
    };
    keys.push_back({0.68, lying(0, 0)});
    // A small bounce: the hip lifts by 4 and the torso by 7 degrees, then both settle. The last
    // key repeats the pose to hold the body still while it fades.
    keys.push_back({0.8, lying(4, 7)});
    keys.push_back({0.92, lying(0, 0)});
    keys.push_back({1.75, lying(0, 0)});
    fig_->keyPoses("die", keys);
    // The slots in ownFade get no alpha keys here, which leaves their fading to the caller.
    const std::vector<std::string> fading = fig_->slotsExcept(ownFade);
    fig_->alpha("die", 0, 1, fading);
    fig_->alpha("die", 1.25, 1, fading);
    fig_->alpha("die", 1.75, 0, fading);
}

void Humanoid::addVanishPair() {
    Pose base;
    standLegs(base, 2);
    arm(base, Side::Near, kReachNear, 12);
    arm(base, Side::Far, kReachFar, 18);
    Pose sunk = base;
    sunk["root"].sx = 1.2;
    sunk["root"].sy = 0.15;
    // A slight stretch past full height, used on the way out and in. Only the root's scale differs
    // between the three poses, so the limbs keep their angles.
    Pose over = base;
    over["root"].sx = 0.95;
    over["root"].sy = 1.08;
    fig_->keyPoses("disappear", {{0, base}, {0.1, over}, {0.4, sunk}});
    fig_->alpha("disappear", 0, 1);
    fig_->alpha("disappear", 0.1, 1);
    fig_->alpha("disappear", 0.4, 0);
    fig_->keyPoses("appear", {{0, sunk}, {0.25, over}, {0.4, base}});
    fig_->alpha("appear", 0, 0);
    fig_->alpha("appear", 0.25, 1);
    fig_->alpha("appear", 0.4, 1);
}

}  // namespace zsk
