// Until the driver table of the printer families is linked in, tests that do not install their
// own table get an empty one. A real definition overrides this weak one.
#include "drivers/dispatch.h"

__attribute__((weak)) const DriverOperations& DriverFor(std::int8_t) {
  static const DriverOperations none{};
  return none;
}
