#include <algorithm>
#include <random>
#include <stdexcept>

#include "domain/core/py_domain.hpp"

namespace {

// Beyond this a std::vector<double> cannot be allocated at all.
constexpr std::int64_t kFirstUnallocatableLength = std::int64_t{1} << 60;

// Cumulative probabilities of the bins, the last one exactly 1.0 so that every
// u < 1 finds a bin. The fractions are normalised once more on purpose: the
// draws depend on this table to the last bit.
std::vector<double> cumulative_probabilities(std::vector<double> fractions) {
    double sum = 0.0;
    for (double fraction : fractions) {
        sum = sum + fraction;
    }
    for (double& fraction : fractions) {
        fraction = fraction / sum;
    }
    for (std::size_t k = 1; k < fractions.size(); ++k) {
        fractions[k] = fractions[k - 1] + fractions[k];
    }
    fractions.back() = 1.0;
    return fractions;
}

// A uniform double in [0, 1): the engine output rounded to the nearest double
// and scaled by 2^-64. Outputs that round up to 2^64 are drawn again.
double uniform_unit(std::mt19937_64& engine) {
    for (;;) {
        const double u = static_cast<double>(engine()) * 0x1p-64;
        if (u < 1.0) {
            return u;
        }
    }
}

}  // namespace

std::vector<double> PYDomain::sample_radii(std::int64_t number_of_samples, std::uint64_t seed) const {
    if (!(number_of_samples > 0)) {
        throw std::invalid_argument("number_of_samples must be > 0.");
    }
    std::mt19937_64 engine(seed);
    const bool single_bin = number_fractions.size() == 1;
    const std::vector<double> cumulative =
        single_bin ? std::vector<double>{} : cumulative_probabilities(number_fractions);

    if (number_of_samples >= kFirstUnallocatableLength) {
        throw std::length_error("cannot create std::vector larger than max_size()");
    }
    std::vector<double> samples(static_cast<std::size_t>(number_of_samples));
    if (single_bin) {
        std::fill(samples.begin(), samples.end(), radii[0]);
        return samples;
    }
    for (double& sample : samples) {
        const double u = uniform_unit(engine);
        const auto bin = std::lower_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin();
        sample = radii[static_cast<std::size_t>(bin)];
    }
    return samples;
}
