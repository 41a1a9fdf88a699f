/*
 * Checks that a default-configured engine constructs and counts one frame.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
TEST(EngineSmoke, Builds) { engine::Engine e({}); e.runFrame(1.0/60); EXPECT_EQ(e.time().frameCount, 1u); }
