// The bridge's conversions that neither module calls, driven through an
// embedded interpreter so that nothing is added to the module namespaces.

#include <gtest/gtest.h>

#include <string>

#include <pybind11/embed.h>

#include "units/quantity_bridge.hpp"

namespace py = pybind11;
using namespace tessaro::units;

namespace {

// One embedded interpreter serves the whole test run. sys.path gets the test site-packages and the
// source directory, with the source directory inserted last at index 0 so it is searched first.
class EmbeddedPython : public ::testing::Environment {
public:
    void SetUp() override {
        // Allocated on the heap so that the interpreter outlives SetUp and lasts until TearDown.
        interpreter_ = new py::scoped_interpreter();
        py::module_ sys = py::module_::import("sys");
        sys.attr("path").attr("insert")(0, TESSARO_TEST_SITE_PACKAGES);
        sys.attr("path").attr("insert")(0, TESSARO_SOURCE_DIR);
    }
    void TearDown() override { delete interpreter_; }

private:
    py::scoped_interpreter* interpreter_ = nullptr;
};

// Registering the environment at static initialisation hands it to GoogleTest, which runs SetUp
// before any test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new EmbeddedPython);

py::object ureg() {
    return py::module_::import("Tessaro._unit_registry").attr("get_ureg")();
}

py::object quantity(double value, const char* unit) {
    return ureg().attr("Quantity")(value, unit);
}

// Runs `call` and returns the Python exception type name and message it raised.
template <typename Call>
std::pair<std::string, std::string> python_error_of(Call call) {
    try {
        call();
    } catch (py::error_already_set& error) {
        return {py::str(error.type().attr("__name__")), py::str(error.value())};
    } catch (py::builtin_exception& error) {
        error.set_error();
        py::error_already_set raised;
        return {py::str(raised.type().attr("__name__")), py::str(raised.value())};
    }
    return {"", ""};
}

using Error = std::pair<std::string, std::string>;

}  // namespace

TEST(LengthToMeters, ConvertsThroughTheQuantitysOwnTo) {
    EXPECT_EQ(length_to_meters(quantity(1.0, "nanometer")), 1e-9);
    EXPECT_EQ(length_to_meters(quantity(2.5, "meter")), 2.5);
}

TEST(LengthToMeters, RefusesWhatIsNoLength) {
    // bool passes PyLong_Check, so True is refused like any number. A str has no .to, and seconds
    // fail inside pint's own conversion.
    EXPECT_EQ(python_error_of([] { length_to_meters(py::float_(1.0)); }),
              Error("TypeError", "length must be a pint.Quantity (numbers without units are not accepted)"));
    EXPECT_EQ(python_error_of([] { length_to_meters(py::bool_(true)); }),
              Error("TypeError", "length must be a pint.Quantity (numbers without units are not accepted)"));
    EXPECT_EQ(python_error_of([] { length_to_meters(py::str("1 m")); }),
              Error("TypeError", "length must be a pint.Quantity (must provide a .to method)"));
    EXPECT_EQ(python_error_of([] { length_to_meters(quantity(1.0, "second")); }).first,
              "DimensionalityError");
}

// NoMagnitude returns an object without magnitude. TextMagnitude has one, but "wide" cannot be
// cast to double, which surfaces as RuntimeError.
TEST(LengthToMeters, NeedsAMagnitudeAfterConversion) {
    py::exec(R"(
class NoMagnitude:
    def to(self, unit):
        return object()
class TextMagnitude:
    def to(self, unit):
        return self
    magnitude = "wide"
)");
    py::object main = py::module_::import("__main__");
    EXPECT_EQ(python_error_of([&] { length_to_meters(main.attr("NoMagnitude")()); }),
              Error("TypeError", "length.to('meter') did not return an object with a magnitude attribute"));
    EXPECT_EQ(python_error_of([&] { length_to_meters(main.attr("TextMagnitude")()); }).first,
              "RuntimeError");
}

TEST(QuantityIterableToVector, ConvertsEveryElementToTheGivenUnit) {
    py::list lengths;
    lengths.append(quantity(1.0, "nanometer"));
    lengths.append(quantity(3.0, "meter"));
    const auto values = quantity_iterable_to_vector(lengths, ureg().attr("meter"));
    EXPECT_EQ(values, (std::vector<double>{1e-9, 3.0}));
    // A generator has no __len__, so nothing is reserved, and an empty iteration gives an empty
    // vector.
    py::object generator = py::eval("(x for x in [])");
    EXPECT_TRUE(quantity_iterable_to_vector(generator, ureg().attr("meter")).empty());
}

// The iterable is checked first; then, for each element, plain number, then .to, then magnitude.
TEST(QuantityIterableToVector, RefusesBadElementsInOrder) {
    py::object meter = ureg().attr("meter");
    EXPECT_EQ(python_error_of([&] { quantity_iterable_to_vector(py::int_(3), meter); }),
              Error("TypeError", "expected an iterable of pint.Quantity objects"));
    py::list with_number;
    with_number.append(quantity(1.0, "meter"));
    with_number.append(py::int_(2));
    EXPECT_EQ(python_error_of([&] { quantity_iterable_to_vector(with_number, meter); }),
              Error("TypeError", "expected pint.Quantity elements (numbers without units are not accepted)"));
    py::list with_text;
    with_text.append(py::str("2 m"));
    EXPECT_EQ(python_error_of([&] { quantity_iterable_to_vector(with_text, meter); }),
              Error("TypeError", "expected pint.Quantity elements (missing .to method)"));
    py::exec(R"(
class Hollow:
    def to(self, unit):
        return None
)");
    py::list with_hollow;
    with_hollow.append(py::module_::import("__main__").attr("Hollow")());
    EXPECT_EQ(python_error_of([&] { quantity_iterable_to_vector(with_hollow, meter); }),
              Error("TypeError", "quantity.to(unit) did not return an object with a magnitude attribute"));
}

// __len__ reports 2**62 elements, so reserve throws std::length_error before any iteration. The
// catch checks the message and rethrows so that EXPECT_THROW still sees the type.
TEST(QuantityIterableToVector, HugeLengthFailsTheReservation) {
    py::exec(R"(
class Endless:
    def __iter__(self):
        return iter(())
    def __len__(self):
        return 2**62
)");
    py::object endless = py::module_::import("__main__").attr("Endless")();
    EXPECT_THROW(
        {
            try {
                quantity_iterable_to_vector(endless, ureg().attr("meter"));
            } catch (const std::length_error& error) {
                EXPECT_STREQ(error.what(), "vector::reserve");
                throw;
            }
        },
        std::length_error);
}

// A float has no _REGISTRY attribute.
TEST(GetQuantityRegistry, ReturnsTheQuantitysRegistry) {
    EXPECT_TRUE(get_quantity_registry(quantity(1.0, "meter")).is(ureg()));
    EXPECT_EQ(python_error_of([] { get_quantity_registry(py::float_(1.0)); }),
              Error("TypeError", "length must be a pint.Quantity (missing _REGISTRY)"));
}

TEST(MakeMetersQuantity, BuildsAQuantityOfTheGivenRegistry) {
    py::object length = make_meters_quantity(ureg(), 0.25);
    EXPECT_EQ(length.attr("magnitude").cast<double>(), 0.25);
    EXPECT_TRUE(length.attr("units").equal(ureg().attr("meter")));
}

// Removes get_ureg to force the error and puts it back before the assertion, so later tests still
// find it.
TEST(GetUnitRegistry, ReportsAMissingGetUreg) {
    py::module_ module = py::module_::import("Tessaro._unit_registry");
    py::object saved = module.attr("get_ureg");
    py::delattr(module, "get_ureg");
    std::string message;
    try {
        get_unit_registry();
    } catch (const py::error_already_set& error) {
        message = std::string("Python error: ") + error.what();
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    module.attr("get_ureg") = saved;
    EXPECT_EQ(message, "Tessaro._unit_registry.get_ureg not found.");
}
