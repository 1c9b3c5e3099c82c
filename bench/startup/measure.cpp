// Measures programs from outside, as a user sees them start: the time from
// exec until a new top-level window is mapped and shows text (dark pixels
// on a display whose root is white), and the peak resident set then.
// Runs the programs interleaved and prints medians and the ratio of the
// first program to each of the others.
//
//   measure RUNS NAME 'COMMAND ARGS' [NAME 'COMMAND ARGS' ...]

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> startup_ms;
    std::vector<double> peak_mb;
    std::vector<double> main_cpu_ms;
};

std::set<Window> TopLevels(Display* display)
{
    Window root_return, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::set<Window> out;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) {
        out.insert(children, children + count);
        XFree(children);
    }
    return out;
}

// Enough dark pixels to be drawn text, not an empty or undrawn window.
bool ShowsText(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    if (attributes.map_state != IsViewable || attributes.width < 100 || attributes.height < 50) return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    int dark = 0;
    for (int y = 0; y < attributes.height && dark < 40; ++y)
        for (int x = 0; x < attributes.width && dark < 40; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            if (((pixel >> 16) & 0xFF) < 80 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80) ++dark;
        }
    XDestroyImage(image);
    return dark >= 40;
}

double PeakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Time the main thread has run so far: when it is far below the start-up
// time, the program waited (on the X server, a lock, the disk) more than it worked.
double MainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
}

// One start of `program`; false when no window showed within 20 s.
bool RunOnce(Display* display, Program& program)
{
    std::set<Window> before = TopLevels(display);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& arg : program.argv) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    bool shown = false;
    Window shown_window = 0;
    while (!shown && Clock::now() - start < std::chrono::seconds(20)) {
        for (Window window : TopLevels(display))
            if (!before.contains(window) && ShowsText(display, window)) {
                shown = true;
                shown_window = window;
            }
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    double peak = PeakMegabytes(pid);
    double cpu = MainThreadCpuMs(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The server may give the next program the same window id: wait until
    // this one is gone, so that the next start sees its window as new.
    auto gone_by = Clock::now() + std::chrono::seconds(5);
    while (shown && TopLevels(display).contains(shown_window) && Clock::now() < gone_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!shown) return false;
    program.startup_ms.push_back(elapsed);
    program.peak_mb.push_back(peak);
    program.main_cpu_ms.push_back(cpu);
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: measure RUNS NAME 'COMMAND ARGS' [NAME 'COMMAND ARGS' ...]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i + 1 < argc; i += 2) {
        Program program{argv[i], {}, {}, {}, {}};
        std::istringstream words(argv[i + 1]);
        for (std::string word; words >> word;) program.argv.push_back(word);
        programs.push_back(program);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "measure: no display\n");
        return 1;
    }
    for (int run = 0; run < runs; ++run)
        for (auto& program : programs)
            if (!RunOnce(display, program)) {
                std::fprintf(stderr, "measure: %s showed no window\n", program.name.c_str());
                return 1;
            }

    std::printf("%-16s %10s %10s %12s   (medians of %d interleaved runs)\n", "program", "start ms", "peak MB",
                "main cpu ms", runs);
    for (auto& program : programs)
        std::printf("%-16s %10.1f %10.1f %12.1f\n", program.name.c_str(), Median(program.startup_ms),
                    Median(program.peak_mb), Median(program.main_cpu_ms));
    const Program& first = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i)
        std::printf("%s / %s: start-up %.2f, peak memory %.2f\n", first.name.c_str(), programs[i].name.c_str(),
                    Median(first.startup_ms) / Median(programs[i].startup_ms),
                    Median(first.peak_mb) / Median(programs[i].peak_mb));
    XCloseDisplay(display);
    return 0;
}
