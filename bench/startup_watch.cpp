// Starts a program on the X display and watches it as a user would see it, through the X server:
// the time to the first drawing into its window (first paint), the time until the home page's guide
// shows (its coloured title appears in the home tab), then the main process's peak RSS, the
// proportional memory (PSS) of the whole process tree and its number of processes, and ends the program.
//   startup_watch [--no-page] -- PROGRAM [ARGS...]
// Prints one line: first_paint_ms loaded_ms peak_rss_mb tree_pss_mb processes (loaded_ms -1 with
// --no-page or when the page did not show within the time limit).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long statusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    }
    return 0;
}

// Proportional set size: every page divided among the processes that map it. Unlike the private
// pages (clean file pages count as private whenever no other process maps them), it does not
// change with what else is running.
long pssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pss:", 0) == 0)
            return std::atol(line.c_str() + 4);
    }
    return 0;
}

std::vector<pid_t> treeOf(pid_t root)
{
    std::map<pid_t, pid_t> parent;
    FILE* ps = popen("ps -e -o pid=,ppid=", "r");
    int p = 0, pp = 0;
    while (ps && std::fscanf(ps, "%d %d", &p, &pp) == 2)
        parent[p] = pp;
    if (ps)
        pclose(ps);
    std::vector<pid_t> tree;
    for (const auto& [pid, pp0] : parent) {
        for (pid_t q = pid; q > 1; q = parent.count(q) ? parent[q] : 0) {
            if (q == root) {
                tree.push_back(pid);
                break;
            }
        }
    }
    return tree;
}

// The guide's title in the top left of the home tab: the one coloured text there. Its colour comes
// from the palette (the accent, darkened to read well), so any clearly coloured pixel counts; the
// frame, the tabs and the text around it are greys.
bool guideShows(Display* dpy, Window w)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable)
        return false;
    const int width = std::min(a.width, 400), height = std::min(a.height, 140);
    XImage* img = XGetImage(dpy, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img)
        return false;
    int hits = 0;
    for (int y = 40; y < height; ++y) {
        for (int x = 20; x < width; ++x) {
            const unsigned long px = XGetPixel(img, x, y);
            const int r = int((px >> 16) & 0xff), g = int((px >> 8) & 0xff), b = int(px & 0xff);
            if (std::max({r, g, b}) - std::min({r, g, b}) >= 48)
                ++hits;
        }
    }
    XDestroyImage(img);
    return hits > 40;
}

} // namespace

int main(int argc, char** argv)
{
    bool page = true;
    int first = 1;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "--no-page") == 0)
            page = false;
        else if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: startup_watch [--no-page] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_watch: no X display with the DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    std::set<Window> watched;
    Window mainWindow = 0;
    double painted = -1, loaded = -1;
    const double limit = start + 60000;
    while (nowMs() < limit && (painted < 0 || (page && loaded < 0))) {
        if (!XPending(dpy)) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 50);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "startup_watch: the program ended\n");
                return 1;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root && ev.xcreatewindow.width >= 200 &&
            ev.xcreatewindow.height >= 200) {
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
            watched.insert(ev.xcreatewindow.window);
        } else if (ev.type == damageEvent + XDamageNotify) {
            auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
            XDamageSubtract(dpy, d->damage, None, None);
            XWindowAttributes a{};
            if (!XGetWindowAttributes(dpy, d->drawable, &a) || a.map_state != IsViewable)
                continue;
            if (painted < 0) {
                painted = nowMs() - start;
                mainWindow = d->drawable;
            }
            if (page && loaded < 0 && d->drawable == mainWindow && guideShows(dpy, mainWindow))
                loaded = nowMs() - start;
        }
    }
    // Memory once things have settled after the page showed.
    usleep(1000 * 1000);
    const long peak = statusKb(child, "VmHWM:");
    long pss = 0;
    const std::vector<pid_t> tree = treeOf(child);
    for (pid_t p : tree)
        pss += pssKb(p);
    std::printf("%.0f %.0f %.1f %.1f %zu\n", painted, loaded, double(peak) / 1024, double(pss) / 1024,
                tree.size());
    std::fflush(stdout);
    kill(child, SIGTERM);
    for (int i = 0; i < 50 && waitpid(child, nullptr, WNOHANG) != child; ++i)
        usleep(100 * 1000);
    kill(child, SIGKILL);
    for (pid_t p : tree)
        kill(p, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(dpy);
    return painted < 0 ? 1 : 0;
}
