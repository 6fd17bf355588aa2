// The main of benchmarks that print JSON unless told another format: their figures are
// read by scripts, and `--benchmark_format=console` still gives the table.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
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
    return 0;
}
