// The about-box component: a modal about box that is handed the product's texts one by one and
// then shown. The caller makes it, passes each text (the component copies what it keeps), shows
// it, and lets it go as soon as Show returns.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace tvx::aboutbox {

class IAboutBox {
 public:
  virtual ~IAboutBox() = default;
  // Shows the box modally; returns when the person has closed it.
  virtual void Show() = 0;
  // The product's title, the first and last year of its span, its version and its release.
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetFirstYear(const std::string& year) = 0;
  virtual void SetLastYear(const std::string& year) = 0;
  virtual void SetVersion(const std::string& version) = 0;
  virtual void SetRelease(const std::string& release) = 0;
};

// Makes the component, or nothing when it cannot be made.
using factory = std::function<std::unique_ptr<IAboutBox>()>;

// A new about box: from the factory in place, else from the default one (the product's own box),
// else nothing.
std::unique_ptr<IAboutBox> CreateAboutBox();

// Replaces the factory (an empty one restores the default); returns the previous one.
// Tests put a recording box in its place; a factory that gives nothing stands for a component
// that cannot be made.
factory set_factory(factory f);
// Replaces the default factory; returns the previous one. The product puts its own box here when
// the library loads.
factory set_default_factory(factory f);

}  // namespace tvx::aboutbox
