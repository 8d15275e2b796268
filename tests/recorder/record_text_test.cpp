// The record file's text, byte for byte, and the record-time arithmetic.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recorder/record_text.h"

namespace {

TEST(RecordText, HeaderStartsWithALoneLineFeedAndNamesTheSensorWhenItHasAnId) {
    const std::string heads =
        "DATE\tTIME\tRED\tGREEN\tBLUE\tX s\tY i\tINT M\tdelta C\tCOLOR\tGROUP\t"
        "TRIGGER\tTEMP\r\n";
    EXPECT_EQ(RecordHeaderText("TALVEX-Vedir V1.1", "LINE 4 LEFT"),
              "\nRECORD RESULTS OF: TALVEX-Vedir V1.1\r\nPANEL ID: LINE 4 LEFT\r\n\r\n" + heads);
    EXPECT_EQ(RecordHeaderText("TALVEX-Vedir V1.0", ""),
              "\nRECORD RESULTS OF: TALVEX-Vedir V1.0\r\n\r\n" + heads);
}

TEST(RecordText, RowHoldsDateTimeAndElevenWordsWithDeltaCSigned) {
    struct Case {
        const char* name;
        // Entries not given in a case are zero-initialised; only the first 11 words are written to
        // the row.
        uint16_t record[20];
        const char* row;
    };
    // Word 6 is read as signed 16-bit: 0xFFFF is -1, 0x8000 is -32768 and 0x7FFF is 32767.
    const Case cases[] = {
        {"delta C 0xFFFF is -1",
         {1800, 900, 300, 2460, 1230, 1000, 0xFFFF, 255, 255, 1, 31, 7, 7, 7},
         "03-14-2026\t09:05:07\t1800\t900\t300\t2460\t1230\t1000\t-1\t255\t255\t1\t31\r\n"},
        {"the words beyond TEMP are not written; 0x8000 is the most negative",
         {0, 0, 0, 0, 0, 0, 0x8000, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         "03-14-2026\t09:05:07\t0\t0\t0\t0\t0\t0\t-32768\t0\t0\t0\t0\r\n"},
        {"all others unsigned up to 65535",
         {65535, 65535, 65535, 65535, 65535, 65535, 0x7FFF, 65535, 65535, 65535, 65535},
         "03-14-2026\t09:05:07\t65535\t65535\t65535\t65535\t65535\t65535\t32767\t65535\t65535\t"
         "65535\t65535\r\n"},
    };
    // Starts with unrelated text to show that FormatRecordRow replaces the row instead of
    // appending to it.
    std::string row = "left over from an earlier row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatRecordRow("03-14-2026", "09:05:07", c.record, row);
        EXPECT_EQ(row, c.row);
    }
}

TEST(RecordText, IntervalHasItsMinimum) {
    // Any interval below 0.25 s, zero and negative values included, is raised to 0.25; 0.25 and
    // above pass unchanged.
    EXPECT_EQ(RecordIntervalAtLeastMinimum(0.1), 0.25);
    EXPECT_EQ(RecordIntervalAtLeastMinimum(0.0), 0.25);
    EXPECT_EQ(RecordIntervalAtLeastMinimum(-3.0), 0.25);
    EXPECT_EQ(RecordIntervalAtLeastMinimum(0.25), 0.25);
    EXPECT_EQ(RecordIntervalAtLeastMinimum(7.5), 7.5);
}

TEST(RecordText, RecordTimeSplitsIntoDaysHoursMinutesSeconds) {
    struct Case {
        double interval;
        unsigned values;
        int days, hours, minutes;
        double seconds;
    };
    // Worked: 0.25 × 1000 = 250 s = 4 min 10 s; 3600 × 48 = 172800 s = 2 days; 86400 × 65535 gives
    // 65535 days; 90061.5 = 86400 + 3600 + 60 + 1.5.
    const Case cases[] = {
        {0.25, 1000, 0, 0, 4, 10.0},        {3600.0, 48, 2, 0, 0, 0.0}, {1.0, 100, 0, 0, 1, 40.0},
        {86400.0, 65535, 65535, 0, 0, 0.0}, {1.5, 3, 0, 0, 0, 4.5},     {0.25, 1, 0, 0, 0, 0.25},
        {90061.5, 1, 1, 1, 1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.interval << " x " << c.values);
        const RecordDuration d = SplitRecordDuration(c.interval, c.values);
        EXPECT_EQ(d.days, c.days);
        EXPECT_EQ(d.hours, c.hours);
        EXPECT_EQ(d.minutes, c.minutes);
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so seconds such
        // as 0.25 or 1.5 need not match bit for bit.
        EXPECT_DOUBLE_EQ(d.seconds, c.seconds);
    }
}

TEST(RecordText, EndMessageSaysSavedOnlyWhenEveryRowWasWritten) {
    // This form takes rows tried and rows lost: 0 lost gives INFO and "saved", even when no rows
    // were tried.
    const RecordingEndMessage all = RecordingEndText(250, 0, "/data/RecordFile.dat");
    EXPECT_STREQ(all.title, "INFO!");
    EXPECT_EQ(all.text, "File has been saved!");
    const RecordingEndMessage none = RecordingEndText(0, 0, "/data/RecordFile.dat");
    EXPECT_EQ(none.text, "File has been saved!");
    // With 17 of 250 lost, the text gives both counts and the file path and never says saved.
    const RecordingEndMessage lost = RecordingEndText(250, 17, "/data/RecordFile.dat");
    EXPECT_STREQ(lost.title, "ATTENTION!");
    EXPECT_NE(lost.text.find("17 OF 250 ROWS"), std::string::npos) << lost.text;
    EXPECT_NE(lost.text.find("/data/RecordFile.dat"), std::string::npos) << lost.text;
    EXPECT_EQ(lost.text.find("saved"), std::string::npos) << lost.text;
}

// Every kind of missing row is named with its count; "File has been saved!" only when none
// is missing.
TEST(RecordText, EndMessageNamesEveryKindOfMissingRow) {
    struct Case {
        const char* name;
        RecordingTally tally;
        const char* title;
        std::vector<std::string> parts; // each in the text, in this order
    };
    // Builds a tally field by field, so each case fits on one line.
    const auto tally = [](uint32_t tried, uint32_t lost, uint32_t status, uint64_t dropped,
                          bool overloaded) {
        RecordingTally t;
        t.rowsTried = tried;
        t.rowsLost = lost;
        t.statusReplies = status;
        t.framesDropped = dropped;
        t.overloaded = overloaded;
        return t;
    };
    const Case cases[] = {
        {"nothing missing", tally(40, 0, 0, 0, false), "INFO!", {"File has been saved!"}},
        {"one status reply",
         tally(9, 0, 1, 0, false),
         "ATTENTION!",
         {std::string("1") + kTextStatusRows}},
        {"dropped after STOP",
         tally(500, 0, 0, 1234, false),
         "ATTENTION!",
         {std::string("1234") + kTextFramesDropped}},
        {"overloaded",
         tally(500, 0, 0, 70000, false),
         "ATTENTION!",
         {std::string("70000") + kTextFramesDropped}},
        {"ended by the overload",
         tally(500, 0, 0, 70000, true),
         "ATTENTION!",
         {kTextOverloadStopped, std::string("70000") + kTextFramesDropped}},
        {"everything at once",
         tally(500, 3, 2, 9, true),
         "ATTENTION!",
         {kTextOverloadStopped, std::string("9") + kTextFramesDropped,
          std::string("2") + kTextStatusRows, "3 OF 500 ROWS COULD NOT BE WRITTEN", "/r.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingEndMessage end = RecordingEndText(c.tally, "/r.dat");
        EXPECT_STREQ(end.title, c.title);
        // The search for each part starts after the previous match, so the parts must appear in
        // the listed order: kTextOverloadStopped before the dropped count, for example.
        std::size_t at = 0;
        for (const std::string& part : c.parts) {
            const std::size_t found = end.text.find(part, at);
            ASSERT_NE(found, std::string::npos) << part << " in " << end.text;
            at = found + part.size();
        }
        // Only INFO messages may say "saved"; every ATTENTION text must leave it out.
        if (std::string(c.title) != "INFO!") {
            EXPECT_EQ(end.text.find("saved"), std::string::npos) << end.text;
        }
    }
}

} // namespace
