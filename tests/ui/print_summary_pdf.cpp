// Prints the header sheet into the PDF file named on the command line, as the hidden
// 印刷 button would after its printer dialog.
#include <QApplication>
#include <QFont>
#include <QPrinter>
#include <iostream>

#include "print/print_summary.h"
#include "root/application_setup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: kaz_print_summary_pdf OUT.pdf\n";
        return 2;
    }
    kaz::PrepareApplication(app);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    return kaz::PrintSummarySheet(printer, QApplication::font()) ? 0 : 1;
}
