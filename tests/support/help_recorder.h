// Records the locations handed to the help display during a test, so that no viewer is started.
#pragma once
#include <string>
#include <vector>

#include "tvx/help.h"

namespace tvx::testing {

class HelpRecorder {
 public:
  HelpRecorder() {
    previous_ = help::set_display_sink([this](const std::string& l) {
      locations.push_back(l);
      return true;
    });
  }
  ~HelpRecorder() { help::set_display_sink(previous_); }
  HelpRecorder(const HelpRecorder&) = delete;
  HelpRecorder& operator=(const HelpRecorder&) = delete;

  std::vector<std::string> locations;

 private:
  help::display_sink previous_;
};

}  // namespace tvx::testing
