/* Host list and string library: list handles (list2_*) for C and C++ hosts, and the classes
 * CDLList, CStrList and CtvString for C++ hosts.
 *
 * Texts are 8-bit, NUL-terminated; every item holds its own copy of its text and a 64-bit item
 * value. Positions count from 0. A null list handle or a null text never crashes: a null text is
 * taken as the empty text, and an operation on a null list does nothing and answers 0 or null.
 * Reading an item by position costs the same whatever the position.
 */
#ifndef TVX_LISTS_H
#define TVX_LISTS_H

#include "tvx/api.h"

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#endif

/* An opaque list; only the library makes and frees them. */
struct tvx_list2;
typedef struct tvx_list2* tvx_list2_handle;

/* A new empty list; null only when memory runs out. */
TVX_API tvx_list2_handle list2_create(void);

/* Frees the list and all its items. */
TVX_API void list2_delete(tvx_list2_handle list);

/* Number of items. */
TVX_API int32_t list2_length(tvx_list2_handle list);

/* Text of the item at the position, or null when there is no such item. The text belongs to the
 * list and stays valid until that item is removed or the list is deleted. When value is not null
 * it receives the item value (left alone when there is no such item). */
TVX_API const char* list2_get_item(tvx_list2_handle list, int32_t position, long long* value);

/* Appends an item. Result 1, or 0 for a null list. */
TVX_API int list2_append_to_end(tvx_list2_handle list, const char* text, long long value);

/* Inserts an item so that it stands at the position; a position past the end appends and a
 * negative one inserts at the front. Result 1, or 0 for a null list. */
TVX_API int list2_add_item(tvx_list2_handle list, const char* text, int32_t position, long long value);

/* Removes the item at the position. Result 1, or 0 when there is no such item (nothing changes). */
TVX_API int list2_delete_item_location(tvx_list2_handle list, int32_t position);

/* Removes the first item whose text equals the text (case-sensitive). Result 1 when one was
 * removed, else 0. */
TVX_API int list2_delete_item(tvx_list2_handle list, const char* text);

/* Nonzero when an item's text equals the text (case-sensitive). */
TVX_API int list2_member(tvx_list2_handle list, const char* text);

/* Puts slot_text at position 0 of slot_list and value_text at position 0 of value_list, both with
 * the item value, so that the pair stands at the front of the two lists. Result 1 when both were
 * added; when either list is null neither list changes and the result is 0. */
TVX_API int list2_add_slot_value(tvx_list2_handle slot_list, tvx_list2_handle value_list,
                                 const char* slot_text, const char* value_text, long long value);

#ifdef __cplusplus
} /* extern "C" */

namespace tvx::lists {
class item_list;
}

/* A list of texts with unsigned 64-bit item values. The base of CStrList, at the start of it. */
class TVX_API CDLList {
 public:
  CDLList();
  CDLList(const CDLList& other);
  CDLList& operator=(const CDLList& other);
  virtual ~CDLList();

  /* Number of items. */
  std::uint32_t GetLength() const;
  /* Empties the list. */
  void RemoveAll();

 protected:
  tvx::lists::item_list* m_pItems;  // never null
};

/* A list of texts; AddItem appends. */
class TVX_API CStrList : public CDLList {
 public:
  CStrList();
  CStrList(const CStrList& other);
  ~CStrList() override;

  /* Copies all items of the other list in order, replacing this list's items. */
  CStrList& operator=(CStrList& other);
  CStrList& operator=(const CStrList& other);

  /* Text at the position, or null outside the list. When value is not null it receives the item
   * value (left alone outside the list). The text stays valid until the item is removed. */
  const char* GetTextAt(int position, unsigned long long* value) const;

  /* Appends an item (a null text is the empty text); returns its position. */
  virtual int AddItem(const char* text, unsigned long long value);
};

/* An owned, NUL-terminated text. The first member is the pointer to the text, which callers may
 * read directly; it is never null. */
class TVX_API CtvString {
 public:
  char* m_pText;

  CtvString(const char* text = nullptr);  // a null text gives the empty string
  CtvString(const CtvString& other);
  CtvString& operator=(const CtvString& other);
  ~CtvString();

  /* Nonzero for the empty string (blanks are text, not blank). */
  int IsBlank() const;
  /* Makes the text empty. */
  void Empty();
  const char* c_str() const { return m_pText; }
};

#endif /* __cplusplus */

#endif /* TVX_LISTS_H */
