#pragma once

#include <cmath>

// Sine and cosine of one argument from a single library evaluation. Every
// caller in the solver goes through here, so tables built once and values
// evaluated afresh are bit-identical.
inline void joint_sin_cos(double x, double& sine, double& cosine) {
#if defined(__GLIBC__)
    ::sincos(x, &sine, &cosine);
#else
    sine = std::sin(x);
    cosine = std::cos(x);
#endif
}
