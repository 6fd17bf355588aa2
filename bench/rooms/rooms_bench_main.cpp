// The rooms' benchmarks: the frame benchmark registers itself; the room loads are registered
// here, one per room of the course list, before the run. Prints JSON unless another
// --benchmark_format is given, like the other benchmark programs. The game's files (progress,
// recorded runs) go to a user folder of the run's own, removed at the end, never the player's.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace pello {
void register_room_load_benchmarks();
}

int main(int argc, char** argv) {
    char user_dir[] = "/tmp/pello-bench-rooms-XXXXXX";
    if (!mkdtemp(user_dir)) return 1;
    setenv("PELLO_USER_DIR", user_dir, 1);
    pello::register_room_load_benchmarks();
    std::vector<char*> args(argv, argv + argc);
    bool has_format = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_format", 18) == 0) has_format = true;
    }
    static char json[] = "--benchmark_format=json";
    if (!has_format) args.push_back(json);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(user_dir, ignored);
    return 0;
}
