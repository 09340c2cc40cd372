#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

void add_sample_radii(DomainClass& cls) {
    (void)cls;
}

}  // namespace tessaro::domain_bindings
