// The teach of teach panel 1 in a THD evaluation mode: it writes row No. as in every other
// mode, and No. advances after it with the auto-increment switch on.

#include "teach_assist_test_support.h"

namespace {

using TeachCaptureThd = TeachAssistTest;

// The values go into the measurement record at RW_X, RW_X + 1 and RW_X + 2, which the capture
// click then reads. The ASSERT inside this void helper ends only the helper, not the test.
void CaptureFrame(uint16_t x, uint16_t y, uint16_t intensity) {
    Measurement().record[RW_X] = x;
    Measurement().record[RW_X + 1] = y;
    Measurement().record[RW_X + 2] = intensity;
    ASSERT_EQ(OperatorClickCtrl(Panels().teach1, TP1_BUTTON_CAPTURE, CLICK_LEFT), 0);
}

// The two frames give means of 101, 202 and 901 (each half-sum truncated). With choice 0, the
// tolerances are the typed 30 and 50. The teach writes table row No. + 1. With auto-increment on,
// No. goes up by one but stays at 63; with it off, No. is left as it was.
TEST_F(TeachCaptureThd, NoAdvancesAfterTheTeachUpToTheLastRow) {
    const struct {
        int evaluation;
        int no;
        bool autoIncrement;
        int noAfter;
    } cases[] = {
        {4, 3, true, 4}, {5, 10, true, 11}, {6, 62, true, 63}, {4, 63, true, 63}, {5, 3, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.evaluation) + ", No. " + std::to_string(c.no));
        ChooseModes(0, c.evaluation);
        ShowSubPanel(P1());
        // The reset asks for confirmation, so the answer must be queued before the click.
        QueueConfirm(true);
        Click(P1(), TP1_BUTTON_RESET);
        CaptureFrame(100, 200, 900);
        CaptureFrame(102, 204, 902);
        SetCtrlVal(TeachPage(), TEACH_NUM_NO, c.no);
        SetCtrlVal(TeachPage(), TEACH_CHECK_INC, c.autoIncrement ? 1 : 0);
        SetCtrlVal(P1(), TP1_RING_TEACH_CTO_WITH, 0);
        SetCtrlVal(P1(), TP1_NUM_VALUE_CTO, 30);
        SetCtrlVal(P1(), TP1_RING_TEACH_ITO_WITH, 0);
        SetCtrlVal(P1(), TP1_NUM_VALUE_ITO, 50);
        Click(P1(), TP1_BUTTON_TEACH);
        const int written[5] = {101, 202, 30, 901, 50};
        for (int column = 1; column <= 5; ++column) {
            EXPECT_EQ(Cell(TeachPage(), TEACH_TABLE, c.no + 1, column), written[column - 1])
                << "column " << column;
        }
        EXPECT_EQ(Number(TeachPage(), TEACH_NUM_NO), c.noAfter);
    }
}

} // namespace
