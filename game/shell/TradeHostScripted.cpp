/*
 * Gives advertisement and purchase calls one outcome, fixed at construction, through
 * answerOnNextFrame.
 */
#include "game/shell/TradeHostScripted.h"

#include "game/shell/TradeHelper.h"

void TradeHostScripted::call(const TradeHostCall& call) {
    if (answer_ == Answer::Silent) return;
    const bool yes = answer_ == Answer::Grant;
    if (kShowIntertitial.is(call)) {
        // The lambda copies the bool, so it needs nothing from the host when it runs.
        answerOnNextFrame([yes] { callFunRewardsAds(yes); });
    } else if (kShowBuyItem.is(call)) {
        answerOnNextFrame([yes] { callFunBuyedItems(yes); });
    }
}

bool TradeHostScripted::ask(const TradeHostCall& call) { return answer_ == Answer::Grant && kIsConnected.is(call); }
