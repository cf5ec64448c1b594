// CUIntArray: a growable array of unsigned ints with the class library's method names. Reading or
// writing at an index outside the array raises CInvalidArgException, as the class library does.
#pragma once
#include <vector>

#include "platform/afx/afx_types.h"

namespace tvx {

class CUIntArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return items_.empty(); }

  // Appends and returns the new element's index.
  INT_PTR Add(UINT value);
  UINT GetAt(INT_PTR index) const;
  void SetAt(INT_PTR index, UINT value);
  UINT& ElementAt(INT_PTR index);
  UINT operator[](INT_PTR index) const { return GetAt(index); }
  UINT& operator[](INT_PTR index) { return ElementAt(index); }
  // Inserts count copies of value before index (index = size appends).
  void InsertAt(INT_PTR index, UINT value, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  // New elements are 0.
  void SetSize(INT_PTR size);
  void RemoveAll() { items_.clear(); }

 private:
  std::size_t checked(INT_PTR index) const;

  std::vector<UINT> items_;
};

}  // namespace tvx
