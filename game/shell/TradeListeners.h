#pragma once
// What a screen implements to hear the host's answers. The bridge offers each answer to the
// running screen; a screen that does not implement the matching interface lets it pass.

/// A screen that credits a purchase the host reports as gone through.
class TradePurchaseListener {
public:
    /// The host reports a successful purchase.
    virtual void didPurchaseItem() = 0;

protected:
    ~TradePurchaseListener() = default;
};

/// A screen that pays out (or withdraws) a rewarded advertisement's reward.
class TradeRewardListener {
public:
    /// The host reports an advertisement: true when the reward was earned.
    virtual void didGetRewardedAds(bool rewarded) = 0;

protected:
    ~TradeRewardListener() = default;
};
