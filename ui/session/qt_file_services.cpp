#include "session/qt_file_services.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>

#include "session/modal_return.h"
#include "widgets/view_helpers.h"

namespace kaz {

namespace {

QString BoxText(const std::string& text) { return Q(text).replace(QStringLiteral("\r\n"), "\n"); }

// Icons and type names from the file name alone. Qt's own provider asks the MIME database,
// which reads a file's first bytes when its name says nothing, and reading some files
// (/proc/kmsg, a device) blocks for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("フォルダー");
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.isDefault() ? QStringLiteral("ファイル") : mime.comment();
    }
};

}  // namespace

QtFileServices::QtFileServices(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}

QStringList QtFileServices::NameFilters(const std::string& filter)
{
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString pattern = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
        // The dialog hides the last bracketed part and filters by it, so the caption is
        // shown as written while the pattern does the work.
        filters << parts[i] + QStringLiteral(" (") + pattern + QStringLiteral(")");
    }
    return filters;
}

std::unique_ptr<QFileDialog> QtFileServices::MakeFileDialog(QWidget* owner,
                                                            const FileDialogSetup& setup)
{
    const DialogStart start = StartOfDialog(setup, QDir::homePath().toStdString());
    auto dialog = std::make_unique<QFileDialog>(owner, Q(setup.title), Q(start.dir));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    static NameOnlyIconProvider icons;
    dialog->setIconProvider(&icons);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    // The overwrite question is the program's own, asked after the dialog.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name that does not exist is reported by the loader, not refused here.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFilters(setup.filter));
    // The name only: a full path would take the dialog to that file's directory.
    if (!start.name.empty())
        dialog->selectFile(Q(start.name));
    return dialog;
}

std::optional<FileChoice> QtFileServices::RunFileDialog(const FileDialogSetup& setup)
{
    const auto dialog = MakeFileDialog(m_owner ? m_owner() : nullptr, setup);
    if (RunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    return FileChoice{path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

void QtFileServices::ShowWarning(const std::string& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, Q(title), BoxText(text), QMessageBox::Ok,
                    m_owner ? m_owner() : nullptr);
    RunModal(box);
}

bool QtFileServices::AskYesNo(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KAZ"), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, m_owner ? m_owner() : nullptr);
    box.setDefaultButton(QMessageBox::No);
    return RunModal(box) == QMessageBox::Yes;
}

FileServices::Answer QtFileServices::AskYesNoCancel(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KAZ"), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    m_owner ? m_owner() : nullptr);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (RunModal(box)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void QtFileServices::ShowInformation(const std::string& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("KAZ"), BoxText(text), QMessageBox::Ok,
                    m_owner ? m_owner() : nullptr);
    RunModal(box);
}

}  // namespace kaz
