# Warnings, sanitizers and the compiler cache, alike for every target.

add_compile_options(-Wall -Wextra -Werror)

# The pixel filters join their tests with & and | on purpose, to stay free of branches.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-Wno-bitwise-instead-of-logical>)

# The build type of the sanitizer presets: fast enough to run whole consoles, with usable stack traces.
set(CMAKE_CXX_FLAGS_CHECKED "-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

set(VEXA_SANITIZERS "" CACHE STRING "The list for -fsanitize=, or empty")
if(VEXA_SANITIZERS)
    add_compile_options(-fsanitize=${VEXA_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VEXA_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
