/*
 * Collects bones, slots, skins and animations in memory and turns them into JSON text. The
 * declaring calls check what can be known at once, so a bone must be declared before its children
 * and slots, and a slot before its attachments. References that may be filled in later, such as a
 * slot's setup attachment or the owners of animation keys, wait for validate(). write() calls
 * text(), which calls toJson(), which validates first, so a description with a bad reference
 * throws before a file is touched.
 */
#include "tools/skeletons/common/SkeletonBuilder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/skeletons/common/AtlasBuilder.h"

namespace skel {

SkeletonBuilder::SkeletonBuilder(double width, double height) : width_(width), height_(height) {}

bool SkeletonBuilder::hasBone(const std::string& name) const {
    return std::any_of(bones_.begin(), bones_.end(), [&](const Bone& b) { return b.name == name; });
}

bool SkeletonBuilder::hasSlot(const std::string& name) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.name == name; });
}

SkeletonBuilder& SkeletonBuilder::bone(const std::string& name, const std::string& parent, BoneSetup setup) {
    if (hasBone(name)) throw std::invalid_argument("bone declared twice: " + name);
    // Requiring the parent to exist already keeps bones_ ordered parent first and makes cycles
    // impossible; a bone naming itself as parent fails here too.
    if (!parent.empty() && !hasBone(parent)) throw std::invalid_argument("bone " + name + ": parent comes later or is missing: " + parent);
    bones_.push_back(Bone{name, parent, setup});
    return *this;
}

SkeletonBuilder& SkeletonBuilder::slot(const std::string& name, const std::string& bone,
                                       std::optional<std::string> attachment, Rgba8 color) {
    if (hasSlot(name)) throw std::invalid_argument("slot declared twice: " + name);
    if (!hasBone(bone)) throw std::invalid_argument("slot " + name + ": no bone " + bone);
    // The setup attachment is not checked here, because attach() needs the slot to exist and so
    // runs later; validate() looks it up.
    slots_.push_back(Slot{name, bone, std::move(attachment), color});
    return *this;
}

SkeletonBuilder& SkeletonBuilder::attach(const std::string& skin, const std::string& slot,
                                         const std::string& attachment, RegionAttachment region) {
    // Checked before the skin is looked up, so a bad slot name does not leave an empty new skin
    // behind.
    if (!hasSlot(slot)) throw std::invalid_argument("skin " + skin + ": no slot " + slot);
    auto it = std::find_if(skins_.begin(), skins_.end(), [&](const Skin& s) { return s.name == skin; });
    if (it == skins_.end()) {
        skins_.push_back(Skin{skin, {}});
        // push_back may move the vector's storage, so the iterator is taken afresh.
        it = skins_.end() - 1;
    }
    // The slot and attachment pair must be unique within one skin. The same attachment name may
    // appear under another slot, or for the same slot in another skin.
    for (const Entry& e : it->entries)
        if (e.slot == slot && e.attachment == attachment)
            throw std::invalid_argument("skin " + skin + ": attachment twice: " + slot + "/" + attachment);
    it->entries.push_back(Entry{slot, attachment, std::move(region)});
    return *this;
}

SkeletonBuilder& SkeletonBuilder::attach(const std::string& skin, const std::string& slot,
                                         const std::string& attachment, const AtlasBuilder& atlas,
                                         const std::string& region, double x, double y, double rotation,
                                         double scale) {
    // Width and height are the region's declared size in units and are not multiplied by scale,
    // which goes into scaleX and scaleY instead. A 20 x 10 region at scale 2 is stored as 20 x 10
    // with both scales 2.
    const auto [w, h] = atlas.size(region);
    RegionAttachment r;
    r.region = region;
    r.x = x;
    r.y = y;
    r.rotation = rotation;
    r.scaleX = scale;
    r.scaleY = scale;
    r.width = w;
    r.height = h;
    return attach(skin, slot, attachment, r);
}

AnimationBuilder& SkeletonBuilder::animation(const std::string& name) {
    // A known name returns the existing builder, so keys from several calls collect in one
    // animation.
    for (AnimationBuilder& a : animations_)
        if (a.name() == name) return a;
    animations_.emplace_back(name);
    return animations_.back();
}

bool SkeletonBuilder::hasSkin(const std::string& name) const {
    return std::any_of(skins_.begin(), skins_.end(), [&](const Skin& s) { return s.name == name; });
}

bool SkeletonBuilder::hasAnimation(const std::string& name) const {
    return std::any_of(animations_.begin(), animations_.end(), [&](const auto& a) { return a.name() == name; });
}

std::vector<std::string> SkeletonBuilder::skinNames() const {
    std::vector<std::string> out;
    for (const Skin& s : skins_) out.push_back(s.name);
    return out;
}

std::vector<std::string> SkeletonBuilder::animationNames() const {
    std::vector<std::string> out;
    for (const AnimationBuilder& a : animations_) out.push_back(a.name());
    return out;
}

const AnimationBuilder& SkeletonBuilder::findAnimation(const std::string& name) const {
    for (const AnimationBuilder& a : animations_)
        if (a.name() == name) return a;
    throw std::invalid_argument("no animation " + name);
}

void SkeletonBuilder::validate() const {
    // Skins come into being through attach(), so at least one attachment must have been put into
    // "default".
    if (!hasSkin("default")) throw std::invalid_argument("the skeleton has no \"default\" skin");
    for (const AnimationBuilder& a : animations_) {
        for (const std::string& b : a.boneNames())
            if (!hasBone(b)) throw std::invalid_argument("animation " + a.name() + ": no bone " + b);
        for (const std::string& s : a.slotNames())
            if (!hasSlot(s)) throw std::invalid_argument("animation " + a.name() + ": no slot " + s);
        // Asking animation() for a new name already creates it, so a mistyped name that never
        // received keys is caught here.
        if (a.timelines().empty()) throw std::invalid_argument("animation " + a.name() + " has no keys");
    }
    // Every attachment a slot can be switched to must exist in some skin, or the switch shows nothing.
    auto known = [&](const std::string& slot, const std::string& att) {
        // The search covers all skins, so an attachment found only in a skin other than "default"
        // still counts as known.
        for (const Skin& s : skins_)
            for (const Entry& e : s.entries)
                if (e.slot == slot && e.attachment == att) return true;
        return false;
    };
    // A slot without a setup attachment starts empty and passes.
    for (const Slot& s : slots_)
        if (s.attachment && !known(s.name, *s.attachment))
            throw std::invalid_argument("slot " + s.name + ": setup attachment " + *s.attachment + " is in no skin");
    // Keys without a name pass unchecked, as they refer to no attachment.
    for (const AnimationBuilder& a : animations_)
        for (const auto& t : a.timelines())
            if (t.kind == "attachment")
                for (const auto& k : t.keys)
                    if (k.name && !known(t.owner, *k.name))
                        throw std::invalid_argument("animation " + a.name() + ": slot " + t.owner +
                                                    " switches to unknown attachment " + *k.name);
}

Json SkeletonBuilder::toJson() const {
    validate();
    Json root;
    root["skeleton"] = Json{{"version", 1}, {"width", number(width_)}, {"height", number(height_)}};

    Json bones = Json::array();
    for (const Bone& b : bones_) {
        Json j;
        j["name"] = b.name;
        if (!b.parent.empty()) j["parent"] = b.parent;
        // Values equal to the default are left out. The test uses the unrounded number, so an x of
        // 0.0001 is still written, as 0.
        if (b.setup.x != 0) j["x"] = number(b.setup.x);
        if (b.setup.y != 0) j["y"] = number(b.setup.y);
        if (b.setup.rotation != 0) j["rotation"] = number(b.setup.rotation);
        if (b.setup.scaleX != 1) j["scaleX"] = number(b.setup.scaleX);
        if (b.setup.scaleY != 1) j["scaleY"] = number(b.setup.scaleY);
        bones.push_back(std::move(j));
    }
    root["bones"] = std::move(bones);

    Json slots = Json::array();
    for (const Slot& s : slots_) {
        Json j;
        j["name"] = s.name;
        j["bone"] = s.bone;
        if (s.attachment) j["attachment"] = *s.attachment;
        // A default Rgba8 is opaque white, so only tinted or translucent slots carry a colour.
        if (!(s.color == Rgba8{})) j["color"] = s.color.text();
        slots.push_back(std::move(j));
    }
    root["slots"] = std::move(slots);

    // "default" first, then the other skins in the order they were made; slots in draw order.
    std::vector<const Skin*> skins;
    // Two passes move "default" to the front without disturbing the order of the rest. The
    // pointers stay valid because skins_ does not change in this const method.
    for (const Skin& s : skins_)
        if (s.name == "default") skins.push_back(&s);
    for (const Skin& s : skins_)
        if (s.name != "default") skins.push_back(&s);
    Json skinsJson = Json::object();
    for (const Skin* skin : skins) {
        Json bySlot = Json::object();
        // Walking slots_ rather than the entries gives draw order whatever order attach() was
        // called in; attachments of one slot keep the order in which they were added.
        for (const Slot& slot : slots_) {
            Json byName = Json::object();
            for (const Entry& e : skin->entries) {
                if (e.slot != slot.name) continue;
                const RegionAttachment& r = e.region;
                Json a;
                // The region is written only when it differs from the attachment name: attachment
                // "ring" with region "aura/ring" needs it, while an attachment named like its
                // region does not.
                if (!r.region.empty() && r.region != e.attachment) a["region"] = r.region;
                a["x"] = number(r.x);
                a["y"] = number(r.y);
                if (r.rotation != 0) a["rotation"] = number(r.rotation);
                if (r.scaleX != 1) a["scaleX"] = number(r.scaleX);
                if (r.scaleY != 1) a["scaleY"] = number(r.scaleY);
                a["width"] = number(r.width);
                a["height"] = number(r.height);
                byName[e.attachment] = std::move(a);
            }
            // Slots for which this skin holds nothing are left out.
            if (!byName.empty()) bySlot[slot.name] = std::move(byName);
        }
        skinsJson[skin->name] = std::move(bySlot);
    }
    root["skins"] = std::move(skinsJson);

    Json anims = Json::object();
    for (const AnimationBuilder& a : animations_) anims[a.name()] = a.toJson();
    root["animations"] = std::move(anims);
    return root;
}

std::string SkeletonBuilder::text() const { return toJson().dump(1) + "\n"; }

bool SkeletonBuilder::write(const std::filesystem::path& file) const {
    // The text is made before the file is opened, so a throw from validate() leaves an existing
    // file as it was.
    const std::string t = text();
    std::error_code ec;
    // A failure to create the directory is not reported here; opening the file then fails and the
    // result is false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps newlines as they are on each platform, so the bytes do not depend on where
    // the tool runs.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << t;
    return static_cast<bool>(f);
}

}  // namespace skel
