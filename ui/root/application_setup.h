#pragma once

#include <string>

class QApplication;

namespace kaz {

// Whether a window system can be reached; when not, `message` tells the user what to do.
// Checked before Qt is started, since Qt aborts without a display.
bool DisplayAvailable(std::string& message);

// Japanese fonts for the Windows font names the windows use, Qt's Japanese texts for the
// standard buttons and dialogs, and one style on every machine.
void PrepareApplication(QApplication& app);

// main() of kaz.
int RunKaz(int argc, char** argv);

}  // namespace kaz
