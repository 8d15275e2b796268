#pragma once

// The factor by which every test program shortens the link's time-outs (set in the test
// main() as TALVEX_TEST_LINK_TIME_SCALE; see link/link_timeouts.h). A quarter keeps the
// waits well above what a reply from the simulator takes on a loaded machine (milliseconds)
// while a time-out costs 0.75 s instead of 3 s.
inline constexpr double kTestLinkTimeFactor = 0.25;
inline constexpr const char* kTestLinkTimeScale = "0.25";
