// CDLList and CStrList over the shared item storage.
#include "services/item_list.h"
#include "tvx/lists.h"

using tvx::lists::item_list;

CDLList::CDLList() : m_pItems(new item_list) {}

// The empty item list comes first because the assignment moves its result into *m_pItems.
CDLList::CDLList(const CDLList& other) : m_pItems(new item_list) { *this = other; }

CDLList& CDLList::operator=(const CDLList& other) {
  if (this == &other) return *this;
  item_list copy;
  copy.reserve(other.m_pItems->size());
  for (std::size_t i = 0; i < other.m_pItems->size(); ++i) {
    const auto* it = other.m_pItems->at(static_cast<std::int64_t>(i));
    copy.append(it->text.get(), it->value);
  }
  *m_pItems = std::move(copy);  // built aside, so a failed copy leaves this list as it was
  return *this;
}

// Each list owns its own item_list and copies are deep, so no two lists delete the same one.
CDLList::~CDLList() { delete m_pItems; }

std::uint32_t CDLList::GetLength() const { return static_cast<std::uint32_t>(m_pItems->size()); }

void CDLList::RemoveAll() { m_pItems->clear(); }

CStrList::CStrList() = default;

CStrList::CStrList(const CStrList& other) = default;

CStrList::~CStrList() = default;

// The cast picks the const overload; without it this operator would call itself without end.
CStrList& CStrList::operator=(CStrList& other) { return *this = static_cast<const CStrList&>(other); }

CStrList& CStrList::operator=(const CStrList& other) {
  CDLList::operator=(other);
  return *this;
}

// When there is no item at the position, *value is left untouched. The returned text still belongs
// to the item, so it must not be freed or used after the item is gone.
const char* CStrList::GetTextAt(int position, unsigned long long* value) const {
  const auto* it = m_pItems->at(position);
  if (!it) return nullptr;
  if (value) *value = it->value;
  return it->text.get();
}

int CStrList::AddItem(const char* text, unsigned long long value) {
  m_pItems->append(tvx::lists::text_or_empty(text), value);
  // The index of the new item, 0 for the first.
  return static_cast<int>(m_pItems->size() - 1);
}
