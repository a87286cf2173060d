/*
 * Checks that the library links and a new manager has no root.
 */
#include "platform/duilib/duilib.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { CPaintManagerUI m; EXPECT_EQ(m.GetRoot(), nullptr); }
