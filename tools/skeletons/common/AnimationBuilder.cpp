/*
 * Collects animation keys into timelines and turns them into JSON. Each key method checks the
 * time, finds or creates the timeline for its owner and kind, and appends the key; nothing is
 * sorted until toJson, which works on copies. Bones and slots share one list and are told apart by
 * a flag, so a bone and a slot may have the same name.
 */
#include "tools/skeletons/common/AnimationBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace skel {

namespace {

// Bones write their kinds in this order, slots in theirs, whatever order the keys came in.
constexpr const char* kBoneKinds[] = {"rotate", "translate", "scale"};
constexpr const char* kSlotKinds[] = {"attachment", "color"};

// The sort must be stable: with keys at 1.0, 0.5 and 1.0 seconds, the 0.5 key moves to the front
// and the two at 1.0 keep their order.
std::vector<AnimationBuilder::Key> sortedKeys(const std::vector<AnimationBuilder::Key>& keys) {
    std::vector<AnimationBuilder::Key> out = keys;
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

// Linear keys get no "curve" entry, so a reader has to take its absence as linear.
void addCurve(Json& key, Curve c) {
    if (c == Curve::Stepped) key["curve"] = "stepped";
}

Json keyJson(const std::string& kind, const AnimationBuilder::Key& k) {
    Json j;
    j["time"] = number(k.time);
    if (kind == "rotate") {
        j["angle"] = number(k.x);
        addCurve(j, k.curve);
    } else if (kind == "translate" || kind == "scale") {
        j["x"] = number(k.x);
        j["y"] = number(k.y);
        addCurve(j, k.curve);
    } else if (kind == "attachment") {
        // The null is written out, so a key that hides the slot still has a "name" entry.
        j["name"] = k.name ? Json(*k.name) : Json(nullptr);
    } else {
        j["color"] = k.color.text();
        addCurve(j, k.curve);
    }
    return j;
}

}  // namespace

AnimationBuilder::AnimationBuilder(std::string name) : name_(std::move(name)) {}

// Owner, kind and flag together identify a timeline, so there is at most one for each combination,
// which toJson relies on. The returned reference holds only until the next new timeline, because
// push_back may move the vector's elements; callers use it at once.
AnimationBuilder::Timeline& AnimationBuilder::timeline(const std::string& owner, const char* kind, bool slot) {
    for (Timeline& t : timelines_)
        if (t.owner == owner && t.kind == kind && t.slot == slot) return t;
    timelines_.push_back(Timeline{owner, kind, slot, {}});
    return timelines_.back();
}

static void checkTime(const std::string& anim, double t) {
    // The negated test also catches NaN, for which every comparison is false; NaN would break the
    // ordering that the sort needs.
    if (!(t >= 0.0)) throw std::invalid_argument("animation " + anim + ": negative or invalid key time");
}

AnimationBuilder& AnimationBuilder::rotate(const std::string& bone, double t, double angle, Curve curve) {
    // Checking before timeline() means that a rejected key leaves no empty timeline behind.
    checkTime(name_, t);
    timeline(bone, "rotate", false).keys.push_back(Key{t, angle, 0, curve, {}, {}});
    return *this;
}

AnimationBuilder& AnimationBuilder::translate(const std::string& bone, double t, double x, double y, Curve curve) {
    checkTime(name_, t);
    timeline(bone, "translate", false).keys.push_back(Key{t, x, y, curve, {}, {}});
    return *this;
}

AnimationBuilder& AnimationBuilder::scale(const std::string& bone, double t, double x, double y, Curve curve) {
    checkTime(name_, t);
    timeline(bone, "scale", false).keys.push_back(Key{t, x, y, curve, {}, {}});
    return *this;
}

AnimationBuilder& AnimationBuilder::attachment(const std::string& slot, double t, std::optional<std::string> name) {
    checkTime(name_, t);
    timeline(slot, "attachment", true).keys.push_back(Key{t, 0, 0, Curve::Stepped, std::move(name), {}});
    return *this;
}

AnimationBuilder& AnimationBuilder::color(const std::string& slot, double t, Rgba8 c, Curve curve) {
    checkTime(name_, t);
    timeline(slot, "color", true).keys.push_back(Key{t, 0, 0, curve, {}, c});
    return *this;
}

// Takes the maximum over all keys because they are stored unsorted; without keys the result is 0.
double AnimationBuilder::duration() const {
    double d = 0;
    for (const Timeline& t : timelines_)
        for (const Key& k : t.keys) d = std::max(d, k.time);
    return d;
}

std::vector<std::string> AnimationBuilder::boneNames() const {
    std::vector<std::string> out;
    // An owner with several timelines, such as rotate and scale, is listed once, at the place of
    // its first.
    for (const Timeline& t : timelines_)
        if (!t.slot && std::find(out.begin(), out.end(), t.owner) == out.end()) out.push_back(t.owner);
    return out;
}

std::vector<std::string> AnimationBuilder::slotNames() const {
    std::vector<std::string> out;
    for (const Timeline& t : timelines_)
        if (t.slot && std::find(out.begin(), out.end(), t.owner) == out.end()) out.push_back(t.owner);
    return out;
}

Json AnimationBuilder::toJson() const {
    Json out = Json::object();
    // The kinds parameter is auto& because the two arrays differ in length and each must keep its
    // size for the loop.
    auto emit = [&](bool slots, const std::vector<std::string>& owners, auto& kinds) {
        // Without owners the whole group is left out, so an animation without keys gives an empty
        // object.
        if (owners.empty()) return;
        Json group = Json::object();
        for (const std::string& owner : owners) {
            Json byKind = Json::object();
            for (const char* kind : kinds) {
                for (const Timeline& t : timelines_) {
                    if (t.slot != slots || t.owner != owner || t.kind != kind) continue;
                    Json keys = Json::array();
                    for (const Key& k : sortedKeys(t.keys)) keys.push_back(keyJson(t.kind, k));
                    byKind[kind] = std::move(keys);
                }
            }
            group[owner] = std::move(byKind);
        }
        out[slots ? "slots" : "bones"] = std::move(group);
    };
    emit(false, boneNames(), kBoneKinds);
    emit(true, slotNames(), kSlotKinds);
    return out;
}

}  // namespace skel
