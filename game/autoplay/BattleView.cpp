/*
 * Turns the drawn nodes of a battle layer into what a player could notice: live zombies with their
 * speed, bars, icons, buttons and end panels, plus running counts of shots and hits. attach()
 * walks the node tree and keeps raw pointers to nodes whose picture or skeleton file it knows, and
 * queries such as health() read those nodes directly. look() must run before zombies() or the
 * counts are used, since speeds and events come from comparing a node with its state at the
 * previous look. The pointers own nothing, so the layer's nodes must outlive their use.
 */
#include "game/autoplay/BattleView.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/autoplay/Sight.h"
#include "game/data/ControlData.h"

namespace {

using sight::shownFile;
using sight::worldCentre;

// Rows of the skeleton table that hold the fifteen zombie kinds.
constexpr int kFirstZombieRow = 5;
constexpr int kZombieLooks = 15;
// A figure drawn at more than this scale is a boss.
constexpr float kBigScale = 1.2f;
// Below this x the robot stands; figures there are the robot's own.
constexpr float kFieldRight = 1280.0f;

// A figure can be shown and still draw nothing: an animation that ends faded out (a bomb that
// went off) leaves every slot clear. A person sees nothing there.
bool drawsSomething(const eng::SkeletonNode& figure) {
    if (figure.getOpacity() == 0) return false;
    const eng::SkeletonPose& pose = figure.pose();
    const int slots = static_cast<int>(figure.data().slots.size());
    // One slot with an attachment and more than 0.02 alpha is enough; a figure whose slots have
    // all faded to 0.01 counts as invisible.
    for (int s = 0; s < slots; ++s)
        if (pose.slotAttachment(s) && pose.slotColor(s).a > 0.02f) return true;
    return false;
}

// A null node counts as not shown, so the end-of-battle queries can be asked before their nodes
// have been found.
bool shownInTree(const eng::Node* n) { return n && n->isVisibleInTree(); }

}  // namespace

// Can be called again until it answers true, as CampaignRunner does frame by frame while the
// battle builds itself. Each call starts from empty lists, and a null layer gives false.
bool BattleView::attach(eng::Node* layer) {
    layer_ = layer;
    index();
    return healthBar_ != nullptr && !zombieFigures_.empty();
}

void BattleView::index() {
    zombieFigures_.clear();
    bullets_.clear();
    bloodBars_.clear();
    healthBar_ = nullptr;
    gunIcons_[0] = gunIcons_[1] = nullptr;
    gunMarker_ = nullptr;
    skillButtons_[0] = skillButtons_[1] = nullptr;
    skillCovers_[0] = skillCovers_[1] = nullptr;
    shield_ = nullptr;
    endPanelBack_ = nullptr;
    endButtons_[0] = endButtons_[1] = endButtons_[2] = nullptr;
    defeat_ = nullptr;
    if (!layer_) return;
    // Only direct children are counted, while the walk below goes through the whole tree. look()
    // compares this number to decide when to read the layer again.
    childCount_ = layer_->getChildren().size();

    std::string zombieFiles[kZombieLooks];
    // The table is flat with three entries a row, and the file is entry 1 of a row: kind 0 is at
    // (5 + 0) * 3 + 1 = 16, kind 14 at 58.
    for (int t = 0; t < kZombieLooks; ++t) zombieFiles[t] = ControlData::arrFileSpineRender[(kFirstZombieRow + t) * 3 + 1];
    std::vector<const eng::ProgressBar*> covers;

    // Hidden nodes are visited too, so figures waiting for their turn are tracked from the start.
    // Where one pointer stands for a file, the last match in the walk wins.
    std::function<void(const eng::Node&)> visit = [&](const eng::Node& n) {
        const std::string file = shownFile(n);
        if (const auto* figure = dynamic_cast<const eng::SkeletonNode*>(&n)) {
            for (int t = 0; t < kZombieLooks; ++t) {
                if (file == zombieFiles[t]) zombieFigures_.push_back({figure, t, false, 0.0f, {}});
            }
            if (file == "spine/bullet.json") bullets_.push_back({figure, false, 0.0f});
            if (file == "spine/shield.json") shield_ = figure;
            if (file == "spine/effect_ui.json" && figure->currentAnimation() == "effect_recent_gun") gunMarker_ = figure;
            if (file == "spine/ui_end_game.json") defeat_ = figure;
        } else if (const auto* bar = dynamic_cast<const eng::ProgressBar*>(&n)) {
            if (file == "img/robot_heath1.png") healthBar_ = bar;
            // Both covers use the same picture, so they are only collected here and matched by
            // position once the walk has found the buttons.
            if (file == "img/isb.png") covers.push_back(bar);
            // Starting from the share shown now means that only later drops count as hits.
            if (file == "blood.png") bloodBars_.push_back({bar, bar->getPercentage()});
        } else if (const auto* picture = dynamic_cast<const eng::Sprite*>(&n)) {
            if (file == "img/iss.png") skillButtons_[0] = picture;
            if (file == "img/ism.png") skillButtons_[1] = picture;
            if (file == "end/teg.png") endPanelBack_ = picture;
            if (file == "end/button_x2.png") endButtons_[0] = picture;
            if (file == "end/bsl.png") endButtons_[1] = picture;
            if (file == "end/bmm.png") endButtons_[2] = picture;
            // The gun icons stand side by side at the top left, first gun on the left.
            if (picture->getPositionY() > 600.0f && picture->getPositionX() < 300.0f) {
                for (int g = 0; g < TableIndex::kGuns; ++g) {
                    if (file != ControlData::arrGunImgIcon[g]) continue;
                    gunIcons_[picture->getPositionX() < 150.0f ? 0 : 1] = picture;
                }
            }
        }
        for (const auto& k : n.getChildren()) visit(*k);
    };
    visit(*layer_);
    // Each cover lies over its button.
    for (const eng::ProgressBar* c : covers) {
        for (int s = 0; s < 2; ++s) {
            if (!skillButtons_[s]) continue;
            const eng::Vec2 a = c->getPosition(), b = skillButtons_[s]->getPosition();
            if (std::abs(a.x - b.x) < 1.0f && std::abs(a.y - b.y) < 1.0f) skillCovers_[s] = c;
        }
    }
    zombies_.reserve(zombieFigures_.size());
}

void BattleView::look(float now) {
    if (!layer_) return;
    if (layer_->getChildren().size() != childCount_) {
        // New nodes (an end panel, a defeat figure, a support figure): read the layer again but
        // keep what was already known of the zombies in view.
        std::vector<Tracked> known = zombieFigures_;
        const int shots = shots_, hits = hits_;
        index();
        // Without this carry-over a zombie already in view would look newly arrived: firstSeen
        // would restart and its velocity would be zero for this look.
        for (Tracked& t : zombieFigures_) {
            for (const Tracked& k : known)
                if (k.figure == t.figure) t = k;
        }
        shots_ = shots;
        hits_ = hits;
    }
    const float dt = now - lastLook_;
    lastLook_ = now;
    zombies_.clear();
    for (Tracked& t : zombieFigures_) {
        // A zombie at x 1300 is not seen yet; its firstSeen starts at the look where it stands
        // left of 1280.
        const bool shown = t.figure->isVisible() && t.figure->getPositionX() < kFieldRight;
        const std::string& anim = t.figure->currentAnimation();
        const bool alive = shown && anim != "die" && anim != "disappear" && drawsSomething(*t.figure);
        const eng::Vec2 p = t.figure->getPosition();
        // A figure that was hidden or dying and is shown alive again is a new arrival. Setting
        // lastPos to the present place keeps its jump from the old one out of the velocity.
        if (alive && !t.wasShown) {
            t.firstSeen = now;
            t.lastPos = p;
        }
        t.wasShown = alive;
        if (!alive) continue;
        SeenZombie z;
        z.position = p;
        // Walking from x 900 to 898.5 in 0.025 s gives -60 points per second. A second look at the
        // same battle time has dt 0 and gives zero instead of a division by zero.
        z.velocity = dt > 0.0f ? eng::Vec2{(p.x - t.lastPos.x) / dt, (p.y - t.lastPos.y) / dt} : eng::Vec2{};
        z.look = t.look;
        z.big = t.figure->getScale() > kBigScale;
        z.attacking = anim == "attack";
        z.firstSeen = t.firstSeen;
        z.figure = t.figure;
        t.lastPos = p;
        zombies_.push_back(z);
    }
    // The smallest x comes first, which is what "nearest first" means to users of zombies().
    std::sort(zombies_.begin(), zombies_.end(),
              [](const SeenZombie& a, const SeenZombie& b) { return a.position.x < b.position.x; });
    shots_ += countFlashes(bullets_);
    for (Bar& b : bloodBars_) {
        const float shown = b.bar->getPercentage();
        // A bar that fills up again is no hit, and several hits between two looks count as one.
        // The share is stored even for a hidden bar, so a change made out of sight is not counted
        // later.
        if (b.bar->isVisible() && shown < b.percent) ++hits_;
        b.percent = shown;
    }
}

int BattleView::countFlashes(std::vector<Flash>& flashes) {
    // A figure can stay on show after its animation; a new event starts the animation from the top
    // (a looping one, like a bullet's flight, going round is no new event).
    int count = 0;
    for (Flash& f : flashes) {
        const bool shown = f.figure->isVisible();
        const float time = f.figure->animationTime();
        // Time running backwards shows a restart: 0.30 s at the last look and 0.02 s now is a new
        // event, even if the figure never went out of sight.
        const bool restarted = !f.figure->isLooping() && time < f.time;
        if (shown && (!f.shown || restarted)) ++count;
        f.shown = shown;
        f.time = time;
    }
    return count;
}

float BattleView::health() const { return healthBar_ ? healthBar_->getPercentage() : 0.0f; }

eng::Vec2 BattleView::bodyCentre(const SeenZombie& z) { return worldCentre(z.figure); }

// The mask keeps the index at 0 or 1 whatever is passed.
eng::Vec2 BattleView::gunIcon(int which) const { return worldCentre(gunIcons_[which & 1]); }

bool BattleView::hasSecondGun() const {
    const eng::Sprite* icon = gunIcons_[1];
    if (!icon) return false;
    // An untinted icon is pure white; any other tint is taken as greyed out.
    const eng::Color3B c = icon->getColor();
    return c.r == 255 && c.g == 255 && c.b == 255;
}

int BattleView::gunInHand() const {
    if (!gunMarker_ || !gunIcons_[1]) return 0;
    // The marker sits at the same x as the icon it marks, give or take a point. With no marker or
    // no second icon the answer is the first gun.
    return std::abs(gunMarker_->getPositionX() - gunIcons_[1]->getPositionX()) < 1.0f ? 1 : 0;
}

int BattleView::gunShown(int which) const {
    const eng::Sprite* icon = gunIcons_[which & 1];
    if (!icon) return -1;
    for (int g = 0; g < TableIndex::kGuns; ++g)
        if (icon->getFile() == ControlData::arrGunImgIcon[g]) return g;
    return -1;
}

eng::Vec2 BattleView::skillButton(int skill) const { return worldCentre(skillButtons_[skill & 1]); }

// A missing cover means not ready, so a skill is not tried before its nodes are found. A shield
// playing "disappear" already counts as gone.
bool BattleView::skillReady(int skill) const {
    const eng::ProgressBar* cover = skillCovers_[skill & 1];
    if (!cover || cover->getPercentage() > 0.0f) return false;
    if (skill == 0 && shield_ && shield_->isVisible() && shield_->currentAnimation() != "disappear") return false;
    return true;
}

bool BattleView::victoryShown() const { return shownInTree(endPanelBack_); }

bool BattleView::defeatShown() const { return shownInTree(defeat_) && defeat_->currentAnimation() == "defeated"; }

// Clamped, not masked, because there are three buttons: 5 becomes 2 and -1 becomes 0.
eng::Vec2 BattleView::endButton(int which) const { return worldCentre(endButtons_[std::clamp(which, 0, 2)]); }

// Being visible is not enough: the button must also carry a tag of at least 1 and not be fully
// faded.
bool BattleView::doubleRewardShown() const {
    const eng::Node* b = endButtons_[0];
    return shownInTree(b) && b->getTag() >= 1 && b->getOpacity() > 0;
}
