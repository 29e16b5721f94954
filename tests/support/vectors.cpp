// The reader of the processor test vectors.
#include "support/vectors.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <set>

namespace {

// Reads gzipped text files of processor cases, one case to a line, and hands each to the caller's
// function. Each line is cut into fields at '|' and each field into numbers at spaces, by views
// that shrink from the front as they are read. A string that comes back from the caller's function
// is a failure; the first three of a file are reported singly, and then the file's total.
constexpr int REPORTS_PER_FILE = 3;

std::string read_gzip_text(const Path& path) {
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), gzclose);
    std::string text;
    std::array<char, 65536> chunk;
    int count;
    while ((count = gzread(file.get(), chunk.data(), chunk.size())) > 0)
        text.append(chunk.data(), count);
    // gzread gives 0 at the end of the data and -1 on an error, also for a file that did not open,
    // so the last count tells the two apart.
    EXPECT_EQ(count, 0) << "cannot read " << path;
    return text;
}

// Takes the text up to the next separator off the front.
std::string_view take(std::string_view& text, char separator) {
    const std::string_view field = text.substr(0, text.find(separator));
    // The last field has no separator after it: with "ab" left, this removes 2 characters, not 3.
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

uint32_t take_number(std::string_view& text, int base = 16) {
    const std::string_view digits = take(text, ' ');
    uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    return number;
}

std::vector<uint32_t> parse_numbers(std::string_view field, int base = 16) {
    std::vector<uint32_t> numbers;
    while (!field.empty())
        numbers.push_back(take_number(field, base));
    return numbers;
}

std::vector<VectorByte> parse_bytes(std::string_view field) {
    std::vector<VectorByte> bytes;
    // Braces evaluate from left to right, so the address is taken before the value: "8000 3e"
    // gives 0x3E at 0x8000.
    while (!field.empty())
        bytes.push_back({take_number(field), uint8_t(take_number(field))});
    return bytes;
}

VectorCase parse_case(std::string_view line) {
    const auto field = [&] { return take(line, '|'); };
    // The order of these calls is the order of the fields in the line. Only the cycle count is
    // decimal, and at(0) throws when it is missing.
    return {std::string(field()),   parse_numbers(field()), parse_bytes(field()),
            parse_numbers(field()), parse_bytes(field()),   int(parse_numbers(field(), 10).at(0)),
            parse_bytes(field()),   parse_bytes(field())};
}

} // namespace

void VectorTest::SetUp() {
    if (!std::getenv("VEXA_VECTORS")) GTEST_SKIP() << "VEXA_VECTORS does not name a folder of test vectors";
}

// The skip in SetUp keeps a test's body from running without the variable, so the name is set
// here.
Path VectorTest::folder(std::string_view name) {
    return Path(std::getenv("VEXA_VECTORS")) / name;
}

void VectorTest::run_cases(std::string_view folder_name,
                           const std::function<std::string(const VectorCase&)>& run) {
    // The set sorts the paths, because a directory iterator gives them in no fixed order.
    std::set<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder(folder_name)))
        if (path_has_extension(entry.path(), ".gz")) files.insert(entry.path());

    size_t cases = 0;
    for (const Path& file : files) {
        const std::string text = read_gzip_text(file);
        int failures = 0;
        for (std::string_view rest = text; !rest.empty(); cases++) {
            const VectorCase vector = parse_case(take(rest, '\n'));
            const std::string difference = run(vector);
            if (!difference.empty() && ++failures <= REPORTS_PER_FILE)
                ADD_FAILURE() << vector.name << ": " << difference;
        }
        EXPECT_EQ(failures, 0) << "cases fail in " << file.filename();
    }
    // An empty folder must not pass as a success.
    EXPECT_GT(cases, 0u) << "no cases in " << folder(folder_name);
    std::printf("%zu cases in %zu files\n", cases, files.size());
}
