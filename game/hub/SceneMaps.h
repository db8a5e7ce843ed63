#pragma once
// Minimal screen until the full one lands: its background only.

#include <memory>

#include "engine/core/Scene.h"

class SceneMaps : public eng::Layer {
public:
    /// A new scene holding one initialised layer of this screen.
    static std::unique_ptr<eng::Scene> createScene();
    /// Arms the 0.1 s build timer.
    bool init() override;
    /// Builds the screen.
    void initStart();
};
