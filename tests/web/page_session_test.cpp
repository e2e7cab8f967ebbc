#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/job_file.h"
#include "files/task_file.h"
#include "report/composite_report.h"
#include "report/job_comparison.h"
#include "report/task_report.h"
#include "web/page_session.h"

using namespace kaz;
using Json = nlohmann::json;

namespace {

const std::string kExample = KAZ_EXAMPLES_DIR "/two-tasks.kaz";

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json Parsed(const std::string& text) { return Json::parse(text); }

}  // namespace

// A file opened on the page shows what kaz-report prints for it, and saves to the same bytes.
TEST(PageSession, OpenedFileGivesTheDesktopsReportsAndBytes)
{
    PageSession page;
    const Json opened = Parsed(page.Open(Bytes(kExample), EncodingAnswer::Ask));
    ASSERT_TRUE(opened["ok"].get<bool>());
    Engine e;
    ASSERT_TRUE(LoadJob(kExample, e).Ok());
    for (int k = 1; k <= 2; ++k) {
        const Json model = Parsed(page.Model(k));
        EXPECT_EQ(model["report"].get<std::string>(), BuildCompositeReportWithNotes(e));
        EXPECT_EQ(model["single"]["report"].get<std::string>(), BuildSingleTaskTextWithNotes(e, k));
    }
    EXPECT_EQ(page.Save(), Bytes(kExample));
    // The fields as the page shows them, and the same job once they are sent back.
    const Json inputs = opened["inputs"];
    EXPECT_EQ(inputs["tasks"][0]["name"], e.table.task(1).name);
    const Json model = Parsed(page.Update(inputs.dump(), 1));
    EXPECT_EQ(model["report"].get<std::string>(), BuildCompositeReportWithNotes(e));
    EXPECT_EQ(page.Save(), Bytes(kExample));
}

// Typed text is read as the task grid reads it: the leading number counts (full-width digits
// too), letters alone give 0, a value out of range is missing and its field is marked.
TEST(PageSession, TypedTextIsReadAsTheGridReadsIt)
{
    PageSession page;
    page.Clear();
    const Json model = Parsed(page.Update(
        R"({"tasks":[{"use":true,"Lav":"１２kg","Lmax":"150","H1":"abc","V1":" 75 ","H2":"30",
            "V2":"100","A1":"0","A2":"0","F":"1","LD":"1","coupling":2,"SC":1}]})",
        1));
    const TaskRecord& r = page.engine().table.task(1);
    EXPECT_FLOAT_EQ(r.Lav, 12);
    EXPECT_LT(r.Lmax, 0);
    EXPECT_FLOAT_EQ(r.H1, 0);
    EXPECT_FLOAT_EQ(r.V1, 75);
    EXPECT_EQ(r.coupling, 2);
    EXPECT_EQ(model["tasks"][0]["marks"]["Lmax"]["mark"], "missing");
    EXPECT_EQ(model["tasks"][0]["marks"]["Lmax"]["tip"], "0〜100 kg の数値を入力してください");
    EXPECT_FALSE(model["tasks"][0]["marks"].contains("Lav"));
    // A missing coupling is no selection, and stays one in the fields.
    page.Update(R"({"tasks":[{"coupling":0}]})", 1);
    EXPECT_LT(page.engine().table.task(1).coupling, 0);
    EXPECT_EQ(Parsed(page.Inputs())["tasks"][0]["coupling"], 0);
}

// A file the desktop refuses is refused with its reason, and the job stays as it was.
TEST(PageSession, RefusedFileChangesNothing)
{
    PageSession page;
    page.Open(Bytes(kExample), EncodingAnswer::Ask);
    const std::string before = page.Model(1);
    for (const char* bad : {"kaz091\r\n", "kaz090\r\n\r\n 2 \r\n"}) {
        const Json r = Parsed(page.Open(bad, EncodingAnswer::Ask));
        EXPECT_FALSE(r["ok"].get<bool>());
        EXPECT_FALSE(r["message"].get<std::string>().empty());
        EXPECT_EQ(page.Model(1), before);
    }
    EXPECT_EQ(page.Save(), Bytes(kExample));
}

// Values a window cannot show are named on opening and written back unchanged by a save.
TEST(PageSession, OddValuesAreNamedAndSavedAsStored)
{
    const std::string file =
        "kaz090\r\n\r\n 1 \r\n\r\n 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 9 , 4 , 1 \r\n";
    PageSession page;
    const Json r = Parsed(page.Open(file, EncodingAnswer::Ask));
    ASSERT_TRUE(r["ok"].get<bool>());
    ASSERT_EQ(r["notes"].size(), 2u);
    EXPECT_EQ(r["notes"][0], "タスク 1 の LD 9 は範囲外です。未入力として扱います。");
    EXPECT_EQ(r["inputs"]["shown"], 1);
    EXPECT_EQ(r["inputs"]["tasks"][0]["LD"], "");
    page.Update(r["inputs"].dump(), 1);
    EXPECT_EQ(page.Save(), file);
}

// A file that reads as CP932 and as UTF-8 to different texts is asked about, then read as
// answered.
TEST(PageSession, EitherEncodingIsAskedAbout)
{
    // "あい" in UTF-8, which reads as three other characters in CP932.
    const std::string file =
        "kaz090\r\n\xE3\x81\x82\xE3\x81\x84\r\n 1 \r\n\r\n"
        " 1 , 5 , 10 , 20 , 50 , 40 , 100 , 0 , 0 , 1 , 8 , 1 , 1 \r\n";
    PageSession page;
    EXPECT_TRUE(Parsed(page.Open(file, EncodingAnswer::Ask)).contains("ask"));
    ASSERT_TRUE(Parsed(page.Open(file, EncodingAnswer::Utf8))["ok"].get<bool>());
    EXPECT_EQ(page.engine().table.comment, "あい");
    ASSERT_TRUE(Parsed(page.Open(file, EncodingAnswer::Cp932))["ok"].get<bool>());
    EXPECT_NE(page.engine().table.comment, "あい");
}

TEST(PageSession, SpinStepsAsTheGridsSpins)
{
    struct Case {
        const char *text, *measure;
        int direction;
        const char* stepped;
    } cases[] = {
        {"", "Lav", 1, "1"},      {"", "Lav", -1, "0"},      {"99.5", "Lav", 1, "100"},
        {"200", "Lav", 1, "200"}, {"100", "Lmax", 1, "100"}, {"3.5", "LD", -1, "3"},
        {"abc", "F", 1, "1"},     {"300", "V1", 1, "300"},   {"-4", "A1", -1, "0"},
        {"１２", "Lav", 1, "13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepText(c.text, c.measure, c.direction), c.stepped)
            << c.text << " " << c.measure << " " << c.direction;
}

// 改善目標 and 比較 give the windows' and kaz-report's texts.
TEST(PageSession, TargetsAndComparisonAreTheDesktops)
{
    PageSession page;
    page.Open(Bytes(kExample), EncodingAnswer::Ask);
    const Json t = Parsed(page.Targets(1, "1.0"));
    EXPECT_EQ(t["targets"].size(), kTargetInputs.size());
    EXPECT_FALSE(t["task"].get<std::string>().empty());
    EXPECT_EQ(page.Targets(1, "5"), "{}");
    EXPECT_EQ(page.Targets(6, "1"), "{}");

    Engine before, after;
    ASSERT_TRUE(LoadJob(kExample, before).Ok());
    ASSERT_TRUE(LoadJob(kExample, after).Ok());
    const Json c = Parsed(CompareFiles(Bytes(kExample), "a.kaz", Bytes(kExample), "b.kaz"));
    ASSERT_TRUE(c["ok"].get<bool>());
    EXPECT_EQ(c["text"], BuildComparisonText(before, after, "a.kaz", "b.kaz", 1.0f));
    const Json bad = Parsed(CompareFiles("x", "a.kaz", Bytes(kExample), "b.kaz"));
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_EQ(bad["message"].get<std::string>().rfind("a.kaz: ", 0), 0u);
}

// The printout is the desktop's: its header lines, the summary, a sheet for each task in use
// on a new page, the terms; the redesign targets for the target LI as typed.
TEST(PageSession, PrintIsTheDesktopsSheets)
{
    PageSession page;
    page.Open(Bytes(kExample), EncodingAnswer::Ask);
    const Json p = Parsed(page.Print(2026, 12, 14, "two-tasks.kaz", "0.8"));
    ASSERT_EQ(p["header"].size(), 3u);
    std::vector<std::string> newPages, headings;
    for (const Json& b : p["blocks"]) {
        if (b.value("newPage", false))
            newPages.push_back(b["text"]);
        if (b["kind"] == "heading")
            headings.push_back(b["text"]);
    }
    ASSERT_EQ(newPages.size(), 2u);
    EXPECT_EQ(newPages[0].rfind("単一タスク解析　タスク No.1", 0), 0u);
    EXPECT_EQ(p["blocks"][0]["text"], "複数タスク解析（作業全体）");
    EXPECT_EQ(p["blocks"][2]["text"], "印刷日: 2026年12月14日");
    EXPECT_EQ(p["blocks"][3]["text"], "ファイル: two-tasks.kaz");
    EXPECT_NE(std::find(headings.begin(), headings.end(), "改善目標（目標 LI = 0.80）"),
              headings.end());
    EXPECT_EQ(headings.back(), "用語と計算方法");
    // A target that is not one gives the default 1.0.
    const std::string fallback = Parsed(page.Print(2026, 12, 14, "", "9")).dump();
    EXPECT_NE(fallback.find("改善目標（目標 LI = 1.00）"), std::string::npos);
}
