#pragma once
// The frame that the shop and the daily tasks share: the hub's backdrop dimmed, the panel
// picture, a title and the close button.

#include "engine/core/Scene.h"
#include "engine/nodes/Menu.h"

/// Where the frame's pieces stand (design points).
struct HubPanelPlace {
    float panelY;  ///< centre of the panel picture
    float titleY;  ///< centre of the title
    float closeY;  ///< centre of the close button
};

/// Adds the frame to a screen; the close button calls onClose.
void addHubPanel(eng::Layer& screen, const char* title, HubPanelPlace place, eng::MenuCallback onClose);
