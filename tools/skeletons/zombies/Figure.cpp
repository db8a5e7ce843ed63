/*
 * Records bones and slots while passing them on to the skeleton builder, then uses those records
 * both to write animation keys and to sample the result. Bones and slots have to be declared
 * before they are keyed, and a parent bone before its children. Slot keys from alpha() and show()
 * share one set of opened timelines, which decides whether a setup key at time 0 is needed.
 * Sampling runs from worldAt(), which poses the bones, through quadsAt(), which adds the visible
 * attachments, to boundsAt(), which boxes their corners.
 */
#include "tools/skeletons/zombies/Figure.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace zsk {

namespace {

// Wraps a difference in degrees into [-180, 180): 270 becomes -90, and exactly 180 becomes -180.
double shortAngle(double delta) { return delta - 360.0 * std::floor((delta + 180.0) / 360.0); }

using Key = skel::AnimationBuilder::Key;

// The keys of a timeline in time order, equal times in insertion order (as written).
std::vector<Key> sortedKeys(const skel::AnimationBuilder::Timeline& tl) {
    std::vector<Key> keys = tl.keys;
    // The sort must be stable: two keys at one time form a jump, and swapping them would reverse
    // it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

// Segment start and blend at time t, as the runtime samples.
std::pair<size_t, double> segment(const std::vector<Key>& keys, double t) {
    // Settles on the last key at or before t, or on key 0 when t precedes them all. With keys at
    // 0, 0.5, 0.5 and 1, t = 0.5 picks the second of the pair. The list must not be empty, because
    // callers index it with the result.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // A blend of 0 holds the key's value: after the last key, on a stepped key, and before the
    // first key.
    if (i + 1 >= keys.size() || keys[i].curve == skel::Curve::Stepped || t <= keys[i].time) return {i, 0.0};
    // Cannot be zero here, since the next key lies after t and this one before it.
    const double span = keys[i + 1].time - keys[i].time;
    return {i, std::clamp((t - keys[i].time) / span, 0.0, 1.0)};
}

}  // namespace

Figure::Figure(RegionBook& book, double w, double h) : book_(book), sk_(w, h) {}

Figure& Figure::bone(const std::string& name, const std::string& parent, skel::BoneSetup setup) {
    sk_.bone(name, parent, setup);
    // Order is significant: worldAt() walks this list once and expects each parent to be computed
    // before its children.
    bones_.push_back(BoneRec{name, parent, setup});
    return *this;
}

Figure& Figure::part(const std::string& slot, const std::string& bone, const std::string& region, const PartDraw& fn,
                     skel::Rgba8 tint, bool visible) {
    // The placement's centre and size become the attachment's offset and size, so the image lands
    // where it was drawn in the bone's space.
    const Placement& p = book_.define(region, fn);
    sk_.slot(slot, bone, visible ? std::optional<std::string>(region) : std::nullopt, tint);
    skel::RegionAttachment a;
    a.region = region;
    a.x = p.cx;
    a.y = p.cy;
    a.width = p.w;
    a.height = p.h;
    sk_.attach("default", slot, region, a);
    SlotRec rec{slot, bone, visible ? std::optional<std::string>(region) : std::nullopt, tint, {}};
    // Recorded even for a hidden slot, so show() can later find what to display and quadsAt() can
    // resolve the name to a region.
    rec.regions[region] = region;
    slots_.push_back(rec);
    return *this;
}

Figure& Figure::emptySlot(const std::string& slot, const std::string& bone, skel::Rgba8 tint) {
    sk_.slot(slot, bone, std::nullopt, tint);
    slots_.push_back(SlotRec{slot, bone, std::nullopt, tint, {}});
    return *this;
}

Figure& Figure::alt(const std::string& slot, const std::string& region, const PartDraw& fn) {
    const Placement& p = book_.define(region, fn);
    skel::RegionAttachment a;
    a.region = region;
    a.x = p.cx;
    a.y = p.cy;
    a.width = p.w;
    a.height = p.h;
    sk_.attach("default", slot, region, a);
    // Only the list of available attachments grows; what the slot shows in the setup pose stays as
    // it was.
    for (SlotRec& s : slots_)
        if (s.name == slot) s.regions[region] = region;
    return *this;
}

// Works in two passes: the first finds which properties leave their neutral value in some pose,
// the second writes keys for those alone. An unknown bone throws in the first pass, before any key
// is written.
void Figure::keyPoses(const std::string& animation, const std::vector<PoseKey>& keys) {
    // Which properties of which bones move at all, in the order bones were declared.
    std::set<std::string> rot, tr, sc;
    for (const PoseKey& k : keys)
        for (const auto& [b, p] : k.pose) {
            if (!hasBone(b)) throw std::invalid_argument("pose names unknown bone " + b);
            if (p.rot != 0) rot.insert(b);
            if (p.tx != 0 || p.ty != 0) tr.insert(b);
            if (p.sx != 1 || p.sy != 1) sc.insert(b);
        }
    skel::AnimationBuilder& a = sk_.animation(animation);
    for (const BoneRec& b : bones_) {
        for (const PoseKey& k : keys) {
            auto it = k.pose.find(b.name);
            // A bone missing from one pose still gets a neutral key there. With 10 degrees at 0,
            // no entry at 0.5 and 10 degrees at 1, the keys are 10, 0, 10; skipping the middle one
            // would hold 10 throughout.
            const BonePose p = it == k.pose.end() ? BonePose{} : it->second;
            if (rot.count(b.name)) a.rotate(b.name, k.t, p.rot);
            if (tr.count(b.name)) a.translate(b.name, k.t, p.tx, p.ty);
            if (sc.count(b.name)) a.scale(b.name, k.t, p.sx, p.sy);
        }
    }
}

void Figure::openSlotTimeline(const std::string& animation, const std::string& slot, const char* kind, double t) {
    // The insert runs before the time test, so a first key at 0 also marks the timeline as opened
    // and later keys add no setup key.
    if (!opened_.insert(animation + "|" + slot + "|" + kind).second || t <= 0) return;
    const SlotRec& s = slotRec(slot);
    if (std::string(kind) == "color")
        sk_.animation(animation).color(slot, 0, s.tint);
    else
        sk_.animation(animation).attachment(slot, 0, s.attachment);
}

void Figure::alpha(const std::string& animation, double t, double a, const std::vector<std::string>& slots) {
    skel::AnimationBuilder& anim = sk_.animation(animation);
    for (const SlotRec& s : slots_) {
        // Filters the figure's own slots, so a name that matches none of them is ignored, unlike
        // in show().
        if (!slots.empty() && std::find(slots.begin(), slots.end(), s.name) == slots.end()) continue;
        openSlotTimeline(animation, s.name, "color", t);
        skel::Rgba8 c = s.tint;
        // Scales the tint's own alpha instead of replacing it: a tint alpha of 200 with a = 0.5
        // writes 100.
        c.a = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * c.a));
        anim.color(s.name, t, c);
    }
}

void Figure::show(const std::string& animation, const std::string& slot, double t, bool on, const std::string& name) {
    const SlotRec& s = slotRec(slot);
    std::optional<std::string> att;
    if (on) {
        // Without an explicit name, falls back to the setup attachment, then to the alphabetically
        // first region, which is how slots hidden in the setup pose appear. A slot made by
        // emptySlot() therefore needs an alt() or a name first.
        att = name.empty() ? (s.attachment ? *s.attachment : s.regions.begin()->first) : name;
    }
    openSlotTimeline(animation, slot, "attachment", t);
    sk_.animation(animation).attachment(slot, t, att);
}

std::vector<std::string> Figure::slotNames() const {
    std::vector<std::string> out;
    for (const SlotRec& s : slots_) out.push_back(s.name);
    return out;
}

std::vector<std::string> Figure::slotsExcept(const std::vector<std::string>& skip) const {
    std::vector<std::string> out;
    for (const SlotRec& s : slots_)
        if (std::find(skip.begin(), skip.end(), s.name) == skip.end()) out.push_back(s.name);
    return out;
}

skel::Rgba8 Figure::tint(const std::string& slot) const { return slotRec(slot).tint; }

bool Figure::hasBone(const std::string& name) const {
    return std::any_of(bones_.begin(), bones_.end(), [&](const BoneRec& b) { return b.name == name; });
}

// The reference points into a vector, so adding another bone may invalidate it.
const skel::BoneSetup& Figure::setup(const std::string& name) const {
    for (const BoneRec& b : bones_)
        if (b.name == name) return b.setup;
    throw std::invalid_argument("no bone " + name);
}

// Throws instead of returning null, so callers use the result unchecked. Adding a slot may
// invalidate the reference.
const Figure::SlotRec& Figure::slotRec(const std::string& name) const {
    for (const SlotRec& s : slots_)
        if (s.name == name) return s;
    throw std::invalid_argument("no slot " + name);
}

std::map<std::string, Xf> Figure::worldAt(const std::string& animation, double t) const {
    std::map<std::string, skel::BoneSetup> local;
    // Bones without a timeline keep these setup values; the timelines below overwrite single
    // properties.
    for (const BoneRec& b : bones_) local[b.name] = b.setup;
    if (!animation.empty()) {
        for (const auto& tl : sk_.findAnimation(animation).timelines()) {
            if (tl.slot) continue;
            const std::vector<Key> keys = sortedKeys(tl);
            const auto [i, f] = segment(keys, t);
            const Key& k0 = keys[i];
            // On the last key the index is clamped, so that key blends with itself.
            const Key& k1 = keys[std::min(i + 1, keys.size() - 1)];
            const skel::BoneSetup& s = setup(tl.owner);
            skel::BoneSetup& b = local[tl.owner];
            if (tl.kind == "rotate") {
                // Turns the short way: from 350 to 10 the difference is +20, so halfway gives 360
                // and not 180.
                b.rotation = s.rotation + k0.x + shortAngle(k1.x - k0.x) * f;
            } else if (tl.kind == "translate") {
                b.x = s.x + lerp(k0.x, k1.x, f);
                b.y = s.y + lerp(k0.y, k1.y, f);
            } else if (tl.kind == "scale") {
                b.scaleX = s.scaleX * lerp(k0.x, k1.x, f);
                b.scaleY = s.scaleY * lerp(k0.y, k1.y, f);
            }
        }
    }
    std::map<std::string, Xf> world;
    for (const BoneRec& b : bones_) {
        const skel::BoneSetup& l = local[b.name];
        const Xf m = boneXf(l.x, l.y, l.rotation, l.scaleX, l.scaleY);
        // The parent's matrix goes on the left, so the bone's local transform is applied first and
        // then carried into figure space.
        world[b.name] = b.parent.empty() ? m : world[b.parent] * m;
    }
    return world;
}

std::vector<Figure::Quad> Figure::quadsAt(const std::string& animation, double t,
                                          const std::vector<std::string>& slots) const {
    const std::map<std::string, Xf> world = worldAt(animation, t);
    std::map<std::string, std::optional<std::string>> shown;
    std::map<std::string, double> alphaOf;
    for (const SlotRec& s : slots_) {
        shown[s.name] = s.attachment;
        alphaOf[s.name] = s.tint.a / 255.0;
    }
    if (!animation.empty()) {
        for (const auto& tl : sk_.findAnimation(animation).timelines()) {
            if (!tl.slot) continue;
            const std::vector<Key> keys = sortedKeys(tl);
            const auto [i, f] = segment(keys, t);
            if (tl.kind == "attachment") {
                // Attachments switch at their key and never blend. Before the first key this still
                // picks that key, which is why openSlotTimeline() puts the setup value at 0.
                shown[tl.owner] = keys[i].name;
            } else if (tl.kind == "color") {
                const Key& k1 = keys[std::min(i + 1, keys.size() - 1)];
                // Key colours already include the slot's tint alpha, so it is not multiplied in
                // again.
                alphaOf[tl.owner] = lerp(keys[i].color.a, k1.color.a, f) / 255.0;
            }
        }
    }
    std::vector<Quad> out;
    for (const SlotRec& s : slots_) {
        if (!slots.empty() && std::find(slots.begin(), slots.end(), s.name) == slots.end()) continue;
        const auto& att = shown[s.name];
        // Nearly transparent slots count as hidden, which keeps the tail of a fade from enlarging
        // the bounds.
        if (!att || alphaOf[s.name] < 0.05) continue;
        auto reg = s.regions.find(*att);
        if (reg == s.regions.end()) continue;
        out.push_back(Quad{reg->second, world.at(s.bone), alphaOf[s.name]});
    }
    return out;
}

std::optional<std::array<double, 4>> Figure::boundsAt(const std::string& animation, double t,
                                                      const std::vector<std::string>& slots) const {
    bool any = false;
    std::array<double, 4> box{0, 0, 0, 0};
    for (const Quad& q : quadsAt(animation, t, slots)) {
        const Placement& p = book_.at(q.region);
        for (int c = 0; c < 4; ++c) {
            // Bit 0 of c picks the left or right side and bit 1 the lower or upper y. All four
            // corners are needed, because under rotation any of them may be the extreme one.
            const V2 v = q.bone.apply({p.cx + ((c & 1) ? 0.5 : -0.5) * p.w, p.cy + ((c & 2) ? 0.5 : -0.5) * p.h});
            // The first corner seeds the box; starting from the zeros would always pull the origin
            // into it.
            if (!any) {
                box = {v.x, v.y, v.x, v.y};
                any = true;
            }
            box[0] = std::min(box[0], v.x);
            box[1] = std::min(box[1], v.y);
            box[2] = std::max(box[2], v.x);
            box[3] = std::max(box[3], v.y);
        }
    }
    if (!any) return std::nullopt;
    return box;
}

}  // namespace zsk
