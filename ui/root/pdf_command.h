#pragma once

namespace kaz {

// Whether the command line asks for a PDF (it names --pdf, --task, --li or --before); plain
// `kaz` does not.
bool WantsPdf(int argc, char** argv);

// kaz --pdf OUT.pdf FILE [--task K | --before BEFORE] [--li T]: writes the assessment of a task
// file as a PDF without a window or a display. 0 written; 1 the file was rejected or the PDF could
// not be written (message on stderr); 2 wrong arguments (usage on stderr).
int RunPdfCommand(int argc, char** argv);

}  // namespace kaz
