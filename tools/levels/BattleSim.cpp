/*
 * Plays a whole script against one loadout in fixed steps and returns totals, with no randomness.
 * All zombies live in one array of slots, and each slot's state and timer decide what it does
 * next. Within a frame the order is fixed: the shot, the spawn clock, the second clock that reads
 * records, then every zombie's own step, and last the loss and win checks. Damage moves zombies
 * between states through the same helpers that movement uses, so a zombie shot down and one that
 * reaches its stop can end up on the same path.
 */
#include "tools/levels/BattleSim.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/levels/ZombieStats.h"

namespace qmlevels {

namespace {

constexpr float kDt = 0.025f;
constexpr int kSlots = 30;
constexpr float kVisibleX = 1260.0f;  // bullets leave the screen at 1280

// Free marks a slot the spawner may take. Vanish leads to Appear and Appear to Walk, 0.4 s each;
// Dying lasts 2 s, then the slot is freed or restarted as the next form.
enum class State { Free, Walk, Attack, Dying, Appear, Vanish };

struct Zombie {
    State state = State::Free;
    int type = 0;
    bool boss = false;
    float x = 0.0f;
    float timer = 0.0f;
    int blood = 0;
    int maxBlood = 0;
    bool pause = false;
    float pauseTimer = 0.0f;
    // Set on entering the attack state and put back to -1 once used, so the extra event comes once
    // per entry, apart from the regular attack interval.
    float early = -1.0f;  // time in the attack state of an extra early event, or -1
    bool bombArmed = false;
};

const ZombieStats& row(int t) { return kZombies[static_cast<std::size_t>(t)]; }

// Codes from 20 up are bosses of type code - 20: 24 is a boss of type 4. Codes 16 to 19 must not
// be passed, as they would give a negative row. keepX lets a new form stand up where the old one
// fell; other zombies enter at 1500, beyond the reach of bullets.
void start(Zombie& z, int requested, float x, bool keepX) {
    z.boss = requested > 15;
    z.type = z.boss ? requested - 20 : requested;
    z.x = keepX ? x : 1500.0f;
    z.timer = 0.0f;
    z.blood = z.boss ? bossBlood(z.type) : row(z.type).blood;
    z.maxBlood = z.blood;
    z.state = z.type == 11 ? State::Appear : State::Walk;
    z.early = -1.0f;
    z.bombArmed = false;
}

void startAttack(Zombie& z) {
    if (z.blood < 1) return;
    z.state = State::Attack;
    z.timer = 0.0f;
    if (z.type == 13 || z.type == 14) z.early = 0.6f;
    if (z.type == 9) z.early = 2.7f;
    // With its blood at 0 a type 2 can be neither shot nor healed while its fuse, the attack
    // interval, burns down.
    if (z.type == 2) z.blood = 0;
}

bool hittable(const Zombie& z) {
    if (z.state == State::Free || z.state == State::Dying || z.state == State::Vanish) return false;
    if (z.blood < 1 || z.x > kVisibleX) return false;
    if (z.type == 1 && z.state == State::Appear) return false;
    if (z.type == 12 && z.state == State::Walk) return false;
    return true;
}

}  // namespace

float shotsPerSecond(float interval) {
    // The gun is ready on the first frame whose summed time exceeds the interval, and the next touch
    // event, one frame later at the soonest, fires.
    const int frames = static_cast<int>(std::floor(interval / kDt + 1e-3f)) + 1;
    // An interval of 0.3 gives floor(12.001) + 1 = 13 frames, so 1 / 0.325 or about 3.08 shots a
    // second. The small addend keeps rounding from losing a frame on exact multiples.
    return 1.0f / (static_cast<float>(frames) * kDt);
}

float effectiveDps(const Loadout& g) { return g.damage * g.bulletsOnTarget * g.accuracy * shotsPerSecond(g.interval); }

SimResult simulate(const std::vector<Record>& records, const Loadout& gear) {
    SimResult res;
    std::array<Zombie, kSlots> zs{};
    float robot = gear.robotBlood;
    const float hit = gear.damage * gear.bulletsOnTarget * gear.accuracy;
    const int shotFrames = static_cast<int>(std::floor(gear.interval / kDt + 1e-3f)) + 1;
    int sinceShot = shotFrames;
    // Blood is whole, so the fraction of each hit is carried to the next: hits of 7.5 take 7, then
    // 8.
    float hitCarry = 0.0f;

    float spawnClock = 0.0f, secondClock = 0.0f;
    int spawnsLeft = 0, spawnType = -1, second = 0;
    std::size_t index = 0;
    // Starts below zero so that a field nobody has entered yet needs about 12 s to count as won;
    // once a zombie has been alive, 2 s are enough.
    float clear = -10.0f;
    // Entry time of the first boss; -1 before it comes and -2 once its time is recorded.
    float bossIn = -1.0f;
    bool bossSeen = false;
    float t = 0.0f;
    const float lastTime = records.empty() ? 0.0f : static_cast<float>(records.back().time);

    auto damageRobot = [&](float d) { robot -= d; };
    auto kill = [&](Zombie& z) {
        // Forms that change on death pay only when their last form dies.
        if (z.type != 10 && z.type != 13) {
            ++res.kills;
            res.experience += row(z.type).experience;
        }
        // A type 10 boss goes on as a type 11 boss, so its clock runs until that second form dies.
        if (z.boss && bossIn >= 0.0f && z.type != 10 && z.type != 13) {
            res.bossSeconds = t - bossIn;
            bossIn = -2.0f;
        }
        z.state = State::Dying;
        z.timer = 0.0f;
    };

    // The 900 s after the last record bound a battle that neither side finishes.
    while (t < lastTime + 900.0f) {
        t += kDt;
        // Shooting: the nearest zombie that can be hurt takes the shot's expected damage.
        ++sinceShot;
        if (sinceShot >= shotFrames) {
            Zombie* target = nullptr;
            for (Zombie& z : zs)
                if (hittable(z) && (!target || z.x < target->x)) target = &z;
            if (target) {
                // Reset only when there is a target, so a ready gun waits and fires on the first
                // frame one can be hurt.
                sinceShot = 0;
                Zombie& z = *target;
                if (z.state == State::Walk) {
                    // A hit during a pause doesn't restart it, so rapid fire can't hold a walker
                    // still for good.
                    if (!z.pause) {
                        z.pause = true;
                        z.pauseTimer = 0.0f;
                    }
                }
                // The first hit on a type 1 at 10000 blood does no damage: it drops to 200 and
                // blinks away. As the target it also uses up the whole shot, with no burst around
                // it.
                if (z.type == 1 && z.blood == 10000) {
                    z.blood = z.maxBlood = 200;
                    z.state = State::Vanish;
                    z.timer = 0.0f;
                } else {
                    hitCarry += hit;
                    const int d = static_cast<int>(hitCarry);
                    hitCarry -= static_cast<float>(d);
                    // A burst also hurts every zombie that can be hurt within its radius of the target.
                    const float cx = z.x;
                    for (Zombie& o : zs) {
                        if (&o != &z && (gear.radius <= 0.0f || !hittable(o) || std::fabs(o.x - cx) > gear.radius))
                            continue;
                        if (o.type == 1 && o.blood == 10000) {
                            o.blood = o.maxBlood = 200;
                            o.state = State::Vanish;
                            o.timer = 0.0f;
                            continue;
                        }
                        o.blood -= d;
                        if (o.blood <= 0) {
                            if (o.type == 2) {
                                // startAttack refuses a zombie without blood, so a type 2 that was
                                // shot down gets a little back to light its fuse.
                                o.blood = 10;
                                startAttack(o);
                                o.bombArmed = true;
                            } else {
                                kill(o);
                            }
                        }
                    }
                }
            }
        }

        // Spawner, exactly as the battle runs it.
        spawnClock += kDt;
        if (spawnClock > 0.3f) {
            // Subtracting keeps the remainder, so the average spacing stays at 0.3 s.
            spawnClock -= 0.3f;
            if (spawnsLeft >= 1 && spawnType >= 0) {
                --spawnsLeft;
                // Type 50 uses up a spawn turn and sends nothing.
                if (spawnType != 50) {
                    auto it =
                        std::find_if(zs.begin(), zs.end(), [](const Zombie& z) { return z.state == State::Free; });
                    if (it == zs.end()) {
                        ++res.lostSpawns;
                    } else {
                        start(*it, spawnType, 0.0f, false);
                        if (it->boss && !bossSeen) {
                            bossSeen = true;
                            bossIn = t;
                        }
                    }
                }
            }
        }
        secondClock += kDt;
        if (secondClock > 1.0f) {
            secondClock -= 1.0f;
            ++second;
            // Matches by equality, so times must rise strictly from 1; a record whose second has
            // passed would hold up all those after it.
            if (index < records.size() && records[index].time == second) {
                // Replaces the count: spawns still owed by the previous record are dropped, and
                // lostSpawns doesn't count them.
                spawnsLeft = records[index].count;
                spawnType = records[index].type;
                ++index;
            }
        }

        // Zombies.
        int alive = 0;
        for (Zombie& z : zs) {
            if (z.state == State::Free) continue;
            z.timer += kDt;
            const ZombieStats& r = row(z.type);
            switch (z.state) {
                case State::Walk:
                    if (z.pause) {
                        z.pauseTimer += kDt;
                        if (z.pauseTimer > 0.1f) z.pause = false;
                        break;
                    }
                    z.x -= r.speed * kDt;
                    if (z.x < r.stopX) {
                        z.x = r.stopX;
                        startAttack(z);
                    }
                    break;
                case State::Attack:
                    if (z.early >= 0.0f && z.timer > z.early) {
                        if (z.type == 9) {
                            for (Zombie& o : zs) {
                                if (&o == &z || !hittable(o) || o.type == 5) continue;
                                // Heals from 400 ahead of the healer to 200 behind it; one at x
                                // 700 reaches those between 300 and 900.
                                if (o.x > z.x - 400.0f && o.x < z.x + 200.0f && o.blood < o.maxBlood) o.blood += 200;
                            }
                        } else {
                            damageRobot(r.damage);
                        }
                        z.early = -1.0f;
                    }
                    if (z.timer > r.attackInterval) {
                        z.timer -= r.attackInterval;
                        if (z.type == 2) {
                            // Only a blast nearer than 440 hurts the robot, so shooting a type 2
                            // down further out avoids its damage. The kill is paid here because
                            // kill() is not called for this type.
                            if (z.x < 440.0f) damageRobot(r.damage);
                            ++res.kills;
                            res.experience += r.experience;
                            z.state = State::Dying;
                            z.timer = 0.0f;
                        } else if (z.type == 9) {
                            for (Zombie& o : zs) {
                                if (&o == &z || !hittable(o) || o.type == 5) continue;
                                if (o.x > z.x - 400.0f && o.x < z.x + 200.0f && o.blood < o.maxBlood) o.blood += 200;
                            }
                        } else {
                            damageRobot(r.damage);
                        }
                    }
                    break;
                case State::Dying:
                    if (z.timer > 2.0f) {
                        if (z.type == 13)
                            start(z, 14, z.x, true);
                        else if (z.type == 10)
                            start(z, z.boss ? 31 : 11, z.x, true);
                        else
                            z.state = State::Free;
                    }
                    break;
                case State::Appear:
                    if (z.timer > 0.4f) {
                        z.timer -= 0.4f;
                        if (z.blood >= 1) {
                            z.state = State::Walk;
                            z.timer = 0.0f;
                        }
                    }
                    break;
                case State::Vanish:
                    if (z.timer > 0.4f) {
                        z.timer = 0.0f;
                        // Blinks 300 closer but not past its stop: from 900 to 600.
                        z.x = std::max(z.x - 300.0f, r.stopX);
                        z.state = State::Appear;
                    }
                    break;
                case State::Free:
                    break;
            }
            // Types 10 and 13 still count while dying, or the field could pass for clear before
            // their next form rises.
            const bool onField = z.state != State::Free && !(z.state == State::Dying && z.type != 10 && z.type != 13);
            if (onField) ++alive;
        }
        res.maxAlive = std::max(res.maxAlive, alive);

        // Checked before the win, so a robot that falls on the deciding frame has lost.
        if (robot <= 0.0f) {
            res.won = false;
            res.seconds = t;
            res.robotLeft = 0.0f;
            return res;
        }
        const bool exhausted = index >= records.size() && spawnsLeft == 0;
        if (alive == 0 && exhausted) {
            clear += kDt;
            if (clear > 2.0f) {
                res.won = true;
                res.seconds = t;
                res.robotLeft = robot / gear.robotBlood;
                return res;
            }
        } else if (alive > 0) {
            clear = 0.0f;
        }
    }
    // Reached only when time runs out; won keeps its default of false even though the robot still
    // stands.
    res.seconds = t;
    res.robotLeft = robot / gear.robotBlood;
    return res;
}

}  // namespace qmlevels
