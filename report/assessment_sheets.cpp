/*
 * Builds the printable assessment as a flat, ordered list of SheetBlock values: a job summary, one
 * sheet for each task in use, and a glossary. A private Sheet helper appends lines, wrapped text,
 * headings, spaces, tables and charts. Each section function fills one part of the sheet from the
 * Engine's task table, per-task results and composite result. Because blocks are only ever
 * appended, the order of the calls fixes the print order. Each task sheet's title block sets
 * newPage, so every task starts on a new page.
 */
#include "report/assessment_sheets.h"

#include <array>

#include "engine/redesign.h"
#include "report/assessment_text.h"
#include "report/job_verdict.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz {

namespace {

using Align = SheetColumn::Align;
using Kind = SheetBlock::Kind;

// A value of a table: two decimals, "－" where there is none.
std::string Two(float v) { return v < 0 ? "－" : TwoDecimalText(v); }
// Follows the same rule as Two but uses plain number text. Any negative value, not only kMissing,
// prints as the dash.
std::string Plain(float v) { return v < 0 ? "－" : PlainNumberText(v); }

// Collects blocks in order. Helpers that return a SheetBlock& hand back the new block for the
// caller to fill, and that reference stays valid only until the next append, because emplace_back
// may reallocate the vector.
class Sheet {
public:
    std::vector<SheetBlock> blocks;

    SheetBlock& Add(Kind kind, std::string text = {}, SheetTextSize size = SheetTextSize::Body)
    {
        SheetBlock& b = blocks.emplace_back();
        b.kind = kind;
        b.text = std::move(text);
        b.size = size;
        return b;
    }
    void Line(std::string text, SheetTextSize size = SheetTextSize::Body)
    {
        Add(Kind::Line, std::move(text), size);
    }
    // indent and hang are stored as given for the renderer; 0 means no indent.
    SheetBlock& Wrapped(std::string text, SheetTextSize size, double indent = 0, double hang = 0)
    {
        SheetBlock& b = Add(Kind::Wrapped, std::move(text), size);
        b.indent = indent;
        b.hang = hang;
        return b;
    }
    void Heading(std::string text) { Add(Kind::Heading, std::move(text), SheetTextSize::Heading); }
    void Space(double height) { Add(Kind::Space).height = height; }
    SheetBlock& Table(std::vector<SheetColumn> columns, std::vector<std::string> header)
    {
        SheetBlock& b = Add(Kind::Table, {}, SheetTextSize::Small);
        b.columns = std::move(columns);
        b.header = std::move(header);
        return b;
    }
    // Every chart gets the same captionWidth of 1200 for its band labels.
    void Chart(ChartModel model, double left, double width, double height,
               std::vector<std::string> bands, std::vector<std::pair<double, std::string>> axis)
    {
        SheetBlock& b = Add(Kind::Chart);
        b.chart = std::move(model);
        b.left = left;
        b.width = width;
        b.height = height;
        b.captionWidth = 1200;
        b.bands = std::move(bands);
        b.axis = std::move(axis);
    }
    // Each line of a CR LF text, wrapped with a hanging indent.
    void ReportText(const std::string& text)
    {
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            Wrapped(text.substr(start, end - start), SheetTextSize::Body, 0, 400);
    }
    void Verdict(const JobAssessment& a, const std::string& index)
    {
        blocks.push_back(VerdictBlock(a, index));
    }
    void Points(const std::vector<std::string>& points)
    {
        for (const std::string& point : points)
            Wrapped("・" + point, SheetTextSize::Body, 0, 200);
        // The index band explanation follows the points in small text.
        Wrapped(std::string("（") + kIndexBandsText + "）", SheetTextSize::Small);
    }
    void Details(const AssessmentDetails& d) { blocks.push_back(DetailsBlock(d)); }
    // "改善のポイント": the advice lines of a task's report (`heading` names the task when the
    // points are the job's), or that nothing needs improving.
    void Advice(const Engine& e, int task, const std::string& heading)
    {
        // An empty heading adds no bracketed suffix.
        Heading("改善のポイント" + (heading.empty() ? std::string() : "（" + heading + "）"));
        // Two decimals, as the tables above it print the multipliers.
        const std::string advice = BuildAdviceText(
            e.table, e.results[static_cast<std::size_t>(task)], task, AdviceDecimals::Two);
        // Empty advice text is taken to mean there is nothing to improve.
        if (advice.empty()) {
            Line("係数がすべて 1 で、改善すべき点はありません。");
            return;
        }
        ReportText(advice);
    }
    void Append(std::vector<SheetBlock> more)
    {
        for (SheetBlock& b : more)
            blocks.push_back(std::move(b));
    }
};

// Tick marks 0 to 4, shared by the LI, STLI and CLI charts.
const std::vector<std::pair<double, std::string>> kIndexAxis{
    {0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};

void TasksInUseTable(Sheet& s, const Engine& e)
{
    s.Heading("使用するタスクと入力値");
    const std::vector<int> tasks = TasksInUse(e.table);
    if (tasks.empty()) {
        s.Line("使用するタスクがありません。");
        return;
    }
    // Number and name come first, then twelve equal columns share the remaining content width. The
    // ten measures are right-aligned, while coupling and SC (i >= 10) are centred.
    std::vector<SheetColumn> cols{{0, 420, Align::Right}, {420, 1330}};
    const double w = (kSheetContentWidth - 1750) / 12;
    for (int i = 0; i < 12; ++i)
        cols.push_back({1750 + i * w, w, i < 10 ? Align::Right : Align::Center});
    SheetBlock& table = s.Table(cols, {"No.", "名称", "Lav", "Lmax", "H1", "V1", "H2", "V2", "A1",
                                       "A2", "F", "LD", "結合", "SC"});
    for (int t : tasks) {
        const TaskRecord& r = e.table.task(t);
        // Names are trimmed, and measures go through Plain, so a missing (negative) value prints
        // as the dash.
        table.rows.push_back({std::to_string(t), TrimBlanks(r.name), Plain(r.Lav), Plain(r.Lmax),
                              Plain(r.H1), Plain(r.V1), Plain(r.H2), Plain(r.V2), Plain(r.A1),
                              Plain(r.A2), Plain(r.F), Plain(r.LD), CouplingText(r.coupling),
                              ScText(r.SC)});
    }
    s.Line("単位: Lav, Lmax kg、H, V cm、A 度、F 回/分、LD 時間。－ は未入力です。",
           SheetTextSize::Small);
}

void RankTable(Sheet& s, const Engine& e)
{
    const CompositeResult& c = e.composite;
    s.Heading("タスクごとの値（STLI の高い順）");
    if (c.valid < 1) {
        s.Line("有効なタスクがありません。");
        return;
    }
    SheetBlock& table = s.Table({{0, 700, Align::Right},
                                 {700, 2200},
                                 {2900, 1100, Align::Right},
                                 {4000, 1100, Align::Right},
                                 {5100, 1100, Align::Right},
                                 {6200, 1100, Align::Right}},
                                {"順位", "タスク", "FIRWL (kg)", "FILI", "STRWL (kg)", "STLI"});
    // Rows run from rank 1 to valid. c.rank maps a rank to its task number, and the other arrays
    // are indexed by rank.
    for (int k = 1; k <= c.valid; ++k) {
        const std::size_t uk = static_cast<std::size_t>(k);
        const int t = c.rank[uk];
        table.rows.push_back(
            {std::to_string(k), "No." + std::to_string(t) + BracketedName(e.table, t),
             Two(c.FIRWL[uk]), Two(c.FILI[uk]), Two(c.STRWL[uk]), Two(c.STLI[uk])});
    }
}

void Derivation(Sheet& s, const Engine& e)
{
    // With fewer than two valid tasks the whole section, including its heading, is left out.
    if (e.composite.valid < 2)
        return;
    s.Heading("CLI の求め方");
    SheetBlock& table =
        s.Table({{0, 600, Align::Right},
                 {600, 1500},
                 {2100, 900, Align::Right},
                 {3000, 1000, Align::Right},
                 {4000, 900, Align::Right},
                 {4900, 800, Align::Right},
                 {5700, 850, Align::Right},
                 {6550, 820, Align::Right}},
                {"順位", "タスク", "F", "頻度の合計", "そのFM", "FILI", "増分", "累計"});
    // The first row contributes its STLI to the running total, so its increment carries that
    // label.
    for (const DerivationRow& r : CliDerivation(e))
        table.rows.push_back(
            {std::to_string(r.rank),
             "No." + std::to_string(r.task) + BracketedName(e.table, r.task), Plain(r.F),
             Plain(r.sumF), Two(r.cumFM), Two(r.FILI),
             r.rank == 1 ? "STLI " + TwoDecimalText(r.increment) : Two(r.increment),
             Two(r.running)});
    s.Line("増分 = FILI × (1 / その順位までの FM − 1 / 前の順位までの FM)。頻度の単位は 回/分。",
           SheetTextSize::Small);
    s.Line(CliSumText(e));
    // Why an increment marked * could not be computed.
    for (const std::string& note : CliNotes(e))
        s.Wrapped("・" + note, SheetTextSize::Small, 0, 200);
}

void CompositeCharts(Sheet& s, const Engine& e)
{
    s.Heading("グラフ（STLI: 各段の上が移動元、下が移動先。青が支配的な位置）");
    std::vector<std::string> bands;
    // One band label per shown task, numbered from 1. The CLI chart has a single band.
    for (int i = 1; i <= kShownTaskCount; ++i)
        bands.push_back("No." + std::to_string(i));
    s.Chart(StliChart(e), 1300, 4600, 1500, bands, kIndexAxis);
    s.Chart(CliChart(e.composite), 1300, 4600, 330, {"CLI"}, kIndexAxis);
}

void TaskInputs(Sheet& s, const TaskRecord& t)
{
    s.Heading("入力値");
    // Two item/value column pairs, each filling half of the content width.
    const double half = kSheetContentWidth / 2;
    SheetBlock& table = s.Table({{0, 2300},
                                 {2300, half - 2500, Align::Right},
                                 {half, 2300},
                                 {half + 2300, half - 2300, Align::Right}},
                                {"項目", "値", "項目", "値"});
    table.rows = {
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
    };
}

void ResultsByLocation(Sheet& s, const TaskResult& r)
{
    s.Heading("解析結果（移動元と移動先）");
    std::vector<SheetColumn> cols{{0, 1500}};
    for (int i = 0; i < 6; ++i)
        cols.push_back({1500 + i * 680.0, 680, Align::Right});
    cols.push_back({1500 + 6 * 680.0, 950, Align::Right});
    cols.push_back({1500 + 6 * 680.0 + 950, 800, Align::Right});
    SheetBlock& table =
        s.Table(cols, {"位置", "HM", "VM", "DM", "AM", "FM", "CM", "RWL (kg)", "LI"});
    // Results are indexed by location, 1 for the origin and 2 for the destination. The governing
    // location is starred.
    for (int loc = 1; loc <= 2; ++loc) {
        const bool governs = r.governing == loc;
        const std::size_t k = static_cast<std::size_t>(loc);
        table.rows.push_back({std::string(loc == 1 ? "移動元" : "移動先") + (governs ? " ＊" : ""),
                              Two(r.HM[k]), Two(r.VM[k]), Two(r.DM[k]), Two(r.AM[k]), Two(r.FM[k]),
                              Two(r.CM[k]), Two(r.RWL[k]), Two(r.LI[k])});
        // marked runs parallel to rows and flags the governing row.
        table.marked.push_back(governs);
    }
    s.Line("＊ 支配的な位置（この位置の値で判定します）。－ は計算できない値です。",
           SheetTextSize::Small);
}

void TaskCharts(Sheet& s, const TaskResult& r)
{
    s.Heading("グラフ（各段の上が移動元、下が移動先。青が支配的な位置）");
    s.Chart(MultiplierChart(r), 1300, 4600, 1800,
            {"水平係数HM", "垂直係数VM", "距離係数DM", "ひねり係数AM", "頻度係数FM", "結合係数CM"},
            {{0, "0"}, {0.5, "0.5"}, {1, "1.0"}});
    // The RWL axis stops at 23, just under the 23.1336 kg load constant named in the glossary.
    s.Chart(RwlChart(r), 1300, 4600, 420, {"RWL (kg)"},
            {{0, "0"}, {5, "5"}, {10, "10"}, {15, "15"}, {20, "20"}, {23, "23"}});
    s.Chart(LiChart(r), 1300, 4600, 300, {"LI"}, kIndexAxis);
}

// The inputs as the printed targets name them.
const char* PrintedInputLabel(TargetInput input)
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
    // Reached only for a value outside the enumerators.
    return "";
}

void Targets(Sheet& s, const TaskRecord& task, const RedesignTargets& targets)
{
    s.Heading("改善目標（目標 LI = " + TwoDecimalText(targets.target) + "）");
    // If any input or the coupling is missing, only the reasons are printed and no target table is
    // built.
    if (!targets.missing.empty() || targets.couplingMissing) {
        RedesignTargets gaps = targets;  // only what is missing matters here
        gaps.li = kMissing;
        gaps.zeros.clear();
        for (const std::string& reason : LiMissingReasons(task, gaps))
            s.Wrapped("目標値を求められません: " + reason, SheetTextSize::Body);
        return;
    }
    s.Wrapped("ほかの項目は今のままで、その項目だけを変えて LI を " +
                  TwoDecimalText(targets.target) + " 以下にする値です。",
              SheetTextSize::Small);
    SheetBlock& table = s.Table({{0, 2200},
                                 {2200, 1300, Align::Right},
                                 {3500, 2900, Align::Right},
                                 {6400, 970, Align::Right}},
                                {"項目", "現在の値", "目標値", "そのときのLI"});
    // The LI column stays blank for an input that has no target value.
    for (const InputTarget& t : targets.inputs)
        table.rows.push_back({PrintedInputLabel(t.input), TargetCurrentText(t), TargetValueText(t),
                              t.value ? Two(t.li) : std::string()});
}

void WeightRulesPart(Sheet& s, float lmax)
{
    s.Heading("重量の基準（荷物最大重量 Lmax = " + MeasureText(lmax, "kg") + "）");
    const auto rules = CheckWeightRules(lmax);
    // No rules come back when Lmax is missing, and then only the note is printed.
    if (!rules) {
        s.Line("Lmax が未入力のため判定できません。");
        return;
    }
    s.Wrapped("・男性（満18歳以上）: 体重の 40% 以下が目安。体重 " +
                  OneDecimalText(rules->minBodyWeightMen) + " kg 以上なら目安の内です。",
              SheetTextSize::Body, 0, 200);
    s.Wrapped("・女性（満18歳以上）: 体重の 24% 以下が目安。体重 " +
                  OneDecimalText(rules->minBodyWeightWomen) + " kg 以上なら目安の内です。",
              SheetTextSize::Body, 0, 200);
    SheetBlock& table = s.Table({{0, 2600},
                                 {2600, 1200, Align::Right},
                                 {3800, 1000, Align::Center},
                                 {4800, 1200, Align::Right},
                                 {6000, 1000, Align::Center}},
                                {"対象", "断続作業", "判定", "継続作業", "判定"});
    // One row per group in the rules, each with its intermittent and continuous limit and verdict.
    for (const WeightLimit& l : rules->limits)
        table.rows.push_back({l.who, PlainNumberText(l.intermittent) + " kg 未満",
                              l.intermittentOk ? "○ 基準内" : "× 超過",
                              PlainNumberText(l.continuous) + " kg 未満",
                              l.continuousOk ? "○ 基準内" : "× 超過"});
}

}  // namespace

SheetBlock VerdictBlock(const JobAssessment& assessment, const std::string& index)
{
    SheetBlock b;
    b.kind = Kind::Verdict;
    b.text = VerdictLine(assessment);
    b.size = SheetTextSize::Heading;
    b.tone = ToneOf(assessment);
    b.index = index;
    return b;
}

SheetBlock DetailsBlock(const AssessmentDetails& d)
{
    SheetBlock b;
    b.kind = Kind::Details;
    // The note row has two cells, and the signature cell is left blank for signing by hand.
    b.rows = {{"事業場", d.site, "作業場所・工程", d.place},
              {"作業者", d.worker, "測定日", d.date},
              {"備考", d.note},
              {"評価者", d.assessor, "評価者署名", ""}};
    return b;
}

std::vector<SheetBlock> SetLines(const Engine& engine, const std::string& date,
                                 const std::string& fileName)
{
    Sheet s;
    const std::string comment = TrimBlanks(engine.table.comment);
    // A blank or all-space comment prints as the dash. The file line is added only when a name is
    // given.
    s.Wrapped("作業内容: " + (comment.empty() ? std::string("－") : comment), SheetTextSize::Body,
              0, 800);
    s.Line("印刷日: " + date);
    if (!fileName.empty())
        s.Wrapped("ファイル: " + fileName, SheetTextSize::Body, 0, 800);
    return s.blocks;
}

std::vector<SheetBlock> JobSummarySheet(const Engine& e, const std::string& date,
                                        const std::string& fileName)
{
    Sheet s;
    s.Line("複数タスク解析（作業全体）", SheetTextSize::Title);
    s.Append(SetLines(e, date, fileName));
    s.Space(120);
    s.Details(e.table.details);
    s.Space(200);
    const JobAssessment a = AssessJob(e);
    s.Verdict(a, IndexText(e, a));
    s.Points(JobPoints(e, a));
    s.Space(120);
    TasksInUseTable(s, e);
    s.Space(120);
    RankTable(s, e);
    s.Space(120);
    Derivation(s, e);
    s.Space(120);
    CompositeCharts(s, e);
    // The report's tables are the ones above; only its advice for the task to improve first
    // is new here.
    if (e.composite.valid >= 1) {
        // rank[1] is the task with the highest STLI.
        const int first = e.composite.rank[1];
        s.Space(120);
        s.Advice(e, first,
                 "優先的に改善すべきタスク No." + std::to_string(first) +
                     BracketedName(e.table, first));
    }
    return s.blocks;
}

std::vector<SheetBlock> TaskSheet(const Engine& e, int task, const std::string& date,
                                  const std::string& fileName, bool alone, float liTarget)
{
    Sheet s;
    const TaskRecord& t = e.table.task(task);
    const TaskResult& r = e.results[static_cast<std::size_t>(task)];
    const std::string name = TrimBlanks(t.name);
    // A long name wraps under the heading rather than running off the page.
    s.Wrapped("単一タスク解析　タスク No." + std::to_string(task) + "　" +
                  (name.empty() ? "（名称なし）" : name),
              SheetTextSize::Title, 0, 600)
        .newPage = true;
    s.Append(SetLines(e, date, fileName));
    // Details are printed here only when the task sheet stands alone; inside a job document they
    // appear once, in the summary.
    if (alone) {  // the sheet is the whole document
        s.Space(120);
        s.Details(e.table.details);
    }
    s.Space(120);
    const JobAssessment a = AssessTask(e, task);
    s.Verdict(a, IndexText(e, a));
    s.Points(TaskPoints(e, a));
    s.Space(120);
    TaskInputs(s, t);
    s.Space(120);
    ResultsByLocation(s, r);
    s.Space(120);
    TaskCharts(s, r);
    s.Space(120);
    // Targets are computed here from the task's inputs, the frequency table and the requested LI
    // target.
    Targets(s, t, FindRedesignTargets(t, e.fm, liTarget));
    s.Space(120);
    WeightRulesPart(s, t.Lmax);
    s.Space(120);
    // An empty heading marks this as the task's own advice.
    s.Advice(e, task, {});
    return s.blocks;
}

std::vector<SheetBlock> GlossarySheet()
{
    Sheet s;
    s.Heading("用語と計算方法");
    const char* terms[] = {
        "RWL（推奨重量限界）: その持ち上げ方で、健康な作業者のほとんどが腰を痛めずに扱える重さ。",
        "LI（持ち上げ指数）: 荷物の重さ ÷ RWL。移動元と移動先のうち大きいほう（支配的な位置）で判定します。",
        "FIRWL・FILI: 頻度係数 FM を 1 としたときの RWL と LI（頻度の影響を除いた値）。",
        "STRWL・STLI: そのタスクだけを行うとしたときの RWL と LI。",
        "CLI（総合持ち上げ指数）: 複数のタスクを合わせた指数。STLI の最も高いタスクに、ほかのタスクの"
        "頻度が加わる分の増分を足したもの。",
        "判定指数: 判定の元になる指数。ふつうは CLI（単一タスクでは LI）で、CLI を計算できない"
        "ときや作業時間の異なるタスクがあるときは、その求め方を添えて示します。",
        kIndexBandsText,
    };
    for (const char* t : terms)
        s.Wrapped(std::string("・") + t, SheetTextSize::Small, 0, 200);
    s.Wrapped(
        "計算方法: 改訂 NIOSH 持ち上げ式（メートル法）。荷重定数 23.1336 kg (51 lb)、"
        "水平・垂直・距離・ひねり・結合の各係数はメートル法の式、頻度係数 FM は頻度・作業時間・"
        "高さ別の表による。出典: Waters et al., 1993; NIOSH Applications Manual, 1994。",
        SheetTextSize::Small, 0, 200);
    return s.blocks;
}

std::vector<SheetBlock> JobAssessmentSheets(const Engine& e, const std::string& date,
                                            const std::string& fileName, float liTarget)
{
    // The order is the summary, then one task sheet for each task in use (not alone, so details
    // are not repeated), then a space and the glossary. The glossary sets no newPage, so it
    // follows the last task sheet on the same page.
    std::vector<SheetBlock> out = JobSummarySheet(e, date, fileName);
    for (int t : TasksInUse(e.table))
        for (SheetBlock& b : TaskSheet(e, t, date, fileName, false, liTarget))
            out.push_back(std::move(b));
    SheetBlock space;
    space.kind = SheetBlock::Kind::Space;
    space.height = 240;
    out.push_back(std::move(space));
    for (SheetBlock& b : GlossarySheet())
        out.push_back(std::move(b));
    return out;
}

}  // namespace kaz
