// MeasureOnce, the poll that GO, the recordings, the teach recording, the calibration run and
// talvexctl share, against the simulator over TCP: the reply's order byte decides between a
// measurement and a status reply.

#include <algorithm>
#include <iterator>

#include "go-loop/go_loop_test_support.h"
#include "link/link_texts.h"
#include "live/measure_once.h"
#include "live/measurement_record.h"

namespace {

class MeasureOnceTest : public GoLoopTest {};

// Any non-zero order byte answers the measurement, also one other than ORD_MEASURE; order 0
// is a status reply, which leaves the record as it was (status 1 and 2 reported by the link).
TEST_F(MeasureOnceTest, OrderByteDecidesBetweenRecordAndStatusReply) {
    struct Case {
        const char* arm;
        int result;
        bool reported;
    };
    const Case cases[] = {
        {"reply-order 8", MEASURE_RECORD, false},  {"reply-order 9", MEASURE_RECORD, false},
        {"reply-order 30", MEASURE_RECORD, false}, {"reply-order 255", MEASURE_RECORD, false},
        {"status 3", MEASURE_STATUS, false},       {"status 1", MEASURE_STATUS, true},
    };
    SensorSimProcess sim(SensorSimProcess::TcpArguments());
    ConnectTcp(sim);
    ASSERT_EQ(sim.Command("target 2000 1000 400"), "OK");
    ASSERT_EQ(MeasureOnce(), MEASURE_RECORD);
    uint16_t measured[kRecordWordCount];
    std::copy(std::begin(Measurement().record), std::end(Measurement().record), measured);
    ASSERT_NE(measured[0], 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm);
        const uint32_t failuresBefore = Connection().failuresShown;
        std::fill(std::begin(Measurement().record), std::end(Measurement().record), 0);
        ASSERT_EQ(sim.Command(c.arm), "OK");
        int words = -1;
        EXPECT_EQ(MeasureOnce(&words), c.result);
        if (c.result == MEASURE_RECORD) {
            EXPECT_EQ(words, kRecordWordCount);
            // The held light's colour words (TEMP and the min/max words may move).
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Measurement().record[i], measured[i]) << "word " << i;
            }
        } else {
            EXPECT_EQ(Measurement().record[0], 0) << "a status reply carries no record";
        }
        EXPECT_EQ(Connection().failuresShown, failuresBefore + (c.reported ? 1 : 0)) << Log();
    }
    EXPECT_NE(Log().find(kTextInvalidOrder), std::string::npos) << Log();
}

} // namespace
