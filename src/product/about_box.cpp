#include "product/about_box.h"

#include "product/about_box_dialog.h"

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

}  // namespace

std::unique_ptr<IAboutBox> MakeProductAboutBox() { return std::make_unique<AboutBox>(); }

}  // namespace tvx::aboutbox
