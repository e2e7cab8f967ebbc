#pragma once

// A print dialog that answers from a script: it records how the printer came preset and
// either cancels or points the printer at a PDF file.

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <deque>
#include <vector>

#include "session/print_services.h"

namespace kaz::test {

class ScriptedPrinter : public PrintServices {
public:
    struct Preset {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        QPrinter::OutputFormat format;
        QString outputFile;
    };
    std::deque<QString> pdfAnswers;  // the file each dialog prints to; empty: Cancel
    std::vector<Preset> dialogs;

    bool RunPrintDialog(QPrinter& printer) override
    {
        const QPageLayout layout = printer.pageLayout();
        dialogs.push_back({layout.pageSize().id(), layout.orientation(), printer.outputFormat(),
                           printer.outputFileName()});
        if (pdfAnswers.empty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfAnswers.front());
        pdfAnswers.pop_front();
        return true;
    }
};

}  // namespace kaz::test
