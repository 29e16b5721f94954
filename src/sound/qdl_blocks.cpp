// Finding the DAC blocks that are alike.
#include "sound/qdl_blocks.h"

#include "sound/qdl.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Gives each DAC block the number of the first kept block that it resembles in length and in the
// average difference of its values, or else keeps it under a new number.
size_t length_tolerance(int precision) {
    if (precision == QDL_MAX_DAC_PRECISION) return 0;
    return precision >= 16 ? 3 : precision >= 12 ? 5 : 7;
}

bool alike(const Bytes& a, const Bytes& b, int precision) {
    const size_t length = std::min(a.size(), b.size());
    if (std::max(a.size(), b.size()) - length > length_tolerance(precision)) return false;

    size_t difference = 0;
    for (size_t i = 0; i < length; i++)
        difference += std::abs(a[i] - b[i]);
    // The division truncates: precision 16 sets the limit at 5, so an average difference of 4.9
    // still passes. An empty block would divide by zero.
    return difference / length < size_t(QDL_MAX_DAC_PRECISION + 1 - precision);
}

} // namespace

std::vector<size_t> qdl_merge_blocks(std::vector<QdlBlock>& blocks, int precision) {
    std::vector<QdlBlock> kept;
    std::vector<size_t> numbers;
    for (QdlBlock& block : blocks) {
        const auto match = std::ranges::find_if(
            kept, [&](const QdlBlock& other) { return alike(other.written, block.written, precision); });
        numbers.push_back(match - kept.begin());
        // A longer block replaces its match in place, so the numbers already given out stay valid
        // and later blocks are compared with the longer one.
        if (match == kept.end())
            kept.push_back(std::move(block));
        else if (match->written.size() < block.written.size())
            *match = std::move(block);
    }
    blocks = std::move(kept);
    return numbers;
}
