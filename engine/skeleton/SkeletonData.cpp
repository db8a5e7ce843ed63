/*
 * Finds bones, slots, skins and animations by name through lists of indexes sorted by name, which
 * leave the items themselves in their own order. buildIndexes must run after the vectors are
 * filled and again after a change to them, since the find methods search only those lists. The
 * shared empty skeleton is built by the same steps, so lookups work on it too.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <numeric>

namespace eng {

namespace {

template <class T>
std::vector<int> sortedByName(const std::vector<T>& items) {
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return items[a].name < items[b].name; });
    return order;
}

template <class T>
int findIn(const std::vector<T>& items, const std::vector<int>& order, std::string_view name) {
    // Among equal names the lowest index is found: the stable sort kept them in item order and
    // lower_bound stops at the first.
    auto it = std::lower_bound(order.begin(), order.end(), name,
                               [&](int i, std::string_view n) { return std::string_view(items[i].name) < n; });
    if (it == order.end() || items[*it].name != name) return -1;
    return *it;
}

}  // namespace

void SkeletonData::buildIndexes() {
    boneOrder_ = sortedByName(bones);
    slotOrder_ = sortedByName(slots);
    skinOrder_ = sortedByName(skins);
    animationOrder_ = sortedByName(animations);
}

int SkeletonData::findBone(std::string_view name) const { return findIn(bones, boneOrder_, name); }
int SkeletonData::findSlot(std::string_view name) const { return findIn(slots, slotOrder_, name); }
int SkeletonData::findSkin(std::string_view name) const { return findIn(skins, skinOrder_, name); }
int SkeletonData::findAnimation(std::string_view name) const { return findIn(animations, animationOrder_, name); }

int SkeletonData::findAttachmentKey(int slot, std::string_view name) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
    const SlotData& s = slots[slot];
    // A slot has few names; a linear scan beats an index here.
    for (int k = s.firstKey; k < s.firstKey + s.keyCount; ++k) {
        if (attachmentNames[k] == name) return k;
    }
    return -1;
}

bool SkeletonData::noteMissingName(std::string_view name) const {
    // The set compares with a string_view directly, so a string is built only the first time a
    // name is missed.
    if (warned_.find(name) != warned_.end()) return false;
    warned_.emplace(name);
    return true;
}

const std::shared_ptr<const SkeletonData>& emptySkeletonData() {
    static const std::shared_ptr<const SkeletonData> empty = [] {
        auto d = std::make_shared<SkeletonData>();
        // Has to come before buildIndexes, or findSkin("default") would answer -1 instead of 0.
        d->skins.push_back({"default", {}});
        d->broken = true;
        d->buildIndexes();
        return std::shared_ptr<const SkeletonData>(std::move(d));
    }();
    return empty;
}

}  // namespace eng
