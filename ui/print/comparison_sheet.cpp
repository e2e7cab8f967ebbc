// The comparison of a job before and after a change: both verdicts, each task's LI and
// verdict on both sides with the inputs that changed, and what is still needed after it.
#include <tuple>

#include "print/sheet_sections.h"
#include "report/assessment_text.h"
#include "report/job_comparison.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz::print {

// Sets out the before-and-after sheet; job.before is dereferenced without a check, so it must
// point to an engine. CompareJobs supplies both assessments, the per-task pairs and their changed
// inputs, which every later section reads.
void AddComparison(Document& doc, const Sheet& sheet, const PrintJob& job)
{
    const Engine& before = *job.before;
    const Engine& after = job.engine;
    const JobComparison c = CompareJobs(before, after);

    doc.Add<TextLine>(Q("改善前後の比較"), kHeadingPoints + 1);
    // Prints one side's file line, or a placeholder when the file name is empty, with the table's
    // trimmed comment appended after a full-width space only when it is not blank.
    const auto fileLine = [&](const char* side, const std::string& file, const Engine& e) {
        const std::string comment = TrimBlanks(e.table.comment);
        AddWrapped(doc, sheet,
                   Q(std::string(side) + (file.empty() ? "（ファイルなし）" : file) +
                     (comment.empty() ? "" : "　" + comment)),
                   kBodyPoints, 0, 800);
    };
    fileLine("改善前: ", job.beforeFileName, before);
    fileLine("改善後: ", job.fileName, after);
    // An invalid job date falls back to today's date.
    const QDate d = job.date.isValid() ? job.date : QDate::currentDate();
    doc.Add<TextLine>(Q("印刷日: " + DateText(d.year(), d.month(), d.day())), kBodyPoints);
    doc.Add<Spacer>(120);
    // Only the after table's details are printed; the before side's details are not shown.
    AddSheetBlocks(doc, sheet, {DetailsBlock(after.table.details)});
    doc.Add<Spacer>(200);

    AddHeading(doc, Q("作業全体の判定"));
    // Each tuple holds pointers, so neither engine nor either assessment is copied for the loop.
    for (const auto& [side, e, a] :
         {std::tuple{"改善前", &before, &c.before}, std::tuple{"改善後", &after, &c.after}}) {
        // keepWithNext lets Document::Layout move this caption to the next page together with the
        // band rather than leave it alone at a page foot.
        doc.Add<TextLine>(Q(side), kBodyPoints).keepWithNext = true;
        // The band: the verdict with its reason; under it the index and the CLI.
        const std::vector<std::string> lines = JobStateLines(*e, *a);
        AddSheetBlocks(doc, sheet, {VerdictBlock(*a, {})});
        // Starts at index 1: the first line is not printed here, while the band above is built
        // from the assessment with an empty index.
        for (std::size_t i = 1; i < lines.size(); ++i)
            AddWrapped(doc, sheet, Q(lines[i]), kBodyPoints, 200, 200);
        doc.Add<Spacer>(60);
    }
    // The opposite-direction note is printed only when CompareJobs gives a non-empty text.
    if (const std::string opposite = OppositeDirectionText(c); !opposite.empty())
        AddWrapped(doc, sheet, Q("・" + opposite), kBodyPoints, 0, 200);
    // The improvement points are given for the after side only.
    for (const std::string& note : JobPoints(after, c.after))
        AddWrapped(doc, sheet, Q("・改善後: " + note), kBodyPoints, 0, 200);
    doc.Add<Spacer>(200);

    AddHeading(doc, Q("タスクごとの比較"));
    // With no tasks the table, header included, is skipped entirely.
    if (c.tasks.empty()) {
        doc.Add<TextLine>(Q("使用するタスクがありません。"), kBodyPoints);
    } else {
        const double w = kContentWidth;
        Table table(doc,
                    {{0, 420, Qt::AlignRight},
                     {420, 1800},
                     {2220, (w - 2220) / 2},
                     {2220 + (w - 2220) / 2, (w - 2220) / 2}},
                    {Q("No."), Q("名称"), Q("改善前 LI（判定）"), Q("改善後 LI（判定）")});
        for (const TaskComparison& t : c.tasks)
            table.Row({QString::number(t.task), Q(t.name),
                       Q(TaskStateText(t.liBefore, t.verdictBefore, t.inBefore)),
                       Q(TaskStateText(t.liAfter, t.verdictAfter, t.inAfter))});
    }
    doc.Add<Spacer>(200);

    AddHeading(doc, Q("変更した入力値（改善前 → 改善後）"));
    // Stays false when there are no tasks or when no task has changed inputs, and in both cases
    // the no-change line is printed instead.
    bool any = false;
    for (const TaskComparison& t : c.tasks) {
        if (t.changed.empty())
            continue;
        any = true;
        // The task's caption is kept with its first change line so that it never ends a page
        // alone.
        doc.Add<TextLine>(Q("No." + std::to_string(t.task) + (t.name.empty() ? "" : "　" + t.name)),
                          kBodyPoints)
            .keepWithNext = true;
        for (const InputChange& ch : t.changed)
            AddWrapped(doc, sheet, Q("・" + ChangeText(ch)), kBodyPoints, 200, 200);
    }
    if (!any)
        doc.Add<TextLine>(Q("両方で使用するタスクの入力値に変更はありません。"), kBodyPoints);
    doc.Add<Spacer>(200);

    AddHeading(doc, Q("改善後もなお必要な目標（目標 LI = " + TwoDecimalText(job.liTarget) + "）"));
    const std::vector<std::string> needed = TargetsStillNeeded(after, c.after, job.liTarget);
    // When nothing is still needed, only this line is printed and the loop below adds nothing.
    if (needed.empty())
        doc.Add<TextLine>(Q("ありません。すべてのタスクと作業全体が目標以下です。"), kBodyPoints);
    for (const std::string& n : needed)
        AddWrapped(doc, sheet, Q("・" + n), kBodyPoints, 0, 200);
}

}  // namespace kaz::print
