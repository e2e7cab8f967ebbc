#pragma once

#include "files/language.h"

namespace kaz {

// Whether the command line asks for a PDF (it names --pdf, --task, --li or --before); plain
// `kaz` does not.
bool WantsPdf(int argc, char** argv);

// kaz --pdf OUT.pdf FILE [--task K | --before BEFORE] [--li T]: writes the assessment of a task
// file as a PDF without a window or a display. 0 written; 1 the file was rejected or the PDF could
// not be written (message on stderr); 2 wrong arguments (usage on stderr).
int RunPdfCommand(int argc, char** argv);

// Whether the command line names --help (or -h); no display is needed for it.
bool WantsHelp(int argc, char** argv);
// kaz --help (argc counts the program name): what kaz and kaz --pdf take, on the output, 0;
// with other arguments the usage on the error output, 2. In the user's language, as
// kaz-report's.
int RunHelp(int argc);
// The short usage of kaz.
const char* KazUsage(Language language);

}  // namespace kaz
