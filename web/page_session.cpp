/*
 * Applies the page's typed inputs to one engine's task table, reruns the composite analysis, and
 * returns what the page shows as JSON text. PageSession owns a single Engine; Update, Open and
 * Clear each change its table and then call AnalyseComposite, so Model, Inputs, Print and Targets
 * always read results that match the table. Open reads into a copy of the table and puts it in
 * place only when reading succeeded. The anonymous-namespace helpers turn enums into the page's
 * string keys and convert chart and sheet models into JSON. StepText and CompareFiles use no
 * session; CompareFiles loads its two files into fresh engines.
 */
#include "web/page_session.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/redesign.h"
#include "files/file_session.h"
#include "files/job_file.h"
#include "files/task_file.h"
#include "report/assessment_sheets.h"
#include "report/assessment_text.h"
#include "report/composite_report.h"
#include "report/display_model.h"
#include "report/field_marks.h"
#include "report/job_comparison.h"
#include "report/job_verdict.h"
#include "report/targets_text.h"
#include "report/task_report.h"
#include "text/field_parse.h"
#include "text/number_text.h"

namespace kaz {

namespace {

using Json = nlohmann::ordered_json;

// Texts that are not valid UTF-8 (a name read from a damaged file) still reach the page.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

const char* ToneKey(BarTone tone)
{
    switch (tone) {
    case BarTone::Governing: return "governing";
    case BarTone::Other: return "other";
    case BarTone::Acceptable: return "acceptable";
    case BarTone::Improve: return "improve";
    case BarTone::Urgent: return "urgent";
    }
    // Reached only for a value outside the listed enumerators, so the page then gets an empty key;
    // the other key helpers below end the same way.
    return "";
}

const char* ToneKey(VerdictTone tone)
{
    switch (tone) {
    // None and an unknown tone both give an empty key, so the page cannot tell them apart.
    case VerdictTone::None: return "";
    case VerdictTone::Green: return "green";
    case VerdictTone::Amber: return "amber";
    case VerdictTone::Red: return "red";
    }
    return "";
}

const char* MarkKey(FieldMark mark)
{
    switch (mark) {
    // Model never sends this key, because it skips measures whose mark is None.
    case FieldMark::None: return "";
    case FieldMark::Missing: return "missing";
    case FieldMark::BeyondLimit: return "beyond";
    case FieldMark::Inconsistent: return "inconsistent";
    }
    return "";
}

// Grid lines become bare arrays [x0, y0, x1, y1], while bars become named objects; width and
// height carry the model's scale, not pixels.
Json ChartJson(const ChartModel& m)
{
    Json grid = Json::array();
    for (const ChartLine& l : m.grid)
        grid.push_back({l.x0, l.y0, l.x1, l.y1});
    Json bars = Json::array();
    for (const ChartBar& b : m.bars)
        bars.push_back({{"right", b.right},
                        {"top", b.top},
                        {"bottom", b.bottom},
                        {"tone", ToneKey(b.tone)},
                        {"beyond", b.beyond}});
    return {{"width", m.scaleWidth}, {"height", m.scaleHeight}, {"grid", grid}, {"bars", bars}};
}

Json LabelJson(const VerdictLabel& label)
{
    return {{"text", label.text}, {"tone", ToneKey(label.tone)}, {"tip", label.tooltip}};
}

const char* SizeKey(SheetTextSize size)
{
    switch (size) {
    case SheetTextSize::Title: return "title";
    case SheetTextSize::Heading: return "heading";
    case SheetTextSize::Body: return "body";
    case SheetTextSize::Small: return "small";
    }
    return "";
}

const char* KindKey(SheetBlock::Kind kind)
{
    switch (kind) {
    case SheetBlock::Kind::Line: return "line";
    case SheetBlock::Kind::Wrapped: return "wrapped";
    case SheetBlock::Kind::Heading: return "heading";
    case SheetBlock::Kind::Verdict: return "verdict";
    case SheetBlock::Kind::Details: return "details";
    case SheetBlock::Kind::Table: return "table";
    case SheetBlock::Kind::Chart: return "chart";
    case SheetBlock::Kind::Space: return "space";
    }
    return "";
}

const char* AlignKey(SheetColumn::Align align)
{
    switch (align) {
    case SheetColumn::Align::Left: return "left";
    case SheetColumn::Align::Right: return "right";
    case SheetColumn::Align::Center: return "center";
    }
    return "";
}

Json BlockJson(const SheetBlock& b)
{
    // Only kind and size are always present; text and newPage are added only when set, so the page
    // must read a missing key as empty or false.
    Json j = {{"kind", KindKey(b.kind)}, {"size", SizeKey(b.size)}};
    if (!b.text.empty())
        j["text"] = b.text;
    if (b.newPage)
        j["newPage"] = true;
    // Adds the fields each kind needs; Line, Heading and Space blocks carry nothing beyond the
    // common keys.
    switch (b.kind) {
    case SheetBlock::Kind::Wrapped:
        j["indent"] = b.indent;
        j["hang"] = b.hang;
        break;
    case SheetBlock::Kind::Verdict:
        j["tone"] = ToneKey(b.tone);
        j["index"] = b.index;
        break;
    case SheetBlock::Kind::Table: {
        Json aligns = Json::array();
        for (const SheetColumn& c : b.columns)
            aligns.push_back(AlignKey(c.align));
        j["align"] = aligns;
        j["header"] = b.header;
        j["rows"] = b.rows;
        j["marked"] = b.marked;
        break;
    }
    case SheetBlock::Kind::Details: j["rows"] = b.rows; break;
    case SheetBlock::Kind::Chart: {
        j["chart"] = ChartJson(b.chart);
        j["bands"] = b.bands;
        Json axis = Json::array();
        // Each axis entry becomes a pair [x, caption].
        for (const auto& [x, caption] : b.axis)
            axis.push_back({x, caption});
        j["axis"] = axis;
        j["width"] = b.width;
        j["height"] = b.height;
        j["captionWidth"] = b.captionWidth;
        break;
    }
    default: break;
    }
    return j;
}

// Linear search by display name. It returns nullopt for any unknown key, which Update uses to
// ignore foreign keys and StepText uses to return the text unchanged.
std::optional<Measure> MeasureNamed(std::string_view name)
{
    for (Measure m : kAllMeasures)
        if (name == MeasureName(m))
            return m;
    return std::nullopt;
}

// The list codes the page's selects hold: 0 for a code the list cannot show.
int ListValue(std::int16_t code, int highest) { return code >= 1 && code <= highest ? code : 0; }

// Writes the grid as the page shows it: use is true only for the stored value 1, and a coupling of
// 4 or a missing value lists as 0.
Json TaskInputs(const TaskRecord& r)
{
    Json t = {{"use", r.use == 1}, {"name", r.name}};
    for (Measure m : kAllMeasures)
        t[MeasureName(m)] = FieldNumberText(MeasureValue(r, m));
    t["coupling"] = ListValue(r.coupling, 3);
    t["SC"] = ListValue(r.SC, 2);
    return t;
}

// A file's bytes as kaz-report reads a file (CP932 where it reads both ways), analysed.
bool LoadBytes(std::string_view bytes, Engine& e, std::string& failure)
{
    const JobReading r = LoadJobBytes(bytes, e);
    // failure is written only when loading fails; on success the caller's string is left as it
    // was.
    if (!r.Ok())
        failure = WithReason(ReadFailureMessage(r.read.status), r.read.reason);
    return r.Ok();
}

// A target LI as typed: 0.5 to 3.
std::optional<float> TargetLi(std::string_view text)
{
    const std::optional<double> t = ParseWholeField(text);
    // Both bounds are inclusive: "0.5" and "3" pass, while "0.4" or an unparsable text give
    // nullopt.
    if (!t || *t < 0.5 || *t > 3.0)
        return std::nullopt;
    return float(*t);
}

// Any task number outside 1 .. kShownTaskCount falls back to task 1; for example, 0 gives 1.
int SingleTask(int single) { return single >= 1 && single <= kShownTaskCount ? single : 1; }

}  // namespace

PageSession::PageSession()
{
    // Analysing at construction means Model returns a consistent result before the first Update.
    StartJob(m_engine);
    AnalyseComposite(m_engine);
}

std::string PageSession::Update(std::string_view inputsJson, int single)
{
    // Parsing with exceptions off means malformed JSON yields a non-object, so no edits are
    // applied, but the analysis below still reruns.
    const Json in = Json::parse(inputsJson, nullptr, false);
    TaskTable& table = m_engine.table;
    if (in.is_object()) {
        if (const auto c = in.find("comment"); c != in.end() && c->is_string())
            table.comment = TrimBlanks(c->get<std::string>());
        // Entries pair with kDetailFields by position: extra entries are ignored, a short array
        // leaves the later details unchanged, and non-string entries are skipped.
        if (const auto d = in.find("details"); d != in.end() && d->is_array())
            for (std::size_t i = 0; i < kDetailFields.size() && i < d->size(); ++i)
                if ((*d)[i].is_string())
                    table.details.*kDetailFields[i].member = (*d)[i].get<std::string>();
        if (const auto tasks = in.find("tasks"); tasks != in.end() && tasks->is_array()) {
            // Only rows up to the currently shown task count are written; rows beyond it are
            // ignored.
            const int shown = ShownTaskCount(table);
            for (int t = 1; t <= shown && t <= int(tasks->size()); ++t) {
                const Json& row = (*tasks)[std::size_t(t - 1)];
                if (!row.is_object())
                    continue;
                TaskRecord& r = table.task(t);
                // Each key is applied on its own, and a key with the wrong JSON type is ignored. A
                // coupling outside 1 .. 3 becomes kMissing, an SC other than 2 becomes 1 (0 and 3
                // both give 1), and a measure text keeps only its leading number, with
                // MeasureOrMissing deciding range.
                for (const auto& [key, value] : row.items()) {
                    if (key == "use" && value.is_boolean())
                        r.use = value.get<bool>() ? 1 : 0;
                    else if (key == "name" && value.is_string())
                        r.name = value.get<std::string>();
                    else if (key == "coupling" && value.is_number_integer())
                        r.coupling = value.get<int>() >= 1 && value.get<int>() <= 3
                                         ? std::int16_t(value.get<int>())
                                         : std::int16_t(kMissing);
                    else if (key == "SC" && value.is_number_integer())
                        r.SC = value.get<int>() == 2 ? 2 : 1;
                    else if (const auto m = MeasureNamed(key); m && value.is_string())
                        MeasureRef(r, *m) =
                            MeasureOrMissing(*m, ParseLeadingNumberField(value.get<std::string>()));
                }
            }
        }
    }
    // Reanalyses even when nothing was applied, so the returned model always reflects the current
    // table.
    AnalyseComposite(m_engine);
    return Model(single);
}

std::string PageSession::Model(int single) const
{
    const Engine& e = m_engine;
    single = SingleTask(single);
    Json tasks = Json::array();
    for (int t = 1; t <= kShownTaskCount; ++t) {
        Json marks = Json::object();
        // Results are indexed by task number, so task t reads e.results[t].
        const FieldMarks fm = MarkFields(e.table.task(t), e.results[std::size_t(t)]);
        for (Measure m : kAllMeasures) {
            const FieldMarkInfo& info = MarkOf(fm, m);
            // Only measures carrying a mark get an entry, so an unmarked field has no key at all.
            if (info.mark != FieldMark::None)
                marks[MeasureName(m)] = {{"mark", MarkKey(info.mark)}, {"tip", info.tooltip}};
        }
        tasks.push_back({{"marks", marks}, {"verdict", LabelJson(TaskVerdictLabel(e, t))}});
    }
    const CompositeLabels labels = CompositeDisplay(e);
    Json rows = Json::array();
    // Starting at index 1 skips entry 0 of the label rows; rank and gstli below drop their first
    // entry the same way.
    for (std::size_t k = 1; k < labels.rows.size(); ++k)
        rows.push_back(labels.rows[k]);
    const JobAssessment a = AssessJob(e);
    // The single-task labels and charts use the clamped task number, never the raw argument.
    const std::array<std::string, 8> single8 = SingleTaskLabels(e.results[std::size_t(single)]);
    const TaskResult& sr = e.results[std::size_t(single)];
    Json out = {
        {"shown", ShownTaskCount(e.table)},
        {"tasks", tasks},
        {"rows", rows},
        {"rank", std::vector<std::string>(labels.rank.begin() + 1, labels.rank.end())},
        {"gstli", std::vector<std::string>(labels.gstli.begin() + 1, labels.gstli.end())},
        {"cli", labels.gcli},
        {"verdict", LabelJson(JobVerdictLabel(e))},
        {"verdictLine", VerdictLine(a)},
        {"index", IndexText(e, a)},
        {"points", JobPoints(e, a)},
        {"bands", kIndexBandsText},
        {"report", BuildCompositeReportWithNotes(e)},
        {"charts", {{"stli", ChartJson(StliChart(e))}, {"cli", ChartJson(CliChart(e.composite))}}},
        {"single",
         {{"task", single},
          {"labels", single8},
          {"verdict", LabelJson(TaskVerdictLabel(e, single))},
          {"report", BuildSingleTaskTextWithNotes(e, single)},
          {"charts",
           {{"m", ChartJson(MultiplierChart(sr))},
            {"rwl", ChartJson(RwlChart(sr))},
            {"li", ChartJson(LiChart(sr))}}}}},
    };
    return Dump(out);
}

std::string PageSession::Inputs() const
{
    const TaskTable& table = m_engine.table;
    Json tasks = Json::array();
    // Sends all kShownTaskCount rows whatever the shown count; the "shown" value below tells the
    // page how many to display.
    for (int t = 1; t <= kShownTaskCount; ++t)
        tasks.push_back(TaskInputs(table.task(t)));
    Json details = Json::array();
    Json captions = Json::array();
    // details and captions are parallel arrays in kDetailFields order, the same order in which
    // Update reads "details".
    for (const DetailField& f : kDetailFields) {
        details.push_back(table.details.*f.member);
        captions.push_back(f.caption);
    }
    return Dump({{"comment", TrimBlanks(table.comment)},
                 {"details", details},
                 {"detailCaptions", captions},
                 {"clearQuestion", kMsgClearAll},
                 {"shown", ShownTaskCount(table)},
                 {"hidden", HiddenTasksNote(table.taskCount)},
                 {"tasks", tasks}});
}

std::string PageSession::Open(std::string_view bytes, EncodingAnswer answer)
{
    // Asks only when the bytes read both ways; with Ask and an unambiguous file, reading goes
    // ahead and the UTF-8 choice below is false.
    if (answer == EncodingAnswer::Ask && ChooseEncoding(bytes) == EncodingChoice::Either)
        return Dump({{"ask", kMsgUtf8Question}});
    // Reads into a copy, so a failed read leaves the session's table and analyses untouched.
    TaskTable table = m_engine.table;
    JobReading r;
    // A file larger than kMaxTaskFileBytes is reported as a read error without being parsed.
    if (bytes.size() > kMaxTaskFileBytes)
        r.read.status = ReadStatus::ReadError;
    else
        r = ReadJob(bytes, table, [answer] { return answer == EncodingAnswer::Utf8; });
    const TaskFileReading& read = r.read;
    // A failure sends the message and the reason separately, and also combined into one text.
    if (read.status != ReadStatus::Ok)
        return Dump({{"ok", false},
                     {"message", ReadFailureMessage(read.status)},
                     {"reason", read.reason},
                     {"text", WithReason(ReadFailureMessage(read.status), read.reason)}});
    const Json notes = r.Notes();
    m_engine.table = std::move(table);
    // After a successful open, the current task is reset to 1 and the job is reanalysed before the
    // inputs are reported.
    m_engine.table.currentTask = 1;
    AnalyseComposite(m_engine);
    // Inputs() returns JSON text, so it is parsed back in order to nest it as an object rather
    // than a string.
    return Dump({{"ok", true}, {"notes", notes}, {"inputs", Json::parse(Inputs())}});
}

std::string PageSession::Save() const { return WriteTaskFile(m_engine.table); }

std::string PageSession::SaveQuestion() const
{
    // When no character would be lost, the literal "{}" tells the page there is nothing to ask.
    const std::vector<std::string> lost = CharactersLostInFile(m_engine.table);
    if (lost.empty())
        return "{}";
    return Dump({{"ask", LostCharactersQuestion(lost)}});
}

std::string PageSession::Clear()
{
    // Reanalysing after the clear keeps Model consistent with the emptied set.
    ClearTaskTable(m_engine.table);
    AnalyseComposite(m_engine);
    return Inputs();
}

std::string PageSession::Print(int year, int month, int day, std::string_view fileName,
                               std::string_view target) const
{
    // An invalid target falls back to 1.0; for example, "5" or "abc" prints with LI 1.0.
    const float li = TargetLi(target).value_or(1.0f);
    Json blocks = Json::array();
    for (const SheetBlock& b :
         JobAssessmentSheets(m_engine, DateText(year, month, day), std::string(fileName), li))
        blocks.push_back(BlockJson(b));
    return Dump(
        {{"header", {kPrintTitle, kPrintAttribution, kPrintSummaryHeading}}, {"blocks", blocks}});
}

std::string PageSession::Targets(int task, std::string_view target) const
{
    const std::optional<float> t = TargetLi(target);
    // An out-of-range task or an invalid target gives "{}" and computes nothing.
    if (task < 1 || task > kShownTaskCount || !t)
        return "{}";
    const TaskRecord& record = m_engine.table.task(task);
    const RedesignTargets targets = FindRedesignTargets(record, m_engine.fm, *t);
    const TargetsText text = BuildTargetsText(task, record, targets, CheckWeightRules(record.Lmax));
    Json rows = Json::array();
    // Each row's input label comes from kTargetInputs at the same index as the target text.
    for (std::size_t i = 0; i < text.targets.size(); ++i)
        rows.push_back({{"input", TargetInputLabel(kTargetInputs[i])},
                        {"current", text.targets[i].current},
                        {"target", text.targets[i].target},
                        {"li", text.targets[i].li}});
    Json rules = Json::array();
    for (const TargetsText::RuleRow& r : text.rules)
        rules.push_back({r.who, r.intermittent, r.continuous});
    return Dump({{"task", text.task},
                 {"liNow", text.liNow},
                 {"note", text.note},
                 {"targets", rows},
                 {"zeros", text.zeros},
                 {"rulesCaption", text.rulesCaption},
                 {"noRules", text.noRules},
                 {"rules", rules},
                 {"bodyMen", text.bodyMen},
                 {"bodyWomen", text.bodyWomen}});
}

std::string StepText(std::string_view text, std::string_view measure, int direction)
{
    const std::optional<Measure> m = MeasureNamed(measure);
    // An unknown measure name leaves the text as typed.
    if (!m)
        return std::string(text);
    const Range r = GridSpinRange(*m);
    // The spin range's bounds are truncated to int before stepping.
    return SteppedFieldText(text, direction, int(r.lowest), int(r.highest));
}

std::string CompareFiles(std::string_view before, std::string_view beforeName,
                         std::string_view after, std::string_view afterName)
{
    // Each file loads into its own fresh engine, so the session's job is never involved. The
    // before file is tried first, and the first failure is reported with that file's name. The
    // comparison always uses a target LI of 1.0.
    Engine b, a;
    std::string failure;
    if (!LoadBytes(before, b, failure))
        return Dump({{"ok", false}, {"message", std::string(beforeName) + ": " + failure}});
    if (!LoadBytes(after, a, failure))
        return Dump({{"ok", false}, {"message", std::string(afterName) + ": " + failure}});
    return Dump({{"ok", true},
                 {"text", BuildComparisonText(b, a, std::string(beforeName), std::string(afterName),
                                              1.0f)}});
}

}  // namespace kaz
