#pragma once
// Short vibrations in the player's hands. The window build rumbles a connected game pad; without
// one, and in headless runs, the taps do nothing. Game code reaches the service through
// Haptics::current(), which is never null.
namespace platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void light() = 0;    // a small tap: a button, a near miss
    virtual void heavy() = 0;    // a hard knock: a crash
    virtual void success() = 0;  // a short happy pattern: a level done

    static Haptics& current();
    // Makes `h` the current service (null: the one that does nothing); it must outlive its use.
    static void install(Haptics* h);
};

}  // namespace platform
