#include "print/pdf_command.h"
#include "session/application_setup.h"

int main(int argc, char** argv)
{
    // The PDF mode runs before any window exists and needs no display.
    if (kaz::WantsPdf(argc, argv))
        return kaz::RunPdfCommand(argc, argv);
    return kaz::RunKaz(argc, argv);
}
