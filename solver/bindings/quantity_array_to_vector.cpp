/*
 * Converts a quantity into the requested unit through the quantity's own to method, then reads its
 * magnitude as a one-dimensional array of doubles.
 */
#include "solver/bindings/quantity_array_to_vector.hpp"

#include "units/quantity_bridge.hpp"

namespace tessaro::solver_bindings {

std::vector<double> quantity_array_to_vector(py::handle quantity, const char* unit_text) {
    py::object magnitude = quantity.attr("to")(py::str(unit_text)).attr("magnitude");
    return units::read_one_dimensional_array(magnitude, "Expected a one dimensional quantity array.");
}

}  // namespace tessaro::solver_bindings
