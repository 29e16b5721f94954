// The state that every test finds as the program started.
#include "support/fresh.h"

#include "support/folders.h"

#include <filesystem>
#include <vector>

namespace {

struct Kept {
    std::vector<std::function<std::function<void()>()>> snapshots;
    std::vector<std::function<void()>> restorers;
    std::vector<std::function<void()>> actions;
};

// Reached from the tests' static objects, whatever the order in which they are made.
Kept& kept() {
    static Kept instance;
    return instance;
}

} // namespace

void FreshState::add(Snapshot snapshot) {
    kept().snapshots.push_back(std::move(snapshot));
}

AfterEachTest::AfterEachTest(std::function<void()> action) {
    kept().actions.push_back(std::move(action));
}

void FreshState::take() {
    Kept& state = kept();
    state.restorers.clear();
    for (const auto& snapshot : state.snapshots)
        state.restorers.push_back(snapshot());
}

void FreshState::restore() {
    const Kept& state = kept();
    for (const auto& action : state.actions)
        action();
    for (const auto& restorer : state.restorers)
        restorer();
    for (const auto& entry : std::filesystem::directory_iterator(scratch_dir()))
        std::filesystem::remove_all(entry.path());
}
