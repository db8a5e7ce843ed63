/*
 * Turns skeleton JSON text into a SkeletonData, with lengths multiplied by the load scale and
 * regions looked up in an atlas. parseSkeletonJson checks scale, size and nesting, parses the text
 * and hands the tree to a one-use Reader, which writes straight into the caller's data. The
 * Reader's order is fixed: bones, then slots, then the skins and animations that refer back to
 * them. Attachment names are numbered within their slot as they turn up, and the last step makes
 * skeleton-wide keys of those numbers. The first failure ends the reading and leaves an empty
 * skeleton and a reason.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace eng {

namespace {

using nlohmann::json;
namespace lim = skeleton_limits;

// Names in messages are cut short: the message is one stderr line.
std::string named(std::string_view s) {
    std::string out = "'";
    out.append(s.substr(0, 48));
    // A name of 48 bytes is shown whole; one of 49 shows its first 48 and the dots.
    if (s.size() > 48) out += "...";
    out += "'";
    return out;
}

// nlohmann's parser is iterative, but a cheap pre-scan keeps absurd nesting from costing memory.
bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that the quote in \" does not end the string.
            // Brackets inside strings do not count as nesting.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[" passes and the third "[" answers false at once. Unbalanced
            // brackets are not judged here; the parser refuses them.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads eight hex digits as red, green, blue and alpha, in either letter case. "ff8000ff" gives
// 255/255 = 1, 128/255 = about 0.502, 0 and 1. On a bad string out keeps its old value, because it
// is written only after all four channels are read.
bool parseColor(std::string_view s, Rgba& out) {
    if (s.size() != 8) return false;
    float ch[4];
    for (int i = 0; i < 4; ++i) {
        const int hi = hexDigit(s[2 * i]);
        const int lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Transform of a local rectangle: translate * rotate (degrees ccw) * scale.
Affine localTransform(float x, float y, float rotation, float sx, float sy) {
    const float r = degToRad(rotation);
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // The first pair is where the x axis lands after scaling and rotating, the second pair the y
    // axis, the last the offset. At 90 degrees with sx 2 and sy 1 this is about {0, 2, -1, 0, x,
    // y}: a point one unit to the right ends up two units above the offset.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

// Fills one SkeletonData from one parsed tree. It keeps references to the atlas and the output,
// and its name indexes and counters only grow, so a Reader serves for a single read. The output
// must come in with no skins, since skin indexes are taken from the size of that vector.
class Reader {
public:
    Reader(const TextureAtlas& atlas, float scale, SkeletonData& out) : atlas_(atlas), scale_(scale), out_(out) {}

    bool read(const json& root) {
        if (!root.is_object()) return fail("the description is not a JSON object");
        // The && chain stops at the first step that fails. Slots look up bones by name, skins look
        // up slots, animations look up both, and finish needs every attachment name to be
        // registered, so the steps cannot be swapped freely.
        return readHeader(root) && readBones(root) && readSlots(root) && readSkins(root) && readAnimations(root) &&
               finish();
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string msg) {
        // Keeps the first message, the one nearest the cause. Answering false lets callers write
        // "return fail(...)".
        if (error_.empty()) error_ = std::move(msg);
        return false;
    }

    // A number field: absent gives the default; present must be a finite number within limits.
    bool number(const json& obj, const char* key, float def, float& out, const std::string& where,
                float limit = lim::kMaxNumber) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            out = def;
            return true;
        }
        // A null is refused here, unlike in optionalString, where it counts as absent.
        if (!it->is_number()) return fail(where + "." + key + " is not a number");
        const double v = it->get<double>();
        // Checked as a double, before the narrowing, so that a value too large for a float is
        // refused rather than converted.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(limit)) {
            return fail(where + "." + key + " is out of range");
        }
        out = static_cast<float>(v);
        return true;
    }

    // Reads a number that is a distance, so the load scale applies to it and to its default alike.
    // An x of 40 at scale 0.5 gives 20.
    bool length(const json& obj, const char* key, float def, float& out, const std::string& where) {
        if (!number(obj, key, def, out, where)) return false;
        out *= scale_;
        // The number was within the limit before scaling; a scale above 1 can take it past, so it
        // is checked again.
        if (!std::isfinite(out) || std::fabs(out) > lim::kMaxNumber)
            return fail(where + "." + key + " is out of range");
        return true;
    }

    // A string field that may be absent or null (both give nullptr).
    bool optionalString(const json& obj, const char* key, const std::string*& out, const std::string& where) {
        out = nullptr;
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_string()) return fail(where + "." + key + " is not a string");
        // Points into the JSON tree and copies nothing, so the pointer is good only while the
        // parsed root lives.
        out = &it->get_ref<const std::string&>();
        return true;
    }

    // Gives null for an absent member, but refuses an explicit null as not being an object. The
    // where text is put straight before the key, so callers pass "" at the root or a path that
    // ends in a dot.
    bool objectOrAbsent(const json& obj, const char* key, const json*& out, const std::string& where) {
        out = nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_object()) return fail(where + key + " is not an object");
        out = &*it;
        return true;
    }

    bool readHeader(const json& root) {
        const json* sk = nullptr;
        if (!objectOrAbsent(root, "skeleton", sk, "")) return false;
        // The header is optional: without it the size stays at its default and the version is not
        // checked.
        if (!sk) return true;
        float version = 1.0f;
        if (!number(*sk, "version", 1.0f, version, "skeleton")) return false;
        if (version != 1.0f) return fail("unsupported skeleton version");
        float w = 0.0f;
        float h = 0.0f;
        if (!length(*sk, "width", 0.0f, w, "skeleton") || !length(*sk, "height", 0.0f, h, "skeleton")) return false;
        if (w < 0.0f || h < 0.0f) return fail("skeleton size is negative");
        out_.size = {w, h};
        return true;
    }

    bool readBones(const json& root) {
        auto it = root.find("bones");
        if (it == root.end()) return true;
        if (!it->is_array()) return fail("bones is not an array");
        if (it->size() > lim::kMaxBones) return fail("too many bones");
        out_.bones.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const json& b = (*it)[i];
            const std::string where = "bones[" + std::to_string(i) + "]";
            if (!b.is_object()) return fail(where + " is not an object");
            BoneData bone;
            const std::string* name = nullptr;
            const std::string* parent = nullptr;
            if (!optionalString(b, "name", name, where) || !optionalString(b, "parent", parent, where)) return false;
            if (!name || name->empty()) return fail(where + " has no name");
            if (boneIndex_.count(*name)) return fail("bone " + named(*name) + " listed twice");
            bone.name = *name;
            if (parent) {
                // Looks only among the bones read so far, and this bone is not yet one of them.
                // That keeps parents before their children and rules out loops: a bone naming
                // itself or a later bone is refused as having an unknown parent.
                auto p = boneIndex_.find(*parent);
                if (p == boneIndex_.end())
                    return fail("bone " + named(*name) + " has unknown parent " + named(*parent));
                bone.parent = p->second;
            }
            BoneTransform& s = bone.setup;
            if (!length(b, "x", 0.0f, s.x, where) || !length(b, "y", 0.0f, s.y, where) ||
                !number(b, "rotation", 0.0f, s.rotation, where) ||
                !number(b, "scaleX", 1.0f, s.scaleX, where, lim::kMaxScaleFactor) ||
                !number(b, "scaleY", 1.0f, s.scaleY, where, lim::kMaxScaleFactor)) {
                return false;
            }
            // Has to precede the push: size() is still the index this bone will get, and its name
            // has not been moved away yet.
            boneIndex_.emplace(bone.name, static_cast<int>(out_.bones.size()));
            out_.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Registers an attachment name for a slot; answers its index within the slot.
    int slotName(int slot, const std::string& name) {
        // The index counts distinct names in order of first sight, whichever of slots, skins or
        // animations brings them. If a slot's setup names "a" and two skins then give it "a" and
        // "b", "a" stays 0 in both and "b" becomes 1, so skins showing different pictures under
        // one name share a key.
        auto& map = slotNameIndex_[slot];
        auto found = map.find(name);
        if (found != map.end()) return found->second;
        const int local = static_cast<int>(slotNames_[slot].size());
        slotNames_[slot].push_back(name);
        map.emplace(name, local);
        ++nameCount_;
        return local;
    }

    // Counts the distinct names of each slot, added up over all slots. Callers check after a batch
    // of names, so the count may pass the limit for a while before the reading is refused.
    bool checkNameCount() { return nameCount_ <= lim::kMaxAttachmentNames || fail("too many attachment names"); }

    bool readSlots(const json& root) {
        auto it = root.find("slots");
        if (it != root.end()) {
            if (!it->is_array()) return fail("slots is not an array");
            if (it->size() > lim::kMaxSlots) return fail("too many slots");
        }
        const size_t count = it == root.end() ? 0 : it->size();
        out_.slots.reserve(count);
        // The per-slot lists get their full size up front, because slotName indexes them by slot,
        // for this loop and for the skins and animations that follow. The -1 in setupLocal_ stands
        // for a slot that shows nothing at setup.
        slotNames_.resize(count);
        slotNameIndex_.resize(count);
        setupLocal_.assign(count, -1);
        for (size_t i = 0; i < count; ++i) {
            const json& s = (*it)[i];
            const std::string where = "slots[" + std::to_string(i) + "]";
            if (!s.is_object()) return fail(where + " is not an object");
            SlotData slot;
            const std::string* name = nullptr;
            const std::string* bone = nullptr;
            const std::string* attachment = nullptr;
            const std::string* color = nullptr;
            if (!optionalString(s, "name", name, where) || !optionalString(s, "bone", bone, where) ||
                !optionalString(s, "attachment", attachment, where) || !optionalString(s, "color", color, where)) {
                return false;
            }
            if (!name || name->empty()) return fail(where + " has no name");
            if (slotIndex_.count(*name)) return fail("slot " + named(*name) + " listed twice");
            if (!bone) return fail("slot " + named(*name) + " has no bone");
            auto b = boneIndex_.find(*bone);
            if (b == boneIndex_.end()) return fail("slot " + named(*name) + " has unknown bone " + named(*bone));
            slot.name = *name;
            slot.bone = b->second;
            if (color && !parseColor(*color, slot.setupColor)) return fail("slot " + named(*name) + " has a bad color");
            // The name is registered even if no skin supplies it; its key then holds -1 in every
            // skin. The index is local until finish adds the slot's firstKey.
            if (attachment) setupLocal_[i] = slotName(static_cast<int>(i), *attachment);
            slotIndex_.emplace(slot.name, static_cast<int>(i));
            out_.slots.push_back(std::move(slot));
        }
        return checkNameCount();
    }

    // Renumbers atlas pages in order of first use, so that pageFiles lists only pages some
    // attachment needs. If the first region found lies on atlas page 2 and the next on page 0,
    // they become pages 0 and 1 here; further regions on page 2 get 0 again.
    int pageFor(int atlasPage) {
        if (pageMap_.empty()) pageMap_.assign(atlas_.pages().size(), -1);
        int& p = pageMap_[atlasPage];
        if (p < 0) {
            p = static_cast<int>(out_.pageFiles.size());
            out_.pageFiles.push_back(atlas_.pages()[atlasPage].file);
        }
        return p;
    }

    bool readAttachment(const json& a, const std::string& name, RegionAttachment& att, const std::string& where) {
        if (!a.is_object()) return fail(where + " is not an object");
        const std::string* type = nullptr;
        const std::string* region = nullptr;
        if (!optionalString(a, "type", type, where) || !optionalString(a, "region", region, where)) return false;
        if (type && *type != "region") return fail(where + " has unsupported type " + named(*type));
        att.name = name;
        // Without a "region" field the attachment's own name is the region looked up.
        att.region = region ? *region : name;
        const int r = atlas_.findRegion(att.region);
        const AtlasRegion* reg = r >= 0 ? &atlas_.regions()[r] : nullptr;

        float x = 0, y = 0, rot = 0, sx = 1, sy = 1, w = 0, h = 0;
        // The default size is the region's size in pixels, and length scales it like a written
        // one: a region 100 wide at scale 0.5 gives a width of 50. When the atlas lacks the
        // region, the default is 0.
        const float defW = reg ? static_cast<float>(reg->width) : 0.0f;
        const float defH = reg ? static_cast<float>(reg->height) : 0.0f;
        if (!length(a, "x", 0.0f, x, where) || !length(a, "y", 0.0f, y, where) ||
            !number(a, "rotation", 0.0f, rot, where) || !number(a, "scaleX", 1.0f, sx, where, lim::kMaxScaleFactor) ||
            !number(a, "scaleY", 1.0f, sy, where, lim::kMaxScaleFactor) || !length(a, "width", defW, w, where) ||
            !length(a, "height", defH, h, where)) {
            return false;
        }
        // Mirroring is done with a negative scaleX or scaleY, which passes; a negative width or
        // height does not.
        if (w < 0.0f || h < 0.0f) return fail(where + " has a negative size");
        const Affine m = localTransform(x, y, rot, sx, sy);
        const float hw = w * 0.5f;
        const float hh = h * 0.5f;
        // The rectangle is centred on x, y. The corner order, bottom-left, bottom-right,
        // top-right, top-left, must match that of uv below.
        att.corners = {m.apply({-hw, -hh}), m.apply({hw, -hh}), m.apply({hw, hh}), m.apply({-hw, hh})};
        if (!reg) {
            // A missing region does not fail the load. The attachment keeps its corners and page
            // -1, and only the first missing name is remembered, next to the count of attachments
            // concerned.
            if (out_.missingRegions++ == 0) out_.firstMissingRegion = att.region;
            return true;
        }
        att.page = pageFor(reg->page);
        const AtlasPage& page = atlas_.pages()[reg->page];
        const float pw = static_cast<float>(page.width);
        const float ph = static_cast<float>(page.height);
        const float u0 = static_cast<float>(reg->x) / pw;
        const float u1 = static_cast<float>(reg->x + reg->width) / pw;
        const float v0 = static_cast<float>(reg->y) / ph;
        const float v1 = static_cast<float>(reg->y + reg->height) / ph;
        // v grows downwards while the corners' y grows upwards, so the bottom corners take v1, the
        // larger value. A region at y 0, 64 high, on a page 128 high has v0 = 0 and v1 = 0.5, and
        // its bottom-left corner gets 0.5.
        att.uv = {Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}};
        return true;
    }

    bool readSkin(const std::string& skinName, const json& skin) {
        const std::string where = "skins." + named(skinName);
        if (!skin.is_object()) return fail(where + " is not an object");
        // Taken before the push, so it is the index of the skin added on the next line. byKey
        // stays empty until finish knows how many names there are.
        const int skinIndex = static_cast<int>(out_.skins.size());
        out_.skins.push_back({skinName, {}});
        for (auto s = skin.begin(); s != skin.end(); ++s) {
            auto slot = slotIndex_.find(s.key());
            if (slot == slotIndex_.end()) return fail(where + " names unknown slot " + named(s.key()));
            if (!s->is_object()) return fail(where + "." + named(s.key()) + " is not an object");
            for (auto a = s->begin(); a != s->end(); ++a) {
                if (out_.attachments.size() >= lim::kMaxAttachments) return fail("too many attachments");
                RegionAttachment att;
                if (!readAttachment(*a, a.key(), att, where + "." + named(s.key()) + "." + named(a.key()))) {
                    return false;
                }
                const int local = slotName(slot->second, a.key());
                // Noted for later instead of written to byKey, because a slot's firstKey depends
                // on how many names all earlier slots end up with. The attachment index is the
                // size before the push below.
                skinEntries_.push_back({skinIndex, slot->second, local, static_cast<int>(out_.attachments.size())});
                out_.attachments.push_back(std::move(att));
            }
        }
        return checkNameCount();
    }

    bool readSkins(const json& root) {
        const json* skins = nullptr;
        if (!objectOrAbsent(root, "skins", skins, "")) return false;
        if (skins && skins->size() > lim::kMaxSkins) return fail("too many skins");
        // "default" is always skin 0, the fallback of every other skin.
        if (!skins) {
            out_.skins.push_back({"default", {}});
            return true;
        }
        // The library's objects are walked in sorted key order, so a skin called "blue" would come
        // before "default". Reading "default" on its own first, and passing over it in the loop,
        // gives it index 0.
        auto def = skins->find("default");
        if (def != skins->end()) {
            if (!readSkin("default", *def)) return false;
        } else {
            out_.skins.push_back({"default", {}});
        }
        for (auto s = skins->begin(); s != skins->end(); ++s) {
            if (s.key() == "default") continue;
            if (s.key().empty()) return fail("a skin has an empty name");
            if (!readSkin(s.key(), *s)) return false;
        }
        return true;
    }

    // An absent or null curve is linear; an unknown word fails the load rather than falling back.
    bool readCurve(const json& key, Curve& out, const std::string& where) {
        const std::string* curve = nullptr;
        if (!optionalString(key, "curve", curve, where)) return false;
        out = Curve::Linear;
        if (!curve || *curve == "linear") return true;
        if (*curve == "stepped") {
            out = Curve::Stepped;
            return true;
        }
        return fail(where + " has unknown curve " + named(*curve));
    }

    bool keyTime(const json& key, float& time, const std::string& where) {
        // This test has to come before any field is read: a lookup in something that is not an
        // object finds nothing, so a key written as a bare number would pass as one made of
        // defaults. The key loops call keyTime first for that reason.
        if (!key.is_object()) return fail(where + " is not an object");
        if (!number(key, "time", 0.0f, time, where)) return false;
        if (time < 0.0f) return fail(where + ".time is negative");
        return true;
    }

    bool keyArray(const json& keys, const std::string& where) {
        if (!keys.is_array()) return fail(where + " is not an array");
        // The key limit holds for the whole file and not just for one timeline. The count is taken
        // before the caller reserves or reads, so an oversized array costs no memory for its keys.
        // Empty arrays still count as timelines, though callers then drop them.
        totalKeys_ += keys.size();
        if (keys.size() > lim::kMaxKeys || totalKeys_ > lim::kMaxKeys) return fail("too many keys");
        if (++timelines_ > lim::kMaxTimelines) return fail("too many timelines");
        return true;
    }

    template <class Key>
    static void sortKeys(std::vector<Key>& keys, float& duration) {
        // The sort is stable, so keys with the same time stay in file order. The list must not be
        // empty, since back() is read next; callers skip empty arrays first.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        // Raises the animation's duration to this timeline's last key: timelines ending at 0.5 and
        // 1.2 give 1.2, in whichever order they are read.
        duration = std::max(duration, keys.back().time);
    }

    bool readBoneTimelines(AnimationData& anim, const json& bones, const std::string& where) {
        for (auto b = bones.begin(); b != bones.end(); ++b) {
            auto bone = boneIndex_.find(b.key());
            const std::string bw = where + ".bones." + named(b.key());
            if (bone == boneIndex_.end()) return fail(where + " animates unknown bone " + named(b.key()));
            if (!b->is_object()) return fail(bw + " is not an object");
            for (auto t = b->begin(); t != b->end(); ++t) {
                BoneTimeline tl;
                tl.bone = bone->second;
                float def = 0.0f;
                if (t.key() == "rotate") {
                    tl.property = BoneProperty::Rotate;
                } else if (t.key() == "translate") {
                    tl.property = BoneProperty::Translate;
                } else if (t.key() == "scale") {
                    tl.property = BoneProperty::Scale;
                    // A scale key that leaves out x or y means 1, no change, where the other
                    // properties default to 0.
                    def = 1.0f;
                } else {
                    return fail(bw + " has unknown timeline " + named(t.key()));
                }
                const std::string tw = bw + "." + t.key();
                if (!keyArray(*t, tw)) return false;
                // Dropped so that each stored timeline has at least one key.
                if (t->empty()) continue;
                tl.keys.reserve(t->size());
                for (size_t i = 0; i < t->size(); ++i) {
                    const json& k = (*t)[i];
                    const std::string kw = tw + "[" + std::to_string(i) + "]";
                    BoneKey key;
                    if (!keyTime(k, key.time, kw) || !readCurve(k, key.curve, kw)) return false;
                    bool ok = true;
                    if (tl.property == BoneProperty::Rotate) {
                        ok = number(k, "angle", 0.0f, key.a, kw);
                    } else if (tl.property == BoneProperty::Translate) {
                        // Only translation is a distance, so only it goes through length and takes
                        // the load scale; angles and scale factors are kept as written. For a
                        // rotation, b stays 0.
                        ok = length(k, "x", 0.0f, key.a, kw) && length(k, "y", 0.0f, key.b, kw);
                    } else {
                        ok = number(k, "x", def, key.a, kw, lim::kMaxScaleFactor) &&
                             number(k, "y", def, key.b, kw, lim::kMaxScaleFactor);
                    }
                    if (!ok) return false;
                    tl.keys.push_back(key);
                }
                sortKeys(tl.keys, anim.duration);
                anim.bones.push_back(std::move(tl));
            }
        }
        return true;
    }

    bool readSlotTimelines(AnimationData& anim, const json& slots, const std::string& where) {
        for (auto s = slots.begin(); s != slots.end(); ++s) {
            auto slot = slotIndex_.find(s.key());
            const std::string sw = where + ".slots." + named(s.key());
            if (slot == slotIndex_.end()) return fail(where + " animates unknown slot " + named(s.key()));
            if (!s->is_object()) return fail(sw + " is not an object");
            for (auto t = s->begin(); t != s->end(); ++t) {
                const std::string tw = sw + "." + t.key();
                const bool isAttachment = t.key() == "attachment";
                if (!isAttachment && t.key() != "color") return fail(sw + " has unknown timeline " + named(t.key()));
                if (!keyArray(*t, tw)) return false;
                if (t->empty()) continue;
                if (isAttachment) {
                    AttachmentTimeline tl;
                    tl.slot = slot->second;
                    for (size_t i = 0; i < t->size(); ++i) {
                        const json& k = (*t)[i];
                        const std::string kw = tw + "[" + std::to_string(i) + "]";
                        AttachmentKey key;
                        const std::string* name = nullptr;
                        if (!keyTime(k, key.time, kw) || !optionalString(k, "name", name, kw)) return false;
                        // Local index for now; made global in finish().
                        key.key = name ? slotName(tl.slot, *name) : -1;
                        tl.keys.push_back(key);
                    }
                    // An attachment key may bring in names that no slot or skin has used, so the
                    // count is checked here as well.
                    if (!checkNameCount()) return false;
                    sortKeys(tl.keys, anim.duration);
                    anim.attachments.push_back(std::move(tl));
                } else {
                    ColorTimeline tl;
                    tl.slot = slot->second;
                    for (size_t i = 0; i < t->size(); ++i) {
                        const json& k = (*t)[i];
                        const std::string kw = tw + "[" + std::to_string(i) + "]";
                        ColorKey key;
                        const std::string* color = nullptr;
                        if (!keyTime(k, key.time, kw) || !readCurve(k, key.curve, kw) ||
                            !optionalString(k, "color", color, kw)) {
                            return false;
                        }
                        // A key without a color keeps the default of ColorKey, opaque white, and
                        // not the slot's setup color.
                        if (color && !parseColor(*color, key.color)) return fail(kw + " has a bad color");
                        tl.keys.push_back(key);
                    }
                    sortKeys(tl.keys, anim.duration);
                    anim.colors.push_back(std::move(tl));
                }
            }
        }
        return true;
    }

    bool readAnimations(const json& root) {
        const json* anims = nullptr;
        if (!objectOrAbsent(root, "animations", anims, "")) return false;
        if (!anims) return true;
        if (anims->size() > lim::kMaxAnimations) return fail("too many animations");
        out_.animations.reserve(anims->size());
        for (auto a = anims->begin(); a != anims->end(); ++a) {
            const std::string where = "animations." + named(a.key());
            if (a.key().empty()) return fail("an animation has an empty name");
            if (!a->is_object()) return fail(where + " is not an object");
            AnimationData anim;
            anim.name = a.key();
            const json* bones = nullptr;
            const json* slots = nullptr;
            // The path gets a trailing dot because objectOrAbsent joins it to the key as it is. An
            // animation with neither part is kept, with a duration of 0.
            if (!objectOrAbsent(*a, "bones", bones, where + ".") || !objectOrAbsent(*a, "slots", slots, where + ".")) {
                return false;
            }
            if (bones && !readBoneTimelines(anim, *bones, where)) return false;
            if (slots && !readSlotTimelines(anim, *slots, where)) return false;
            out_.animations.push_back(std::move(anim));
        }
        return true;
    }

    // Lays the per-slot names out flat and turns local name indexes into keys.
    bool finish() {
        int next = 0;
        for (size_t s = 0; s < out_.slots.size(); ++s) {
            SlotData& slot = out_.slots[s];
            // Each slot's keys start where those of the slot before it end. With 2 names in slot 0
            // and 3 in slot 1, the firstKeys are 0 and 2, and local index 1 of slot 1 becomes key
            // 3.
            slot.firstKey = next;
            slot.keyCount = static_cast<int>(slotNames_[s].size());
            next += slot.keyCount;
            // The names are moved out, which leaves slotNames_ with hollow strings; nothing may
            // look in it after this, and finish cannot run twice.
            for (auto& n : slotNames_[s]) out_.attachmentNames.push_back(std::move(n));
            slot.setupAttachment = setupLocal_[s] < 0 ? -1 : slot.firstKey + setupLocal_[s];
        }
        const size_t names = out_.attachmentNames.size();
        // Every skin gets an entry for every name, so the product is the table's size: 10 skins
        // and 200 names make 2000 entries. It is checked before the table is allocated.
        if (names * out_.skins.size() > lim::kMaxSkinTable) return fail("too many skins times attachment names");
        for (auto& skin : out_.skins) skin.byKey.assign(names, -1);
        for (const SkinEntry& e : skinEntries_) {
            // Keys a skin does not mention keep the -1 from the line above.
            out_.skins[e.skin].byKey[out_.slots[e.slot].firstKey + e.local] = e.attachment;
        }
        for (auto& anim : out_.animations) {
            for (auto& tl : anim.attachments) {
                for (auto& k : tl.keys) {
                    // The -1 that hides the slot must stay as it is; adding firstKey would turn it
                    // into some other key.
                    if (k.key >= 0) k.key += out_.slots[tl.slot].firstKey;
                }
            }
        }
        out_.pageTextures.assign(out_.pageFiles.size(), nullptr);
        out_.pageHalves.assign(out_.pageFiles.size(), 0);
        // Comes last, once the names it sorts are all in place.
        out_.buildIndexes();
        return true;
    }

    // One attachment of one skin, held until the keys are final; local is the name's index within
    // its slot.
    struct SkinEntry {
        int skin;
        int slot;
        int local;
        int attachment;
    };

    const TextureAtlas& atlas_;
    float scale_;
    SkeletonData& out_;
    std::string error_;
    std::unordered_map<std::string, int> boneIndex_;
    std::unordered_map<std::string, int> slotIndex_;
    std::vector<std::vector<std::string>> slotNames_;
    std::vector<std::unordered_map<std::string, int>> slotNameIndex_;
    std::vector<int> setupLocal_;
    std::vector<SkinEntry> skinEntries_;
    std::vector<int> pageMap_;
    size_t nameCount_ = 0;
    size_t totalKeys_ = 0;
    size_t timelines_ = 0;
};

// Puts out back to the empty state but for its two file names, which are set aside because the
// assignment wipes everything. The default skin and the indexes are restored, so an empty skeleton
// answers lookups like a loaded one.
void resetToEmpty(SkeletonData& out) {
    std::string jsonFile = std::move(out.jsonFile);
    std::string atlasFile = std::move(out.atlasFile);
    out = SkeletonData{};
    out.jsonFile = std::move(jsonFile);
    out.atlasFile = std::move(atlasFile);
    out.skins.push_back({"default", {}});
    out.buildIndexes();
}

}  // namespace

bool parseSkeletonJson(std::string_view text, const TextureAtlas& atlas, float scale, SkeletonData& out,
                       std::string& error) {
    resetToEmpty(out);
    // The reader adds "default" itself. If the one from resetToEmpty stayed, there would be two
    // and the file's skins would start at index 1.
    out.skins.clear();
    auto refuse = [&](std::string why) {
        // The reader may have filled in some bones or slots before failing; this drops them, so a
        // caller never sees half a skeleton.
        resetToEmpty(out);
        error = std::move(why);
        return false;
    };
    // Scale must be above zero, so scaling cannot change the sign of a length or turn the skeleton
    // into a point.
    if (!std::isfinite(scale) || scale <= 0.0f || scale > lim::kMaxScaleFactor) return refuse("bad load scale");
    if (text.size() > lim::kMaxJsonBytes) return refuse("file too large");
    // Has to run before the parse, which is what would build the nested values.
    if (!nestingWithin(text, lim::kMaxDepth)) return refuse("nesting too deep");
    try {
        // With exceptions off, a syntax error comes back as a discarded value, tested on the next
        // line. The tree must outlive the reader's work, since the reader holds pointers to
        // strings inside it.
        const json root = json::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/false);
        if (root.is_discarded()) return refuse("not valid JSON");
        Reader reader(atlas, scale, out);
        if (!reader.read(root)) return refuse(reader.error());
    } catch (const std::exception& e) {
        // Only allocation failure can land here; the data stays empty either way.
        return refuse(std::string("cannot read: ") + e.what());
    }
    return true;
}

}  // namespace eng
