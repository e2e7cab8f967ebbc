#include "session/print_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/assessment_document.h"
#include "session/modal_return.h"

namespace kaz {

QtPrintServices::QtPrintServices(std::function<QWidget*()> owner) : m_owner(std::move(owner)) {}

bool QtPrintServices::RunPrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, m_owner());
    // The sheets are one document: no selection, page range or collation choices. Printing
    // to a file stays, since it is the only way to a PDF and to paper on a machine without
    // a printer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (RunModal(dialog) != QDialog::Accepted)
        return false;
    QCoreApplication::processEvents();  // let the dialog disappear before printing
    return true;
}

namespace {

QString PdfDir(const std::string& dataDir)
{
    return dataDir.empty() ? QDir::currentPath() : QString::fromStdString(dataDir);
}

// The file's name without its last suffix; "kaz" for no file.
QString BaseName(const std::string& file)
{
    QString base = QFileInfo(QString::fromStdString(file)).fileName();
    if (const qsizetype dot = base.lastIndexOf(QLatin1Char('.')); dot > 0)
        base.truncate(dot);
    return base.isEmpty() ? QStringLiteral("kaz") : base;
}

}  // namespace

QString DefaultPdfPath(const std::string& dataDir, const std::string& setFile)
{
    return QDir(PdfDir(dataDir)).filePath(BaseName(setFile) + ".pdf");
}

QString ComparisonPdfPath(const std::string& dataDir, const std::string& beforeFile,
                          const std::string& afterFile)
{
    return QDir(PdfDir(dataDir))
        .filePath(BaseName(beforeFile) + '-' + BaseName(afterFile) + QStringLiteral("比較.pdf"));
}

bool PrintThroughDialog(PrintServices& services, const PrintJob& job, const QString& defaultPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // Without a printer Qt's dialog offers printing to a PDF file; naming one shows the
        // file field filled in and selected.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(defaultPdf);
    }
    printer.setDocName(QStringLiteral("KAZ 持ち上げ作業の評価"));
    printer.setCreator(QStringLiteral("KAZ"));
    if (!services.RunPrintDialog(printer))
        return false;
    return PrintAssessment(printer, job);
}

}  // namespace kaz
