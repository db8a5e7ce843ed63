// The player profile: the fields mirrored in memory, their save points, and the item levels,
// counts and progress that are read from and written to the store at each call.

#include "game/data/ControlData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/services/Clock.h"
#include "engine/services/Services.h"

namespace {

// Values before the profile is loaded. They differ from the store's defaults for a new player
// (gold 50, silver 100, experience 1, one box): these only show if something reads the
// profile before the loading scene has run.
constexpr int kMoneyBeforeLoad = 200;
constexpr int kTaskTargets[TableIndex::kTasks] = {10, 500, 500, 5};

constexpr double kSecondsPerDay = 86400.0;

// An indexed key, "%s%d" of prefix and index, built on the stack: these are read in battle
// set-up and on every screen refresh, and need no heap.
class IndexedKey {
public:
    IndexedKey(std::string_view prefix, int index) {
        const std::size_t n = prefix.copy(buf_.data(), 8);
        const auto res = std::to_chars(buf_.data() + n, buf_.data() + buf_.size(), index);
        len_ = static_cast<std::size_t>(res.ptr - buf_.data());
    }
    operator std::string_view() const { return {buf_.data(), len_}; }

private:
    std::array<char, 24> buf_{};
    std::size_t len_ = 0;
};

eng::KeyValueStore& store() { return eng::Services::store(); }

ControlData::SkeletonCache makeSkeletonCache() {
    ControlData::SkeletonCache cache;
    cache.max_load_factor(1.0f);
    cache.reserve(ControlData::kSpineRows);
    return cache;
}

}  // namespace

int ControlData::varMoneyGame = kMoneyBeforeLoad;
int ControlData::varGoldGame = 0;
int ControlData::varSilverGame = 0;
int ControlData::varExpGame = 0;
int ControlData::varLevelGame = 0;
int ControlData::varBox = 0;
int ControlData::arrMisionCheck[TableIndex::kTasks][2] = {
    {0, kTaskTargets[0]}, {0, kTaskTargets[1]}, {0, kTaskTargets[2]}, {0, kTaskTargets[3]}};
bool ControlData::arrMissionReceive[TableIndex::kTasks] = {true, true, true, true};
int ControlData::varWorldInBoss = 0;
int ControlData::varWorldInBossLevel = 0;
ControlData::SkeletonCache ControlData::skeleRendererCache = makeSkeletonCache();

std::shared_ptr<const eng::SkeletonData> ControlData::cachedSkeleton(const char* key) {
    if (!key) return nullptr;
    const auto it = skeleRendererCache.find(key);
    return it == skeleRendererCache.end() ? nullptr : it->second;
}

std::shared_ptr<const eng::SkeletonData> ControlData::cachedSkeletonRow(int row) {
    if (row < 0 || row >= kSpineRows) return nullptr;
    return cachedSkeleton(arrFileSpineRender[3 * row]);
}

void ControlData::loadDataPlay() {
    auto& s = store();
    varMoneyGame = s.getInt("zz", 200);
    varGoldGame = s.getInt("zj", 50);
    varSilverGame = s.getInt("zk", 100);
    varExpGame = s.getInt("zl", 1);
    varBox = s.getInt("zzv", 1);
    varLevelGame = convertExpToLevel();
    loadMission();
}

ControlData::Transaction::Transaction() { store().begin(); }

ControlData::Transaction::~Transaction() { commit(); }

bool ControlData::Transaction::commit() {
    if (!open_) return ok_;
    open_ = false;
    // The mirrored fields are part of every action: a price paid, a reward earned or a box opened
    // lands with the level, item or flag it bought.
    ok_ = writeDataPlay();
    ok_ = store().commit() && ok_;
    return ok_;
}

bool ControlData::isSaveFailing() { return store().savesFailing(); }

int ControlData::addSaturated(int value, int amount) {
    const int64_t sum = int64_t{value} + amount;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ControlData::saveDataPlay() { return Transaction().commit(); }

bool ControlData::writeDataPlay() {
    auto& s = store();
    // Every write is attempted even after one fails, so that as much as possible is kept.
    bool ok = s.setInt("zz", varMoneyGame);
    ok = s.setInt("zj", varGoldGame) && ok;
    ok = s.setInt("zk", varSilverGame) && ok;
    ok = s.setInt("zl", varExpGame) && ok;
    ok = s.setInt("zzv", varBox) && ok;
    ok = saveMission() && ok;
    return ok;
}

int ControlData::convertExpToLevel() { return convertExpToLevel(varExpGame); }

int ControlData::convertExpToLevel(int exp) {
    // A negative total (a damaged profile) would match no band and read as the top level,
    // unlocking every gun and body; it is level 1 instead.
    if (exp < arrExpLevel[0]) return 1;
    for (int level = 1; level < TableIndex::kPlayerLevels; ++level) {
        if (arrExpLevel[level - 1] <= exp && exp < arrExpLevel[level]) return level;
    }
    return TableIndex::kPlayerLevels;
}

void ControlData::loadMission() {
    auto& s = store();
    for (int i = 0; i < TableIndex::kTasks; ++i) {
        arrMisionCheck[i][0] = s.getInt(IndexedKey("zp", i), 0);
        arrMissionReceive[i] = s.getBool(IndexedKey("zzx", i), true);
    }
}

bool ControlData::saveMission() {
    auto& s = store();
    bool ok = true;
    for (int i = 0; i < TableIndex::kTasks; ++i) {
        ok = s.setInt(IndexedKey("zp", i), arrMisionCheck[i][0]) && ok;
        ok = s.setBool(IndexedKey("zzx", i), arrMissionReceive[i]) && ok;
    }
    return ok;
}

void ControlData::loadTimeMission() {
    auto& s = store();
    const double now = eng::wallClockSeconds();
    const double elapsed = now - s.getDouble("zzz", 0.0);
    // Written as "not within a day" so that a stored time that is not a number also resets;
    // otherwise a damaged "zzz" would freeze the daily tasks for good.
    if (!(elapsed >= 0.0 && elapsed <= kSecondsPerDay)) {
        // The cleared tasks and the new reset time are one change: saved apart, a restart could
        // see the new day with yesterday's collected rewards.
        eng::StoreBatch batch(s);
        for (int i = 0; i < TableIndex::kTasks; ++i) {
            arrMisionCheck[i][0] = 0;
            arrMissionReceive[i] = true;
        }
        saveMission();
        s.setDouble("zzz", now);
    }
}

// The level getters answer a table row: a stored level outside the table (a damaged or edited
// profile) reads as the nearest valid level, while the stored value is left as it is.

int ControlData::getGunLevel(int gun) {
    return TableIndex::itemLevel(store().getInt(IndexedKey("zw", gun), gun == 0 ? 5 : 0));
}

bool ControlData::setGunLevel(int gun, int level) { return store().setInt(IndexedKey("zw", gun), level); }

int ControlData::getBodyLevel(int body) {
    return TableIndex::itemLevel(store().getInt(IndexedKey("ze", body), body == 0 ? 5 : 0));
}

bool ControlData::setBodyLevel(int body, int level) { return store().setInt(IndexedKey("ze", body), level); }

int ControlData::getSkillLevel(int skill) { return TableIndex::skillLevel(store().getInt(IndexedKey("zr", skill), 1)); }

bool ControlData::setSkillLevel(int skill, int level) { return store().setInt(IndexedKey("zr", skill), level); }

// A count, not a row: read as stored.
int ControlData::getSupportNum(int item) { return store().getInt(IndexedKey("zo", item), 0); }

bool ControlData::setSupportNum(int item, int count) { return store().setInt(IndexedKey("zo", item), count); }

// Picks a level slot and the level script "maps/w_l.txt": read as a level 0 to 14.
int ControlData::getWorldBossActiveLevel(int world) {
    return TableIndex::level(store().getInt(IndexedKey("zzc", world), 0));
}

bool ControlData::setWorldBossActiveLevel(int world, int level) {
    return store().setInt(IndexedKey("zzc", world), level);
}

// The equipment choices index the gun, body and support tables: each is read as a valid row
// (or as "none" where none is allowed).

// A value outside the table reads as the default, not as the nearest row: a damaged 99 must not
// equip the strongest gun or body.
int ControlData::getGunInUse() {
    const int gun = store().getInt("zt", 0);
    return gun >= 0 && gun < TableIndex::kGuns ? gun : 0;
}

bool ControlData::setGunInUse(int gun) { return store().setInt("zt", gun); }

int ControlData::getSecondGun() {
    const int gun = store().getInt("zy", -1);
    return gun >= 0 && gun < TableIndex::kGuns ? gun : -1;
}

bool ControlData::setSecondGun(int gun) { return store().setInt("zy", gun); }

int ControlData::getBodyInUse() {
    const int body = store().getInt("zu", 0);
    return body >= 0 && body < TableIndex::kBodies ? body : 0;
}

bool ControlData::setBodyInUse(int body) { return store().setInt("zu", body); }

int ControlData::getSupportInUse() { return TableIndex::supportOrNone(store().getInt("zi", 0)); }

bool ControlData::setSupportInUse(int item) { return store().setInt("zi", item); }

// The world map and the world names are indexed by it: read as a world 0 to 8.
int ControlData::getWorldOpened() { return TableIndex::world(store().getInt("zzx", 0)); }

bool ControlData::setWorldOpened(int world) { return store().setInt("zzx", world); }

void ControlData::reset() {
    varMoneyGame = kMoneyBeforeLoad;
    varGoldGame = 0;
    varSilverGame = 0;
    varExpGame = 0;
    varLevelGame = 0;
    varBox = 0;
    for (int i = 0; i < TableIndex::kTasks; ++i) {
        arrMisionCheck[i][0] = 0;
        arrMisionCheck[i][1] = kTaskTargets[i];
        arrMissionReceive[i] = true;
    }
    varWorldInBoss = 0;
    varWorldInBossLevel = 0;
    skeleRendererCache.clear();
}
