#include "platform/Application.h"

namespace platform {

namespace {
class NoQuit : public Application {
public:
    bool canQuit() const override { return false; }
    void quit() override {}
};
NoQuit g_none;
Application* g_current = &g_none;
}  // namespace

Application& Application::current() {
    return *g_current;
}
void Application::install(Application* a) {
    g_current = a ? a : &g_none;
}

}  // namespace platform
