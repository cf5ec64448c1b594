// The about-box component: its factory, and the box it makes when nothing else is put in place.
#include "tvx/aboutbox.h"

#include <utility>

#include "services/about_box_dialog.h"

namespace tvx::aboutbox {
namespace {

// Keeps the texts it is handed (copies) and shows them in its dialog.
class AboutBox : public IAboutBox {
 public:
  void Show() override {
    CAboutBoxDialog dialog(texts_);
    dialog.DoModal();
  }
  void SetTitle(const std::string& title) override { texts_.title = title; }
  void SetFirstYear(const std::string& year) override { texts_.first_year = year; }
  void SetLastYear(const std::string& year) override { texts_.last_year = year; }
  void SetVersion(const std::string& version) override { texts_.version = version; }
  void SetRelease(const std::string& release) override { texts_.release = release; }

 private:
  AboutTexts texts_;
};

// The factory in place; a function-local static, so that one set at load time is not wiped.
factory& current_factory() {
  static factory f;
  return f;
}

}  // namespace

std::unique_ptr<IAboutBox> CreateAboutBox() {
  if (factory make = current_factory()) return make();
  return std::make_unique<AboutBox>();
}

factory set_factory(factory f) {
  std::swap(f, current_factory());
  return f;
}

}  // namespace tvx::aboutbox
