#include "app/command_line.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// X11 and Wayland, the window systems whose displays are checked here, are those of Unix desktops
// other than macOS.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#define KEYPANE_X11_OR_WAYLAND 1
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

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

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

#ifdef KEYPANE_X11_OR_WAYLAND

// Whether something accepts connections on the Unix socket at path (a leading '@' names an
// abstract socket). The connection is closed at once; nothing is sent.
bool socketAnswers(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path.front() == '@')
        address.sun_path[0] = '\0';
    // Without blocking: a server too busy to take the connection at once (EAGAIN) is there all the same.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true; // cannot tell: let Qt try
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ||
                          errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answered;
}

// What keeps X11 from opening on this display name, or nothing when it may open. Only a local
// display (":N", ":N.S", "unix:N") is tried; a remote one is left to Qt.
std::string x11Problem(const std::string& display, const char* source)
{
    if (display.empty())
        return std::string(source) + " is not set";
    std::string_view rest = display;
    if (rest.starts_with("unix:"))
        rest.remove_prefix(4);
    if (!rest.starts_with(':'))
        return {};
    rest.remove_prefix(1);
    const std::string number(rest.substr(0, rest.find('.')));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return {};
    // The X server listens on an abstract socket and on a socket file; either will do.
    const std::string socket = "/tmp/.X11-unix/X" + number;
    if (socketAnswers('@' + socket) || socketAnswers(socket))
        return {};
    // As the user gave it: DISPLAY=:1, or -display :1.
    const char* joint = std::string_view(source).starts_with('-') ? " " : "=";
    return "no X server answers at " + std::string(source) + joint + display;
}

// What keeps Wayland from opening, or nothing when it may open. As libwayland does: a socket handed
// over in WAYLAND_SOCKET, else WAYLAND_DISPLAY (default wayland-0) below XDG_RUNTIME_DIR unless
// it is a path.
std::string waylandProblem()
{
    if (!environment("WAYLAND_SOCKET").empty())
        return {};
    const std::string display = environment("WAYLAND_DISPLAY");
    const std::string name = display.empty() ? "wayland-0" : display;
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtimeDir = environment("XDG_RUNTIME_DIR");
        if (runtimeDir.empty())
            return display.empty()
                       ? "WAYLAND_DISPLAY is not set"
                       : "XDG_RUNTIME_DIR is not set (needed for WAYLAND_DISPLAY=" + display + ")";
        path = runtimeDir + "/" + name;
    }
    if (socketAnswers(path))
        return {};
    if (display.empty())
        return "WAYLAND_DISPLAY is not set";
    return "no Wayland compositor answers at WAYLAND_DISPLAY=" + display;
}

#endif

// Qt's platform plugins for the window, in the order Qt tries them: the -platform option, else
// QT_QPA_PLATFORM, else its own choice: Wayland when WAYLAND_DISPLAY is set or the session is a
// Wayland one, then X11 (on X11/Wayland systems; elsewhere the system's own, never checked here).
std::vector<std::string> platformsToTry(const std::string& option)
{
    const std::string chosen = option.empty() ? environment("QT_QPA_PLATFORM") : option;
    std::vector<std::string> names;
    if (!chosen.empty()) {
        std::string_view list = chosen;
        while (!list.empty()) {
            const std::string_view entry = list.substr(0, list.find(';'));
            names.emplace_back(entry.substr(0, entry.find(':'))); // the arguments after ':' do not matter
            list.remove_prefix(std::min(list.size(), entry.size() + 1));
        }
        return names;
    }
#ifdef KEYPANE_X11_OR_WAYLAND
    if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland")
        names.emplace_back("wayland");
    names.emplace_back("xcb");
#endif
    return names;
}

// One line on standard error when none of the plugins Qt will try can reach its display: Qt itself
// would abort. Only X11 and Wayland are judged; a list with any other plugin (offscreen, vnc, a
// Windows or macOS build's own) is left to Qt.
bool refusedForNoDisplay(const std::vector<std::string>& platforms, const std::string& displayOption)
{
#ifdef KEYPANE_X11_OR_WAYLAND
    if (platforms.empty())
        return false;
    std::vector<std::string> problems;
    for (const std::string& name : platforms) {
        std::string problem;
        if (name == "xcb") {
            problem = displayOption.empty() ? x11Problem(environment("DISPLAY"), "DISPLAY")
                                            : x11Problem(displayOption, "-display");
        } else if (name.starts_with("wayland")) {
            problem = waylandProblem();
        } else {
            return false;
        }
        if (problem.empty())
            return false;
        if (problems.empty() || problems.back() != problem)
            problems.push_back(problem);
    }
    const bool nothingSet = displayOption.empty() && environment("DISPLAY").empty() &&
                            environment("WAYLAND_DISPLAY").empty() && environment("WAYLAND_SOCKET").empty();
    if (nothingSet) {
        std::fputs("keypane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "without a desktop, start it as: xvfb-run -a keypane\n",
                   stderr);
        return true;
    }
    std::string why;
    for (const std::string& problem : problems)
        why += (why.empty() ? "" : " and ") + problem;
    std::fprintf(stderr,
                 "keypane: cannot open the window: %s; check that the desktop is running and the setting is "
                 "right, or without a desktop start it as: xvfb-run -a keypane\n",
                 why.c_str());
    return true;
#else
    (void)platforms;
    (void)displayOption;
    return false;
#endif
}

} // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv)
{
    std::string platformOption;
    std::string displayOption;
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
        if (name == "platform")
            platformOption = argv[i];
        if (name == "display")
            displayOption = argv[i];
    }
    if (refusedForNoDisplay(platformsToTry(platformOption), displayOption))
        return kExitNoDisplay;
    return std::nullopt;
}

} // namespace keypane
