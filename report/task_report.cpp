/*
 * Writes the plain-text single-task report with CR LF line ends. It has a header with the task
 * number and bracketed name, a summary of LI and of RWL against Lav, advice ranked from the
 * weakest multiplier, and a significant-control line when SC is 1. BuildAdviceText reuses the
 * advice block without the summary. The Engine overloads take the task's result from e.results,
 * indexed by task number. The last one also appends the note block built from the task's
 * assessment.
 */
#include "report/task_report.h"

#include <array>
#include <utility>

#include "report/job_verdict.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz {

namespace {

// One multiplier's advice entry. shortName is not read in this file.
struct Advice {
    const char* shortName;
    const char* nameText;
    const char* adviceLine;
    const char* exampleLine;
};

// The entry order HM, VM, DM, AM, FM, CM matches the order in which AdviceBlock builds its ranking
// table.
constexpr std::array<Advice, 6> kAdvice{{
    {"HM", "荷物との水平距離(HM=", "　荷物を体にもっと近づけることができるように改善してください。",
     "　　例）荷物を手元におけるようにする。荷物の大きさを小さくする。足下の物をどける。"},
    {"VM", "荷物の高さ(VM=", "　荷物の高さが高すぎたり低すぎたりしないように改善してください。",
     "　　例）重い荷物は高い場所に置かない。荷物を床に置かなくてすむように作業台を使う。"},
    {"DM", "荷物の移動距離(DM=", "　荷物の上げ下ろしを少なくするように改善してください。",
     "　　例）作業面の高さが一定になるよう、作業台の高さを調節する。作業台が足りないなら追加する。"},
    {"AM", "体のひねり(AM=", "　体のひねりを減らすように改善してください。",
     "　　例）荷物の置き場所を工夫する。体の正面で荷物が取り扱えるようにする。"},
    {"FM", "持ち上げ頻度と作業時間(FM=",
     "　持ち上げの繰り返し回数を減らすか作業時間を減らすように工夫してください。",
     "　　例）軽い荷物(1kg以下)ならまとめて運ぶ。交代で作業する。休憩時間を増やす。"},
    {"CM", "荷物の持ちやすさ(CM=", "　荷物を持ちやすくするように改善してください。",
     "　　例）握り手を付ける。コンテナに入れて運ぶ。持ちやすい握り手をつける。"},
}};

constexpr const char* kScAdvice =
    "特別制御（移動先で荷物を注意して置かなければならない状況）が不要になるよう工夫してください。";

void Line(std::string& out, const std::string& text)
{
    out += text;
    out += kCrLf;
}

// Equality is reported only when Lav and RWL are exactly equal. Otherwise the gap is written with
// one decimal: Lav 15 against RWL 12 reports 3 kg too heavy.
std::string WeightComparison(float Lav, float RWL)
{
    if (Lav > RWL)
        return "RWLより" + OneDecimalText(static_cast<float>(Lav - RWL)) + "kg重すぎます。";
    if (Lav < RWL)
        return "RWLまで" + OneDecimalText(static_cast<float>(RWL - Lav)) + "kg重余裕があります。";
    return "ちょうどRWLに一致します。";
}

void AdviceBlock(std::string& out, const TaskResult& r, float LI, AdviceDecimals decimals)
{
    // Ranking table sorted by the exchange sort below; its pass order decides ties.
    std::array<std::pair<float, const Advice*>, 6> rank{{{r.HM[0], &kAdvice[0]},
                                                         {r.VM[0], &kAdvice[1]},
                                                         {r.DM[0], &kAdvice[2]},
                                                         {r.AM[0], &kAdvice[3]},
                                                         {r.FM[0], &kAdvice[4]},
                                                         {r.CM[0], &kAdvice[5]}}};
    // After this sort the multipliers run in ascending order, so the weakest factor comes first.
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 6; ++j)
            if (rank[j].first < rank[i].first)
                std::swap(rank[i], rank[j]);
    // When even the smallest multiplier is at least 1, nothing is written, not even the lead line.
    if (!(rank[0].first < 1))
        return;
    Line(
        out,
        LI <= 1
            ? "さらに腰痛リスクを低減して快適な作業とするには、以下の点を優先的に検討してください。"
            : "現在の腰痛リスクを低減するには、以下の点を優先的に改善してください。");
    Line(out, "");
    // The entries below 1 all sit at the front after sorting, so continue skips only the tail. The
    // numbers therefore run 1, 2, 3 without gaps.
    for (std::size_t k = 0; k < 6; ++k) {
        if (!(rank[k].first < 1))
            continue;
        const Advice& a = *rank[k].second;
        const float v = rank[k].first;
        // Two decimals keep a factor such as 0.99 from reading as 1.0 in the printed tables.
        Line(out, std::to_string(k + 1) + ") " + a.nameText +
                      (decimals == AdviceDecimals::Two ? TwoDecimalText(v) : OneDecimalText(v)) +
                      ")");
        Line(out, a.adviceLine);
        Line(out, a.exampleLine);
    }
}

}  // namespace

std::string BracketedName(const TaskTable& table, int task)
{
    const std::string name = TrimBlanks(table.task(task).name);
    return name.empty() ? std::string() : "[" + name + "]";
}

std::string BuildTaskHeader(const TaskTable& table, int task)
{
    return "【単一タスク解析：No." + std::to_string(task) + BracketedName(table, task) + "】" +
           kCrLf + kCrLf;
}

std::string BuildTaskReport(const TaskTable& table, const TaskResult& r, int task)
{
    std::string out;
    const float LI = r.LI[0];
    // A negative LI means it was not computable, so the body is this one line, with no RWL and no
    // advice.
    if (LI < 0) {
        Line(out, "持ち上げ指数LIは計算できませんでした。");
        return out;
    }
    const TaskRecord& rec = table.task(task);
    Line(out, "結果の要約");
    Line(out, "");
    Line(out, "・持ち上げ指数LI=" + TwoDecimalText(LI));
    Line(out, LI <= 1 ? "　LIが１以下なので、腰痛の発生リスクは低いです。"
                      : "　LIが１より大きいので、腰痛の発生リスクがあります。");
    Line(out, "・推奨重量限界RWL=" + OneDecimalText(r.RWL[0]) + " kg");
    Line(out, "　荷物平均重量は" + PlainNumberText(rec.Lav) + "kgなので、" +
                  WeightComparison(rec.Lav, r.RWL[0]));
    Line(out, "");
    AdviceBlock(out, r, LI, AdviceDecimals::One);
    Line(out, "");
    // The significant-control line is written only for SC exactly 1, and comes after the advice
    // block.
    if (rec.SC == 1)
        Line(out, kScAdvice);
    return out;
}

std::string BuildAdviceText(const TaskTable& table, const TaskResult& r, int task,
                            AdviceDecimals decimals)
{
    std::string out;
    // With no computable LI the advice text is empty, even when SC is 1.
    if (r.LI[0] < 0)
        return out;
    AdviceBlock(out, r, r.LI[0], decimals);
    if (table.task(task).SC == 1)
        Line(out, kScAdvice);
    return out;
}

std::string BuildTaskReport(const Engine& e, int task)
{
    // at() throws std::out_of_range when the task number is past the end of results, which are
    // indexed by task number directly.
    return BuildTaskReport(e.table, e.results.at(static_cast<std::size_t>(task)), task);
}

std::string BuildSingleTaskText(const Engine& e, int task)
{
    return BuildTaskHeader(e.table, task) + BuildTaskReport(e, task);
}

std::string BuildSingleTaskTextWithNotes(const Engine& e, int task)
{
    // The note block is empty when TaskNotes has no points, leaving just the header and body.
    return BuildSingleTaskText(e, task) + NoteBlock(TaskNotes(e, AssessTask(e, task)));
}

}  // namespace kaz
