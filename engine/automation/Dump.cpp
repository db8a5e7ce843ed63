/*
 * Walks the live node tree and turns it into nested JSON. dumpRunningScene puts the screen name
 * and clock values at the top, and dumpNode then calls itself for each child, so the output nests
 * as the scene does.
 */
#include "engine/automation/Dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"

namespace eng {

// The typeid of a reference gives the object's own class, not Node. The name comes back mangled,
// so "N3eng5SceneE" demangles to "eng::Scene" and is cut to "Scene". __cxa_demangle allocates with
// malloc, hence std::free.
std::string className(const Node& node) {
    int status = 0;
    const char* mangled = typeid(node).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    if (auto pos = name.rfind("::"); pos != std::string::npos) name.erase(0, pos + 2);
    return name;
}

std::string runningScreenName() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return {};
    const auto& kids = scene->getChildren();
    return kids.empty() ? className(*scene) : className(*kids.front());
}

nlohmann::json dumpNode(Node& node) {
    NodeDump d;
    node.describe(d);
    const Vec2 p = node.getWorldPosition();
    // Through the bounding box, so that nodes sized by their drawing (figures) report it too.
    const Node* parent = node.getParent();
    // A bounding box is in the parent's space, so the parent's transform takes it to the world.
    const Rect world = parent ? parent->nodeToWorldTransform().applyRect(node.getBoundingBox()) : node.getBoundingBox();
    nlohmann::json j{{"kind", node.kindName()},
                     {"class", className(node)},
                     {"tag", node.getTag()},
                     {"x", p.x},
                     {"y", p.y},
                     {"width", world.size.width},
                     {"height", world.size.height},
                     {"visible", node.isVisible()},
                     {"opacity", node.getOpacity()}};
    // Empty values are left out, so readers must treat these keys as optional.
    if (!node.getName().empty()) j["name"] = node.getName();
    if (!d.file.empty()) j["file"] = d.file;
    if (!d.text.empty()) j["text"] = d.text;
    if (!d.extra.empty()) j["extra"] = d.extra;
    nlohmann::json kids = nlohmann::json::array();
    for (Node* k : node.sortedChildren()) kids.push_back(dumpNode(*k));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

nlohmann::json dumpRunningScene() {
    auto& d = Director::instance();
    nlohmann::json j{{"scene", runningScreenName()}, {"time", d.gameTime()}, {"frame", d.frameCount()}};
    // With no scene running, "scene" is empty and "root" is absent.
    if (Scene* s = d.getRunningScene()) j["root"] = dumpNode(*s);
    return j;
}

}  // namespace eng
