/*
 * Checks four defaults that ResetState gives the shared state returned by State().
 */
#include "app/player_state.h"

#include <gtest/gtest.h>

TEST(PlayerState, StartValues) {
    ResetState();
    EXPECT_EQ(State().Loudness, -50);
    EXPECT_EQ(State().PanelHeight, 61);
    EXPECT_TRUE(State().NothingLoaded);
    EXPECT_EQ(State().SpeedFactor, 2);
}
