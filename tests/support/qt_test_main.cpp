// main() of every test program: the run-time layer starts offscreen, and pop-ups go
// to the scripted operator, so no test waits for a person.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/panels.h"
#include "platform/popups.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (InitPlatform(argc, argv) < 0) {
        return 2;
    }
    UseScriptedOperator();
    return RUN_ALL_TESTS();
}
