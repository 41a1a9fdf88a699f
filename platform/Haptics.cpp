/*
 * Holds the current haptics service as a plain pointer that is not owned; installing null selects
 * the do-nothing object again.
 */
#include "platform/Haptics.h"

namespace platform {

namespace {
class NoHaptics : public Haptics {
public:
    void light() override {}
    void heavy() override {}
    void success() override {}
};
NoHaptics g_none;
Haptics* g_current = &g_none;
}  // namespace

Haptics& Haptics::current() {
    return *g_current;
}
void Haptics::install(Haptics* h) {
    g_current = h ? h : &g_none;
}

}  // namespace platform
