// The game as a player starts it, in a real window: how long from exec to the first title
// frame on screen, and what a second of the title and of the first room costs at 1920 x 1080
// (CPU time of the whole process, the GL driver's raster threads included, per second of
// wall time), the frames per second held, and the peak memory, split into what the GL
// driver's libraries map and the game's own heap. Prints one JSON object.
//
//   bench_window                    runs each measurement in a fresh child process
//   bench_window --child MODE T0    one measurement (MODE start, title or room; T0 the
//                                   parent's monotonic clock at exec, in nanoseconds)
//
// Run it through run_window_bench.sh: a virtual display, 2 CPUs, Mesa's software GL with 2
// raster threads. Headless figures (no window, null renderer) come from the same room.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/resource_cache.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/command_line.h"
#include "engine/platform/register_engine_types.h"
#include "engine/platform/sdl/sdl_main_loop.h"
#include "engine/platform/tree_setup.h"
#include "engine/render/render_server.h"
#include "game/register_game_types.h"

namespace pello {
namespace {

constexpr const char* TITLE = "scenes/menus/title/title";
constexpr const char* ROOM = "scenes/levels/tutorial_1/tutorial_1_1";
constexpr Vector2i WINDOW{1920, 1080};
// The first seconds load, compile shaders and let the camera settle: not measured.
constexpr double WARM_UP_SECONDS = 2;
constexpr double MEASURE_SECONDS = 5;
constexpr double MIB = 1024.0 * 1024.0;

int64_t monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double process_cpu_seconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Resident bytes of the mappings of the GL driver and the libraries it brings (LLVM, the
// gallium driver, Mesa's GL dispatch), from /proc/self/smaps.
double driver_library_mib() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    double kib = 0;
    while (std::getline(smaps, line)) {
        // A mapping's header starts with its address range ("7f12...-7f12... r-xp ...").
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        const bool header = dash != std::string::npos && space != std::string::npos && dash < space &&
                            line.find_first_not_of("0123456789abcdef-") == space;
        if (header) {
            driver = line.find("/dri/") != std::string::npos || line.find("LLVM") != std::string::npos ||
                     line.find("gallium") != std::string::npos || line.find("libGL") != std::string::npos ||
                     line.find("libEGL") != std::string::npos || line.find("glapi") != std::string::npos;
        } else if (driver && line.rfind("Rss:", 0) == 0) {
            kib += std::atof(line.c_str() + 4);
        }
    }
    return kib / 1024;
}

double peak_rss_mib() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024;
}

double heap_in_use_mib() { return double(mallinfo2().uordblks) / MIB; }

// Counts frames and reads the clocks; quits the tree once the measurement is done.
class BenchProbe : public Node {
    PELLO_CLASS(BenchProbe, Node)
public:
    std::string mode;
    int64_t exec_ns = 0;

protected:
    void _process(double) override {
        SceneTree* tree = get_tree();
        const int64_t now = monotonic_ns();
        ++frames_;
        if (mode == "start") {
            // The second frame begins once the first was drawn and presented.
            if (frames_ == 2) {
                std::printf("{\"first_title_frame_ms\": %.1f}\n", double(now - exec_ns) / 1e6);
                tree->quit(0);
            }
            return;
        }
        if (!started_ns_) started_ns_ = now;
        const double since = double(now - started_ns_) / 1e9;
        if (!measuring_ && since >= WARM_UP_SECONDS) {
            measuring_ = true;
            measure_ns_ = now;
            cpu_at_ = process_cpu_seconds();
            frames_at_ = frames_;
        }
        if (measuring_ && double(now - measure_ns_) / 1e9 >= MEASURE_SECONDS) {
            const double wall = double(now - measure_ns_) / 1e9;
            const double cpu = process_cpu_seconds() - cpu_at_;
            const PixelPresentation& p = tree->service<RenderServer>().get_presentation();
            std::printf(
                "{\"%s_cpu_percent_of_a_core\": %.1f, \"%s_fps\": %.1f, \"%s_picture\": \"%dx%d\", "
                "\"%s_peak_rss_mib\": %.1f, \"%s_driver_libraries_mib\": %.1f, \"%s_heap_mib\": %.1f}\n",
                mode.c_str(), 100 * cpu / wall, mode.c_str(), (frames_ - frames_at_) / wall, mode.c_str(), p.picture.x,
                p.picture.y, mode.c_str(), peak_rss_mib(), mode.c_str(), driver_library_mib(), mode.c_str(),
                heap_in_use_mib());
            tree->quit(0);
        }
    }

private:
    int frames_ = 0;
    int frames_at_ = 0;
    int64_t started_ns_ = 0;
    int64_t measure_ns_ = 0;
    double cpu_at_ = 0;
    bool measuring_ = false;
};

bool set_up(SceneTree& tree, const char* scene_path, std::string& error) {
    register_engine_types();
    register_game_types();
    install_scene_loader(tree, ResourceCache::get());
    if (!tree.get_input().get_input_map().load_from_file("res://project/input_map.json", &error)) return false;
    connect_engine_services(tree);
    install_game_globals(tree);
    std::unique_ptr<Node> scene = load_scene(scene_path, ResourceCache::get(), &error);
    if (!scene) return false;
    tree.set_current_scene(std::move(scene), scene_path);
    return true;
}

int child(const std::string& mode, int64_t exec_ns) {
    SceneTree tree;
    std::string error;
    const bool room = mode == "room" || mode == "headless";
    if (!set_up(tree, room ? ROOM : TITLE, error)) {
        std::fprintf(stderr, "bench_window: %s\n", error.c_str());
        return 1;
    }
    if (mode == "headless") {
        tree.service<RenderServer>().set_window_size(WINDOW);
        Input& input = tree.get_input();
        input.action_press("right");
        for (int step = 0; step < 600; ++step) {
            if (step == 300) {
                input.action_release("right");
                input.action_press("left");
            }
            tree.physics_step();
            tree.frame_step(SceneTree::PHYSICS_DELTA);
            tree.service<RenderServer>().draw_frame();
        }
        std::printf("{\"headless_peak_rss_mib\": %.1f, \"headless_heap_mib\": %.1f}\n", peak_rss_mib(),
                    heap_in_use_mib());
        return 0;
    }
    auto probe = std::make_unique<BenchProbe>();
    probe->mode = mode;
    probe->exec_ns = exec_ns;
    tree.add_global(std::move(probe));
    if (room) tree.get_input().action_press("right");
    CommandLine command_line;
    command_line.window = WINDOW;
    return run_windowed(tree, command_line);
}

// Runs one child and returns the JSON object it printed, without its braces.
std::string run_child(const char* self, const char* mode) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return "";
    const int64_t exec_ns = monotonic_ns();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        const std::string t0 = std::to_string(exec_ns);
        execl(self, self, "--child", mode, t0.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // The game may log lines of its own; the figures are the line that is a JSON object.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 2 && line.front() == '{' && line.back() == '}') return line.substr(1, line.size() - 2);
    std::fprintf(stderr, "bench_window: the %s run printed no figures (status %d)\n", mode, status);
    return "";
}

}  // namespace
}  // namespace pello

int main(int argc, char** argv) {
    using namespace pello;
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], std::atoll(argv[3]));
    std::vector<std::string> parts;
    for (const char* mode : {"start", "start", "start", "title", "room", "headless"}) {
        std::string part = run_child("/proc/self/exe", mode);
        if (!part.empty()) parts.push_back(part);
    }
    // Start-up is the best of three: the first run also pays for cold disk caches.
    std::string json = "{";
    double best_start = 1e9;
    for (const std::string& p : parts) {
        if (p.find("first_title_frame_ms") != std::string::npos) {
            best_start = std::min(best_start, std::atof(p.c_str() + p.find(':') + 1));
            continue;
        }
        json += (json.size() > 1 ? ", " : "") + p;
    }
    char start[64];
    std::snprintf(start, sizeof start, "%s\"first_title_frame_ms\": %.1f", json.size() > 1 ? ", " : "", best_start);
    json += start;
    json += "}";
    std::puts(json.c_str());
    return 0;
}
