/*
 * Builds the plain-text multi-task report from an Engine's composite result, one CRLF-ended line
 * at a time. It prints a summary, a table of the ranked tasks, the ΔLI derivation and the CLI.
 * Only when the CLI was computed does it append the single-task report of the rank-1 task. A
 * negative value prints as "*". The notes variant appends the block from the job verdict's notes.
 */
#include "report/composite_report.h"

#include "report/job_verdict.h"
#include "report/task_report.h"
#include "text/number_text.h"

namespace kaz {

namespace {

void Line(std::string& out, const std::string& text)
{
    out += text;
    out += kCrLf;
}

const std::string kRuler = "　 " + std::string(36, '-');

std::string TaskNumberField(int task)
{
    std::string s = std::to_string(task);
    // Pads a one-digit number to two characters: 3 becomes " 3", while 12 stays "12".
    return s.size() < 2 ? " " + s : s;
}

// Prints dltLI_r = FILI_r × (1/cumFM_r − 1/cumFM_(r−1)) term by term, with each missing term shown
// as "*".
std::string FormulaLine(const CompositeResult& c, int r)
{
    std::string s = "　　  dltLI" + std::to_string(r) + " = ";
    s += c.FILI[r] >= 0 ? TwoDecimalText(c.FILI[r]) + " X (1/" : " * ";
    s += c.cumFM[r] >= 0 ? TwoDecimalText(c.cumFM[r]) + " - 1/" : "* ";
    s += c.cumFM[r - 1] >= 0 ? TwoDecimalText(c.cumFM[r - 1]) + ") = " : "* ) = ";
    s += c.dltLI[r] >= 0 ? TwoDecimalText(c.dltLI[r]) : " *";
    return s;
}

}  // namespace

std::string ValueField(float value)
{
    const std::string text = TwoDecimalText(value);
    // For example, 0.85 gives "  0.85" and 12.34 gives " 12.34".
    return " " + (text.size() < 5 ? std::string(5 - text.size(), ' ') + text : text);
}

std::string BuildCompositeReport(const Engine& e)
{
    const CompositeResult& c = e.composite;
    const int n = c.valid;
    std::string out;
    Line(out, "【複数タスク解析結果】");
    Line(out, "");
    // With no valid task, the report stops right after its title.
    if (n < 1) {
        Line(out, "");
        Line(out, "有効なタスクがないので解析できません。");
        return out;
    }
    const int first = c.rank[1];
    const std::string firstName = std::to_string(first) + BracketedName(e.table, first);
    Line(out, "結果の要約");
    Line(out, "");
    // The priority-task line appears only when the CLI was computed. The ranked table and
    // derivation still print either way.
    if (c.CLI < 0) {
        Line(out, "総合持ち上げ指数CLIは計算できませんでした。");
    } else {
        Line(out, "・総合持ち上げ指数CLI=" + TwoDecimalText(c.CLI));
        Line(out, c.CLI <= 1 ? "　CLIが１以下なので、腰痛の発生リスクは低いです。"
                             : "　CLIが１より大きいので、腰痛の発生リスクがあります。");
        Line(out, "・LIがいちばん高く、優先的に改善すべきタスクはNo." + firstName + "です。");
    }
    Line(out, "");
    Line(out, "複数タスク解析結果");
    Line(out, "　　タスクNo. FIRWL  FILI STRWL  STLI");
    Line(out, kRuler);
    for (int r = 1; r <= n; ++r)
        Line(out, "　　  " + TaskNumberField(c.rank[r]) + "     " + ValueField(c.FIRWL[r]) +
                      ValueField(c.FILI[r]) + ValueField(c.STRWL[r]) + ValueField(c.STLI[r]));
    Line(out, kRuler);
    Line(out, "　　STLI1 = " +
                  (c.STLI[1] >= 0 ? TwoDecimalText(c.STLI[1]) : std::string(" *(計算不可)")));
    for (int r = 2; r <= n; ++r)
        Line(out, FormulaLine(c, r));
    Line(out, "　　CLI = " + (c.CLI >= 0 ? TwoDecimalText(c.CLI) : std::string("*(計算不可)")));
    Line(out, "");
    if (c.CLI >= 0) {
        Line(out, "【優先的に改善すべきタスクの単一タスク解析結果：No." + firstName + "】");
        Line(out, "");
        out += BuildTaskReport(e, first);
    }
    return out;
}

std::string BuildCompositeReportWithNotes(const Engine& e)
{
    return BuildCompositeReport(e) + NoteBlock(JobNotes(e, AssessJob(e)));
}

}  // namespace kaz
