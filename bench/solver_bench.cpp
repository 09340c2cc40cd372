// Times PercusYevickSolver::compute on two workloads and compares it with the
// element-by-element formulas and with the arithmetic the transform cannot
// avoid: 4 double operations (a product, a sum, a product, a sum) per pair,
// wavenumber and distance.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "literal_reference.hpp"
#include "solver/core/percus_yevick_solver.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock duration of one call on the steady clock, in seconds; the std::function dispatch
// falls inside the measured interval.
double seconds_of(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timing {
    double median = 0.0;
    double best = 0.0;
};

// Runs the callable the given number of times and reports the median and the fastest. For an even
// count the median averages the two middle times: sorted times of 1, 2, 3 and 4 s give a median of
// 2.5 s and a best of 1 s.
Timing time_runs(int repetitions, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        times.push_back(seconds_of(run));
    }
    Timing timing;
    // Zero repetitions leave both fields at 0. This happens for the literal formulas when the
    // scale argument is 0.
    if (times.empty()) {
        return timing;
    }
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    timing.median = times.size() % 2 ? times[middle] : 0.5 * (times[middle - 1] + times[middle]);
    timing.best = times.front();
    return timing;
}

#if defined(__SSE2__)
// Eight independent multiplication chains and six independent addition chains:
// enough to cover the latencies, so the loop runs at the issue rate.
__attribute__((noinline)) void peak_loop(long iterations, double factor_value, double term_value,
                                         double* sink) {
    // The factor and term arrive from volatile reads of 1 and 0, so the compiler cannot fold the
    // loop away. Meanwhile every product and sum keeps its starting value and never overflows or
    // becomes subnormal.
    const __m128d factor = _mm_set1_pd(factor_value), term = _mm_set1_pd(term_value);
    __m128d p0 = _mm_set1_pd(1.1), p1 = _mm_set1_pd(1.2), p2 = _mm_set1_pd(1.3),
            p3 = _mm_set1_pd(1.4), p4 = _mm_set1_pd(1.5), p5 = _mm_set1_pd(1.6),
            p6 = _mm_set1_pd(1.7);
    __m128d s0 = p0, s1 = p1, s2 = p2, s3 = p3, s4 = p4, s5 = p5, s6 = p6;
    for (long i = 0; i < iterations; ++i) {
        p0 = _mm_mul_pd(p0, factor); s0 = _mm_add_pd(s0, term);
        p1 = _mm_mul_pd(p1, factor); s1 = _mm_add_pd(s1, term);
        p2 = _mm_mul_pd(p2, factor); s2 = _mm_add_pd(s2, term);
        p3 = _mm_mul_pd(p3, factor); s3 = _mm_add_pd(s3, term);
        p4 = _mm_mul_pd(p4, factor); s4 = _mm_add_pd(s4, term);
        p5 = _mm_mul_pd(p5, factor); s5 = _mm_add_pd(s5, term);
        p6 = _mm_mul_pd(p6, factor); s6 = _mm_add_pd(s6, term);
    }
    // Folding every chain into the stored result keeps each chain live, so none can be discarded
    // as dead code.
    __m128d total = _mm_add_pd(_mm_add_pd(_mm_add_pd(p0, p1), _mm_add_pd(p2, p3)),
                               _mm_add_pd(_mm_add_pd(p4, p5), p6));
    total = _mm_add_pd(total, _mm_add_pd(_mm_add_pd(_mm_add_pd(s0, s1), _mm_add_pd(s2, s3)),
                                         _mm_add_pd(_mm_add_pd(s4, s5), s6)));
    _mm_storeu_pd(sink, total);
}
#endif

// Sustained rate of independent 2-wide double multiplications and additions
// in equal numbers, the mix of the transform's inner loop, from registers;
// the best of a few runs, since the machine is shared.
double measured_vector_ops_per_second() {
#if defined(__SSE2__)
    volatile double one = 1.0, zero = 0.0;
    const long iterations = 100000000;
    double sink[2];
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        best = std::min(best, seconds_of([&] { peak_loop(iterations, one, zero, sink); }));
    }
    // Reads the stored result so the store, and with it the timed loop, has a visible use.
    if (sink[0] == 42.0) std::printf(" ");
    // Each iteration issues 7 multiplications and 7 additions, 14 two-wide operations. For
    // example, 1e8 iterations in a best time of 0.5 s give 2.8e9 operations per second.
    return 14.0 * static_cast<double>(iterations) / best;
#else
    return 0.0;
#endif
}

// One benchmark case; a literal_repetitions of 0 skips the element-by-element formulas and their
// bit comparison.
struct Workload {
    std::string name;
    std::vector<double> radii;
    double volume_fraction;
    double largest_distance;
    std::size_t distances;
    int literal_repetitions;
};

// Compares bytes rather than using ==, so -0.0 and 0.0 differ while identical NaN bit patterns
// match.
bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

void run(const Workload& workload, double vector_ops_per_second, int fast_repetitions) {
    // Equal number densities that fill the requested volume fraction.
    double volume_per_density = 0.0;
    for (double r : workload.radii) {
        volume_per_density += 4.0 / 3.0 * 3.141592653589793 * r * r * r;
    }
    // For W1, radii of 1 and 2 nm give summed sphere volumes of 3.77e-26 m^3, so each density is
    // 0.3 / 3.77e-26 ≈ 7.96e24 per m^3.
    const std::vector<double> densities(workload.radii.size(),
                                        workload.volume_fraction / volume_per_density);
    std::vector<double> distances;
    // Uniform grid from largest/N up to largest, excluding zero. W1 has 1000 points 0.01 nm apart,
    // ending at 10 nm.
    for (std::size_t m = 1; m <= workload.distances; ++m) {
        distances.push_back(workload.largest_distance * static_cast<double>(m) /
                            static_cast<double>(workload.distances));
    }
    // Built once, outside the timed lambdas, so construction cost is not part of either timing.
    const PercusYevickSolver solver(densities, workload.radii, 0.0, 12);

    PercusYevickResult fast, literal_result;
    // Each timed run overwrites its result, so the comparison below uses the last run of each
    // path.
    const Timing fast_time = time_runs(fast_repetitions, [&] { fast = solver.compute(distances); });
    const Timing literal_time = time_runs(workload.literal_repetitions, [&] {
        literal_result = literal::compute(solver, distances);
    });

    const double n = static_cast<double>(fast.n_species);
    // The element count is n^2 species pairs times wavenumbers times distances; for W1, with n = 2
    // and 1000 distances, that is 4000 per wavenumber.
    const double elements = n * n * static_cast<double>(fast.n_wavenumber) * static_cast<double>(fast.n_r);
    // Four operations per element, two lanes per vector operation, at the measured rate. For
    // example, 1e9 elements at 2.8e9 ops/s give a bound of about 0.71 s.
    const double bound_seconds = 4.0 * elements / 2.0 / vector_ops_per_second;
    const bool identical = same_bits(fast.Cpy, literal_result.Cpy) &&
                           same_bits(fast.H, literal_result.H) && same_bits(fast.h, literal_result.h) &&
                           same_bits(fast.g, literal_result.g);

    std::printf("%s: n = %.0f, n_k = %llu, n_r = %llu, %.3g elements\n", workload.name.c_str(), n,
                static_cast<unsigned long long>(fast.n_wavenumber),
                static_cast<unsigned long long>(fast.n_r), elements);
    std::printf("  fast path        %9.4f s median of %d (best %.4f s)\n", fast_time.median,
                fast_repetitions, fast_time.best);
    // Guarded because with no literal runs the literal medians are 0 and the literal result is
    // empty.
    if (workload.literal_repetitions > 0) {
        std::printf("  literal formulas %9.4f s median of %d (best %.4f s)\n", literal_time.median,
                    workload.literal_repetitions, literal_time.best);
        std::printf("  speed-up         %9.1fx (medians)\n", literal_time.median / fast_time.median);
    }
    std::printf("  arithmetic bound %9.4f s: 4 ops x %.3g elements / 2 per vector op / peak\n",
                bound_seconds, elements);
    std::printf("  fast / bound     %9.2f (median), %.2f (best)\n", fast_time.median / bound_seconds,
                fast_time.best / bound_seconds);
    if (workload.literal_repetitions > 0) {
        std::printf("  results bit-identical: %s\n", identical ? "yes" : "NO");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Optional argument: repetitions of the literal formulas relative to the
    // default (0 skips them, for quick runs of the fast path alone).
    const int literal_scale = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1;
    // Measured once, before either workload, and shared by both bounds.
    const double rate = measured_vector_ops_per_second();
    std::printf("measured peak: %.3g two-wide vector ops/s (independent mul + add, SSE2)\n", rate);

    std::vector<double> twenty;
    for (int i = 0; i < 20; ++i) {
        // Twenty radii evenly spaced from 1 nm (i = 0) to 10 nm (i = 19), about 0.47 nm apart.
        twenty.push_back((1.0 + 9.0 * i / 19.0) * 1e-9);
    }
    // The odd fast repetition counts, 21 and 11, make each median a single measured run. The
    // literal path runs 3 times per unit of the scale argument, so an argument of 2 gives 6 runs.
    run({"W1 (2 species, 1 and 2 nm, phi 0.3, 1000 distances to 10 nm)", {1e-9, 2e-9}, 0.3, 10e-9,
         1000, 3 * literal_scale},
        rate, 21);
    run({"W2 (20 species, 1 to 10 nm, phi 0.35, 500 distances to 40 nm)", twenty, 0.35, 40e-9, 500,
         3 * literal_scale},
        rate, 11);
    return 0;
}
