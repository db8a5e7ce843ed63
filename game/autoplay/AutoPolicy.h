#pragma once
// The players the autoplay can be: how fast they react, how well they aim, what they shoot at and
// how they use the gun switch and the skills. One table, looked up by name.

#include <string_view>

/// Which zombie a player shoots at.
enum class TargetChoice {
    Nearest,    ///< the one closest to the robot
    Threat,     ///< the one that will hurt soonest: bosses and shooters first, then the nearest
    FirstSeen,  ///< keeps shooting the one it picked until it is gone
};

/// One kind of player.
struct AutoPolicy {
    const char* name;          ///< as --policy takes it
    bool touches;              ///< false: never touches the screen
    float reactionSeconds;     ///< from something appearing to the finger going there
    float reactionSpread;      ///< the reaction varies by up to this much either way
    float aimErrorPoints;      ///< typical distance of the finger from the point it means
    float leadShare;           ///< share of a walking target's motion the player allows for
    TargetChoice targetChoice; ///< what it shoots at
    bool switchesGuns;         ///< uses the second gun for crowds and big zombies
    float shieldBelowHealth;   ///< raises the shield when health falls below this share (0: never)
    int rainForCrowd;          ///< drops the bullet rain when this many zombies are up (0: never)
    float liftEverySeconds;    ///< lifts and puts the finger down again this often (0: never)
    // Between battles.
    bool upgradesSkills;       ///< spends on the two skills
    bool collectsRewards;      ///< collects daily tasks, the crate and the bonus box
};

/// The named players; the first is the default.
const AutoPolicy* autoPolicies(int& count);
/// The player of a name, or null.
const AutoPolicy* findAutoPolicy(std::string_view name);
