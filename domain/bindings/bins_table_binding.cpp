#include "domain/bindings/registration.hpp"

namespace tessaro::domain_bindings {

void add_bins_table_methods(DomainClass& cls) {
    (void)cls;
}

}  // namespace tessaro::domain_bindings
