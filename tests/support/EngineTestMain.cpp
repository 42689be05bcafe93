// Entry point of the engine test programs: no window, no application object, a home of their own.
#include "platform/FileLease.h"
#include "support/PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    platform::IgnoreLeaseBreakSignal();  // as the program does at its start
    const PrivateHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
