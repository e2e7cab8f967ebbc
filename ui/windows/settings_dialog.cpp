#include "windows/settings_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "files/desktop_files.h"
#include "files/file_session.h"
#include "layout/control_place.h"
#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "text/field_parse.h"
#include "widgets/view_helpers.h"
#include "windows/control_table.h"

namespace kaz {

SettingsDialog::SettingsDialog(QWidget* owner, View startup, const std::string& dataDir,
                               FileServices* files, Apply apply)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_files(files),
      m_apply(std::move(apply))
{
    setObjectName("frmOption");
    setWindowTitle(QStringLiteral("設定"));
    ControlTable t(this);
    auto* frame =
        t.Add(new QGroupBox(U("初期表示画面"), this), U("fraStartup"), {240, 120, 3975, 615});
    // The choices stand inside the frame, placed from its corner.
    m_opSingle =
        t.Add(new QRadioButton(U("単一タスク解析"), frame), U("opSingle"), {240, 240, 1695, 255});
    m_opMultiple = t.Add(new QRadioButton(U("複数タスク解析"), frame), U("opMultiple"),
                         {2040, 240, 1695, 255});
    QLabel* label = t.Caption(U("lblDataPath"), {240, 960, 0, 0}, U("データファイルディレクトリ"));
    m_txtDataPath = t.Edit(U("txtDataPath"), {360, 1200, 5415, 270}, label->text());
    label->setBuddy(m_txtDataPath);
    QPushButton* exec = t.Button("cmdExec", {3840, 1680, 855, 375}, "決定");
    exec->setAutoDefault(true);  // Enter anywhere in the dialog is 決定
    exec->setDefault(true);
    QPushButton* cancel = t.Button("cmdCancel", {4800, 1680, 855, 375}, "取消");
    PlaceControls(t.TakePlaces());
    setFixedSize(TwipsToPx(5940), TwipsToPx(2220));

    m_opSingle->setChecked(startup == View::Single);
    m_opMultiple->setChecked(startup != View::Single);
    m_txtDataPath->setText(QString::fromStdString(dataDir));

    connect(exec, &QPushButton::clicked, this, &SettingsDialog::ExecClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc does the same
    if (owner) {
        // Centred on the owner; the size is fixed, so the place is known before showing.
        const QRect o = owner->frameGeometry();
        PlaceOnScreen(this, o.center() - QPoint(width() / 2, height() / 2), owner);
    }
}

void SettingsDialog::ExecClicked()
{
    const std::string dir = TrimBlanks(m_txtDataPath->text().toStdString());
    // A folder the file dialogs cannot open or save in is refused, with the reason; the
    // dialog stays open for another.
    if (const std::string problem = DataDirProblem(dir); !problem.empty()) {
        if (m_files)
            m_files->ShowWarning(kSettingErrorTitle,
                                 std::string(kMsgBadDataDir) + "\r\n" + problem);
        m_txtDataPath->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_apply)
        m_apply(m_opSingle->isChecked() ? View::Single : View::Multi, dir);
    accept();
}

}  // namespace kaz
