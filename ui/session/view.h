#pragma once

#include "files/settings.h"

namespace kaz {

// Which analysis window the user worked in last; it decides what the result window shows.
enum class View { Single, Multi };

// The start-up view as stored in "KAZ.ini" (1 single, 2 multi).
inline View StartupView(const Settings& settings)
{
    return settings.StartupView == 2 ? View::Multi : View::Single;
}
inline void SetStartupView(Settings& settings, View view)
{
    settings.StartupView = view == View::Single ? 1 : 2;
}

}  // namespace kaz
