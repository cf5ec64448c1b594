// CStringList: a list of strings walked with POSITION values, with the class library's method
// names. Reading at a null position raises CInvalidArgException.
#pragma once
#include <string_view>

#include "platform/afx/afx_types.h"
#include "platform/afx/cstring_util.h"

namespace tvx {

class CStringList {
 public:
  // The block size of the class library's allocator; kept for the constructor's signature only.
  explicit CStringList(INT_PTR block_size = 10) {}
  ~CStringList();
  CStringList(const CStringList&) = delete;
  CStringList& operator=(const CStringList&) = delete;

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0; }

  POSITION AddHead(std::string_view value);
  POSITION AddTail(std::string_view value);
  POSITION InsertBefore(POSITION position, std::string_view value);
  POSITION InsertAfter(POSITION position, std::string_view value);

  POSITION GetHeadPosition() const;
  POSITION GetTailPosition() const;
  // The element at position; position moves to the next (previous) one, null after the last.
  CString& GetNext(POSITION& position);
  const CString& GetNext(POSITION& position) const;
  CString& GetPrev(POSITION& position);
  const CString& GetPrev(POSITION& position) const;

  CString& GetAt(POSITION position);
  const CString& GetAt(POSITION position) const;
  void SetAt(POSITION position, std::string_view value);
  CString& GetHead();
  CString& GetTail();

  // The position of the element at index (0 = head), null when index is outside the list.
  POSITION FindIndex(INT_PTR index) const;
  // The first position after start (from the head when start is null) whose element equals value.
  POSITION Find(std::string_view value, POSITION start = nullptr) const;

  void RemoveAt(POSITION position);
  CString RemoveHead();
  CString RemoveTail();
  void RemoveAll();

 private:
  struct Node;
  static Node* node(POSITION position);
  static POSITION position_of(Node* n);
  Node* checked(POSITION position) const;
  POSITION link(Node* before, Node* after, std::string_view value);

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  INT_PTR count_ = 0;
};

}  // namespace tvx
