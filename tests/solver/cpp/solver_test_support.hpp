#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Runs `action` and checks that it throws exactly `Exception` with `message`.
template <typename Exception>
void expect_throw_message(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected an exception with message: " << message;
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), message);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "unexpected exception type, message: " << error.what();
    }
}

// Equal values of equal sign, or both NaN: what "bit-identical" means for
// results whose NaN payloads nobody reads.
inline bool same_value(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

inline ::testing::AssertionResult same_values(const std::vector<double>& expected,
                                              const std::vector<double>& actual) {
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure()
               << "sizes differ: " << expected.size() << " vs " << actual.size();
    }
    for (std::size_t at = 0; at < expected.size(); ++at) {
        if (!same_value(expected[at], actual[at])) {
            return ::testing::AssertionFailure()
                   << "element " << at << " differs: " << expected[at] << " vs " << actual[at];
        }
    }
    return ::testing::AssertionSuccess();
}
