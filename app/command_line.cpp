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

constexpr int kExitUsage = 2;
constexpr char kPluginAdvice[] =
    "; check the display settings and that Qt's window-system plugins are installed "
    "(Debian: qt6-qpa-plugins, qt6-wayland)";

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

#ifdef KEYPANE_X11_OR_WAYLAND

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether something accepts connections on the Unix socket at path (a leading '@' names an
// abstract socket). The connection is closed at once; nothing is sent. Asked only once Qt has
// failed: Qt says no more than that it could not connect, and a server that refused us needs
// other advice than a display where nothing runs.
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

// Why X11 did not open on this display name. A local display (":N", ":N.S", "unix:N") with a
// server listening refused us; anything else did not answer.
std::string x11Problem(const std::string& display, const char* source)
{
    if (display.empty())
        return std::string(source) + " is not set";
    // As the user gave it: DISPLAY=:1, or -display :1.
    const char* joint = std::string_view(source).starts_with('-') ? " " : "=";
    const std::string named = std::string(source) + joint + display;
    std::string_view rest = display;
    if (rest.starts_with("unix:"))
        rest.remove_prefix(4);
    if (rest.starts_with(':')) {
        rest.remove_prefix(1);
        const std::string number(rest.substr(0, rest.find('.')));
        // The X server listens on an abstract socket and on a socket file; either will do.
        const std::string socket = "/tmp/.X11-unix/X" + number;
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
            (socketAnswers('@' + socket) || socketAnswers(socket)))
            return "the X server at " + named + " refused the connection";
    }
    return "no X server answers at " + named;
}

// Why Wayland did not open. As libwayland looks: a socket handed over in WAYLAND_SOCKET, else
// WAYLAND_DISPLAY (default wayland-0) below XDG_RUNTIME_DIR unless it is a path.
std::string waylandProblem()
{
    if (!environment("WAYLAND_SOCKET").empty())
        return "the Wayland socket in WAYLAND_SOCKET did not answer";
    const std::string display = environment("WAYLAND_DISPLAY");
    if (display.empty())
        return "WAYLAND_DISPLAY is not set";
    if (display.front() != '/' && environment("XDG_RUNTIME_DIR").empty())
        return "XDG_RUNTIME_DIR is not set (needed for WAYLAND_DISPLAY=" + display + ")";
    return "no Wayland compositor answers at WAYLAND_DISPLAY=" + display;
}

// Qt's platform plugins for the window, in the order Qt tries them: the -platform option, else
// QT_QPA_PLATFORM, else its own choice: Wayland when WAYLAND_DISPLAY is set or the session is a
// Wayland one, then X11. Only X11/Wayland systems judge the list; elsewhere Qt's own word stands.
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
    if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland")
        names.emplace_back("wayland");
    names.emplace_back("xcb");
    return names;
}

#endif

// The window-system options given on the command line, for the reason given if Qt cannot start.
std::string g_platformOption;
std::string g_displayOption;

} // namespace

std::optional<int> handleCommandLine(int argc, const char* const* argv)
{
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
            g_platformOption = argv[i];
        if (name == "display")
            g_displayOption = argv[i];
    }
    return std::nullopt;
}

std::string whyNoWindowSystem(const std::string& qtReason)
{
    const std::string cannotOpen = "keypane: cannot open the window: ";
    const std::string qtsWord = cannotOpen + qtReason + kPluginAdvice;
#ifdef KEYPANE_X11_OR_WAYLAND
    // Qt tried every plugin of the list and none started. Only X11 and Wayland are judged; a list
    // with any other plugin (offscreen, vnc, a missing one) gets Qt's own first word on it.
    std::vector<std::string> problems;
    for (const std::string& name : platformsToTry(g_platformOption)) {
        std::string problem;
        if (name == "xcb")
            problem = g_displayOption.empty() ? x11Problem(environment("DISPLAY"), "DISPLAY")
                                              : x11Problem(g_displayOption, "-display");
        else if (name.starts_with("wayland"))
            problem = waylandProblem();
        else
            return qtsWord;
        if (problems.empty() || problems.back() != problem)
            problems.push_back(problem);
    }
    if (problems.empty())
        return qtsWord;
    const bool nothingSet = g_displayOption.empty() && environment("DISPLAY").empty() &&
                            environment("WAYLAND_DISPLAY").empty() && environment("WAYLAND_SOCKET").empty();
    if (nothingSet)
        return "keypane: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "without a desktop, start it as: xvfb-run -a keypane";
    std::string why;
    for (const std::string& problem : problems)
        why += (why.empty() ? "" : " and ") + problem;
    return cannotOpen + why +
           "; check that the desktop is running and the setting is right, or without a desktop start it "
           "as: xvfb-run -a keypane";
#else
    return qtsWord;
#endif
}

} // namespace keypane
