#include "game/autoplay/AutoPolicy.h"

#include <iterator>

namespace {

// Human figures behind the table:
// - Simple visual reaction time is about 0.2 to 0.25 s for an attentive adult (Welford, "Reaction
//   Times", 1980; Card, Moran & Newell, "The Psychology of Human-Computer Interaction", 1983, whose
//   Model Human Processor takes about 240 ms to perceive, decide and start a movement).
// - Choosing among several targets adds time by the Hick-Hyman law, and moving a finger to a
//   target takes Fitts' law time; for thumb taps on phones MacKenzie's and later touch studies give
//   movement times of 0.3 to 0.5 s over screen-sized distances, longer for moving targets (Jagacinski
//   et al., "A test of Fitts' law with moving targets", Human Factors 1980).
// - Finger touches land with an offset of a few millimetres: Holz & Baudisch ("The generalized
//   perceived input point model", CHI 2010) measure 95% of touches within about 4 to 8 mm of the
//   aimed point; at a phone's 1280 x 768 points over about 14 x 8 cm one millimetre is about 9 points,
//   so an attentive thumb errs by about 15 to 30 points and a hurried one by 40 or more.
// A strong player is practised and attentive, the average player plays normally, a casual player
// reacts late, aims loosely and forgets the skills until things look bad.
constexpr AutoPolicy kPolicies[] = {
    // name      touch  react  spread aim    lead  target                   switch shield rain lift  skills rewards
    {"average", true, 0.45f, 0.15f, 28.0f, 0.5f, TargetChoice::Nearest, true, 0.35f, 6, 3.0f, true, true},
    {"strong", true, 0.30f, 0.08f, 16.0f, 0.9f, TargetChoice::Threat, true, 0.55f, 4, 8.0f, true, true},
    {"casual", true, 0.70f, 0.25f, 45.0f, 0.0f, TargetChoice::FirstSeen, false, 0.15f, 0, 1.5f, false, true},
    {"idle", false, 0.0f, 0.0f, 0.0f, 0.0f, TargetChoice::Nearest, false, 0.0f, 0, 0.0f, false, false},
};

}  // namespace

const AutoPolicy* autoPolicies(int& count) {
    count = static_cast<int>(std::size(kPolicies));
    return kPolicies;
}

const AutoPolicy* findAutoPolicy(std::string_view name) {
    for (const AutoPolicy& p : kPolicies)
        if (name == p.name) return &p;
    return nullptr;
}
