// One task's sheet: verdict, inputs, results by location, charts, redesign targets for the
// chosen target LI, weight rules and the points to improve.
#include "engine/redesign.h"
#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"

#include <array>

namespace kaz::print {

namespace {

// A negative value is how the results mark one that could not be computed; it prints as a
// full-width dash, and any other value goes through TwoDecimalText.
QString ValueOrDash(float v) { return v < 0 ? QStringLiteral("－") : Q(TwoDecimalText(v)); }

// The task is assessed once, and that one assessment drives the verdict band, its index text and
// the notes. Each note is a bulleted paragraph whose continuation lines hang 200 units in, under
// the text after the bullet. The explanation of the index bands closes the section in table size.
void AddVerdict(Document& doc, const Sheet& sheet, const Engine& e, int task)
{
    const JobAssessment a = AssessTask(e, task);
    AddVerdictBand(doc, sheet, a, IndexText(e, a));
    for (const std::string& note : TaskPoints(e, a))
        AddWrapped(doc, sheet, Q("・" + note), kBodyPoints, 0, 200);
    AddWrapped(doc, sheet, Q(std::string("（") + kIndexBandsText + "）"), kTablePoints);
}

void AddInputs(Document& doc, const TaskRecord& t)
{
    AddHeading(doc, Q("入力値"));
    // Each row holds two label and value pairs. With content width W, the first value column spans
    // 2300 to W/2 - 200, which leaves a gap of 200 before the second label column at W/2. The
    // second value column ends exactly at W.
    const double half = kContentWidth / 2;
    Table table(doc,
                {{0, 2300},
                 {2300, half - 2500, Qt::AlignRight},
                 {half, 2300},
                 {half + 2300, half - 2300, Qt::AlignRight}},
                {Q("項目"), Q("値"), Q("項目"), Q("値")});
    // The six rows are fixed, each as label, value, label, value. Measured values carry their unit
    // through MeasureText, while the coupling and the special control use their own text
    // functions.
    const std::array<std::array<std::string, 4>, 6> rows{{
        {"荷物平均重量 Lav", MeasureText(t.Lav, "kg"), "荷物最大重量 Lmax",
         MeasureText(t.Lmax, "kg")},
        {"水平位置 H1（移動元）", MeasureText(t.H1, "cm"), "水平位置 H2（移動先）",
         MeasureText(t.H2, "cm")},
        {"垂直位置 V1（移動元）", MeasureText(t.V1, "cm"), "垂直位置 V2（移動先）",
         MeasureText(t.V2, "cm")},
        {"ひねり角度 A1（移動元）", MeasureText(t.A1, "度"), "ひねり角度 A2（移動先）",
         MeasureText(t.A2, "度")},
        {"持ち上げ頻度 F", MeasureText(t.F, "回/分"), "作業時間 LD", MeasureText(t.LD, "時間")},
        {"荷物の持ちやすさ", CouplingText(t.coupling), "移動先での特別制御", ScText(t.SC)},
    }};
    for (const auto& row : rows)
        table.Row({Q(row[0]), Q(row[1]), Q(row[2]), Q(row[3])});
}

void AddResults(Document& doc, const TaskResult& r)
{
    AddHeading(doc, Q("解析結果（移動元と移動先）"));
    // The location column is 1500 wide, then six multiplier columns of 680, then RWL at 950 and LI
    // at 800. So the LI column starts at 1500 + 6 × 680 + 950 = 6530, and the table ends at 7330.
    std::vector<Column> cols{{0, 1500}};
    for (int i = 0; i < 6; ++i)
        cols.push_back({1500 + i * 680.0, 680, Qt::AlignRight});
    cols.push_back({1500 + 6 * 680.0, 950, Qt::AlignRight});
    cols.push_back({1500 + 6 * 680.0 + 950, 800, Qt::AlignRight});
    Table table(
        doc, cols,
        {Q("位置"), Q("HM"), Q("VM"), Q("DM"), Q("AM"), Q("FM"), Q("CM"), Q("RWL (kg)"), Q("LI")});
    // Locations 1 (origin) and 2 (destination) index the result arrays directly, so element 0 is
    // not read here. The governing location gets an asterisk after its label, and its row is
    // passed as marked.
    for (int loc = 1; loc <= 2; ++loc) {
        const bool governs = r.governing == loc;
        const std::size_t k = static_cast<std::size_t>(loc);
        table.Row({Q(loc == 1 ? "移動元" : "移動先") + (governs ? Q(" ＊") : QString()),
                   ValueOrDash(r.HM[k]), ValueOrDash(r.VM[k]), ValueOrDash(r.DM[k]),
                   ValueOrDash(r.AM[k]), ValueOrDash(r.FM[k]), ValueOrDash(r.CM[k]),
                   ValueOrDash(r.RWL[k]), ValueOrDash(r.LI[k])},
                  governs);
    }
    doc.Add<TextLine>(Q("＊ 支配的な位置（この位置の値で判定します）。－ は計算できない値です。"),
                      kTablePoints);
}

void AddCharts(Document& doc, const TaskResult& r)
{
    AddHeading(doc, Q("グラフ（各段の上が移動元、下が移動先。青が支配的な位置）"));
    // All three charts share the same x and width, so their bars line up above one another, and a
    // caption width of 1200 fits within the 1300 left of x. Only the heights differ: 1800 for the
    // six multiplier bands, and 420 and 300 for the single-band RWL and LI charts.
    const double x = 1300, w = 4600;
    doc.Add<ChartBlock>(MultiplierChart(r),
                        ChartFrame{x,
                                   w,
                                   1800,
                                   1200,
                                   {Q("水平係数HM"), Q("垂直係数VM"), Q("距離係数DM"),
                                    Q("ひねり係数AM"), Q("頻度係数FM"), Q("結合係数CM")},
                                   {{0, Q("0")}, {0.5, Q("0.5")}, {1, Q("1.0")}}});
    doc.Add<ChartBlock>(RwlChart(r), ChartFrame{x,
                                                w,
                                                420,
                                                1200,
                                                {Q("RWL (kg)")},
                                                {{0, Q("0")},
                                                 {5, Q("5")},
                                                 {10, Q("10")},
                                                 {15, Q("15")},
                                                 {20, Q("20")},
                                                 {23, Q("23")}}});
    doc.Add<ChartBlock>(
        LiChart(r), ChartFrame{x,
                               w,
                               300,
                               1200,
                               {Q("LI")},
                               {{0, Q("0")}, {1, Q("1")}, {2, Q("2")}, {3, Q("3")}, {4, Q("4")}}});
}

// These are the labels of the input table without the origin or destination note; a value outside
// the listed enumerators gives an empty label.
const char* TargetInputLabel(TargetInput input)
{
    switch (input) {
    case TargetInput::Lav: return "荷物平均重量 Lav";
    case TargetInput::H1: return "水平位置 H1";
    case TargetInput::V1: return "垂直位置 V1";
    case TargetInput::H2: return "水平位置 H2";
    case TargetInput::V2: return "垂直位置 V2";
    case TargetInput::A1: return "ひねり角度 A1";
    case TargetInput::A2: return "ひねり角度 A2";
    case TargetInput::F: return "持ち上げ頻度 F";
    case TargetInput::LD: return "作業時間 LD";
    case TargetInput::Coupling: return "荷物の持ちやすさ";
    }
    return "";
}

void AddTargets(Document& doc, const Sheet& sheet, const TaskRecord& task,
                const RedesignTargets& targets)
{
    AddHeading(doc, Q("改善目標（目標 LI = " + TwoDecimalText(targets.target) + "）"));
    // When any input or the coupling is missing, no target can be worked out. The section then
    // lists the reasons instead of the table and returns.
    if (!targets.missing.empty() || targets.couplingMissing) {
        RedesignTargets gaps = targets;  // only what is missing matters here
        // LiMissingReasons reads this copy with li set to kMissing and zeros cleared, and each
        // reason it returns becomes one wrapped line.
        gaps.li = kMissing;
        gaps.zeros.clear();
        for (const std::string& reason : LiMissingReasons(task, gaps))
            AddWrapped(doc, sheet, Q("目標値を求められません: " + reason), kBodyPoints);
        return;
    }
    AddWrapped(doc, sheet,
               Q("ほかの項目は今のままで、その項目だけを変えて LI を " +
                 TwoDecimalText(targets.target) + " 以下にする値です。"),
               kTablePoints);
    // Columns run 0–2200, 2200–3500, 3500–6400 and 6400–7370; all but the label column are
    // right-aligned.
    Table table(doc,
                {{0, 2200},
                 {2200, 1300, Qt::AlignRight},
                 {3500, 2900, Qt::AlignRight},
                 {6400, 970, Qt::AlignRight}},
                {Q("項目"), Q("現在の値"), Q("目標値"), Q("そのときのLI")});
    // There is one row per input target. When t.value tests false, the LI cell stays blank instead
    // of showing a dash.
    for (const InputTarget& t : targets.inputs)
        table.Row({Q(TargetInputLabel(t.input)), Q(TargetCurrentText(t)), Q(TargetValueText(t)),
                   t.value ? ValueOrDash(t.li) : QString()});
}

void AddWeightRules(Document& doc, const Sheet& sheet, float lmax)
{
    AddHeading(doc, Q("重量の基準（荷物最大重量 Lmax = " + MeasureText(lmax, "kg") + "）"));
    const auto rules = CheckWeightRules(lmax);
    // CheckWeightRules gives nothing when Lmax is not entered, and the section then holds only
    // that notice.
    if (!rules) {
        doc.Add<TextLine>(Q("Lmax が未入力のため判定できません。"), kBodyPoints);
        return;
    }
    AddWrapped(doc, sheet,
               Q("・男性（満18歳以上）: 体重の 40% 以下が目安。体重 " +
                 OneDecimalText(rules->minBodyWeightMen) + " kg 以上なら目安の内です。"),
               kBodyPoints, 0, 200);
    AddWrapped(doc, sheet,
               Q("・女性（満18歳以上）: 体重の 24% 以下が目安。体重 " +
                 OneDecimalText(rules->minBodyWeightWomen) + " kg 以上なら目安の内です。"),
               kBodyPoints, 0, 200);
    Table table(doc,
                {{0, 2600},
                 {2600, 1200, Qt::AlignRight},
                 {3800, 1000, Qt::AlignHCenter},
                 {4800, 1200, Qt::AlignRight},
                 {6000, 1000, Qt::AlignHCenter}},
                {Q("対象"), Q("断続作業"), Q("判定"), Q("継続作業"), Q("判定")});
    // There is one row per limit, each with an intermittent and a continuous limit and a ○ or ×
    // judgement for each.
    for (const WeightLimit& l : rules->limits)
        table.Row({Q(l.who), Q(PlainNumberText(l.intermittent) + " kg 未満"),
                   Q(l.intermittentOk ? "○ 基準内" : "× 超過"),
                   Q(PlainNumberText(l.continuous) + " kg 未満"),
                   Q(l.continuousOk ? "○ 基準内" : "× 超過")});
}

}  // namespace

// Builds one task's sheet and returns the index of its first block, which PageOf can map to a page
// after Layout. Redesign targets are worked out up front for job.liTarget.
std::size_t AddTaskSheet(Document& doc, const Sheet& sheet, const PrintJob& job, int task)
{
    const Engine& e = job.engine;
    const TaskRecord& t = e.table.task(task);
    const TaskResult& r = e.results[static_cast<std::size_t>(task)];
    const RedesignTargets targets = FindRedesignTargets(t, e.fm, job.liTarget);

    const std::size_t first = doc.Size();
    const std::string name = TrimBlanks(t.name);
    // A long name wraps under the heading rather than running off the page.
    AddWrapped(doc, sheet,
               Q("単一タスク解析　タスク No." + std::to_string(task) + "　" +
                 (name.empty() ? "（名称なし）" : name)),
               kHeadingPoints + 1, 0, 600);
    // first was taken before the title was added, so it indexes the title's first line. Setting
    // newPage there starts every task sheet on a fresh page, even when the title wraps onto
    // several lines.
    doc.At(first).newPage = true;
    AddSetLines(doc, sheet, job);
    if (job.task == task) {  // printed alone: the sheet is the whole document
        doc.Add<Spacer>(120);
        AddDetailsBox(doc, e.table.details);
    }
    // A 120-unit spacer separates each pair of sections, and the order of these calls is the order
    // on paper.
    doc.Add<Spacer>(120);
    AddVerdict(doc, sheet, e, task);
    doc.Add<Spacer>(120);
    AddInputs(doc, t);
    doc.Add<Spacer>(120);
    AddResults(doc, r);
    doc.Add<Spacer>(120);
    AddCharts(doc, r);
    doc.Add<Spacer>(120);
    AddTargets(doc, sheet, t, targets);
    doc.Add<Spacer>(120);
    AddWeightRules(doc, sheet, t.Lmax);
    doc.Add<Spacer>(120);
    AddAdvice(doc, sheet, e, task, {});
    return first;
}

}  // namespace kaz::print
