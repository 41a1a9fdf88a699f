// The window module's entry point (app/WindowModule.h); built into the module only.
#include "app/WindowModule.h"

extern "C" int skidraRunWindow(app::Session& session, const app::Options& options,
                               app::AllocationCounter allocations) {
    return app::runWindow(session, options, allocations);
}
