/*
 * Keeps the process-wide view settings; the calls here only record values and open no window.
 */
#include "engine/platform/Application.h"

namespace eng {

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::createView(const std::string& title) {
    title_ = title;
    viewCreated_ = true;
}

void Application::setDesignResolution(float width, float height, ResolutionPolicy) { design_ = {width, height}; }

// Assigns over the same object, so references from instance() stay valid.
void Application::reset() { *this = Application(); }

}  // namespace eng
