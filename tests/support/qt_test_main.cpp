// main() of every test program: the run-time layer starts offscreen, and pop-ups go
// to the scripted operator, so no test waits for a person. The link's time-outs are
// shortened (see link/link_timeouts.h) for this program and the programs it starts
// (talvexctl, talvexscope11), so a reply that never comes costs a fraction of a second.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/panels.h"
#include "platform/testing/scripted_operator.h"
#include "support/test_link_times.h"

#if defined(__SANITIZE_ADDRESS__)
// Allocations the system libraries under Qt keep for the life of the process (fonts, the
// platform plugin). Built into every test program, so that they also hold when the test
// runner lists the tests, where no suppression file is passed. Our own code is not listed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libqoffscreen.so\n";
}
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TALVEX_TEST", "1", 0);
    setenv("TALVEX_TEST_LINK_TIME_SCALE", kTestLinkTimeScale, 0);
    if (InitPlatform(argc, argv) < 0) {
        return 2;
    }
    UseScriptedOperator();
    return RUN_ALL_TESTS();
}
