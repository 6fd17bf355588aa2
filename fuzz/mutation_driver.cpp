// A small stand-in for libFuzzer's driver, for compilers without it (g++): it runs a
// target's LLVMFuzzerTestOneInput on every corpus file, then on random mutations of them
// (bit flips, byte changes, inserts, erases, cuts, splices) until the time is up. Built with
// the address and undefined-behaviour sanitizers, a fault stops the run; the input that
// caused it is written to ./crash-input first.
//
//   target [-max_total_time=SECONDS] [-seed=N] FILE_OR_DIR...

#include <sanitizer/common_interface_defs.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The target linked with this driver defines it; C linkage makes the two names match. The driver
// ignores the return value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Holds the bytes of the run in progress at namespace scope, because the death callback takes no
// arguments and has to find them here.
std::vector<uint8_t> current;

void save_current() {
    std::FILE* f = std::fopen("crash-input", "wb");
    if (!f) return;
    std::fwrite(current.data(), 1, current.size(), f);
    std::fclose(f);
    std::fprintf(stderr, "mutation_driver: input written to ./crash-input (%zu bytes)\n", current.size());
}

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // The iterators do not convert to uint8_t, so the braces pick the range constructor. A file
    // that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The copy into current must come before the call, or save_current would write the previous input.
// An empty input reaches the target with size 0 and a pointer that may be null.
void run(const std::vector<uint8_t>& input) {
    current = input;
    LLVMFuzzerTestOneInput(current.data(), current.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Registered before the corpus pass, so a fault in an unmutated file is saved too.
    __sanitizer_set_death_callback(save_current);
    double seconds = 60;
    uint64_t seed = 1;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // rfind with position 0 only tests the prefix, and 16 is the prefix's length. A value that
        // is not a number makes stod throw, which ends the program.
        if (arg.rfind("-max_total_time=", 0) == 0) {
            seconds = std::stod(arg.substr(16));
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::stoull(arg.substr(6));
        } else if (std::filesystem::is_directory(arg)) {
            // Subfolders are not entered. The listing order is unspecified, so a seed repeats its
            // choices only while the corpus order stays the same.
            for (const auto& e : std::filesystem::directory_iterator(arg))
                if (e.is_regular_file()) corpus.push_back(read_file(e.path()));
        } else if (std::filesystem::is_regular_file(arg)) {
            corpus.push_back(read_file(arg));
        }
    }
    // One empty input keeps corpus[below(corpus.size())] in range when no file was given.
    if (corpus.empty()) corpus.emplace_back();
    for (const auto& input : corpus) run(input);

    std::mt19937_64 rng(seed);
    // Gives 0 to n - 1, and 0 for n == 0, so callers that index must still check for an empty
    // vector.
    auto below = [&](size_t n) { return n == 0 ? size_t(0) : static_cast<size_t>(rng() % n); };
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    uint64_t runs = 0;
    // The clock is read once per 256 runs, so a batch that has begun finishes after the deadline.
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 256; ++batch, ++runs) {
            // A fresh copy each time: mutations do not build up from run to run, and the corpus
            // never grows.
            std::vector<uint8_t> input = corpus[below(corpus.size())];
            int changes = 1 + static_cast<int>(below(8));
            for (int c = 0; c < changes; ++c) {
                switch (below(7)) {
                case 0:
                    if (!input.empty()) input[below(input.size())] ^= static_cast<uint8_t>(1u << below(8));
                    break;
                case 1:
                    if (!input.empty()) input[below(input.size())] = static_cast<uint8_t>(rng());
                    break;
                case 2:
                    // The + 1 allows insertion at the end, and makes position 0 valid for an empty
                    // input.
                    input.insert(input.begin() + static_cast<ptrdiff_t>(below(input.size() + 1)), static_cast<uint8_t>(rng()));
                    break;
                case 3:
                    if (!input.empty()) input.erase(input.begin() + static_cast<ptrdiff_t>(below(input.size())));
                    break;
                case 4:
                    input.resize(below(input.size() + 1));
                    break;
                case 5: {
                    const auto& other = corpus[below(corpus.size())];
                    size_t from = below(other.size() + 1);
                    // Inserts the tail of another entry, nothing when from equals its size. input
                    // is a copy, so other's iterators stay valid even if both came from the same
                    // entry.
                    input.insert(input.begin() + static_cast<ptrdiff_t>(below(input.size() + 1)),
                                 other.begin() + static_cast<ptrdiff_t>(from), other.end());
                    break;
                }
                case 6: {  // interesting integers: the limits of 1, 2 and 3 byte fields
                    static const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
                    if (!input.empty()) input[below(input.size())] = values[below(std::size(values))];
                    break;
                }
                }
            }
            // Cut after the last change, since splices can add whole files. Corpus files over
            // 65536 bytes still run at full length in the first pass.
            if (input.size() > 65536) input.resize(65536);
            run(input);
        }
    }
    std::cerr << "mutation_driver: " << runs << " mutated runs in " << seconds << " s, no fault\n";
    return 0;
}
