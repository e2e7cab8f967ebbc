#include "windows/settings_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "files/desktop_files.h"
#include "files/file_session.h"
#include "layout/control_place.h"
#include "layout/screen_fit.h"
#include "layout/twips.h"
#include "text/field_parse.h"
#include "widgets/select_all_edit.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

constexpr ControlPlace kPlaces[] = {
    {"fraStartup", 240, 120, 3975, 615},   {"opSingle", 240, 240, 1695, 255},  // inside the frame
    {"opMultiple", 2040, 240, 1695, 255},  {"lblDataPath", 240, 960, 0, 0},
    {"txtDataPath", 360, 1200, 5415, 270}, {"cmdExec", 3840, 1680, 855, 375},
    {"cmdCancel", 4800, 1680, 855, 375},
};

}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner, View startup, const std::string& dataDir,
                               FileServices* files, Apply apply)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_files(files),
      m_apply(std::move(apply))
{
    setObjectName("frmOption");
    setWindowTitle(QStringLiteral("設定"));
    auto* frame = new QGroupBox(QStringLiteral("初期表示画面"), this);
    frame->setObjectName("fraStartup");
    m_opSingle = new QRadioButton(QStringLiteral("単一タスク解析"), frame);
    m_opSingle->setObjectName("opSingle");
    m_opMultiple = new QRadioButton(QStringLiteral("複数タスク解析"), frame);
    m_opMultiple->setObjectName("opMultiple");
    auto* label = new QLabel(QStringLiteral("データファイルディレクトリ"), this);
    label->setObjectName("lblDataPath");
    m_txtDataPath = new SelectAllEdit(this);
    m_txtDataPath->setObjectName("txtDataPath");
    m_txtDataPath->setAccessibleName(label->text());
    label->setBuddy(m_txtDataPath);
    auto* exec = new QPushButton(WithMnemonic(QStringLiteral("決定")), this);
    exec->setObjectName("cmdExec");
    exec->setDefault(true);
    auto* cancel = new QPushButton(WithMnemonic(QStringLiteral("取消")), this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    PlaceControls(this, kPlaces);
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
