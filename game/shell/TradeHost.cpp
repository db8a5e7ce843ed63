#include "game/shell/TradeHost.h"

#include <string>

#include "engine/core/Director.h"
#include "game/shell/TradeHostSandbox.h"
#include "game/shell/TradeHostScripted.h"

void TradeHost::answerOnNextFrame(std::function<void()> answer) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene || !answer) return;
    // A timer of the scene rather than a call now: the request's caller finishes first, and an
    // answer meant for a screen that has gone dies with it. Each answer has its own timer name.
    static unsigned serial = 0;
    scene->scheduleOnce([answer = std::move(answer)](float) { answer(); }, 0.0f,
                        "TradeHost.answer." + std::to_string(++serial));
}

std::unique_ptr<TradeHost> TradeHost::create(std::string_view name) {
    if (name == "sandbox") return std::make_unique<TradeHostSandbox>();
    if (name == "grant") return std::make_unique<TradeHostScripted>(TradeHostScripted::Answer::Grant);
    if (name == "refuse") return std::make_unique<TradeHostScripted>(TradeHostScripted::Answer::Refuse);
    if (name == "silent") return std::make_unique<TradeHostScripted>(TradeHostScripted::Answer::Silent);
    return nullptr;
}
