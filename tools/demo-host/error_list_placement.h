// Where the demo host puts the library's error list: beside its own window, on the side where
// the screen has room for it, and what it tells the person about it.
#pragma once
#include <optional>
#include <string>

namespace demo {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct ListPlace {
  int x = 0, y = 0;
  std::string where;  // for the person: where the list is, and how to use it
};

// The list's place for the host's window and the screen: to its right where the list fits
// there, else to its left, else over the host's right edge as far as the screen allows (and it
// says so); the top as the host's, kept on the screen.
ListPlace PlaceErrorList(const Box& host, int list_width, int list_height, const Box& screen, int gap);

// What the person is told after tvx_dlgs_show_errors answered result while a list was (or was
// not) open already: nothing when it opened one.
std::optional<std::string> ShowErrorsNote(bool list_was_open, std::optional<long long> result);

}  // namespace demo
