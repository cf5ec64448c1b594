// Message maps: static, type-checked tables of { message, control id, notification, handler }.
//
// A class that handles messages overrides GetMessageMap() and keeps its table in a function-local
// static whose base is the base class's table (a qualified call, so it is never virtual):
//
//   const MessageMap* CConfirm::GetMessageMap() const {
//     static const MessageMap map(CDialog::GetMessageMap(), {
//         Command<&CConfirm::OnOk>(1044),                      // BN_CLICKED of button 1044
//         Command<&CConfirm::OnListDblClk>(1091, LBN_DBLCLK),  // any WM_COMMAND notification
//         Notify<&CConfirm::OnEditDblClk>(1091, NM_DBLCLK),   // WM_NOTIFY
//         Message<&CConfirm::OnCommandHelp>(WM_COMMANDHELP),   // any other message
//     });
//     return &map;
//   }
//
// The handler's signature is checked when the entry is made:
//   Command          void (T::*)()
//   CommandRange     void (T::*)(UINT id)
//   Notify           void (T::*)(NMHDR* header, LRESULT* result)
//   Message          LRESULT (T::*)(WPARAM, LPARAM)
// Lookups walk the class's table first, then its base's, so a derived class's entry hides its
// base's entry for the same message.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#include "platform/user/window_system.h"

namespace tvx {

class CCmdTarget;

struct MessageMapEntry {
  using Handler = LRESULT (*)(CCmdTarget& target, UINT id, WPARAM wp, LPARAM lp);
  UINT message = 0;
  UINT code = 0;      // notification code: WM_COMMAND and WM_NOTIFY entries only
  UINT first_id = 0;  // control or command ids: WM_COMMAND and WM_NOTIFY entries only
  UINT last_id = 0;
  Handler handler = nullptr;
};

class MessageMap {
 public:
  MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries);
  // Tables live as long as the process (windows may still get messages while it ends): the
  // entries are never freed and the table has nothing to destroy.
  ~MessageMap() = default;
  MessageMap(const MessageMap&) = delete;
  MessageMap& operator=(const MessageMap&) = delete;

  const MessageMap* base() const { return base_; }
  // The nearest entry for a message; id and code count for WM_COMMAND and WM_NOTIFY only.
  const MessageMapEntry* find(UINT message, UINT id, UINT code) const;

 private:
  const MessageMap* base_;
  const MessageMapEntry* entries_;
  std::size_t count_;
};

namespace message_map_detail {

template <class>
struct MemberOf;
template <class T, class R, class... A>
struct MemberOf<R (T::*)(A...)> {
  using Class = T;
};

template <auto Handler>
using HandlerClass = typename MemberOf<decltype(Handler)>::Class;

template <auto Handler, class Signature>
constexpr bool has_signature = std::is_same_v<decltype(Handler), Signature HandlerClass<Handler>::*>;

template <auto Handler>
HandlerClass<Handler>& self(CCmdTarget& target) {
  static_assert(std::is_base_of_v<CCmdTarget, HandlerClass<Handler>>, "handlers belong to a CCmdTarget");
  return static_cast<HandlerClass<Handler>&>(target);
}

}  // namespace message_map_detail

template <auto Handler>
MessageMapEntry Command(UINT id, UINT code = 0 /* BN_CLICKED */) {
  static_assert(message_map_detail::has_signature<Handler, void()>, "Command handlers are void ()");
  return {WM_COMMAND, code, id, id, [](CCmdTarget& t, UINT, WPARAM, LPARAM) -> LRESULT {
            (message_map_detail::self<Handler>(t).*Handler)();
            return 0;
          }};
}

template <auto Handler>
MessageMapEntry CommandRange(UINT first_id, UINT last_id, UINT code = 0) {
  static_assert(message_map_detail::has_signature<Handler, void(UINT)>, "CommandRange handlers are void (UINT id)");
  return {WM_COMMAND, code, first_id, last_id, [](CCmdTarget& t, UINT id, WPARAM, LPARAM) -> LRESULT {
            (message_map_detail::self<Handler>(t).*Handler)(id);
            return 0;
          }};
}

template <auto Handler>
MessageMapEntry Notify(UINT id, UINT code) {
  static_assert(message_map_detail::has_signature<Handler, void(NMHDR*, LRESULT*)>,
                "Notify handlers are void (NMHDR*, LRESULT*)");
  return {WM_NOTIFY, code, id, id, [](CCmdTarget& t, UINT, WPARAM, LPARAM lp) -> LRESULT {
            LRESULT result = 0;
            (message_map_detail::self<Handler>(t).*Handler)(reinterpret_cast<NMHDR*>(lp), &result);
            return result;
          }};
}

template <auto Handler>
MessageMapEntry Message(UINT message) {
  static_assert(message_map_detail::has_signature<Handler, LRESULT(WPARAM, LPARAM)>,
                "Message handlers are LRESULT (WPARAM, LPARAM)");
  return {message, 0, 0, 0, [](CCmdTarget& t, UINT, WPARAM wp, LPARAM lp) -> LRESULT {
            return (message_map_detail::self<Handler>(t).*Handler)(wp, lp);
          }};
}

}  // namespace tvx
