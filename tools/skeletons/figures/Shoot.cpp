// Muzzle flashes: placed at the muzzle and turned like the gun, so they open along +x from the
// origin. Each plays once, briefly, and ends with nothing shown.

#include <string>

#include "tools/skeletons/figures/FigureKit.h"
#include "tools/skeletons/figures/Figures.h"
#include "tools/skeletons/figures/FxArt.h"

namespace fig {

// Builds one skeleton with four short muzzle flashes that share the same few pictures. Two local
// helpers carry the work: burst keys one slot from first spark to fade-out, and finish then
// empties the slots, so it has to be the last call on each animation. Bones and slots carry the
// same names, because burst uses one name for both the bone's scale and the slot's attachment and
// colour. The reports of both write calls are joined and returned.
std::string writeShoot(const std::filesystem::path& spine) {
    using skel::Rgba8;
    AtlasBuilder atlas("effect_shoot.png", 2.0);
    atlas.add("shoot/flash", 40, 40, fx::flash);
    atlas.add("shoot/cone", 52, 26, fx::cone);
    atlas.add("shoot/smoke", 44, 44, fx::smoke);
    // Two pictures of the arcs, drawn with 21 and 22 as last argument, for gun_03_shoot to switch
    // between. The callback holds its own copy of f, so it does not depend on the loop variable.
    for (int f = 0; f < 2; ++f)
        atlas.add("shoot/bolts_" + std::to_string(f), 64, 64, [f](cairo_t* cr, double w, double) {
            fx::bolts(cr, w, pal::kWhite, pal::kCyan.base, 21 + f);
        });

    SkeletonBuilder s(90, 60);
    s.bone("root", "");
    for (const char* b : {"smoke", "cone", "cone_up", "cone_down", "bolts", "flash"}) s.bone(b, "root");
    // The order of declaration is the drawing order: smoke at the back, then the side cones, with
    // the flash on top.
    s.slot("smoke", "smoke");
    s.slot("cone_up", "cone_up");
    s.slot("cone_down", "cone_down");
    s.slot("cone", "cone");
    s.slot("bolts", "bolts");
    s.slot("flash", "flash");
    s.attach("default", "flash", "flash", atlas, "shoot/flash", 4, 0);
    s.attach("default", "cone", "cone", atlas, "shoot/cone", 24, 0);
    // The side cones reuse the middle cone's picture, turned by 14 degrees up or down and scaled
    // to 0.8.
    s.attach("default", "cone_up", "cone", atlas, "shoot/cone", 22, 4, 14, 0.8);
    s.attach("default", "cone_down", "cone", atlas, "shoot/cone", 22, -4, -14, 0.8);
    s.attach("default", "smoke", "smoke", atlas, "shoot/smoke", 10, 0);
    s.attach("default", "bolts", "bolts_0", atlas, "shoot/bolts_0", 16, 0);
    s.attach("default", "bolts", "bolts_1", atlas, "shoot/bolts_1", 16, 0);
    // Lists every slot of the skeleton. A new slot has to be added here too, or finish will not
    // empty it.
    const std::vector<std::string> slots = {"smoke", "cone_up", "cone_down", "cone", "bolts", "flash"};
    auto finish = [&](skel::AnimationBuilder& a, double end) {
        for (const std::string& slot : slots) {
            // A slot the animation has keyed is emptied at its end; one it has not touched is
            // emptied at time 0, so a picture from another animation cannot linger. In
            // gun_01_shoot, flash and cone go at 0.1 and the other four at 0.
            bool used = false;
            for (const std::string& u : a.slotNames()) used = used || u == slot;
            if (!used) a.attachment(slot, 0, std::nullopt);
            else a.attachment(slot, end, std::nullopt);
        }
    };
    auto burst = [](skel::AnimationBuilder& a, const std::string& slot, const std::string& att, double peak, double end,
                    double s0, double s1, Rgba8 tint) {
        // Fades to the same colour with alpha 0, so the tint does not drift on the way out.
        Rgba8 clear = tint;
        clear.a = 0;
        a.attachment(slot, 0, att);
        // Opens slightly flattened, is even at the peak, then stretches along x while it collapses
        // in y. With s0 = 0.4 and s1 = 1 that gives 0.4 x 0.32, 1 x 1 and 1.1 x 0.5.
        a.scale(slot, 0, s0, s0 * 0.8).scale(slot, peak, s1, s1).scale(slot, end, s1 * 1.1, s1 * 0.5);
        a.color(slot, 0, tint).color(slot, peak, tint).color(slot, end, clear);
    };
    const Rgba8 warm{}, olive = Rgba8::hex(0xf0ffb0ff), cyan = Rgba8::hex(0xb4fbffff);

    {  // assault and starter: a star and a tongue of fire
        auto& a = s.animation("gun_01_shoot");
        burst(a, "flash", "flash", 0.025, 0.1, 0.5, 1.0, warm);
        burst(a, "cone", "cone", 0.025, 0.1, 0.4, 1.0, warm);
        a.rotate("flash", 0, 0).rotate("flash", 0.1, 20);
        finish(a, 0.1);
    }
    {  // rifle: three tongues for three pellets
        auto& a = s.animation("gun_02_shoot");
        burst(a, "flash", "flash", 0.025, 0.125, 0.6, 1.2, olive);
        burst(a, "cone", "cone", 0.025, 0.125, 0.4, 1.1, olive);
        // The side tongues peak at 0.05, 0.025 s after the middle one.
        burst(a, "cone_up", "cone", 0.05, 0.125, 0.3, 1.0, olive);
        burst(a, "cone_down", "cone", 0.05, 0.125, 0.3, 1.0, olive);
        finish(a, 0.125);
    }
    {  // thunder: a crackle of arcs at the fork
        auto& a = s.animation("gun_03_shoot");
        burst(a, "flash", "flash", 0.025, 0.15, 0.5, 1.2, cyan);
        // Keyed by hand because burst sets a single attachment, while the arcs change picture
        // every 0.05 s.
        a.attachment("bolts", 0, "bolts_0").attachment("bolts", 0.05, "bolts_1").attachment("bolts", 0.1, "bolts_0");
        a.scale("bolts", 0, 0.6).scale("bolts", 0.05, 1.1).scale("bolts", 0.15, 1.2);
        a.alpha("bolts", 0, 1).alpha("bolts", 0.1, 1).alpha("bolts", 0.15, 0);
        finish(a, 0.15);
    }
    {  // missile: a back-blast flash and a puff of smoke that drifts off
        auto& a = s.animation("gun_04_shoot");
        burst(a, "flash", "flash", 0.025, 0.12, 0.6, 1.3, warm);
        burst(a, "cone", "cone", 0.025, 0.1, 0.5, 0.9, warm);
        a.attachment("smoke", 0, "smoke");
        a.scale("smoke", 0, 0.4).scale("smoke", 0.3, 1.2);
        a.translate("smoke", 0, 0, 0).translate("smoke", 0.3, 14, 8);
        a.alpha("smoke", 0, 0.8).alpha("smoke", 0.3, 0);
        // The smoke outlasts the rest. Flash and cone have faded by 0.12 but stay attached, fully
        // clear, until this end time.
        finish(a, 0.3);
    }

    std::string report = writeAtlas(spine, atlas, "effect_shoot.atlas");
    report += writeSkeleton(spine, "effect_shoot.json", s, "effect_shoot.atlas",
                            "muzzle flashes, origin at the muzzle, opening along +x; each ends with nothing shown");
    return report;
}

}  // namespace fig
