#pragma once

#include <cstddef>
#include <string>

// `value` with `precision` significant digits in printf's general notation,
// independent of any locale: "nan" without sign, "inf", "-inf", "-0".
std::string format_number(double value, int precision);

// `text` widened with trailing spaces to `width` bytes.
std::string pad_right(const std::string& text, std::size_t width);
