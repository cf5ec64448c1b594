#include "reporting/ra_number_field.h"

#include <algorithm>
#include <string>

#include "reporting/column_letters.h"
#include "reporting/entry_definition.h"

namespace tvx {

void RANumberField::Set(int n) const {
  if (n == -1) {
    arrows_.SetPos32(1);
    box_.SetWindowText("");
    return;
  }
  if (n <= 0) n = 1;
  arrows_.SetPos32(n);
  box_.SetWindowText(shown_ == Shown::letters ? ColumnNumberToLetters(n) : std::to_string(n));
}

void RANumberField::OnLeft() const {
  if (box_.GetStyle() & ES_READONLY) return;
  Set(std::min(EntryNumber(box_.GetWindowText()), largest_));
}

void RANumberField::OnArrow(NMHDR* header, LRESULT* result) const {
  const auto* ud = reinterpret_cast<const NMUPDOWN*>(header);
  const int proposed = arrows_.GetPos32() + ud->iDelta;
  if (proposed >= 1 && proposed <= largest_) Set(proposed);
  *result = 1;
}

}  // namespace tvx
