// The about-box component's factories: the one a caller puts in place, else the default one
// (the product's own box, put in place when the library loads).
#include "tvx/aboutbox.h"

#include <utility>

namespace tvx::aboutbox {
namespace {

// Function-local statics, so that a factory set at load time is not wiped.
factory& current_factory() {
  static factory f;
  return f;
}

factory& default_factory() {
  static factory f;
  return f;
}

}  // namespace

std::unique_ptr<IAboutBox> CreateAboutBox() {
  if (factory make = current_factory()) return make();
  if (factory make = default_factory()) return make();
  return nullptr;
}

factory set_factory(factory f) {
  std::swap(f, current_factory());
  return f;
}

factory set_default_factory(factory f) {
  std::swap(f, default_factory());
  return f;
}

}  // namespace tvx::aboutbox
