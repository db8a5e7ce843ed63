#pragma once
// The campaign's report: campaign.csv (one row a battle), summary.json and difficulty.png.

#include <cstdint>
#include <string>
#include <vector>

struct CampaignBattle;

/// The figures of summary.json.
struct CampaignSummary {
    std::string policy;
    uint64_t seed = 0;
    std::string host;
    int levelsWon = 0;       ///< distinct levels won
    int maxAttempts = 0;     ///< most tries any level needed up to its first win
    std::string stuckAt;     ///< first level never won ("W_L"), empty when none
    double battleSeconds = 0.0;
    double simSpeed = 0.0;   ///< battle seconds played per wall second
    double wallSeconds = 0.0;
};

/// The CSV text of the battles (deterministic: the same battles give the same bytes).
std::string campaignCsv(const std::vector<CampaignBattle>& battles);
/// Writes the three files into a folder; false when one cannot be written.
bool writeCampaignReport(const std::string& outDir, const std::vector<CampaignBattle>& battles,
                         const CampaignSummary& summary);
