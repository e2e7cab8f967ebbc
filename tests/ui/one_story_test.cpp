// One table of task files (tests/one_story/expected.tsv) through every front end: the windows
// after 読込, kaz-report --json/--multi/--single/--summary/--compare, kaz --pdf (with
// --before) and 比較. Each says the same verdict, reason and 判定指数, the same notices
// about stored values used in another form, and keeps the wording rules.
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/report_command.h"
#include "multi_task_support.h"
#include "pdf_text.h"
#include "print/assessment_document.h"
#include "window_test_support.h"

using namespace kaz;
using namespace kaz::test;

namespace {

const std::string kDir = KAZ_ONE_STORY_DIR;

struct Row {
    std::string file, verdictLine, reason, index;
};

std::vector<Row> Table()
{
    std::ifstream in(kDir + "/expected.tsv", std::ios::binary);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> f;
        std::stringstream s(line);
        for (std::string item; std::getline(s, item, '\t');)
            f.push_back(item);
        f.resize(4);
        rows.push_back({f[0], f[1], f[2], f[3]});
    }
    return rows;
}

struct Outcome {
    int rc;
    std::string out, err;
};

Outcome Report(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int rc = RunReportCommand(args, out, err, Language::Japanese);
    return {rc, out.str(), err.str()};
}

QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning() << "pdftotext" << path << p.readAllStandardError();
    return Squeezed(QString::fromUtf8(p.readAllStandardOutput()));
}

// kaz --pdf as a user runs it; its error output.
std::string KazPdf(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KAZ_PROGRAM), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning() << "kaz" << args << p.exitCode() << p.readAllStandardError();
    return p.readAllStandardError().toStdString();
}

// The notices, one a line, as kaz-report and kaz --pdf write them ("\n") and the window's
// notice joins them ("\r\n").
std::string AsWindowNotice(std::string err)
{
    if (!err.empty() && err.back() == '\n')
        err.pop_back();
    std::string out;
    for (const char c : err)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// "判定: 早急な改善が必要（…）" -> "早急な改善が必要"
std::string VerdictOf(const std::string& line)
{
    std::string v = line.substr(std::string("判定: ").size());
    return v.substr(0, v.find("（"));
}

std::string Path(const std::string& file) { return kDir + "/" + file; }

}  // namespace

class OneStoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PrepareTestApplication(); }

    void everyFrontEndTellsTheSameStory()
    {
        QTemporaryDir tmp;
        for (const Row& row : Table()) {
            const std::string path = Path(row.file);
            const QByteArray where = QByteArray::fromStdString(row.file);
            // kaz-report --json: the assessment with its reason last, the index its basis.
            const Outcome json = Report({"--json", path});
            QCOMPARE(json.rc, 0);
            QVERIFY2(json.out.find("\"assessment\": {\"verdict\": \"" + VerdictOf(row.verdictLine) +
                                   "\"") != std::string::npos,
                     where);
            QVERIFY2(json.out.ends_with(", \"reason\": \"" + row.reason + "\"}}\n"), where);
            const std::string notices = json.err;

            // --multi: the notes end with the index and the verdict line; an ordinary job has
            // none, and its CLI is the index.
            const Outcome multi = Report({"--multi", path});
            QCOMPARE(multi.err, notices);
            const std::size_t notes = multi.out.find("【注意】");
            if (notes != std::string::npos) {
                QVERIFY2(
                    multi.out.ends_with("・" + row.index + "\r\n・" + row.verdictLine + "\r\n"),
                    where);
                // Where the report says the CLI cannot be computed, no note restates it.
                if (multi.out.find("CLIは計算できませんでした") != std::string::npos) {
                    const std::string block = multi.out.substr(notes);
                    for (const char* restated : {"（CLI）", "CLI =", "CLI はその", "求めた CLI"})
                        QVERIFY2(block.find(restated) == std::string::npos, where + restated);
                }
            } else {
                QCOMPARE(row.reason, std::string("index"));
                QVERIFY2(row.index.ends_with("（CLI）"), where);
            }

            // --summary: the same verdict.
            const Outcome summary = Report({"--summary", path});
            QVERIFY2(summary.out.ends_with("," + VerdictOf(row.verdictLine) + "\r\n"), where);

            // The windows: one notice naming the same values, the same verdict line, the index
            // among its points, and the result window's text that of kaz-report.
            TestRun run;
            run.Start();
            QTRY_VERIFY(run.Single().isActiveWindow());
            ActivateML(run);
            QCOMPARE(run.Presenter().LoadPath(View::Multi, path), FileOutcome::Done);
            QCOMPARE(run.files.notes.empty() ? std::string() : run.files.notes.front(),
                     AsWindowNotice(notices));
            auto* verdict = MLControl<QLabel>(run, "lblVerdict");
            const bool points = notes != std::string::npos;
            QCOMPARE(verdict->text().toStdString(), (points ? "⚠ " : "") + row.verdictLine);
            QVERIFY2(verdict->fontMetrics().horizontalAdvance(verdict->text()) <= verdict->width(),
                     where + " does not fit its label");
            if (points)
                QVERIFY2(verdict->toolTip().toStdString().ends_with("・" + row.index), where);
            QCOMPARE(ShownText(run.Result()).toStdString(), multi.out);

            // --single 1 and the single-task window show the same task the same way.
            const Outcome single = Report({"--single", "1", path});
            run.Single().activateWindow();
            QTRY_COMPARE(run.Presenter().CurrentView(), View::Single);
            QTRY_COMPARE(ShownText(run.Result()).toStdString(), single.out);

            // kaz --pdf: the same notices; the verdict line with its index on the page.
            const QString pdf = tmp.filePath(QString::fromStdString(row.file + ".pdf"));
            QCOMPARE(KazPdf({QStringLiteral("--pdf"), pdf, QString::fromStdString(path)}), notices);
            QVERIFY2(PdfText(pdf).contains(Squeezed(row.verdictLine + row.index)), where);
        }
    }

    // The pair before and after: the index rises while the verdict improves; every comparison
    // shows each side's verdict, reason, 判定指数 and CLI, and one line that says why.
    void theComparisonSaysWhyIndexAndVerdictPartWays()
    {
        std::map<std::string, Row> rows;
        for (const Row& r : Table())
            rows[r.file] = r;
        const Row& before = rows.at("before.kaz");
        const Row& after = rows.at("after.kaz");
        const std::string why =
            "判定指数は上がっていますが、判定は良くなっています。改善前の判定"
            "（早急な改善が必要）は判定指数ではなく「頻度が頻度表の範囲外」に"
            "よるものです。";
        const std::vector<std::string> sides = {
            before.verdictLine, before.index, "CLI は計算できません",
            after.verdictLine,  after.index,  "CLI = 1.18"};

        const Outcome text = Report({"--compare", Path("before.kaz"), Path("after.kaz")});
        QCOMPARE(text.rc, 0);
        std::string want = "作業全体の判定\r\n改善前\r\n";
        for (std::size_t i = 0; i < sides.size(); ++i)
            want += (i == 3 ? "改善後\r\n" : "") + std::string("　") + sides[i] + "\r\n";
        want += "・" + why + "\r\n";
        QVERIFY2(text.out.find(want) != std::string::npos, text.out.c_str());

        QTemporaryDir tmp;
        const auto checkPage = [&](const QString& pdf) {
            const QString page = PdfText(pdf);
            for (const std::string& s : sides)
                QVERIFY2(page.contains(Squeezed(s)), s.c_str());
            QVERIFY(page.contains(Squeezed(why)));
        };
        const QString pdf = tmp.filePath(QStringLiteral("compare.pdf"));
        KazPdf({QStringLiteral("--pdf"), pdf, QString::fromStdString(Path("after.kaz")),
                QStringLiteral("--before"), QString::fromStdString(Path("before.kaz"))});
        checkPage(pdf);

        // 比較 in the windows: the job loaded, then the file after it.
        TestRun run;
        run.Start();
        QCOMPARE(run.Presenter().LoadPath(View::Multi, Path("before.kaz")), FileOutcome::Done);
        const std::optional<PrintJob> job = run.Presenter().MakeComparisonJob(Path("after.kaz"));
        QVERIFY(job && job->before);
        const QString windows = tmp.filePath(QStringLiteral("windows.pdf"));
        {
            QPdfWriter writer(windows);
            QVERIFY(PrintAssessment(writer, *job));
        }
        checkPage(windows);
    }
};

QTEST_MAIN(OneStoryTest)
#include "one_story_test.moc"
