/*
 * Checks whether a solver's wavenumber grid samples the kernel sin(kr)/(kr) finely enough at the
 * largest requested distance, and builds a readable warning when it does not. The widest gap
 * between neighbouring wavenumbers decides, so one coarse interval is enough to trigger it.
 */
#include <cmath>
#include <locale>
#include <sstream>

#include "solver/core/percus_yevick_solver.hpp"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRecommendedSamples = 8.0;

// Six significant digits in the classic locale; NaN without a sign, whatever
// sign bit it carries.
void write_number(std::ostringstream& out, double value) {
    if (std::isnan(value)) {
        out << "nan";
    } else {
        out << value;
    }
}

}  // namespace

std::optional<std::string> PercusYevickSolver::coarse_grid_warning(
    const std::vector<double>& distances) const {
    // Fewer than two points have no step; a solver on the automatic grid keeps an empty
    // wavenumber, so it never warns here.
    if (wavenumber.size() < 2 || distances.empty()) {
        return std::nullopt;
    }
    double r_max = distances[0];
    for (double r : distances) {
        if (r > r_max) {
            r_max = r;
        }
    }
    // With no positive distance there is nothing to sample.
    if (r_max <= 0.0) {
        return std::nullopt;
    }
    double largest_step = 0.0;
    for (std::size_t l = 1; l < wavenumber.size(); ++l) {
        const double step = wavenumber[l] - wavenumber[l - 1];
        if (step > largest_step) {
            largest_step = step;
        }
    }
    // For a largest step of 1e8 1/m and r_max of 1e-8 m this gives 2 pi / 1 = 6.28 samples, below
    // 8, so a warning is built.
    const double samples = kTwoPi / (largest_step * r_max);
    if (samples >= kRecommendedSamples) {
        return std::nullopt;
    }
    std::ostringstream out;
    // The classic locale keeps the decimal point the same under any global locale.
    out.imbue(std::locale::classic());
    out << "The wavenumber grid is likely too coarse for distances up to ";
    write_number(out, r_max);
    out << " m: it provides ";
    write_number(out, samples);
    out << " samples per sinc-kernel oscillation (recommended: at least ";
    write_number(out, kRecommendedSamples);
    out << "). Increase the number of wavenumber ";
    out << "points or reduce the maximum wavenumber.";
    return out.str();
}
