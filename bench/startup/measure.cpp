// Measures programs from outside, as a user sees them start: the time from
// exec until a new top-level window is mapped and shows text (dark pixels
// on a display whose root is white), and then the memory of the started
// process and all its descendants (a Wine program's preloader and the
// processes it starts; not the shared wineserver or X server): the sum of
// their peak resident sets, and their proportional set size, which counts a
// page shared with other processes by its share only.
// Runs the programs interleaved and prints medians and the ratio of the
// first program to each of the others. Each round starts with the next
// program (ABC, BCA, CAB, ...): a start right after a round's first kill
// is slower than the others, and no program is to take that place more
// often than another.
//
//   measure [--reconnect] RUNS NAME 'COMMAND ARGS' [NAME 'COMMAND ARGS' ...]
//
// --reconnect: let go of the display between starts, so that a server that
// resets when its last client leaves starts every program afresh (without
// what an earlier client left on it, such as GTK's GL visuals on the root).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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
    std::vector<double> peak_mb;  // the tree's peak resident sets, summed
    std::vector<double> pss_mb;   // the tree's proportional set size at the first frame
    std::vector<double> main_cpu_ms;
    std::string tree;  // the tree's command names at the last start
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

// A field in kB of a /proc file of `key: value kB` lines, in MB.
double FieldMegabytes(const std::string& path, std::string_view key)
{
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        if (line.starts_with(key)) return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0;
}

// `pid` and every process descended from it.
std::vector<pid_t> ProcessTree(pid_t pid)
{
    std::multimap<pid_t, pid_t> children;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            pid_t child = std::atoi(entry->d_name);
            if (child <= 0) continue;
            std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            auto name_end = text.rfind(')');  // the command name may hold spaces and parentheses
            if (name_end == std::string::npos) continue;
            char state = 0;
            pid_t parent = 0;
            if (std::sscanf(text.c_str() + name_end + 1, " %c %d", &state, &parent) == 2)
                children.emplace(parent, child);
        }
        closedir(proc);
    }
    std::vector<pid_t> tree = {pid};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it) tree.push_back(it->second);
    }
    return tree;
}

std::string CommandName(pid_t pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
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

// Whether GTK has left its GL visuals on the root window, as it does for
// the next GTK program on the same server.
bool HasGdkVisuals(Display* display)
{
    Atom property = XInternAtom(display, "GDK_VISUALS", True);
    if (property == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 16, False, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    if (data) XFree(data);
    return type != None;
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
    double peak = 0, pss = 0;
    std::vector<pid_t> tree = ProcessTree(pid);
    program.tree.clear();
    for (pid_t member : tree) {
        std::string proc = "/proc/" + std::to_string(member);
        peak += FieldMegabytes(proc + "/status", "VmHWM:");
        pss += FieldMegabytes(proc + "/smaps_rollup", "Pss:");
        program.tree += (program.tree.empty() ? "" : ", ") + CommandName(member);
    }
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
    program.pss_mb.push_back(pss);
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
    bool reconnect = argc > 1 && std::string(argv[1]) == "--reconnect";
    if (reconnect) --argc, ++argv;
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: measure [--reconnect] RUNS NAME 'COMMAND ARGS' [NAME 'COMMAND ARGS' ...]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i + 1 < argc; i += 2) {
        Program program{argv[i], {}, {}, {}, {}, {}, {}};
        std::istringstream words(argv[i + 1]);
        for (std::string word; words >> word;) program.argv.push_back(word);
        programs.push_back(program);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "measure: no display\n");
        return 1;
    }
    int warm_starts = 0;  // starts that found GTK's visuals left on a server that should have reset
    for (int run = 0; run < runs; ++run)
        for (std::size_t place = 0; place < programs.size(); ++place) {
            Program& program = programs[(run + place) % programs.size()];
            if (reconnect) {
                // The server resets once this, its last client, has gone; the next connection waits for that.
                XCloseDisplay(display);
                display = nullptr;
                for (int attempt = 0; attempt < 100 && !display; ++attempt) {
                    display = XOpenDisplay(nullptr);  // refused while the server resets
                    if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                if (!display) {
                    std::fprintf(stderr, "measure: the display went away\n");
                    return 1;
                }
                if (HasGdkVisuals(display)) ++warm_starts;
            }
            if (!RunOnce(display, program)) {
                std::fprintf(stderr, "measure: %s showed no window\n", program.name.c_str());
                return 1;
            }
        }
    if (reconnect && warm_starts)
        std::printf("note: %d starts found the server not reset (GDK_VISUALS still on the root)\n", warm_starts);

    std::printf("%-16s %10s %10s %10s %12s   (medians of %d interleaved runs)\n", "program", "start ms",
                "peak MB", "PSS MB", "main cpu ms", runs);
    for (auto& program : programs)
        std::printf("%-16s %10.1f %10.1f %10.1f %12.1f\n", program.name.c_str(), Median(program.startup_ms),
                    Median(program.peak_mb), Median(program.pss_mb), Median(program.main_cpu_ms));
    // The start-up ratio is taken round by round, each start against the
    // other's of the same round, so that what the machine does from one
    // minute to the next falls on both: the median and the middle half of
    // those ratios.
    const Program& first = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i) {
        std::vector<double> ratios;
        for (std::size_t run = 0; run < first.startup_ms.size(); ++run)
            ratios.push_back(first.startup_ms[run] / programs[i].startup_ms[run]);
        std::sort(ratios.begin(), ratios.end());
        std::printf("%s / %s: start-up %.3f (middle half %.3f to %.3f), peak memory %.2f, PSS %.2f\n",
                    first.name.c_str(), programs[i].name.c_str(), Median(ratios), ratios[ratios.size() / 4],
                    ratios[ratios.size() * 3 / 4], Median(first.peak_mb) / Median(programs[i].peak_mb),
                    Median(first.pss_mb) / Median(programs[i].pss_mb));
    }
    for (auto& program : programs)
        std::printf("process tree of %s: %s\n", program.name.c_str(), program.tree.c_str());
    XCloseDisplay(display);
    return 0;
}
