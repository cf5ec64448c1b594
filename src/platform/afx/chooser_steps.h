// A person's answer to one of the library's choosers (file, printer), as the input they give,
// one step per turn: each step waits until the input of the one before has been handled, as a
// person waits to see what they typed before pressing OK.
#pragma once
#include <functional>
#include <vector>

namespace tvx {

using ChooserSteps = std::vector<std::function<void()>>;

}  // namespace tvx
