// libFuzzer target: the "KAZ.ini" reader takes any bytes without a fault, keeps its values
// within their rules, and what it accepted comes back unchanged after a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const kaz::Settings read = kaz::ReadSettingsFile(bytes);
    if (read.StartupView != 1 && read.StartupView != 2)
        std::abort();
    if (read.DataDir.find('\n') != std::string::npos ||
        read.LastDataFile.find('\n') != std::string::npos)
        std::abort();

    const std::string written = kaz::WriteSettingsFile(read);
    const kaz::Settings again = kaz::ReadSettingsFile(written);
    if (!(again == read) || kaz::WriteSettingsFile(again) != written)
        std::abort();
    return 0;
}
