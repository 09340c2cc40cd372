#include "domain/core/text_format.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

// Every double's exact decimal expansion has fewer significant digits than
// this, and its decimal exponent lies well inside it, so any larger precision
// writes the same text: the expansion in positional form.
constexpr int kExactPrecision = 800;

// Room for the longest positional text at kExactPrecision: sign, "0.",
// the leading zeros down to 1e-4 and the digits.
constexpr std::size_t kBufferSize = 1024;

int effective_precision(int precision) {
    if (precision < 0) {
        return 6;
    }
    if (precision == 0) {
        return 1;
    }
    return precision < kExactPrecision ? precision : kExactPrecision;
}

}  // namespace

std::string format_number(double value, int precision) {
    // to_chars writes "-nan" for a NaN with its sign bit set.
    if (std::isnan(value)) {
        return "nan";
    }
    // to_chars follows printf's %g in the C locale, whatever locale is set.
    char buffer[kBufferSize];
    const std::to_chars_result result = std::to_chars(buffer, buffer + kBufferSize, value,
                                                      std::chars_format::general,
                                                      effective_precision(precision));
    if (result.ec != std::errc()) {
        throw std::length_error("format_number buffer too small.");
    }
    return std::string(buffer, result.ptr);
}

std::string pad_right(const std::string& text, std::size_t width) {
    if (text.size() >= width) {
        return text;
    }
    return text + std::string(width - text.size(), ' ');
}
