#include "root/pdf_command.h"

#include "files/disk.h"
#include "files/file_session.h"
#include "files/settings.h"
#include "files/task_file.h"
#include "print/assessment_document.h"
#include "report/field_marks.h"
#include "root/kaz_session.h"
#include "text/field_parse.h"
#include "widgets/view_helpers.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kaz {

namespace {

constexpr const char* kPdfUsage =
    "usage: kaz --pdf OUT.pdf FILE [--task K] [--li T]\n"
    "       kaz --pdf OUT.pdf FILE --before BEFORE [--li T]\n"
    "  writes the assessment of the task file FILE as a PDF: the whole job, or task K alone\n"
    "  (1 to the file's task count); or its comparison with the task file BEFORE, the job\n"
    "  before the change. Redesign targets for the target LI T (0.5 to 3; by default the one\n"
    "  set in 改善目標).\n";

struct PdfArgs {
    std::string out, file;
    std::optional<std::string> before;
    std::optional<int> task;
    std::optional<float> li;
};

std::optional<float> ParseTarget(std::string_view text)
{
    double v = 0;
    const std::string item(text);
    // As kaz-report --targets takes it: a 32-bit float within 0.5 to 3.
    if (!ParseDecimalNumber(item, v))
        return std::nullopt;
    const float t = static_cast<float>(v);
    if (!(t >= kLowestLiTarget && t <= kHighestLiTarget))
        return std::nullopt;
    return t;
}

std::optional<int> ParseInt(std::string_view text)
{
    int v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<PdfArgs> ParseArgs(const std::vector<std::string>& argv)
{
    PdfArgs a;
    bool haveOut = false, haveFile = false;
    const size_t argc = argv.size();
    for (size_t i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pdf" && i + 1 < argc && !haveOut) {
            a.out = argv[++i];
            haveOut = !a.out.empty();
        } else if (arg == "--task" && i + 1 < argc && !a.task) {
            a.task = ParseInt(argv[++i]);
            if (!a.task)
                return std::nullopt;
        } else if (arg == "--before" && i + 1 < argc && !a.before) {
            a.before = argv[++i];
        } else if (arg == "--li" && i + 1 < argc && !a.li) {
            a.li = ParseTarget(argv[++i]);
            if (!a.li)
                return std::nullopt;
        } else if (!arg.starts_with("-") && !haveFile) {
            a.file = std::string(arg);
            haveFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveOut || !haveFile || (a.before && (a.task || a.before->empty())))
        return std::nullopt;
    return a;
}

// Fills `engine` from the file as kaz-report does; the loader's message on failure.
bool LoadJob(const std::string& path, Engine& engine)
{
    InitFmTable(engine.fm);
    InitTaskTable(engine.table);
    const TaskFileReading read = ReadTaskFileAt(path, engine.table);
    if (read.status != ReadStatus::Ok) {
        std::cerr << ReadFailureMessage(read.status) << "\n" << read.reason << "\n";
        return false;
    }
    for (const std::string& note : OutOfRangeNotes(engine.table))
        std::cerr << note << "\n";
    AnalyseComposite(engine);
    return true;
}

}  // namespace

bool WantsPdf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pdf" || arg == "--task" || arg == "--li" || arg == "--before")
            return true;
    }
    return false;
}

int RunPdfCommand(int argc, char** argv)
{
    // UTF-8 arguments on every platform (Windows passes them in its ANSI code page otherwise).
    const std::optional<PdfArgs> args = ParseArgs(ProgramArguments(argc, argv));
    UseBinaryStandardStreams();
    if (!args) {
        std::cerr << kPdfUsage;
        return 2;
    }
    PrintJob job;
    if (args->before) {
        job.before.emplace();
        if (!LoadJob(*args->before, *job.before))
            return 1;
    }
    if (!LoadJob(args->file, job.engine))
        return 1;
    if (args->task && (*args->task < 1 || *args->task > job.engine.table.taskCount)) {
        std::cerr << "kaz: タスク " << *args->task << " はありません（このファイルのタスクは 1〜"
                  << job.engine.table.taskCount << "）\n"
                  << kPdfUsage;
        return 2;
    }
    job.task = args->task.value_or(0);

    // No window is shown, so no display is needed either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    LoadBundledFonts();
    const auto nameOf = [](const std::string& path) {
        return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    };
    job.fileName = nameOf(args->file);
    if (args->before)
        job.beforeFileName = nameOf(*args->before);
    // The target LI the desktop program would print with, unless one is given.
    job.liTarget = args->li ? *args->li : LoadSettings(DesktopOptions().settingsPath).LiTarget;
    job.date = QDate::currentDate();
    QPdfWriter writer(QString::fromStdString(args->out));
    writer.setTitle(QStringLiteral("KAZ 持ち上げ作業の評価"));
    writer.setCreator(QStringLiteral("KAZ"));
    if (!PrintAssessment(writer, job)) {
        std::cerr << "kaz: PDF ファイルを書き込めません: " << args->out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace kaz
