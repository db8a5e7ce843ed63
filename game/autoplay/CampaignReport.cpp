/*
 * Condenses a campaign's battles into a CSV table, a JSON summary and a chart of how each level
 * went. writeCampaignReport() folds the battles into one LevelFigures per level, writes the two
 * text files, then hands the folded figures to drawPicture(). The battles must come in the order
 * they were played, because counting for a level stops at its first win. The CSV keeps the later
 * replays that the chart leaves out.
 */
#include "game/autoplay/CampaignReport.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/autoplay/CampaignRunner.h"

namespace {

constexpr int kWorlds = 9;
constexpr int kLevels = 15;
constexpr int kAllLevels = kWorlds * kLevels;

// Written whole to a temporary file and renamed, so a report is never half there.
bool writeWhole(const std::filesystem::path& path, const std::string& text) {
    const std::string tmp = path.string() + ".part";
    {
        // The inner scope closes the stream before the rename; otherwise text still in its buffer
        // could be missing from the file under its final name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    // Replaces a report of an earlier run. With the error code a failure comes back as false, not
    // as an exception.
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// One level's share of the chart. Zero tries means it was never played, which is drawn differently
// from played and lost.
struct LevelFigures {
    int tries = 0;           ///< battles up to and including the first win
    bool won = false;
    float healthLeft = 0.0f; ///< of the first win
};

// Expects kAllLevels entries, level l of world w at w * kLevels + l. Cairo's y grows downwards, so
// heights are subtracted from the plot's lower edge at top + plotH.
void drawPicture(const std::vector<LevelFigures>& levels, const std::string& path, const std::string& title) {
    const int width = 1500, height = 520;
    const double left = 60, right = 60, top = 50, bottom = 50;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The plot is 1500 - 120 = 1380 wide, so each of the 135 levels gets about 10.2 points.
    const double barW = plotW / kAllLevels;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);

    // Worlds: alternate shading and their names.
    for (int w = 0; w < kWorlds; ++w) {
        const double x = left + w * kLevels * barW;
        if (w % 2 == 1) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
            cairo_rectangle(cr, x, top, kLevels * barW, plotH);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char name[16];
        std::snprintf(name, sizeof name, "world %d", w);
        cairo_move_to(cr, x + 4, top + plotH + 18);
        cairo_show_text(cr, name);
    }
    // Grid: health 0 to 100 % on the left, tries 0 to 5 on the right.
    cairo_set_line_width(cr, 1);
    for (int g = 0; g <= 5; ++g) {
        // Both scales share the six lines: g = 2 lies at 50 + 420 - 168 = 302 and reads 40% on the
        // left and 2 tries on the right.
        const double y = top + plotH - plotH * g / 5.0;
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + plotW, y);
        cairo_stroke(cr);
        char label[16];
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.2);
        std::snprintf(label, sizeof label, "%d%%", g * 20);
        cairo_move_to(cr, 10, y + 4);
        cairo_show_text(cr, label);
        cairo_set_source_rgb(cr, 0.7, 0.2, 0.1);
        std::snprintf(label, sizeof label, "%d", g);
        cairo_move_to(cr, left + plotW + 12, y + 4);
        cairo_show_text(cr, label);
    }
    // Health left at the first win: bars, boss levels darker; levels never won in grey.
    for (int i = 0; i < kAllLevels; ++i) {
        const LevelFigures& f = levels[static_cast<size_t>(i)];
        const double x = left + i * barW;
        // The seventh and fifteenth level of each world, counted here from 0.
        const bool boss = i % kLevels == 6 || i % kLevels == 14;
        if (f.won) {
            // Health 50 gives a bar 210 high. The clamp keeps a value outside 0 to 100 from
            // leaving the plot.
            const double h = plotH * std::clamp(f.healthLeft, 0.0f, 100.0f) / 100.0;
            if (boss) {
                cairo_set_source_rgb(cr, 0.15, 0.45, 0.2);
            } else {
                cairo_set_source_rgb(cr, 0.45, 0.75, 0.45);
            }
            cairo_rectangle(cr, x + 1, top + plotH - h, barW - 2, h);
            cairo_fill(cr);
        } else if (f.tries > 0) {
            // A low stub of fixed height marks a level that was tried and lost; one never tried
            // stays blank.
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_rectangle(cr, x + 1, top + plotH - 6, barW - 2, 6);
            cairo_fill(cr);
        }
    }
    // Tries: a red line with dots.
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
    cairo_set_line_width(cr, 1.5);
    bool started = false;
    for (int i = 0; i < kAllLevels; ++i) {
        const LevelFigures& f = levels[static_cast<size_t>(i)];
        // Unplayed levels add no point, so the line runs straight on to the next played one.
        if (f.tries == 0) continue;
        const double x = left + (i + 0.5) * barW;
        // The scale ends at 5, so 5 tries and 9 tries are both drawn on the top edge.
        const double y = top + plotH - plotH * std::min(f.tries, 5) / 5.0;
        if (started) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_move_to(cr, x, y);
        }
        started = true;
    }
    cairo_stroke(cr);
    for (int i = 0; i < kAllLevels; ++i) {
        const LevelFigures& f = levels[static_cast<size_t>(i)];
        if (f.tries == 0) continue;
        // The fill of the previous dot cleared the path, so no line joins one arc to the next.
        cairo_arc(cr, left + (i + 0.5) * barW, top + plotH - plotH * std::min(f.tries, 5) / 5.0, 2.5, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, left, 30);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, left + plotW - 520, 30);
    cairo_show_text(cr, "bars: health left at the first win (boss levels dark)   red: tries");
    // Pending drawing has to reach the surface before its pixels are written out.
    cairo_surface_flush(surface);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

std::string campaignCsv(const std::vector<CampaignBattle>& battles) {
    std::string out =
        "world,level,attempt,won,health_left,battle_seconds,shots,hits,money,gold,silver,player_level,gear\n";
    char line[256];
    for (const CampaignBattle& b : battles) {
        // The gear text comes last and holds spaces and slashes but no commas, so it needs no
        // quoting. CampaignRunner builds it in a 96-byte buffer, which leaves room for the numbers
        // in this line.
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%.1f,%.3f,%d,%d,%d,%d,%d,%d,%s\n", b.world, b.level, b.attempt,
                      b.won ? 1 : 0, b.healthLeft, b.seconds, b.shots, b.hits, b.money, b.gold, b.silver,
                      b.playerLevel, b.gear.c_str());
        out += line;
    }
    return out;
}

bool writeCampaignReport(const std::string& outDir, const std::vector<CampaignBattle>& battles,
                         const CampaignSummary& s) {
    namespace fs = std::filesystem;
    const fs::path dir(outDir);
    std::vector<LevelFigures> levels(kAllLevels);
    for (const CampaignBattle& b : battles) {
        // A battle outside the 9 by 15 grid would index past the vector; it is left out of the
        // chart but stays in the CSV.
        if (b.world < 0 || b.world >= kWorlds || b.level < 0 || b.level >= kLevels) continue;
        LevelFigures& f = levels[static_cast<size_t>(b.world * kLevels + b.level)];
        // Replays after the first win change nothing: lost, lost, won, won gives 3 tries and the
        // health left in the third battle.
        if (f.won) continue;
        ++f.tries;
        if (b.won) {
            f.won = true;
            f.healthLeft = b.healthLeft;
        }
    }
    // The library's default object sorts its keys, so the file lists them by name and not in the
    // order set here.
    nlohmann::json j;
    j["policy"] = s.policy;
    j["seed"] = s.seed;
    j["host"] = s.host;
    j["battles"] = battles.size();
    j["levels_won"] = s.levelsWon;
    j["max_attempts"] = s.maxAttempts;
    // All battles count, replays included: 30 battles for 20 levels won give 1.5. With no level
    // won it is 0 instead of a division by zero.
    j["battles_per_level"] = s.levelsWon > 0 ? static_cast<double>(battles.size()) / s.levelsWon : 0.0;
    j["stuck_at"] = s.stuckAt.empty() ? nlohmann::json(nullptr) : nlohmann::json(s.stuckAt);
    j["battle_seconds"] = s.battleSeconds;
    j["sim_speed"] = s.simSpeed;
    j["wall_seconds"] = s.wallSeconds;
    // When the CSV fails the summary is not attempted, yet the picture is still drawn; the result
    // is false either way.
    const bool ok = writeWhole(dir / "campaign.csv", campaignCsv(battles)) &&
                    writeWhole(dir / "summary.json", j.dump(2) + "\n");
    char title[160];
    // The cast matches %llu on platforms where uint64_t is another type of the same size. A title
    // too long for the buffer is cut off.
    std::snprintf(title, sizeof title, "Quellmark campaign: %s player, seed %llu, host %s: %d levels won in %zu battles",
                  s.policy.c_str(), static_cast<unsigned long long>(s.seed), s.host.c_str(), s.levelsWon,
                  battles.size());
    drawPicture(levels, (dir / "difficulty.png").string(), title);
    return ok && fs::exists(dir / "difficulty.png");
}
