/*
 * A doubly linked list that owns its nodes and hands out their addresses as POSITION values. Every
 * insertion goes through link, and single removals go through RemoveAt, which together keep head_,
 * tail_ and count_ in step.
 */
#include "platform/afx/string_list.h"

#include "platform/afx/exception.h"

namespace tvx {

struct CStringList::Node {
  CString value;
  Node* prev = nullptr;
  Node* next = nullptr;
};

CStringList::~CStringList() { RemoveAll(); }

// A position is the node's own address, so it survives changes elsewhere in the list but ends with
// its element.
CStringList::Node* CStringList::node(POSITION position) { return reinterpret_cast<Node*>(position); }
POSITION CStringList::position_of(Node* n) { return reinterpret_cast<POSITION>(n); }

// Only null is caught here: a position must come from this list, and its element must still be in
// it.
CStringList::Node* CStringList::checked(POSITION position) const {
  if (!position) AfxThrowInvalidArgException();
  return node(position);
}

// The two nodes must be neighbours, with null standing for the end of the list. On a null side
// head_ or tail_ is set instead of a node's link; in an empty list both are.
POSITION CStringList::link(Node* before, Node* after, std::string_view value) {
  Node* n = new Node{CString(value), before, after};
  (before ? before->next : head_) = n;
  (after ? after->prev : tail_) = n;
  ++count_;
  return position_of(n);
}

POSITION CStringList::AddHead(std::string_view value) { return link(nullptr, head_, value); }
POSITION CStringList::AddTail(std::string_view value) { return link(tail_, nullptr, value); }

POSITION CStringList::InsertBefore(POSITION position, std::string_view value) {
  // A null position means the front here, and the back in InsertAfter.
  if (!position) return AddHead(value);
  Node* at = node(position);
  return link(at->prev, at, value);
}

POSITION CStringList::InsertAfter(POSITION position, std::string_view value) {
  if (!position) return AddTail(value);
  Node* at = node(position);
  return link(at, at->next, value);
}

POSITION CStringList::GetHeadPosition() const { return position_of(head_); }
POSITION CStringList::GetTailPosition() const { return position_of(tail_); }

CString& CStringList::GetNext(POSITION& position) {
  Node* n = checked(position);
  // Moved on before the element is returned, so a caller who kept the old position may remove that
  // element and continue the walk.
  position = position_of(n->next);
  return n->value;
}

const CString& CStringList::GetNext(POSITION& position) const {
  return const_cast<CStringList*>(this)->GetNext(position);
}

CString& CStringList::GetPrev(POSITION& position) {
  Node* n = checked(position);
  position = position_of(n->prev);
  return n->value;
}

const CString& CStringList::GetPrev(POSITION& position) const {
  return const_cast<CStringList*>(this)->GetPrev(position);
}

CString& CStringList::GetAt(POSITION position) { return checked(position)->value; }
const CString& CStringList::GetAt(POSITION position) const { return checked(position)->value; }
void CStringList::SetAt(POSITION position, std::string_view value) { checked(position)->value = value; }
// In an empty list head_ is null, so checked throws; GetTail does the same.
CString& CStringList::GetHead() { return checked(position_of(head_))->value; }
CString& CStringList::GetTail() { return checked(position_of(tail_))->value; }

POSITION CStringList::FindIndex(INT_PTR index) const {
  if (index < 0 || index >= count_) return nullptr;
  Node* n = head_;
  while (index-- > 0) n = n->next;
  return position_of(n);
}

POSITION CStringList::Find(std::string_view value, POSITION start) const {
  // The search begins after start, so passing the last hit finds the next: in a, b, a, looking for
  // "a" gives the first, then the third, then null.
  for (Node* n = start ? node(start)->next : head_; n; n = n->next)
    if (n->value == value) return position_of(n);
  return nullptr;
}

void CStringList::RemoveAt(POSITION position) {
  // The neighbours are joined before the node is deleted, since its links are needed for that.
  Node* n = checked(position);
  (n->prev ? n->prev->next : head_) = n->next;
  (n->next ? n->next->prev : tail_) = n->prev;
  --count_;
  delete n;
}

CString CStringList::RemoveHead() {
  // The string is moved out before RemoveAt deletes its node. An empty list throws here, with
  // nothing changed.
  CString value = std::move(checked(position_of(head_))->value);
  RemoveAt(position_of(head_));
  return value;
}

CString CStringList::RemoveTail() {
  CString value = std::move(checked(position_of(tail_))->value);
  RemoveAt(position_of(tail_));
  return value;
}

void CStringList::RemoveAll() {
  while (head_) {
    // Read before the delete, which takes the link with it.
    Node* next = head_->next;
    delete head_;
    head_ = next;
  }
  tail_ = nullptr;
  count_ = 0;
}

}  // namespace tvx
