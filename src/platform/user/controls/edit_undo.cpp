/*
 * Folds each reported edit into the pending undo step when it adjoins that step, otherwise starts
 * a new one. Undoing stores the reverse edit in the same fields.
 */
#include "platform/user/controls/edit_undo.h"

#include <string.h>  // explicit_bzero

namespace tvx {

EditUndo::~EditUndo() { wipe(); }

void EditUndo::wipe() {
  if (!removed_.empty()) explicit_bzero(removed_.data(), removed_.size());
  removed_.clear();
}

void EditUndo::clear() {
  wipe();
  can_undo_ = false;
  kind_ = Kind::other;
  pos_ = inserted_ = 0;
}

void EditUndo::record(std::size_t pos, std::string_view removed, std::size_t inserted, Kind kind) {
  if (can_undo_ && kind == kind_) {
    switch (kind) {
      case Kind::typing:
        // With 2 bytes typed at 5, only typing at 7 joins them.
        if (removed.empty() && pos == pos_ + inserted_) {
          inserted_ += inserted;
          return;
        }
        break;
      case Kind::backspace:
        if (inserted == 0 && pos + removed.size() == pos_ && inserted_ == 0) {
          // Backspace runs leftwards, so earlier bytes go in front and pos_ moves down.
          removed_.insert(0, removed);
          pos_ = pos;
          return;
        }
        break;
      case Kind::forward_delete:
        if (inserted == 0 && pos == pos_ && inserted_ == 0) {
          removed_.append(removed);
          return;
        }
        break;
      case Kind::other: break;
    }
  }
  // Backspace over the end of what was just typed shortens that typing.
  if (can_undo_ && kind == Kind::backspace && kind_ == Kind::typing && inserted == 0 && pos >= pos_ &&
      pos + removed.size() == pos_ + inserted_) {
    // Typed bytes were never in the old text, so removed_ stays as is: 3 typed, 1 erased leaves 2.
    inserted_ -= removed.size();
    return;
  }
  wipe();
  can_undo_ = true;
  kind_ = kind;
  pos_ = pos;
  inserted_ = inserted;
  removed_.assign(removed);
}

void EditUndo::undone(const Step& step, std::string_view taken_out) {
  wipe();
  can_undo_ = true;
  // record() never extends this kind, so later typing starts its own step.
  kind_ = Kind::other;
  pos_ = step.pos;
  inserted_ = step.insert.size();
  removed_.assign(taken_out);
}

}  // namespace tvx
