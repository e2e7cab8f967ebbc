/*
 * Checks the analysis engine against fixed numbers: the start-up and cleared task table, how field
 * text becomes a stored measure, the frequency table, each multiplier at its edges, and whole
 * analyses of one task. A negative value stands for a missing measure or result throughout, so
 * many cases expect -1. Float results are rounded to four or six decimals before comparison, so
 * the expected values can be written as short decimals. Analyses go through a fixture that
 * initialises both tables first, so each case starts from the default first task.
 */
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "engine/analysis.h"
#include "text/field_parse.h"

using namespace kaz;

namespace {

// Rounds at the given number of decimals, e.g. Round(0.98039216, 6) scales to 980392.16, rounds to
// 980392 and divides back to 0.980392.
double Round(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

}  // namespace

// Slot 1 gets the default task, slots 2 to 5 get cleared records and slots 6 to 10 stay
// value-initialised; a cleared record keeps use, coupling and SC at 1 and every measure negative.
TEST(TaskTable, StartUpContents)
{
    TaskTable t;
    t.comment = "kept";
    InitTaskTable(t);
    EXPECT_EQ(t.taskCount, 5);
    EXPECT_EQ(t.currentTask, 1);
    EXPECT_EQ(t.comment, "kept");  // InitTaskTable leaves the comment alone
    const TaskRecord& d = t.task(1);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.use, 1);
    EXPECT_EQ(d.Lav, 5);
    EXPECT_EQ(d.Lmax, 10);
    EXPECT_EQ(d.H1, 20);
    EXPECT_EQ(d.V1, 50);
    EXPECT_EQ(d.H2, 40);
    EXPECT_EQ(d.V2, 100);
    EXPECT_EQ(d.A1, 0);
    EXPECT_EQ(d.A2, 0);
    EXPECT_EQ(d.F, 1);
    EXPECT_EQ(d.LD, 8);
    EXPECT_EQ(d.coupling, 1);
    EXPECT_EQ(d.SC, 1);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(t.task(k), ClearedRecord()) << k;
    for (int k = 6; k <= 10; ++k)
        EXPECT_EQ(t.task(k), TaskRecord{}) << k;  // zero-filled until a file fills them
    const TaskRecord c = ClearedRecord();
    EXPECT_EQ(c.use, 1);
    EXPECT_EQ(c.coupling, 1);
    EXPECT_EQ(c.SC, 1);
    for (Measure m : kAllMeasures)
        EXPECT_LT(MeasureValue(c, m), 0);
}

// ClearTaskRecord resets one slot only, while ClearTaskTable restores the count of 5, the empty
// comment, task 1 as current and cleared lower slots.
TEST(TaskTable, ClearOperations)
{
    TaskTable t;
    InitTaskTable(t);
    t.comment = "a comment";
    t.taskCount = 7;
    t.task(2).Lav = 9;
    t.task(7).Lav = 3;
    t.currentTask = 2;
    ClearTaskRecord(t, 1);
    EXPECT_EQ(t.task(1), ClearedRecord());
    EXPECT_EQ(t.task(2).Lav, 9);
    EXPECT_EQ(t.taskCount, 7);
    EXPECT_EQ(t.comment, "a comment");

    ClearTaskTable(t);
    EXPECT_EQ(t.taskCount, 5);
    EXPECT_EQ(t.comment, "");
    EXPECT_EQ(t.currentTask, 1);
    EXPECT_EQ(t.task(2), ClearedRecord());
    EXPECT_EQ(t.task(7).Lav, 3);  // slots above five are left as they were
}

struct FieldCase {
    const char* text;
    Measure measure;
    float whole;    // stored under the whole-field rule (single-task window)
    float leading;  // stored under the leading-number rule (multi-task window)
};

// Printed in failure messages instead of a byte dump.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << MeasureName(c.measure) << " \"" << c.text << "\"";
}

// Test names such as "Lav_12kg": the measure, then the text with anything but letters and
// digits as "_", "blank" for an empty text; the index keeps repeated texts apart.
std::string FieldCaseName(const testing::TestParamInfo<FieldCase>& info)
{
    // The index comes first so names stay unique, e.g. case 17, Lav, " 7 " becomes "17_Lav__7_".
    std::string name = std::to_string(info.index) + "_" + MeasureName(info.param.measure) + "_";
    const std::string text = info.param.text;
    if (text.empty())
        return name + "blank";
    for (char ch : text)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

class TakeField : public testing::TestWithParam<FieldCase> {};

TEST_P(TakeField, StoresValueOrMissing)
{
    const FieldCase& c = GetParam();
    // MeasureOrMissing stores -1 for no value or for one outside the measure's range; the rows
    // show 0 to 8 for LD, 0 to 200 for F and H, 0 to 180 for A, 0 to 100 for loads and 0 to 300
    // for V.
    EXPECT_EQ(MeasureOrMissing(c.measure, ParseWholeField(c.text)), c.whole) << c.text;
    // The leading rule reads only a number at the start, so "12kg" stores 12 and "kg" stores 0,
    // both of which the whole rule refuses.
    EXPECT_EQ(MeasureOrMissing(c.measure, ParseLeadingNumberField(c.text)), c.leading) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, TakeField,
    testing::Values(FieldCase{"0", Measure::LD, 0, 0}, FieldCase{"8", Measure::LD, 8, 8},
                    FieldCase{"8.5", Measure::LD, -1, -1}, FieldCase{"200", Measure::F, 200, 200},
                    FieldCase{"200.5", Measure::F, -1, -1}, FieldCase{"180", Measure::A1, 180, 180},
                    FieldCase{"181", Measure::A2, -1, -1}, FieldCase{"100", Measure::Lav, 100, 100},
                    FieldCase{"100.1", Measure::Lmax, -1, -1},
                    FieldCase{"200", Measure::H1, 200, 200}, FieldCase{"201", Measure::H2, -1, -1},
                    FieldCase{"300", Measure::V2, 300, 300},
                    FieldCase{"300.5", Measure::V1, -1, -1}, FieldCase{"-1", Measure::Lav, -1, -1},
                    FieldCase{"", Measure::Lav, -1, -1}, FieldCase{"   ", Measure::Lav, -1, -1},
                    FieldCase{".5", Measure::F, 0.5f, 0.5f}, FieldCase{" 7 ", Measure::Lav, 7, 7},
                    FieldCase{"12kg", Measure::Lav, -1, 12}, FieldCase{"kg", Measure::Lav, -1, 0},
                    FieldCase{"abc", Measure::H1, -1, 0}, FieldCase{"1e39", Measure::Lav, -1, -1},
                    FieldCase{"2.5e1", Measure::H1, 25, 25},
                    FieldCase{"0.2", Measure::F, 0.2f, 0.2f}),
    FieldCaseName);

// at(v, d, row) takes a vertical class, a duration column 1 to 3 and a frequency row; the
// frequency cases read class 2 from V 75 up and tie row 11 to F 9, row 15 to F 13 and row 17 to F
// 15.
TEST(FmTable, PublishedEntries)
{
    FmTable fm;
    InitFmTable(fm);
    // Spot checks across all six columns, including the zero entries that shape the table.
    EXPECT_EQ(fm.at(1, 1, 1), 1.00f);
    EXPECT_EQ(fm.at(2, 2, 1), 0.95f);
    EXPECT_EQ(fm.at(1, 3, 1), 0.85f);
    EXPECT_EQ(fm.at(1, 3, 4), 0.65f);
    EXPECT_EQ(fm.at(1, 3, 11), 0.00f);
    EXPECT_EQ(fm.at(2, 3, 11), 0.15f);
    EXPECT_EQ(fm.at(2, 3, 12), 0.13f);
    EXPECT_EQ(fm.at(1, 2, 13), 0.00f);
    EXPECT_EQ(fm.at(2, 2, 13), 0.23f);
    EXPECT_EQ(fm.at(2, 2, 14), 0.21f);
    EXPECT_EQ(fm.at(1, 1, 15), 0.00f);
    EXPECT_EQ(fm.at(2, 1, 15), 0.34f);
    EXPECT_EQ(fm.at(2, 1, 16), 0.31f);
    EXPECT_EQ(fm.at(2, 1, 17), 0.28f);
    EXPECT_EQ(fm.at(1, 2, 10), 0.35f);
    EXPECT_EQ(fm.at(2, 3, 8), 0.27f);
    for (int v = 1; v <= 2; ++v)
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(fm.at(v, d, 18), 0.0f);
    for (int d = 1; d <= 3; ++d)
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(fm.at(1, d, row), fm.at(2, d, row)) << d << "," << row;
}

TEST(Multipliers, EdgeValues)
{
    struct Case {
        float got;
        double want;
    };
    // Each multiplier gives -1 for a negative input and 0 past its limit: HM is 25/H from 25 to 63
    // (40 gives 0.625), VM is 1 - 0.003|V - 75| up to 175 (0 gives 0.775), DM is 0.82 + 4.5/D for
    // D = |V1 - V2| from 25 to 175 (D 26 gives 0.993077), AM is 1 - 0.0032A up to 135, and CM is
    // 0.9 for any coupling but 1 or 2.
    const Case cases[] = {
        {CalcHM(-1), -1},         {CalcHM(0), 1},
        {CalcHM(25), 1},          {CalcHM(25.5f), 0.980392},
        {CalcHM(40), 0.625},      {CalcHM(63), 0.396825},
        {CalcHM(63.1f), 0},       {CalcVM(-0.5f), -1},
        {CalcVM(0), 0.775},       {CalcVM(50), 0.925},
        {CalcVM(75), 1},          {CalcVM(175), 0.7},
        {CalcVM(175.1f), 0},      {CalcVM(300), 0},
        {CalcDM(50, 50), 1},      {CalcDM(50, 75), 1},
        {CalcDM(50, 100), 0.91},  {CalcDM(0, 175), 0.845714},
        {CalcDM(0, 176), 0},      {CalcDM(100, 74), 0.993077},
        {CalcDM(-1, 50), -1},     {CalcAM(-1), -1},
        {CalcAM(0), 1},           {CalcAM(90), 0.712},
        {CalcAM(135), 0.568},     {CalcAM(135.5f), 0},
        {CalcAM(180), 0},         {CalcCM(1, 50), 1},
        {CalcCM(2, 74.9f), 0.95}, {CalcCM(2, 75), 1},
        {CalcCM(3, 100), 0.9},    {CalcCM(0, 50), 0.9},
        {CalcCM(4, 50), 0.9},     {CalcCM(-1, 50), -1},
        {CalcCM(2, -1), -1},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Round(c.got, 6), c.want) << "case " << i++;
}

TEST(Multipliers, FrequencyMultiplier)
{
    FmTable fm;
    InitFmTable(fm);
    struct Case {
        float F, LD, V;
        double FM;
    };
    // Between rows the value is interpolated linearly: F 0.35, halfway from 0.2 (1.00) to 0.5
    // (0.97), gives 0.985, and F 12.5, halfway toward the zero entry at F 13, gives 0.185. LD 1.01
    // already reads column 2 and LD 2.01 column 3.
    const Case cases[] = {
        {0, 1, 50, 1},          {0.2f, 1, 50, 1},        {0.35f, 1, 50, 0.985},
        {0.5f, 1, 50, 0.97},    {0.75f, 1, 50, 0.955},   {1, 1, 50, 0.94},
        {2.5f, 8, 50, 0.6},     {9, 8, 50, 0},           {9, 8, 100, 0.15},
        {13, 1, 75, 0.34},      {13, 1, 74.9f, 0},       {12.5f, 1, 50, 0.185},
        {14.5f, 1, 100, 0.295}, {14.5f, 1, 50, 0},       {15, 1, 100, 0.28},
        {15.01f, 1, 100, 0},    {200, 8, 50, 0},         {0.2f, 1.01f, 50, 0.95},
        {0.2f, 2, 50, 0.95},    {0.2f, 2.01f, 50, 0.85}, {0.2f, 0, 74.9f, 1},
        {-1, 1, 50, -1},        {1, -1, 50, -1},         {1, 1, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Round(CalcFM(fm, c.F, c.LD, c.V), 6), c.FM)
            << "F " << c.F << " LD " << c.LD << " V " << c.V;
}

namespace {

// AnalyseTask needs both tables filled first, and it writes the result for task 1 into
// e.results[1].
struct Fixture {
    Engine e;
    Fixture()
    {
        InitFmTable(e.fm);
        InitTaskTable(e.table);
    }
    TaskRecord& task() { return e.table.task(1); }
    const TaskResult& analyse()
    {
        AnalyseTask(e, 1);
        return e.results[1];
    }
};

}  // namespace

TEST(AnalyseTask, DefaultTask)
{
    Fixture f;
    const TaskResult& r = f.analyse();
    using Q = std::array<float, 3>;
    // Index 1 is the origin, 2 the destination and 0 the governing one. Only HM differs (H1 20
    // gives 1, H2 40 gives 0.625), so RWL[2] = 0.625 × 14.6045 = 9.1278 governs, and LI = Lav /
    // RWL = 5 / 9.1278 = 0.5478.
    const std::pair<const Q*, std::array<double, 3>> rows[] = {
        {&r.HM, {0.625, 1, 0.625}},          {&r.VM, {0.925, 0.925, 0.925}},
        {&r.DM, {0.91, 0.91, 0.91}},         {&r.AM, {1, 1, 1}},
        {&r.FM, {0.75, 0.75, 0.75}},         {&r.CM, {1, 1, 1}},
        {&r.RWL, {9.1278, 14.6045, 9.1278}}, {&r.LI, {0.5478, 0.3424, 0.5478}},
    };
    for (const auto& [q, want] : rows)
        for (int loc = 0; loc < 3; ++loc)
            EXPECT_DOUBLE_EQ(Round((*q)[loc], 4), want[loc]) << "location " << loc;
    EXPECT_EQ(r.governing, 2);
    EXPECT_FLOAT_EQ(r.RWL[2], 9.127832f);
    EXPECT_FLOAT_EQ(r.LI[2], 0.547775f);
}

TEST(AnalyseTask, Variations)
{
    struct Case {
        const char* what;
        void (*change)(TaskRecord&);
        double rwl1, rwl2, li1, li2;
        int governing;
        double rwl0, li0;
    };
    // Coupling 2 scales only the origin, where V1 50 is under 75 (14.6045 × 0.95 = 13.8743). A2 90
    // scales the destination by 0.712. SC 2 keeps both RWLs but hands governing to the origin.
    const Case cases[] = {
        {"SC 2", [](TaskRecord& t) { t.SC = 2; }, 14.6045, 9.1278, 0.3424, 0.5478, 1, 14.6045,
         0.3424},
        {"coupling 2", [](TaskRecord& t) { t.coupling = 2; }, 13.8743, 9.1278, 0.3604, 0.5478, 2,
         9.1278, 0.5478},
        {"A2 90", [](TaskRecord& t) { t.A2 = 90; }, 14.6045, 6.499, 0.3424, 0.7693, 2, 6.499,
         0.7693},
        {"H2 64", [](TaskRecord& t) { t.H2 = 64; }, 14.6045, 0, 0.3424, -1, 2, 0, -1},
        {"origin = destination",
         [](TaskRecord& t) {
             // D is 0 and DM is 1, so both RWLs rise to 16.0489 and the tie goes to the origin.
             t.H2 = 20;
             t.V2 = 50;
         },
         16.0489, 16.0489, 0.3115, 0.3115, 1, 16.0489, 0.3115},
        {"A1 missing", [](TaskRecord& t) { t.A1 = -1; }, -1, 9.1278, -1, 0.5478, 2, 9.1278, 0.5478},
        {"A1 missing SC 2",
         [](TaskRecord& t) {
             // With SC 2 the missing origin is the only location left, so the governing values are
             // missing too.
             t.A1 = -1;
             t.SC = 2;
         },
         -1, 9.1278, -1, 0.5478, 1, -1, -1},
        {"V2 missing", [](TaskRecord& t) { t.V2 = -1; }, -1, -1, -1, -1, 1, -1, -1},
        {"F missing", [](TaskRecord& t) { t.F = -1; }, -1, -1, -1, -1, 1, -1, -1},
        {"Lav missing", [](TaskRecord& t) { t.Lav = -1; }, 14.6045, 9.1278, -1, -1, 2, 9.1278, -1},
        {"Lav 0", [](TaskRecord& t) { t.Lav = 0; }, 14.6045, 9.1278, 0, 0, 2, 9.1278, 0},
    };
    // An RWL of 0 leaves LI at -1 rather than dividing by zero. A missing V2 spoils both locations
    // because DM needs both heights.
    for (const Case& c : cases) {
        Fixture f;
        c.change(f.task());
        const TaskResult& r = f.analyse();
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(Round(r.RWL[1], 4), c.rwl1);
        EXPECT_DOUBLE_EQ(Round(r.RWL[2], 4), c.rwl2);
        EXPECT_DOUBLE_EQ(Round(r.LI[1], 4), c.li1);
        EXPECT_DOUBLE_EQ(Round(r.LI[2], 4), c.li2);
        EXPECT_EQ(r.governing, c.governing);
        EXPECT_DOUBLE_EQ(Round(r.RWL[0], 4), c.rwl0);
        EXPECT_DOUBLE_EQ(Round(r.LI[0], 4), c.li0);
    }
}

TEST(AnalyseTask, MissingInputsPropagate)
{
    Fixture f;
    // Only what uses V2 goes missing: VM and CM at the destination, and DM at both ends.
    f.task().V2 = -1;
    TaskResult r = f.analyse();
    EXPECT_LT(r.VM[2], 0);
    EXPECT_LT(r.CM[2], 0);
    EXPECT_LT(r.DM[1], 0);
    EXPECT_LT(r.DM[2], 0);
    EXPECT_EQ(r.VM[1], CalcVM(50));

    Fixture g;
    g.task().coupling = 2;
    r = g.analyse();
    EXPECT_FLOAT_EQ(r.CM[1], 0.95f);
    EXPECT_FLOAT_EQ(r.CM[2], 1.0f);

    Fixture h;
    // A coupling of -1 is missing rather than poor, so CM and the governing RWL are negative.
    h.task().coupling = -1;
    r = h.analyse();
    EXPECT_LT(r.CM[1], 0);
    EXPECT_LT(r.CM[2], 0);
    EXPECT_LT(r.RWL[0], 0);
}
