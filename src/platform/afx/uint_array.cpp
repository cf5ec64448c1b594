/*
 * An array of UINT values whose methods check their indexes and sizes first and throw
 * CInvalidArgException before anything changes.
 */
#include "platform/afx/uint_array.h"

#include "platform/afx/exception.h"

namespace tvx {

std::size_t CUIntArray::checked(INT_PTR index) const {
  if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
  return static_cast<std::size_t>(index);
}

INT_PTR CUIntArray::Add(UINT value) {
  items_.push_back(value);
  return GetSize() - 1;
}

UINT CUIntArray::GetAt(INT_PTR index) const { return items_[checked(index)]; }
void CUIntArray::SetAt(INT_PTR index, UINT value) { items_[checked(index)] = value; }
UINT& CUIntArray::ElementAt(INT_PTR index) { return items_[checked(index)]; }

void CUIntArray::InsertAt(INT_PTR index, UINT value, INT_PTR count) {
  // Unlike in checked, an index equal to the size is allowed, and appends.
  if (index < 0 || index > GetSize() || count < 0) AfxThrowInvalidArgException();
  items_.insert(items_.begin() + index, static_cast<std::size_t>(count), value);
}

void CUIntArray::RemoveAt(INT_PTR index, INT_PTR count) {
  // The range must end within the array: with 5 items, index 3 allows a count of up to 2.
  if (index < 0 || count < 0 || index + count > GetSize()) AfxThrowInvalidArgException();
  items_.erase(items_.begin() + index, items_.begin() + index + count);
}

void CUIntArray::SetSize(INT_PTR size) {
  if (size < 0) AfxThrowInvalidArgException();
  // Growing fills the new places with 0; shrinking drops items from the end.
  items_.resize(static_cast<std::size_t>(size), 0);
}

}  // namespace tvx
