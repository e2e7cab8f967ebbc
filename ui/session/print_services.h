#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace kaz {

struct PrintJob;

// The desktop's print dialog behind one small interface: the program uses Qt's dialog,
// tests a script.
class PrintServices {
public:
    virtual ~PrintServices() = default;
    // Shows the print dialog over `printer`, which comes preset (A4 portrait; a PDF file in
    // the data directory when the machine has no printer). True when the user chose to print,
    // with the choice left in `printer`; false on Cancel or when no dialog can be shown.
    virtual bool RunPrintDialog(QPrinter& printer) = 0;
};

// Qt's own print dialog, owned by the window that is active when it opens.
class QtPrintServices : public PrintServices {
public:
    explicit QtPrintServices(std::function<QWidget*()> owner);
    bool RunPrintDialog(QPrinter& printer) override;

private:
    std::function<QWidget*()> m_owner;
};

// Where the PDF goes when the machine has no printer, unless the user names another file:
// in the data directory (the working directory when none is set), the task file's name
// with ".pdf" in place of its last suffix, or "kaz.pdf" when the set has no file.
QString DefaultPdfPath(const std::string& dataDir, const std::string& setFile = {});
// The same for a comparison, named after both files so that it never takes the place of
// either job's own assessment: "BEFORE-AFTER比較.pdf" ("kaz" for a set without a file).
QString ComparisonPdfPath(const std::string& dataDir, const std::string& beforeFile,
                          const std::string& afterFile);

// Prints `job` on the printer the user picks: a printer preset to A4 portrait (and to a PDF
// file at `defaultPdf` when there is no printer), the dialog, then the assessment.
// False when the user cancelled or the printing failed.
bool PrintThroughDialog(PrintServices& services, const PrintJob& job, const QString& defaultPdf);

}  // namespace kaz
