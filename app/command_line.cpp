#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace keypane {
namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;

const char* const HelpText = R"(Usage: keypane [OPTION]...
Opens Tavik Code, a desktop tool that hides the meaning of short texts behind a
typed key: a rune of the digits 1 to 9 and a key grid of 72 numbers.

  -h, --help      show this help and exit
      --version   show the version and exit

Qt's window-system options are accepted too, among them -platform NAME,
-display NAME, -style NAME and -reverse.

The window needs a desktop (X11 or Wayland). Without one, start it under a
virtual X server:  xvfb-run -a keypane
keypane-cli offers the same cipher to scripts and terminals.
)";

// Qt's options that QGuiApplication and QApplication take out of the command line themselves.
constexpr std::string_view kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin", "display",    "geometry",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "style",  "stylesheet", "session",
};
constexpr std::string_view kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

template <std::size_t N> bool contains(const std::string_view (&names)[N], std::string_view name)
{
    for (std::string_view known : names)
        if (known == name)
            return true;
    return false;
}

int usageError(const char* problem, std::string_view argument)
{
    std::fprintf(stderr, "keypane: %s '%.*s'\nTry 'keypane --help' for more information.\n", problem,
                 static_cast<int>(argument.size()), argument.data());
    return kExitUsage;
}

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv)
{
    bool platformGiven = isSet("QT_QPA_PLATFORM");
    bool displayGiven = isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(HelpText, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("keypane %s\n", KEYPANE_VERSION);
            return 0;
        }
        if (argument.size() < 2 || argument[0] != '-')
            return usageError("unexpected argument", argument);
        // Qt reads its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (contains(kQtFlags, name))
            continue;
        if (!contains(kQtOptionsWithValue, name))
            return usageError("unknown option", argument);
        if (i + 1 >= argc)
            return usageError("missing value after", argument);
        ++i;
        platformGiven = platformGiven || name == "platform";
        displayGiven = displayGiven || name == "display";
    }
    if (!platformGiven && !displayGiven) {
        std::fputs("keypane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "without a desktop, start it as: xvfb-run -a keypane\n",
                   stderr);
        return kExitNoDisplay;
    }
    return std::nullopt;
}

} // namespace keypane
