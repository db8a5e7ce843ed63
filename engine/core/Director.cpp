/*
 * Owns the scene stack, advances the frame and delivers input to the top scene. Scene changes are
 * queued and applied at the end of tick(), and nodes given to deferDelete stay alive until then,
 * so code running in a frame doesn't lose the objects under it. Input handlers work on listener
 * lists gathered from the node tree beforehand, so they may change the tree while being called. A
 * touch belongs to the listeners that claimed it when it began.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Warning.h"
#include "engine/render/Renderer.h"

namespace eng {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : scheduler_(std::make_unique<Scheduler>()), actions_(std::make_unique<ActionManager>()) {}

Director::~Director() {
    // Nodes unregister from the scheduler as they die, so they must go before it.
    pending_.clear();
    applying_.clear();
    graveyard_.clear();
    while (!stack_.empty()) stack_.pop_back();
}

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        warn("director", "runWithScene was given no scene; nothing changes");
        return;
    }
    // Only the very first scene starts right here. Otherwise the call becomes a replacement and
    // waits for the end of a tick.
    if (!stack_.empty() || !pending_.empty()) {
        replaceScene(std::move(scene));
        return;
    }
    stack_.push_back(std::move(scene));
    stack_.back()->setRunningRecursive(true);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        warn("director", "replaceScene was given no scene; the running scene stays");
        return;
    }
    // The reverse of the test in runWithScene, so the two can't call each other in circles.
    if (stack_.empty() && pending_.empty()) {
        runWithScene(std::move(scene));
        return;
    }
    pending_.push_back({Change::Replace, std::move(scene)});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        warn("director", "pushScene was given no scene; the running scene stays");
        return;
    }
    // Queued even when no scene is running, unlike replaceScene.
    pending_.push_back({Change::Push, std::move(scene)});
}

void Director::popScene() { pending_.push_back({Change::Pop, nullptr}); }

void Director::end() { ended_ = true; }

void Director::applyPending() {
    // A scene's destructor or start may ask for more changes; those wait for the next frame.
    if (pending_.empty()) return;
    // Requests made while these are applied go into pending_, not into the list being looped over.
    applying_.swap(pending_);
    for (Request& r : applying_) apply(std::move(r));
    applying_.clear();
}

void Director::apply(Request request) {
    switch (request.change) {
        case Change::Replace: {
            if (stack_.empty()) {
                stack_.push_back(std::move(request.scene));
                stack_.back()->setRunningRecursive(true);
                return;
            }
            std::unique_ptr<Scene> old = std::move(stack_.back());
            // The new scene takes the top slot before the old one stops and dies, so
            // getRunningScene() already answers the new one from the old scene's teardown. It
            // starts only after the old scene is gone.
            stack_.back() = std::move(request.scene);
            old->setRunningRecursive(false);
            // Claims belong to listeners of the outgoing scene. A finger still down reaches nobody
            // in the new scene until it begins a touch again.
            claims_.clear();
            old.reset();
            stack_.back()->setRunningRecursive(true);
            return;
        }
        case Change::Push:
            // The covered scene stays on the stack, stopped, until a Pop sets it running again.
            if (!stack_.empty()) stack_.back()->setRunningRecursive(false);
            claims_.clear();
            stack_.push_back(std::move(request.scene));
            stack_.back()->setRunningRecursive(true);
            return;
        case Change::Pop:
            // Popping the last scene ends the Director and leaves that scene in place.
            if (stack_.size() <= 1) {
                end();
                return;
            }
            stack_.back()->setRunningRecursive(false);
            claims_.clear();
            stack_.pop_back();
            stack_.back()->setRunningRecursive(true);
            return;
    }
}

int Director::addFrameStartHook(std::function<void()> hook) {
    // An empty function isn't stored, as calling it in tick() would throw.
    if (!hook) return 0;
    frameStartHooks_.emplace_back(nextHookId_, std::move(hook));
    return nextHookId_++;
}

void Director::removeFrameStartHook(int id) {
    std::erase_if(frameStartHooks_, [id](const auto& h) { return h.first == id; });
}

void Director::tick(float dt) {
    ticking_ = true;
    // Frame count and time move first, so hooks, timers and actions see the values of the frame
    // they run in.
    ++frames_;
    gameTime_ += dt;
    for (size_t i = 0; i < frameStartHooks_.size(); ++i) frameStartHooks_[i].second();
    scheduler_->tick(dt);
    actions_->tick(dt);
    // By now the frame's hooks, timers and actions have returned, so a node removed by its own
    // callback can be destroyed.
    graveyard_.clear();
    applyPending();
    // Nodes removed by the scene change itself.
    graveyard_.clear();
    ticking_ = false;
}

void Director::draw() {
    if (!renderer_) return;
    // Doesn't present the picture; that is left to the caller. With no scene, the frame is still
    // begun and flushed.
    renderer_->beginFrame();
    if (Scene* s = getRunningScene()) s->visit(*renderer_, Affine{}, 1.0f);
    renderer_->flush();
}

void Director::deferDelete(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

namespace {
// Listeners of a scene in draw order (negative z children, the node, then the rest).
void collectTouch(Node* n, std::vector<std::shared_ptr<TouchListener>>& out) {
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    // Relies on the children being sorted by z. With children at -1 and 2, the order is child -1,
    // the node, child 2, and index i carries over to the second loop. The shared pointers keep a
    // listener alive even if a handler removes its node.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectTouch(kids[i], out);
    for (const auto& l : n->touchListeners()) out.push_back(l);
    for (; i < kids.size(); ++i) collectTouch(kids[i], out);
}

// Parents come before their children, whatever their z order.
void collectKeys(Node* n, std::vector<std::shared_ptr<KeyListener>>& out) {
    for (const auto& l : n->keyListeners()) out.push_back(l);
    for (Node* k : n->sortedChildren()) collectKeys(k, out);
}
}  // namespace

// phase is 0 for began, 1 moved, 2 ended and 3 cancelled. Listeners are chosen only in phase 0;
// the later phases go to those that claimed the touch.
void Director::dispatchTouch(int phase, int id, Vec2 p) {
    Scene* scene = getRunningScene();
    if (!scene) return;
    Touch t;
    t.id = id;
    t.location = p;
    t.startLocation = p;
    t.previousLocation = p;
    for (auto& a : active_) {
        if (a.id == id) {
            t.startLocation = a.startLocation;
            t.previousLocation = a.location;
        }
    }
    if (phase == 0) {
        // Keeps at most one entry per id in active_.
        std::erase_if(active_, [id](const Touch& a) { return a.id == id; });
        std::erase_if(claims_, [id](const Claim& c) { return c.touchId == id; });
        active_.push_back(t);
        // Moved out and back so that a handler feeding another touch cannot clobber the list.
        auto offers = std::move(offerScratch_);
        offers.clear();
        collectTouch(scene, offers);
        // Top-most first: the reverse of draw order.
        for (auto it = offers.rbegin(); it != offers.rend(); ++it) {
            const auto& l = *it;
            // Tested just before each offer, so a handler can switch off a listener further down
            // and have it skipped.
            if (!l->enabled || !l->onBegan) continue;
            // Returning true claims the touch. Without swallow the offer goes on, so several
            // listeners can hold the same touch.
            if (l->onBegan(t)) {
                claims_.push_back({id, l});
                if (l->swallow) break;
            }
        }
        offers.clear();
        offerScratch_ = std::move(offers);
        return;
    }
    for (auto& a : active_) {
        if (a.id == id) {
            // t was filled before this update, so handlers get the position before the move: for a
            // touch going 10, 14, 20, the last call sees previousLocation 14 and location 20.
            a.previousLocation = a.location;
            a.location = p;
        }
    }
    // Copy the claimers first: a handler may start or end other touches or change scenes.
    auto claimers = std::move(claimScratch_);
    claimers.clear();
    for (const auto& c : claims_) {
        if (c.touchId != id) continue;
        // Claims don't keep a listener alive; one that has died is passed over.
        if (auto l = c.listener.lock()) claimers.push_back(std::move(l));
    }
    // Ended and cancelled touches are forgotten before the handlers run, so a handler that begins
    // the same id again keeps its new claim.
    if (phase != 1) {
        std::erase_if(claims_, [id](const Claim& c) { return c.touchId == id; });
        std::erase_if(active_, [id](const Touch& a) { return a.id == id; });
    }
    for (const auto& l : claimers) {
        // enabled isn't tested here, so a listener switched off after claiming still gets the
        // moves and the end of its touch.
        if (phase == 1 && l->onMoved) l->onMoved(t);
        if (phase == 2 && l->onEnded) l->onEnded(t);
        if (phase == 3) {
            // A listener without onCancelled gets onEnded instead, so it still learns that the
            // touch is over.
            if (l->onCancelled) {
                l->onCancelled(t);
            } else if (l->onEnded) {
                l->onEnded(t);
            }
        }
    }
    claimers.clear();
    claimScratch_ = std::move(claimers);
}

void Director::touchBegan(int id, Vec2 p) { dispatchTouch(0, id, p); }
void Director::touchMoved(int id, Vec2 p) { dispatchTouch(1, id, p); }
void Director::touchEnded(int id, Vec2 p) { dispatchTouch(2, id, p); }
void Director::touchCancelled(int id, Vec2 p) { dispatchTouch(3, id, p); }

void Director::keyPressed(KeyCode key) {
    Scene* scene = getRunningScene();
    if (!scene) return;
    std::vector<std::shared_ptr<KeyListener>> listeners;
    collectKeys(scene, listeners);
    // Every enabled listener with a handler hears the key; none can stop it from reaching the
    // others. Listeners added by a handler aren't in this list and miss this press.
    for (const auto& l : listeners) {
        if (l->enabled && l->onPressed) l->onPressed(key);
    }
}

void Director::keyReleased(KeyCode key) {
    Scene* scene = getRunningScene();
    if (!scene) return;
    std::vector<std::shared_ptr<KeyListener>> listeners;
    collectKeys(scene, listeners);
    for (const auto& l : listeners) {
        if (l->enabled && l->onReleased) l->onReleased(key);
    }
}

void Director::focusLost() {
    Scene* scene = getRunningScene();
    if (!scene) return;
    std::vector<std::shared_ptr<KeyListener>> listeners;
    collectKeys(scene, listeners);
    for (const auto& l : listeners) {
        if (l->enabled && l->onFocusLost) l->onFocusLost();
    }
}

bool Director::wheelScrolled(Vec2 at, float notches) {
    Scene* scene = getRunningScene();
    if (!scene) return false;
    std::vector<std::shared_ptr<TouchListener>> offers;
    collectTouch(scene, offers);
    // Top-most first, and the first handler to return true takes the scroll. No claim is made, so
    // each scroll is offered anew.
    for (auto it = offers.rbegin(); it != offers.rend(); ++it) {
        const auto& l = *it;
        if (l->enabled && l->onWheel && l->onWheel(at, notches)) return true;
    }
    return false;
}

void Director::reset() {
    // Queued scenes are dropped without ever having started.
    pending_.clear();
    claims_.clear();
    active_.clear();
    while (!stack_.empty()) {
        // Each scene is told to stop before it is destroyed, from the top of the stack down.
        stack_.back()->setRunningRecursive(false);
        stack_.pop_back();
    }
    graveyard_.clear();
    // Emptied after the scenes and parked nodes are gone, which clears whatever they left behind.
    // Frame start hooks and the renderer are kept.
    scheduler_->clear();
    actions_->clear();
    ended_ = false;
    frames_ = 0;
    gameTime_ = 0.0;
}

}  // namespace eng
