#include "session/qt_file_services.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "widgets/view_helpers.h"

namespace kaz {

namespace {

QString BoxText(const std::string& text) { return Q(text).replace(QStringLiteral("\r\n"), "\n"); }

}  // namespace

QtFileServices::QtFileServices(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}

QString QtFileServices::NameFilter(const std::string& filter)
{
    const QString f = Q(filter);
    const qsizetype bar = f.indexOf('|');
    const QString caption = bar < 0 ? f : f.left(bar);
    QString pattern = bar < 0 ? QStringLiteral("*") : f.mid(bar + 1);
    if (pattern == QStringLiteral("*.*"))
        pattern = QStringLiteral("*");
    // The dialog hides the last bracketed part and filters by it, so the caption is shown
    // as written while the pattern does the work.
    return caption + QStringLiteral(" (") + pattern + QStringLiteral(")");
}

std::optional<FileChoice> QtFileServices::RunFileDialog(const FileDialogSetup& setup)
{
    QFileDialog dialog(m_owner ? m_owner() : nullptr, Q(setup.title), Q(setup.initialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The overwrite question is the program's own, asked after the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name that does not exist is reported by the loader, not refused here.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(NameFilter(setup.filter));
    if (!setup.initialFile.empty())
        dialog.selectFile(Q(setup.initialFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    return FileChoice{path.toStdString(), QFileInfo(path).fileName().toStdString()};
}

void QtFileServices::ShowWarning(const std::string& title, const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, Q(title), BoxText(text), QMessageBox::Ok,
                    m_owner ? m_owner() : nullptr);
    box.exec();
}

bool QtFileServices::AskYesNo(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KAZ"), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, m_owner ? m_owner() : nullptr);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kaz
