// Any bytes as a date text: read_number must agree with the reference
// reading for every field width, and never crash or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "reference_reading.hpp"
#include "task/read_number.hpp"

namespace {

std::string shown(std::optional<std::uint64_t> value)
{
    return value ? std::to_string(*value) : "rejected";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::uint64_t max :
         {std::uint64_t{std::numeric_limits<std::uint8_t>::max()},
          std::uint64_t{std::numeric_limits<std::uint16_t>::max()}, std::numeric_limits<std::uint64_t>::max()}) {
        const auto got = read_number(text, max);
        const auto expected = reference::read(text, max);
        FUZZ_CHECK(got == expected, print_bytes("text", text);
                   std::fprintf(stderr, "  max %s: read_number %s, reference %s\n", shown(max).c_str(),
                                shown(got).c_str(), shown(expected).c_str()));
    }
    return 0;
}
