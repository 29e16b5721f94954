// Starting other programs, and scheduling priority.
#include "platform/process.h"

#include <thread>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool process_start(std::vector<std::string> arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    pid_t child;
    if (arguments.empty() ||
        posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return false;
    // A child that nobody waits for would stay in the process table.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

// Linux keeps the value for each thread, and takes 0 for the calling one.
void process_change_niceness(int step) {
    setpriority(PRIO_PROCESS, 0, getpriority(PRIO_PROCESS, 0) + step);
}
