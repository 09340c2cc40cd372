#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

void add_domain_properties(DomainClass& cls) {
    (void)cls;
}

}  // namespace tessaro::domain_bindings
