// libFuzzer's way into the targets. `vexa-fuzz` alone lists them; `vexa-fuzz --TARGET [OPTION...] FILE...`
// runs inputs, and with a folder in place of the files it puts the seeds there and starts fuzzing.
#include "base/files.h"
#include "base/text.h"
#include "fuzz/harness.h"

#include <algorithm>
#include <cstdlib>

namespace {

const FuzzTarget* chosen_target = nullptr;

void write_seeds(const Path& folder) {
    int number = 0;
    for (const Bytes& seed : chosen_target->seeds())
        file_replace(folder / text_printf("seed-%d", number++), seed);
}

} // namespace

// libFuzzer passes over arguments that begin with two dashes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::span arguments(*argv, *argc);
    for (const FuzzTarget& target : fuzz_targets()) {
        if (arguments.size() == 1) std::puts(std::string(target.name).c_str());
        if (std::ranges::count(arguments, text_fill("--%s", {target.name}))) chosen_target = &target;
    }
    if (!chosen_target) std::exit(arguments.size() == 1 ? EXIT_SUCCESS : EXIT_FAILURE);
    if (std::filesystem::is_directory(arguments.back())) write_seeds(arguments.back());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_run(*chosen_target, {data, size});
    return 0;
}
