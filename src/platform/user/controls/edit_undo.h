// The edit's one level of undo, as the platform's edit keeps it: the last edit only (where it was,
// the text it removed, how many bytes it put in). Undoing puts the removed text back in place of the
// inserted one, and what that takes out becomes the edit to undo next, so a second undo redoes.
//
// Typing on where the typing before it ended, and Backspace or Delete pressed in a row, extend the
// edit before them; a Backspace over what was just typed takes it out of that edit. Any other edit,
// a move of the caret or a new selection starts a new one.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

class EditUndo {
 public:
  enum class Kind { other, typing, backspace, forward_delete };

  // One edit undone: the bytes at pos to take out and the text to put in their place.
  struct Step {
    std::size_t pos = 0;
    std::size_t remove = 0;
    std::string insert;
  };

  EditUndo() = default;
  EditUndo(const EditUndo&) = delete;
  EditUndo& operator=(const EditUndo&) = delete;
  ~EditUndo();

  // Told before the text at pos (removed) is replaced by inserted bytes.
  void record(std::size_t pos, std::string_view removed, std::size_t inserted, Kind kind);
  // The next edit starts a new undo (the caret moved or the selection changed).
  void end_run() { kind_ = Kind::other; }
  void clear();
  bool can_undo() const { return can_undo_; }
  // What undoing does now; only when can_undo().
  Step step() const { return Step{pos_, inserted_, removed_}; }
  // After the step was done (taking out the text taken_out): the step itself becomes the edit.
  void undone(const Step& step, std::string_view taken_out);

 private:
  void wipe();

  bool can_undo_ = false;
  Kind kind_ = Kind::other;
  std::size_t pos_ = 0;
  std::size_t inserted_ = 0;
  std::string removed_;  // wiped when replaced: it may be part of a password
};

}  // namespace tvx
