#pragma once

// What the window tests share: a scripted stand-in for the desktop's dialogs, a run with
// its own program directory and settings file, and the texts the tests compare against.

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application_setup.h"
#include "files/file_session.h"
#include "frm_main.h"
#include "frm_ml.h"
#include "frm_rst.h"
#include "kaz_session.h"

namespace kaz::test {

// Answers dialogs from a script and records every box it was asked to show.
class ScriptedFiles : public FileServices {
public:
    std::deque<std::optional<FileChoice>> dialogAnswers;  // empty: cancel
    std::deque<bool> yesNoAnswers;                        // empty: No
    std::vector<FileDialogSetup> dialogs;
    std::vector<std::pair<std::string, std::string>> warnings;  // title, text
    std::vector<std::string> questions;

    std::optional<FileChoice> RunFileDialog(const FileDialogSetup& setup) override
    {
        dialogs.push_back(setup);
        if (dialogAnswers.empty())
            return std::nullopt;
        auto a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
    }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.emplace_back(title, text);
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (yesNoAnswers.empty())
            return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
};

// A run of the program in a fresh temporary directory that stands for the program's
// directory; "KAZ.ini" lives there too unless a test says otherwise.
struct TestRun {
    QTemporaryDir dir;
    ScriptedFiles files;
    std::unique_ptr<KazSession> session;

    std::string AppDir() const { return dir.path().toStdString() + "/"; }
    std::string SettingsFile() const { return AppDir() + "KAZ.ini"; }
    std::string PathOf(const char* name) const { return AppDir() + name; }

    KazSession& Start()
    {
        SessionOptions o;
        o.appDir = AppDir();
        o.settingsPath = SettingsFile();
        o.files = &files;
        session = std::make_unique<KazSession>(o);
        session->Start();
        return *session;
    }
    KazState& State() { return session->State(); }
    FrmMain& Main() { return session->Main(); }
    FrmML& ML() { return session->ML(); }
    FrmRst& Rst() { return session->Rst(); }

    // The child of frmMain with that object name.
    template <typename T>
    T* Control(const char* name)
    {
        return session->Main().findChild<T*>(QString::fromUtf8(name));
    }
};

inline void PrepareTestApplication()
{
    PrepareApplication(*static_cast<QApplication*>(QCoreApplication::instance()));
    QApplication::setQuitOnLastWindowClosed(false);
}

// The result window's text for the start-up default task, line by line.
inline QString DefaultTaskText()
{
    const char* lines[] = {
        "【単一タスク解析：No.1】",
        "",
        "結果の要約",
        "",
        "・持ち上げ指数LI=0.55",
        "　LIが１以下なので、腰痛の発生リスクは低いです。",
        "・推奨重量限界RWL=9.1 kg",
        "　荷物平均重量は5kgなので、RWLまで4.1kg重余裕があります。",
        "",
        "さらに腰痛リスクを低減して快適な作業とするには、以下の点を優先的に検討してください。",
        "",
        "1) 荷物との水平距離(HM=0.6)",
        "　荷物を体にもっと近づけることができるように改善してください。",
        "　　例）荷物を手元におけるようにする。荷物の大きさを小さくする。足下の物をどける。",
        "2) 持ち上げ頻度と作業時間(FM=0.8)",
        "　持ち上げの繰り返し回数を減らすか作業時間を減らすように工夫してください。",
        "　　例）軽い荷物(1kg以下)ならまとめて運ぶ。交代で作業する。休憩時間を増やす。",
        "3) 荷物の移動距離(DM=0.9)",
        "　荷物の上げ下ろしを少なくするように改善してください。",
        "　　例）作業面の高さが一定になるよう、作業台の高さを調節する。作業台が足りないなら追加する。",
        "4) 荷物の高さ(VM=0.9)",
        "　荷物の高さが高すぎたり低すぎたりしないように改善してください。",
        "　　例）重い荷物は高い場所に置かない。荷物を床に置かなくてすむように作業台を使う。",
        "",
        "特別制御（移動先で荷物を注意して置かなければならない状況）が不要になるよう工夫してください。",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// The text box shows lines; put back the CR LF every report line ends with.
inline QString ShownText(const FrmRst& rst)
{
    QString t = rst.Text();
    t.replace('\n', QStringLiteral("\r\n"));
    return t;
}

}  // namespace kaz::test
