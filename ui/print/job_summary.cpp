// The job's summary pages: the assessment details, the verdict, tasks in use, per-task
// composite values, the CLI derivation, the STLI and CLI charts and the points to improve.
#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz::print {

namespace {

// A negative value marks an input that was not entered and prints as the dash that the unit
// footnote explains; any other value goes through the number text helpers.
QString Two(float v) { return v < 0 ? QStringLiteral("－") : Q(TwoDecimalText(v)); }
QString Plain(float v) { return v < 0 ? QStringLiteral("－") : Q(PlainNumberText(v)); }

// The verdict on its band, the notes under it, and what the bands mean.
void AddJobVerdict(Document& doc, const Sheet& sheet, const Engine& e)
{
    // The assessment is worked out here from the engine rather than passed in, and the same result
    // feeds the band and the notes.
    const JobAssessment a = AssessJob(e);
    const std::string index = IndexText(e, a);
    AddVerdictBand(doc, sheet, a, index);
    for (const std::string& note : JobPoints(e, a))
        AddWrapped(doc, sheet, Q("・" + note), kBodyPoints, 0, 200);
    // The explanation of the bands is printed in full-width brackets at the smaller table size.
    AddWrapped(doc, sheet, Q(std::string("（") + kIndexBandsText + "）"), kTablePoints);
}

void AddTasksInUse(Document& doc, const Engine& e)
{
    AddHeading(doc, Q("使用するタスクと入力値"));
    const std::vector<int> tasks = TasksInUse(e.table);
    // With no task in use, the table and the unit footnote are both left out.
    if (tasks.empty()) {
        doc.Add<TextLine>(Q("使用するタスクがありません。"), kBodyPoints);
        return;
    }
    // The number and name columns take the first 1750; the twelve input columns share the rest
    // equally, so a content width of 7750 would give each 500.
    std::vector<Column> cols{{0, 420, Qt::AlignRight}, {420, 1330}};
    const double w = (kContentWidth - 1750) / 12;
    // The first ten input columns hold numbers and are right-aligned; the last two, coupling and
    // SC, are centred.
    for (int i = 0; i < 12; ++i)
        cols.push_back({1750 + i * w, w, i < 10 ? Qt::AlignRight : Qt::AlignHCenter});
    Table table(doc, cols,
                {Q("No."), Q("名称"), Q("Lav"), Q("Lmax"), Q("H1"), Q("V1"), Q("H2"), Q("V2"),
                 Q("A1"), Q("A2"), Q("F"), Q("LD"), Q("結合"), Q("SC")});
    for (int t : tasks) {
        const TaskRecord& r = e.table.task(t);
        table.Row({QString::number(t), Q(TrimBlanks(r.name)), Plain(r.Lav), Plain(r.Lmax),
                   Plain(r.H1), Plain(r.V1), Plain(r.H2), Plain(r.V2), Plain(r.A1), Plain(r.A2),
                   Plain(r.F), Plain(r.LD), Q(CouplingText(r.coupling)), Q(ScText(r.SC))});
    }
    doc.Add<TextLine>(Q("単位: Lav, Lmax kg、H, V cm、A 度、F 回/分、LD 時間。－ は未入力です。"),
                      kTablePoints);
}

void AddRankTable(Document& doc, const Engine& e)
{
    const CompositeResult& c = e.composite;
    AddHeading(doc, Q("タスクごとの値（STLI の高い順）"));
    const std::vector<Column> cols{{0, 700, Qt::AlignRight},     {700, 2200},
                                   {2900, 1100, Qt::AlignRight}, {4000, 1100, Qt::AlignRight},
                                   {5100, 1100, Qt::AlignRight}, {6200, 1100, Qt::AlignRight}};
    // The columns above are built even when this early return leaves them unused.
    if (c.valid < 1) {
        doc.Add<TextLine>(Q("有効なタスクがありません。"), kBodyPoints);
        return;
    }
    Table table(doc, cols,
                {Q("順位"), Q("タスク"), Q("FIRWL (kg)"), Q("FILI"), Q("STRWL (kg)"), Q("STLI")});
    // rank and the value arrays are indexed by rank position from 1 through valid, not by task
    // number; rank[k] gives the task shown in row k.
    for (int k = 1; k <= c.valid; ++k) {
        const std::size_t uk = static_cast<std::size_t>(k);
        const int t = c.rank[uk];
        table.Row({QString::number(k), Q("No." + std::to_string(t) + BracketedName(e.table, t)),
                   Two(c.FIRWL[uk]), Two(c.FILI[uk]), Two(c.STRWL[uk]), Two(c.STLI[uk])});
    }
}

void AddDerivation(Document& doc, const Sheet& sheet, const Engine& e)
{
    const CompositeResult& c = e.composite;
    // The derivation needs at least two valid tasks; with fewer, not even the heading is printed.
    if (c.valid < 2)
        return;
    AddHeading(doc, Q("CLI の求め方"));
    const std::vector<Column> cols{{0, 600, Qt::AlignRight},    {600, 1500},
                                   {2100, 900, Qt::AlignRight}, {3000, 1000, Qt::AlignRight},
                                   {4000, 900, Qt::AlignRight}, {4900, 800, Qt::AlignRight},
                                   {5700, 850, Qt::AlignRight}, {6550, 820, Qt::AlignRight}};
    Table table(doc, cols,
                {Q("順位"), Q("タスク"), Q("F"), Q("頻度の合計"), Q("そのFM"), Q("FILI"), Q("増分"),
                 Q("累計")});
    for (const DerivationRow& r : CliDerivation(e))
        table.Row({QString::number(r.rank),
                   Q("No." + std::to_string(r.task) + BracketedName(e.table, r.task)), Plain(r.F),
                   Plain(r.sumF), Two(r.cumFM), Two(r.FILI),
                   r.rank == 1 ? Q("STLI " + TwoDecimalText(r.increment)) : Two(r.increment),
                   Two(r.running)});
    doc.Add<TextLine>(Q("増分 = FILI × (1 / その順位までの FM − 1 / 前の順位までの FM)。"
                        "頻度の単位は 回/分。"),
                      kTablePoints);
    doc.Add<TextLine>(Q(CliSumText(e)), kBodyPoints);
    // Why an increment marked * could not be computed.
    for (const std::string& note : CliNotes(e))
        AddWrapped(doc, sheet, Q("・" + note), kTablePoints, 0, 200);
}

void AddCompositeCharts(Document& doc, const Engine& e)
{
    AddHeading(doc, Q("グラフ（STLI: 各段の上が移動元、下が移動先。青が支配的な位置）"));
    std::vector<QString> bands;
    // The band captions always run from No.1 to kShownTaskCount, whatever number of tasks is in
    // use.
    for (int i = 1; i <= kShownTaskCount; ++i)
        bands.push_back(Q("No." + std::to_string(i)));
    const std::vector<std::pair<double, QString>> axis{
        {0, Q("0")}, {1, Q("1")}, {2, Q("2")}, {3, Q("3")}, {4, Q("4")}};
    // The frame starts 1300 across and is 4600 wide, with the band captions drawn from 100, which
    // is x less the 1200 caption width. The CLI chart has a single band and is only 330 tall.
    doc.Add<ChartBlock>(StliChart(e), ChartFrame{1300, 4600, 1500, 1200, bands, axis});
    doc.Add<ChartBlock>(CliChart(e.composite), ChartFrame{1300, 4600, 330, 1200, {Q("CLI")}, axis});
}

}  // namespace

void AddJobSummary(Document& doc, const Sheet& sheet, const PrintJob& job)
{
    const Engine& e = job.engine;
    doc.Add<TextLine>(Q("複数タスク解析（作業全体）"), kHeadingPoints + 1);
    AddSetLines(doc, sheet, job);
    doc.Add<Spacer>(120);
    AddDetailsBox(doc, e.table.details);
    doc.Add<Spacer>(200);
    AddJobVerdict(doc, sheet, e);
    doc.Add<Spacer>(120);
    AddTasksInUse(doc, e);
    doc.Add<Spacer>(120);
    AddRankTable(doc, e);
    doc.Add<Spacer>(120);
    AddDerivation(doc, sheet, e);
    doc.Add<Spacer>(120);
    AddCompositeCharts(doc, e);
    // The report's tables are the ones above; only its advice for the task to improve
    // first is new here.
    if (e.composite.valid >= 1) {
        const int first = e.composite.rank[1];
        doc.Add<Spacer>(120);
        AddAdvice(doc, sheet, e, first,
                  "優先的に改善すべきタスク No." + std::to_string(first) +
                      BracketedName(e.table, first));
    }
}

}  // namespace kaz::print
