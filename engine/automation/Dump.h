#pragma once
// A JSON picture of the running scene, for scripts, tests and bug reports.

#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Node;

/// Class name of a node without namespaces ("SceneMaps").
std::string className(const Node& node);
/// Class name of the running screen: the scene's first child, or the scene itself.
std::string runningScreenName();
/// {"scene", "time", "frame", "root": node tree with kind, class, name, tag, file, text, extra,
/// x, y (world position of the anchor), width, height (world size), visible, opacity, children}.
nlohmann::json dumpRunningScene();
/// The tree of one node.
nlohmann::json dumpNode(Node& node);

}  // namespace eng
