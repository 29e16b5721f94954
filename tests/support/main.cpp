// The main of every test program. Run whole, as under a debugger, each test still finds the state that the
// program started with (see fresh.h); CTest runs each test in a process of its own anyway.
#include "support/fresh.h"

#include <gtest/gtest.h>

namespace {

struct KeepStateFresh : testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override { FreshState::take(); }
    void OnTestEnd(const testing::TestInfo&) override { FreshState::restore(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new KeepStateFresh);
    return RUN_ALL_TESTS();
}
