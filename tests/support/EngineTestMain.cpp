// Entry point of the engine test programs: no window, no application object, a home of their own.
#include "support/PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const PrivateHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
