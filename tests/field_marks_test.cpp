/*
 * Checks the marks MarkFields puts on a task's input fields after analysis. A measure left
 * negative while others are entered is marked Missing, a value that drives a multiplier to zero is
 * marked BeyondLimit, and Lav above Lmax is marked Inconsistent, each with a tooltip naming the
 * range or the reason. MarksOf analyses the record in a freshly initialised table, so each case
 * depends only on the record it passes. Marked flattens the marks into one string so that a whole
 * case is compared at once.
 */
#include <gtest/gtest.h>

#include "report/field_marks.h"

using namespace kaz;

namespace {

// AnalyseTask writes into a local result, which MarkFields then reads together with the same
// record.
FieldMarks MarksOf(const TaskRecord& task)
{
    FmTable fm;
    InitFmTable(fm);
    TaskTable table;
    InitTaskTable(table);
    table.task(1) = task;
    TaskResult result;
    AnalyseTask(table, fm, 1, result);
    return MarkFields(task, result);
}

// The fields that carry a mark, as "measure:kind" in Measure order, for a compact check.
std::string Marked(const FieldMarks& marks)
{
    // The names follow the Measure order that indexes the marks; every mark other than Missing,
    // Inconsistent included, prints as ":limit".
    static const char* names[] = {"LD", "F", "A1", "A2", "Lav", "Lmax", "H1", "H2", "V1", "V2"};
    std::string out;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i].mark == FieldMark::None)
            continue;
        out += std::string(out.empty() ? "" : " ") + names[i] +
               (marks[i].mark == FieldMark::Missing ? ":missing" : ":limit");
    }
    return out;
}

}  // namespace

TEST(FieldMarks, AcceptedRangeNamesBothEndsAndUnit)
{
    EXPECT_EQ(AcceptedRangeText(Measure::Lav), "0〜100 kg の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::Lmax), "0〜100 kg の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::H2), "0〜200 cm の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::V1), "0〜300 cm の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::A1), "0〜180° の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::F), "0〜200 回/分 の数値を入力してください");
    EXPECT_EQ(AcceptedRangeText(Measure::LD), "0〜8 時間 の数値を入力してください");
}

TEST(FieldMarks, DefaultTaskIsUnmarked)
{
    const FieldMarks marks = MarksOf(DefaultTask());
    EXPECT_EQ(Marked(marks), "");
    for (const FieldMarkInfo& m : marks)
        EXPECT_TRUE(m.tooltip.empty());
}

TEST(FieldMarks, NothingEnteredIsNotMarked)
{
    // A fully cleared record counts as untouched and gets no mark.
    EXPECT_EQ(Marked(MarksOf(ClearedRecord())), "");
    TaskRecord one = ClearedRecord();
    one.Lav = 12;  // one value entered: the others are asked for
    const FieldMarks marks = MarksOf(one);
    EXPECT_EQ(Marked(marks),
              "LD:missing F:missing A1:missing A2:missing Lmax:missing "
              "H1:missing H2:missing V1:missing V2:missing");
}

TEST(FieldMarks, MissingMeasuresNameTheirRange)
{
    TaskRecord t = DefaultTask();
    t.Lav = kMissing;
    t.Lmax = kMissing;  // not needed for LI, still marked: its text was refused
    t.F = kMissing;
    const FieldMarks marks = MarksOf(t);
    EXPECT_EQ(Marked(marks), "F:missing Lav:missing Lmax:missing");
    EXPECT_EQ(MarkOf(marks, Measure::F).tooltip, "0〜200 回/分 の数値を入力してください");
    EXPECT_EQ(MarkOf(marks, Measure::Lav).tooltip, "0〜100 kg の数値を入力してください");
}

TEST(FieldMarks, ValuesBeyondTheEquationNameTheZeroMultiplier)
{
    // Each edit starts from the default task (H1 20, V1 50, H2 40, V2 100, F 1, LD 8); a mark
    // appears once the edited value brings HM, AM, VM, DM or FM to 0.
    const struct {
        const char* what;
        void (*edit)(TaskRecord&);
        const char* marked;
        Measure field;
        const char* tooltip;
    } cases[] = {
        {"H1 64", [](TaskRecord& t) { t.H1 = 64; }, "H1:limit", Measure::H1,
         "H1 が 63 cm を超えているため HM = 0"},
        {"H1 63 is inside", [](TaskRecord& t) { t.H1 = 63; }, "", Measure::H1, ""},
        {"H2 70 with control at the destination", [](TaskRecord& t) { t.H2 = 70; }, "H2:limit",
         Measure::H2, "H2 が 63 cm を超えているため HM = 0"},
        {"H2 70 without control at the destination",
         [](TaskRecord& t) {
             // With SC 2 the destination is left out, so H2 may pass 63 without a mark.
             t.H2 = 70;
             t.SC = 2;
         },
         "", Measure::H2, ""},
        {"A2 136", [](TaskRecord& t) { t.A2 = 136; }, "A2:limit", Measure::A2,
         "A2 が 135° を超えているため AM = 0"},
        // V2 180 makes VM 0 at the destination and D 130: only V2 is marked.
        {"V2 180", [](TaskRecord& t) { t.V2 = 180; }, "V2:limit", Measure::V2,
         "V2 が 175 cm を超えているため VM = 0"},
        // D 176 marks both heights with the DM reason, once each.
        {"V1 0, V2 176",
         [](TaskRecord& t) {
             // V1 0 keeps VM at 0.775, so DM is the only zero and both heights name the
             // difference.
             t.V1 = 0;
             t.V2 = 176;
         },
         "V1:limit V2:limit", Measure::V1,
         "V1 と V2 の差 176 cm が 175 cm を超えているため DM = 0"},
        {"F 16", [](TaskRecord& t) { t.F = 16; }, "F:limit", Measure::F,
         "F 16 回/分・LD 8 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 9 回/分 以上）にあるため "
         "FM = 0"},
        // A frequency allowed for one hour is beyond the table for eight.
        {"F 10 at LD 8", [](TaskRecord& t) { t.F = 10; }, "F:limit", Measure::F,
         "F 10 回/分・LD 8 時間は頻度表の 0 の範囲（V1 75 cm 未満では F 9 回/分 以上）にあるため "
         "FM = 0"},
        {"F 10 at LD 1",
         [](TaskRecord& t) {
             // LD 1 reads the first column, which is not zero at F 10.
             t.F = 10;
             t.LD = 1;
         },
         "", Measure::F, ""},
    };
    for (const auto& c : cases) {
        TaskRecord t = DefaultTask();
        c.edit(t);
        const FieldMarks marks = MarksOf(t);
        EXPECT_EQ(Marked(marks), c.marked) << c.what;
        EXPECT_EQ(MarkOf(marks, c.field).tooltip, c.tooltip) << c.what;
    }
}

TEST(FieldMarks, OneFieldCanGiveSeveralReasonsAndMissingWins)
{
    TaskRecord t = DefaultTask();
    t.V1 = 180;  // VM 0 at the origin, and D 80
    t.V2 = 0;    // D 180: DM 0
    FieldMarks marks = MarksOf(t);
    // V1 collects both reasons joined by a newline, VM first; V2 0 keeps VM at 0.775 and so gets
    // only the DM reason.
    EXPECT_EQ(Marked(marks), "V1:limit V2:limit");
    EXPECT_EQ(MarkOf(marks, Measure::V1).tooltip,
              "V1 が 175 cm を超えているため VM = 0\n"
              "V1 と V2 の差 180 cm が 175 cm を超えているため DM = 0");
    EXPECT_EQ(MarkOf(marks, Measure::V2).tooltip,
              "V1 と V2 の差 180 cm が 175 cm を超えているため DM = 0");

    t.V2 = kMissing;  // a missing field is marked as missing, never with a zero reason
    marks = MarksOf(t);
    EXPECT_EQ(MarkOf(marks, Measure::V2).mark, FieldMark::Missing);
    EXPECT_EQ(MarkOf(marks, Measure::V2).tooltip, "0〜300 cm の数値を入力してください");
}

TEST(FieldMarks, LavAboveLmaxMarksBoth)
{
    TaskRecord t = DefaultTask();  // Lav 5, Lmax 10
    t.Lav = 10;
    EXPECT_EQ(MarkOf(MarksOf(t), Measure::Lav).mark, FieldMark::None);  // equal is fine
    t.Lav = 10.5f;
    t.H1 = 70;  // other marks stay
    const FieldMarks marks = MarksOf(t);
    // Both loads get the same mark and the same text.
    for (Measure m : {Measure::Lav, Measure::Lmax}) {
        EXPECT_EQ(MarkOf(marks, m).mark, FieldMark::Inconsistent);
        EXPECT_EQ(MarkOf(marks, m).tooltip, "Lav が Lmax を超えています");
    }
    EXPECT_EQ(MarkOf(marks, Measure::H1).mark, FieldMark::BeyondLimit);
    t.Lmax = kMissing;  // nothing to compare with: only the missing mark
    EXPECT_EQ(MarkOf(MarksOf(t), Measure::Lav).mark, FieldMark::None);
    EXPECT_EQ(MarkOf(MarksOf(t), Measure::Lmax).mark, FieldMark::Missing);
}
