#include "root/application_setup.h"
#include "root/pdf_command.h"

int main(int argc, char** argv)
{
    // Help and the PDF mode run before any window exists and need no display.
    if (kaz::WantsHelp(argc, argv))
        return kaz::RunHelp(argc);
    if (kaz::WantsPdf(argc, argv))
        return kaz::RunPdfCommand(argc, argv);
    return kaz::RunKaz(argc, argv);
}
