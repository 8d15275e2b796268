// The measurement record and the colour evaluation against the teach table.

#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "sensor-sim/evaluation.h"
#include "sensor-sim/measurement.h"
#include "sensor-sim/orders.h"
#include "sensor-sim/sensor.h"
#include "sim_harness.h"

using tsim::Coordinates;
using tsim::ParameterSet;
using tsim::Rgb;
using Words = std::vector<std::uint16_t>;

namespace {

// A set in X Y INT 2D, FIRST HIT, groups off, every cell 1, with the given rows taught.
ParameterSet makeSet(std::initializer_list<std::array<std::uint16_t, 6>> taught,
                     std::uint16_t evaluationMode = 0, std::uint16_t calculationMode = 0) {
    // Starts from the default set and changes only the words these tests vary; IntLim 0 lets any
    // intensity past the lower limit and ColorGroup 0 makes the group read 255.
    ParameterSet set = tsim::defaultParameterSet(64, 0);
    std::fill(set.rows.begin(), set.rows.end(), std::uint16_t{1});
    set.block[tsim::kEvaluationMode] = evaluationMode;
    set.block[tsim::kCalculationMode] = calculationMode;
    set.block[tsim::kIntLim] = 0;
    set.block[tsim::kColorGroup] = 0;
    int r = 0;
    for (const auto& row : taught) {
        // Each taught row fills the first six words of its slot, so row r starts at word r *
        // kRowWords.
        std::copy(row.begin(), row.end(), set.rows.begin() + r * tsim::kRowWords);
        ++r;
    }
    // MaxVecNo becomes the number of taught rows, so only those rows take part; an empty list
    // gives 0.
    set.block[tsim::kMaxVecNo] = static_cast<std::uint16_t>(r);
    return set;
}

// The coordinate-based tests pass only p and the threshold tests pass only rgb.
tsim::Evaluation evalAt(const ParameterSet& set, Coordinates p, Rgb rgb = {}) {
    return tsim::evaluate(set, 64, rgb, p);
}

} // namespace

TEST(Coordinates, XYIntFromCalibratedChannels) {
    const Coordinates c = tsim::coordinatesFor(0, {1000, 2000, 1000});
    EXPECT_EQ(c.c1, 1024); // 4095 * 1000 / 4000, rounded
    // Mode 0 traced: c2 = 4095 * 2000 / 4000 = 2047.5, rounded to 2048, and c3 is the mean 4000 /
    // 3 = 1333.3, giving 1333.
    EXPECT_EQ(c.c2, 2048);
    EXPECT_EQ(c.c3, 1333);
    EXPECT_EQ(tsim::coordinatesFor(2, {0, 0, 0}).c1, 0); // black: no division by zero
}

TEST(Coordinates, SiMFromCalibratedChannels) {
    struct Case {
        Rgb rgb;
        int s;
        int i;
        int m;
    };
    // Pure red, green and blue give c1 of 0, 3333 and 6667, thirds of 10000, with equal c2 and c3;
    // equal channels give c1 and c2 of 0, and c3 grows with level, 586 at 2000 and 1200 at full
    // scale.
    for (const Case c : {Case{{4095, 0, 0}, 0, 5000, 400}, Case{{0, 4095, 0}, 3333, 5000, 400},
                         Case{{0, 0, 4095}, 6667, 5000, 400}, Case{{2000, 2000, 2000}, 0, 0, 586},
                         Case{{4095, 4095, 4095}, 0, 0, 1200}}) {
        const Coordinates got = tsim::coordinatesFor(1, c.rgb);
        EXPECT_EQ(got.c1, c.s) << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b;
        EXPECT_EQ(got.c2, c.i);
        EXPECT_EQ(got.c3, c.m);
    }
}

TEST(Coordinates, InverseGivesBackThePoint) {
    for (int mode : {0, 1}) {
        for (const Rgb rgb : {Rgb{1000, 2000, 1500}, Rgb{3000, 500, 800}, Rgb{400, 900, 2500}}) {
            const Coordinates p = tsim::coordinatesFor(mode, rgb);
            const Coordinates back = tsim::coordinatesFor(mode, tsim::rgbFor(mode, p));
            // Integer rounding both ways leaves a small error: up to 6 on the first two
            // coordinates and 2 on the third.
            EXPECT_NEAR(back.c1, p.c1, 6) << "mode " << mode;
            EXPECT_NEAR(back.c2, p.c2, 6);
            EXPECT_NEAR(back.c3, p.c3, 2);
        }
    }
}

TEST(Evaluation, ColourFromTheTeachTable2D) {
    // Rows: X, Y, CTO, INT, ITO, group.
    const ParameterSet first = makeSet({{{1000, 1000, 100, 800, 100, 0}},
                                        {{1500, 1500, 100, 800, 100, 0}},
                                        {{1520, 1500, 100, 800, 100, 0}}});
    struct Case {
        const char* what;
        std::uint16_t mode;
        Coordinates p;
        std::uint16_t color;
        std::int16_t delta;
    };
    // Distances traced: (1030, 1040) is sqrt(30² + 40²) = 50 from row 0, within CTO 100; (1060,
    // 1080) lies exactly 100 away, so the edge counts as inside; (1515, 1500) is 15 from row 1 and
    // 5 from row 2.
    const Case cases[] = {
        {"inside row 0", 0, {1030, 1040, 800}, 0, 50},
        {"on the tolerance edge of row 0", 0, {1060, 1080, 750}, 0, 100},
        {"first hit takes row 1 though row 2 is nearer", 0, {1515, 1500, 800}, 1, 15},
        {"best hit takes the nearer row 2", 1, {1515, 1500, 800}, 2, 5},
        {"intensity outside the band", 0, {1000, 1000, 901}, 255, 721},
        {"first hit, no hit: distance to the last row", 0, {3000, 3000, 800}, 255, 2107},
        {"best hit, no hit: -1", 1, {3000, 3000, 800}, 255, -1},
        {"min dist ignores the colour tolerance", 2, {3000, 3000, 800}, 2, 2107},
        {"min dist needs the intensity band", 2, {3000, 3000, 1000}, 255, -1},
    };
    for (const Case& c : cases) {
        // FIRST HIT misses report the distance to the last taught row: (1000, 1000) to row 2 is
        // sqrt(520² + 500²) ≈ 721.4, giving 721, while its intensity 901 is just past 800 + 100;
        // (3000, 3000) is sqrt(1480² + 1500²) ≈ 2107.2, giving 2107. BEST HIT reports -1 instead,
        // and mode 2 takes the nearest row whose intensity band fits, however far.
        ParameterSet set = first;
        set.block[tsim::kEvaluationMode] = c.mode;
        const tsim::Evaluation e = evalAt(set, c.p);
        EXPECT_EQ(e.color, c.color) << c.what;
        EXPECT_EQ(e.deltaC, c.delta) << c.what;
        EXPECT_EQ(e.group, 255) << "groups are off: " << c.what;
    }
}

TEST(Evaluation, OnlyTheFirstMaxVecNoRowsCount) {
    ParameterSet set =
        makeSet({{{1000, 1000, 100, 800, 100, 0}}, {{2000, 2000, 100, 800, 100, 0}}});
    // Row 1 matches only while MaxVecNo covers it; at 1 only row 0 is checked, and at 0 even an
    // exact match on row 0 fails with -1.
    EXPECT_EQ(evalAt(set, {2000, 2000, 800}).color, 1);
    set.block[tsim::kMaxVecNo] = 1;
    EXPECT_EQ(evalAt(set, {2000, 2000, 800}).color, 255);
    set.block[tsim::kMaxVecNo] = 0;
    const tsim::Evaluation none = evalAt(set, {1000, 1000, 800});
    EXPECT_EQ(none.color, 255);
    EXPECT_EQ(none.deltaC, -1);
}

TEST(Evaluation, SphereIn3DModes) {
    // 3D rows: X, Y, INT, TOL.
    const ParameterSet set = makeSet({{{1000, 1000, 800, 50, 1, 0}}}, 0, 2);
    // With calculation mode 2 a row is a sphere: sqrt(30² + 0² + 40²) = 50 equals TOL 50 and hits,
    // while intensity 841 gives sqrt(900 + 1681) ≈ 50.8 and misses.
    EXPECT_EQ(evalAt(set, {1030, 1000, 840}).color, 0); // distance 50
    EXPECT_EQ(evalAt(set, {1030, 1000, 841}).color, 255);
    EXPECT_EQ(evalAt(set, {1030, 1000, 840}).deltaC, 50);
}

TEST(Evaluation, IntensityBelowIntLimIsFailure) {
    ParameterSet set = makeSet({{{1000, 1000, 100, 800, 900, 0}}});
    set.block[tsim::kIntLim] = 500;
    // The row's own band, 800 ± 900, would take 499, so the failure comes from IntLim 500 alone:
    // colour and group 255, deltaC -1, while 500 itself passes.
    const tsim::Evaluation low = evalAt(set, {1000, 1000, 499});
    EXPECT_EQ(low.color, 255);
    EXPECT_EQ(low.group, 255);
    EXPECT_EQ(low.deltaC, -1);
    EXPECT_EQ(evalAt(set, {1000, 1000, 500}).color, 0);
}

TEST(Evaluation, GroupOfTheDetectedRowWhenGroupsAreOn) {
    ParameterSet set =
        makeSet({{{1000, 1000, 100, 800, 100, 2}}, {{2000, 2000, 100, 800, 100, 1}}});
    set.block[tsim::kColorGroup] = 1;
    // With ColorGroup on, the group is the detected row's sixth word: 2 for row 0 and 1 for row 1;
    // a miss reports 255.
    EXPECT_EQ(evalAt(set, {1000, 1000, 800}).group, 2);
    EXPECT_EQ(evalAt(set, {2000, 2000, 800}).group, 1);
    EXPECT_EQ(evalAt(set, {3000, 3000, 800}).group, 255);
}

TEST(Evaluation, ThresholdAndCol2ModesReportOutputBits) {
    // THD Red Blue: OUT0 when RED > row 0 cell 0, OUT1 when BLUE > row 1 cell 0.
    const ParameterSet thd = makeSet({{{1000, 1, 1, 1, 1, 0}}, {{2000, 1, 1, 1, 1, 0}}}, 5);
    // The colour is a bit mask: red 1001 > 1000 sets bit 0 while blue 2000 is not above 2000; blue
    // 2001 sets bit 1; both give 3; green is never compared.
    EXPECT_EQ(evalAt(thd, {}, {1001, 0, 2000}).color, 1);
    EXPECT_EQ(evalAt(thd, {}, {1000, 4000, 2001}).color, 2);
    EXPECT_EQ(evalAt(thd, {}, {4000, 0, 4000}).color, 3);
    EXPECT_EQ(evalAt(thd, {}, {0, 4000, 0}).color, 0);
    // COL2: rows 0 and 1 at the same time.
    const ParameterSet col2 =
        makeSet({{{1000, 1000, 300, 800, 100, 0}}, {{1200, 1000, 300, 800, 100, 0}}}, 3);
    // The COL2 colour is a mask of the rows hit within CTO 300: 1100 is 100 from both rows, giving
    // 3; 750 is 250 from row 0 and 450 from row 1, giving 1; 1400 is 400 and 200 away, giving 2.
    EXPECT_EQ(evalAt(col2, {1100, 1000, 800}).color, 3);
    EXPECT_EQ(evalAt(col2, {750, 1000, 800}).color, 1);
    EXPECT_EQ(evalAt(col2, {1400, 1000, 800}).color, 2);
}

TEST(Evaluation, OutputBitsPerOutputMode) {
    ParameterSet set = makeSet({});
    struct Case {
        std::uint16_t outMode;
        std::uint16_t color;
        std::uint16_t bits;
    };
    for (const Case c :
         {Case{1, 0, 0}, Case{1, 2, 2}, Case{1, 255, 3}, Case{0, 0, 2}, Case{0, 1, 1},
          Case{0, 255, 3}, Case{2, 0, 1}, Case{2, 1, 2}, Case{2, 255, 0}}) {
        set.block[tsim::kDigitalOutMode] = c.outMode;
        tsim::Evaluation e;
        // Only the colour is set on a default Evaluation; the cases pin the mapping from
        // DigitalOutMode and colour, where the failure colour 255 maps to 3 in modes 0 and 1 but
        // to 0 in mode 2.
        e.color = c.color;
        EXPECT_EQ(tsim::outputBits(set, e), c.bits)
            << "out mode " << c.outMode << " colour " << c.color;
    }
}

TEST(MeasurementRecord, TwentyWordsLaidOutInOrder) {
    tsim::Sensor sensor{tsim::SensorConfig{}};
    sensor.optics().setTarget(Rgb{1000, 2000, 1000});
    // Copies RAM set 0's block, changes power, gain and trigger, and writes it back with argument
    // 0; argument 2 below writes the teach rows.
    Words block(sensor.parameters().ram(0).block.begin(), sensor.parameters().ram(0).block.end());
    block[tsim::kPower] = 1000;
    block[tsim::kGain] = 5;
    block[tsim::kTrigger] = 0;
    simtest::exchange(sensor, tsim::kOrdParaWrite, 0, block);
    // Teach the target itself into row 2 (rows 0 and 1 elsewhere).
    Words rows(256, 1);
    const std::uint16_t taught[3][5] = {
        {100, 100, 10, 100, 10}, {200, 200, 10, 100, 10}, {1020, 2050, 20, 1330, 20}};
    for (int r = 0; r < 3; ++r) {
        // Five words per row at a stride of 8, the other cells staying 1; row 2 sits at (1020,
        // 2050) with tolerance 20 around the target's (1024, 2048), and intensity 1330 ± 20 around
        // 1333.
        std::copy(taught[r], taught[r] + 5, rows.begin() + r * 8);
    }
    simtest::exchange(sensor, tsim::kOrdParaWrite, 2, rows);

    const tsim::ParsedFrame reply = simtest::exchange(sensor, tsim::kOrdMeasure, 0, {}, 3.0);
    EXPECT_EQ(reply.order, tsim::kOrdMeasure);
    ASSERT_EQ(reply.payload.size(), 40u);
    const Words r = tsim::bytesToWords(reply.payload);
    // Offsets equal the dark level and the factors are 1: calibrated = the target.
    EXPECT_EQ(r[0], 1000);
    EXPECT_EQ(r[1], 2000);
    EXPECT_EQ(r[2], 1000);
    // The coordinates follow mode 0 as traced in XYIntFromCalibratedChannels.
    EXPECT_EQ(r[3], 1024);
    EXPECT_EQ(r[4], 2048);
    EXPECT_EQ(r[5], 1333);
    EXPECT_EQ(r[6], 4);   // delta C: distance to row 2, sqrt(4*4 + 2*2) rounded
    EXPECT_EQ(r[7], 2);   // COLOR
    EXPECT_EQ(r[8], 255); // GROUP: groups are off
    EXPECT_EQ(r[9], 0);   // TRIGGER: continuous mode
    EXPECT_GE(r[10], 30);
    EXPECT_LE(r[10], 34);
    // Raw words carry the dark level on top of the target, which calibration takes off.
    EXPECT_EQ(r[11], 1000 + tsim::kDarkLevel.r);
    EXPECT_EQ(r[12], 2000 + tsim::kDarkLevel.g);
    EXPECT_EQ(r[13], 1000 + tsim::kDarkLevel.b);
    // Words 14 to 19 come in pairs per channel that bracket the value, as the drift test checks
    // for red; on this reading each pair equals the channel's value.
    EXPECT_EQ((Words(r.begin() + 14, r.end())), (Words{1000, 1000, 2000, 2000, 1000, 1000}));

    // Outside every row: failure, and FIRST HIT's distance to the last row.
    sensor.optics().setTarget(Rgb{3000, 500, 500});
    const Words miss =
        tsim::bytesToWords(simtest::exchange(sensor, tsim::kOrdMeasure, 0, {}, 4.0).payload);
    EXPECT_EQ(miss[7], 255);
    // 0xFFFF is -1 as a 16-bit word, so this checks that FIRST HIT reports a distance rather than
    // -1.
    EXPECT_NE(miss[6], 0xFFFF);
}

TEST(MeasurementRecord, CalibrationFactorScalesTheChannel) {
    tsim::Sensor sensor{tsim::SensorConfig{}};
    sensor.optics().setTarget(Rgb{800, 800, 800});
    Words block(sensor.parameters().ram(0).block.begin(), sensor.parameters().ram(0).block.end());
    block[tsim::kPower] = 1000;
    simtest::exchange(sensor, tsim::kOrdParaWrite, 0, block);
    // Factors are in units of 1024: 2048 doubles red to 1600, 1024 keeps green at 800 and 512
    // halves blue to 400.
    simtest::exchange(sensor, tsim::kOrdCalWrite, 0, {2048, 1024, 512});
    const Words r =
        tsim::bytesToWords(simtest::exchange(sensor, tsim::kOrdMeasure, 0, {}, 1.0).payload);
    EXPECT_EQ(r[0], 1600);
    EXPECT_EQ(r[1], 800);
    EXPECT_EQ(r[2], 400);
    EXPECT_EQ(r[11], 800 + tsim::kDarkLevel.r); // raw is not calibrated
}

TEST(MeasurementRecord, DynamicPowerModeReportsThePowerInTheIntensityWord) {
    const tsim::Rgb signal{2000, 1000, 500};
    ParameterSet set = tsim::defaultParameterSet(64, 0);
    set.block[tsim::kPowerMode] = 1;
    set.block[tsim::kDynWinLo] = 1900;
    set.block[tsim::kDynWinHi] = 2100;
    set.block[tsim::kGain] = 5;
    const tsim::Scan scan = tsim::OpticsModel::scanSignal(signal, set, tsim::Calibration{});
    EXPECT_EQ(scan.power, 1000); // 2000 / 2000 of full power brings red to the centre
    EXPECT_EQ(scan.raw.r, 2000 + tsim::kDarkLevel.r);
    const tsim::Record rec =
        tsim::makeRecord(scan, set, 64, 0, 32, scan.calibrated, scan.calibrated);
    // In dynamic power mode the third coordinate word carries the chosen power, 1000, in place of
    // the intensity.
    EXPECT_EQ(rec[tsim::kRecC3], 1000);

    set.block[tsim::kLedMode] = tsim::kLedOff; // transmitter off: only the dark level
    const tsim::Scan dark = tsim::OpticsModel::scanSignal(signal, set, tsim::Calibration{});
    EXPECT_EQ(dark.raw.r, tsim::kDarkLevel.r);
    // With the transmitter off the raw channel holds only the dark level, and the calibrated red
    // drops to 0 once that level is taken off.
    EXPECT_EQ(dark.calibrated.r, 0);
}

TEST(MeasurementRecord, DriftingSignalMovesSmoothlyAndShowsTaughtColours) {
    tsim::Sensor sensor{tsim::SensorConfig{}};
    int previousRed = -1;
    std::set<int> colours;
    // 800 readings 0.05 s apart over 40 s; consecutive red values may differ by at most 20, so the
    // drift never jumps.
    for (double t = 0.0; t < 40.0; t += 0.05) {
        const tsim::Record rec = sensor.measure(t);
        if (previousRed >= 0) {
            EXPECT_LE(std::abs(rec[0] - previousRed), 20) << "jump at " << t;
        }
        previousRed = rec[0];
        EXPECT_LE(rec[14], rec[0]); // min <= value <= max
        EXPECT_GE(rec[15], rec[0]);
        colours.insert(rec[7]);
    }
    // The factory teach table is met now and then: several colours and failures appear.
    EXPECT_TRUE(colours.count(255));
    // With 255 counted among them, three distinct values mean at least two taught colours were
    // reached.
    EXPECT_GE(colours.size(), 3u);
}
