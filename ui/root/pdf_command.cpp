/*
 * Runs kaz without windows, for the PDF export and the help text. RunPdfCommand parses the
 * arguments, loads the task file and any BEFORE file, and checks the task number. It then starts
 * an offscreen QGuiApplication, renders the assessment into an in-memory PDF and writes that PDF
 * to disk in one step. Usage, help and error texts follow the language from the environment. The
 * exit status is 0 on success, 1 for a rejected file or a failed write, and 2 for bad arguments.
 */
#include "root/pdf_command.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk.h"
#include "files/file_session.h"
#include "files/job_file.h"
#include "files/language.h"
#include "files/settings.h"
#include "print/assessment_document.h"
#include "root/kaz_session.h"
#include "text/field_parse.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

constexpr const char* kPdfUsageEn =
    "usage: kaz --pdf OUT.pdf FILE [--task K] [--li T]\n"
    "       kaz --pdf OUT.pdf FILE --before BEFORE [--li T]\n"
    "  writes the assessment of the task file FILE as a PDF: the whole job, or task K alone\n"
    "  (1 to the file's task count); or its comparison with the task file BEFORE, the job\n"
    "  before the change. Redesign targets for the target LI T (0.5 to 3; by default the one\n"
    "  set in 改善目標).\n";

constexpr const char* kPdfUsageJa =
    "使い方: kaz --pdf OUT.pdf FILE [--task K] [--li T]\n"
    "        kaz --pdf OUT.pdf FILE --before BEFORE [--li T]\n"
    "  タスクファイル FILE の評価を PDF に書き出します：作業全体、またはタスク K だけ（K は\n"
    "  1〜ファイルのタスク数）。--before では改善前のタスクファイル BEFORE との比較です。\n"
    "  改善目標は目標 LI T（0.5〜3、既定は改善目標で設定した値）に対して求めます。\n";

constexpr const char* kKazUsageEn =
    "usage: kaz [FILE]\n"
    "       kaz --pdf OUT.pdf FILE [--task K | --before BEFORE] [--li T]\n"
    "       kaz --help\n";

constexpr const char* kKazUsageJa =
    "使い方: kaz [FILE]\n"
    "        kaz --pdf OUT.pdf FILE [--task K | --before BEFORE] [--li T]\n"
    "        kaz --help\n";

constexpr const char* kHelpEn =
    "kaz: the desktop calculator of the revised NIOSH lifting equation (KAZ ver.0.96).\n"
    "\n"
    "usage: kaz [FILE]\n"
    "  opens the windows, with the task file FILE loaded when one is given (needs a display)\n"
    "\n";

constexpr const char* kHelpJa =
    "kaz: 改訂 NIOSH 持ち上げ式の計算ソフトです（KAZ ver.0.96）。\n"
    "\n"
    "使い方: kaz [FILE]\n"
    "  ウィンドウを開きます。FILE を指定すると、そのタスクファイルを読み込んだ状態で\n"
    "  始まります（画面が必要です）。\n"
    "\n";

constexpr const char* kExitStatusEn =
    "\nExit status of --pdf: 0 written, 1 a file was rejected or the PDF could not be written,\n"
    "2 wrong arguments.\n";

constexpr const char* kExitStatusJa =
    "\n--pdf の終了コード: 0 正常終了、1 読み込めないファイルがあった、または PDF を書き込めな"
    "かった、\n2 引数の誤り。\n";

bool Ja(Language language) { return language == Language::Japanese; }

// Only critical and fatal messages reach the error output; warnings, info and debug messages are
// dropped.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << message.toStdString() << "\n";
}

const char* PdfUsage(Language language) { return Ja(language) ? kPdfUsageJa : kPdfUsageEn; }

// Why the PDF could not be written, in the user's language (the windows' words in Japanese).
std::string WriteFailure(const std::string& path, DiskError error, Language language)
{
    // The Japanese text takes its reason from DiskErrorReason. The English text maps each error
    // below, and None, TooLarge and Other keep the general reason.
    if (Ja(language))
        return "kaz: PDF ファイルを書き込めません: " + path + "\n" + DiskErrorReason(error, true) +
               "\n";
    const char* reason = "the disk refused the write";
    switch (error) {
    case DiskError::NotFound: reason = "the folder does not exist"; break;
    case DiskError::IsFolder: reason = "it is a folder"; break;
    case DiskError::NoPermission: reason = "no permission to write there"; break;
    case DiskError::NoSpace: reason = "no space left on the disk"; break;
    case DiskError::None:
    case DiskError::TooLarge:
    case DiskError::Other: break;
    }
    return "kaz: cannot write the PDF file " + path + ": " + reason + "\n";
}

// An unset optional means the option was not given.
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
    // The range is checked after narrowing to float. The negated form also rejects NaN, since
    // every comparison with NaN is false.
    const float t = static_cast<float>(v);
    if (!(t >= kLowestLiTarget && t <= kHighestLiTarget))
        return std::nullopt;
    return t;
}

std::optional<int> ParseInt(std::string_view text)
{
    int v = 0;
    // The whole text must be a decimal integer. An empty text, a leading plus, a trailing
    // character as in "3x", or a value beyond int all give nothing.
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
    // Each option takes the next argument as its value, even one that begins with "-". All of
    // these fall to the last branch and reject the whole line: a repeated --task, --before or
    // --li, an option with no value after it, an unknown option, or a second file.
    for (size_t i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pdf" && i + 1 < argc && !haveOut) {
            a.out = argv[++i];
            // An empty OUT leaves haveOut false, so the line is rejected after the loop.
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
    // OUT and FILE are required, and --before excludes --task and must not be empty. So --pdf
    // a.pdf f --before b --task 2 is rejected.
    if (!haveOut || !haveFile || (a.before && (a.task || a.before->empty())))
        return std::nullopt;
    return a;
}

// Fills `engine` from the file through the one loader, as kaz-report does; the values used
// in place of stored ones, or the reason of a rejection, on the error output.
bool LoadJobFile(const std::string& path, Engine& engine)
{
    // A rejected file prints its failure text and returns false. An accepted file may still print
    // an encoding note and further notes, and returns true.
    const JobReading read = LoadJob(path, engine);
    if (!read.Ok()) {
        std::cerr << read.FailureText("\n") << "\n";
        return false;
    }
    if (const std::string note = EncodingNote(read.read); !note.empty())
        std::cerr << path << ": " << note << "\n";
    for (const std::string& note : read.Notes())
        std::cerr << note << "\n";
    return true;
}

}  // namespace

bool WantsPdf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Any of the four options sends the run to PDF mode even without --pdf, so kaz f --task 2
        // ends in the PDF usage with status 2.
        if (arg == "--pdf" || arg == "--task" || arg == "--li" || arg == "--before")
            return true;
    }
    return false;
}

bool WantsHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

const char* KazUsage(Language language) { return Ja(language) ? kKazUsageJa : kKazUsageEn; }

int RunHelp(int argc)
{
    UseBinaryStandardStreams();
    const Language language = LanguageFromEnvironment();
    // --help must be the only argument: kaz --help extra prints the short usage and returns 2.
    if (argc != 2) {
        std::cerr << KazUsage(language);
        return 2;
    }
    std::cout << (Ja(language) ? kHelpJa : kHelpEn) << PdfUsage(language)
              << (Ja(language) ? kExitStatusJa : kExitStatusEn);
    return 0;
}

int RunPdfCommand(int argc, char** argv)
{
    // UTF-8 arguments on every platform (Windows passes them in its ANSI code page otherwise).
    const std::optional<PdfArgs> args = ParseArgs(ProgramArguments(argc, argv));
    UseBinaryStandardStreams();
    const Language language = LanguageFromEnvironment();
    if (!args) {
        std::cerr << PdfUsage(language);
        return 2;
    }
    PrintJob job;
    // The files are loaded before Qt is started, so a rejected file returns 1 without creating the
    // application. BEFORE is read first.
    if (args->before) {
        job.before.emplace();
        if (!LoadJobFile(*args->before, *job.before))
            return 1;
    }
    if (!LoadJobFile(args->file, job.engine))
        return 1;
    // The task number is checked against FILE's task count, not BEFORE's. With 3 tasks, --task 4
    // prints the message and the usage and returns 2.
    if (args->task && (*args->task < 1 || *args->task > job.engine.table.taskCount)) {
        const std::string k = std::to_string(*args->task);
        const std::string n = std::to_string(job.engine.table.taskCount);
        std::cerr << (Ja(language)
                          ? "kaz: タスク " + k + " はありません（このファイルのタスクは 1〜" + n +
                                "）\n"
                          : "kaz: there is no task " + k + " (the file has tasks 1 to " + n + ")\n")
                  << PdfUsage(language);
        return 2;
    }
    // 0 stands for the whole job, since task numbers start at 1.
    job.task = args->task.value_or(0);

    // No window is shown, so no display is needed either. Qt's warnings concern the desktop
    // this mode does not use ("XDG_RUNTIME_DIR not set", ...); what failed is said here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    // Qt sees only the program name, so none of the kaz options reach Qt's own option parsing.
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
    // The PDF is made in memory and written in one step, as a task file is saved: the disk's
    // own reason reaches the user, and a failed write leaves no half-written file behind.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer is confined to this block, so it is destroyed before the buffer's bytes are
        // taken below.
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("KAZ 持ち上げ作業の評価"));
        writer.setCreator(QStringLiteral("KAZ"));
        if (!PrintAssessment(writer, job)) {
            // A rendering failure has no disk reason, so it is reported as Other, which gives the
            // general reason.
            std::cerr << WriteFailure(args->out, DiskError::Other, language);
            return 1;
        }
    }
    const QByteArray& bytes = pdf.data();
    // The write fills error, which picks the reason; for example, NoSpace gives "no space left on
    // the disk" in English.
    if (DiskError error = DiskError::None; !WriteFileAtomically(
            args->out, std::string_view(bytes.constData(), std::size_t(bytes.size())), &error)) {
        std::cerr << WriteFailure(args->out, error, language);
        return 1;
    }
    return 0;
}

}  // namespace kaz
