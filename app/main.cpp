#include "root/application_setup.h"
#include "root/pdf_command.h"

int main(int argc, char** argv)
{
    // The PDF mode runs before any window exists and needs no display.
    if (kaz::WantsPdf(argc, argv))
        return kaz::RunPdfCommand(argc, argv);
    return kaz::RunKaz(argc, argv);
}
