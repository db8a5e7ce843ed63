// qm_art: draws every flat picture of the game into the content folder.
//
//   qm_art --out DIR [--stamp FILE] [--jobs N] [--only SUBSTRING] [--list]

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/lib/Catalog.h"
#include "tools/art/lib/Renderer.h"

// Turns the command line into a selection of catalog pictures, then either prints that selection
// with its sizes or renders it into the output folder. The selection holds pointers into the
// catalog, so the catalog has to stay alive and unchanged until the end. Exit code 2 means bad
// arguments, and 1 means at least one picture could not be written.
int main(int argc, char** argv) {
    std::filesystem::path out;
    std::filesystem::path stamp;
    std::string only;
    bool list = false;
    // hardware_concurrency may return 0 when the count is unknown, so one job is the floor.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the word after the current option and moves i past it, so the loop does not read
        // it as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "qm_art: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") {
            out = value();
        } else if (arg == "--stamp") {
            stamp = value();
        } else if (arg == "--jobs") {
            // atoi gives 0 for text that is no number, which becomes one job.
            jobs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--only") {
            only = value();
        } else if (arg == "--list") {
            list = true;
        } else {
            std::cerr << "usage: qm_art --out DIR [--stamp FILE] [--jobs N] [--only SUBSTRING] [--list]\n";
            return 2;
        }
    }

    const art::Catalog catalog = art::buildCatalog();
    std::vector<const art::Picture*> chosen;
    for (const art::Picture& p : catalog.pictures()) {
        if (only.empty() || p.name.find(only) != std::string::npos) chosen.push_back(&p);
    }
    if (list) {
        for (const art::Picture* p : chosen) std::cout << p->name << ' ' << p->width << 'x' << p->height << '\n';
        return 0;
    }
    if (out.empty()) {
        std::cerr << "qm_art: --out is required\n";
        return 2;
    }

    const std::vector<std::string> failed = art::renderAll(chosen, out, jobs);
    for (const std::string& name : failed) std::cerr << "qm_art: could not write " << name << '\n';
    // Leaving here keeps the stamp from being written after a partial run.
    if (!failed.empty()) return 1;

    if (!stamp.empty()) {
        std::vector<std::string> names;
        for (const art::Picture* p : chosen) names.push_back(p->name);
        // Sorted names make the stamp independent of catalog order.
        std::sort(names.begin(), names.end());
        std::filesystem::create_directories(stamp.parent_path());
        std::ofstream s(stamp, std::ios::trunc);
        for (const std::string& n : names) s << n << '\n';
    }
    std::cout << "qm_art: " << chosen.size() << " pictures in " << out.string() << '\n';
    return 0;
}
