#pragma once
// What the program around the game can do for it. The desktop window can be quit from the
// game's own menu; phones and the browser leave that to the system. Game code reaches the
// service through Application::current(), which is never null: until one is installed the
// game cannot quit itself.
namespace platform {

class Application {
public:
    virtual ~Application() = default;
    virtual bool canQuit() const = 0;
    virtual void quit() = 0;

    static Application& current();
    // Makes `a` the current service (null: the one that cannot quit); it must outlive its use.
    static void install(Application* a);
};

}  // namespace platform
