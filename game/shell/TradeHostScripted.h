#pragma once
// Hosts for tests and automation scripts: every advertisement and purchase is answered with true
// (grant), with false (refuse), or never (silent). Answers come on the next frame, so the caller's
// own state is settled before the screen hears back.

#include "game/shell/TradeHost.h"

class TradeHostScripted : public TradeHost {
public:
    /// How the host answers.
    enum class Answer { Grant, Refuse, Silent };

    /// A host that answers every request the same way.
    explicit TradeHostScripted(Answer answer) : answer_(answer) {}
    /// Answers "showIntertitial" and "showBuyItem" on the next frame; everything else does nothing.
    void call(const TradeHostCall& call) override;
    /// "isConnected": true for grant, false otherwise.
    bool ask(const TradeHostCall& call) override;
    /// The way it answers.
    Answer answer() const { return answer_; }

private:
    Answer answer_;
};
