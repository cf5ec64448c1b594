/*
 * Turns one scripted send action into a SendMessage call and records the outcome. The table entry
 * for the message decides how wParam and lParam are built: from the script's arguments, or as
 * pointers to local storage that the message fills. Sizing a text buffer may itself take extra
 * messages to the target first. After the call, the result and the filled storage are written as
 * one trace event, with password text masked.
 */
#include "automation/message_spy.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "automation/message_table.h"
#include "automation/window_snapshot.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

// A buffer the message writes into, with room for what it may write past the size it was told.
struct OutBuffer {
  std::vector<char> bytes;
  // Set when the message has this kind of buffer, so that tracing can tell an unused buffer from
  // an empty answer.
  bool used = false;
};

constexpr size_t kSlack = 16;
constexpr size_t kMaxBuffer = 1u << 24;

// The size of a text_out buffer, or 0 when the message gives none.
size_t text_buffer_size(const MessageInfo& info, HWND target, WPARAM wp) {
  switch (info.size) {
    case BufferSize::from_wparam: return std::min<size_t>(wp, kMaxBuffer);
    case BufferSize::from_length_message: {
      LRESULT n = SendMessage(target, info.length_message, wp, 0);
      // A negative answer such as LB_ERR gives size 0; a length of 5 gives 6, which leaves a byte
      // for the terminator.
      return n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n) + 1, kMaxBuffer);
    }
    case BufferSize::edit_line: {
      LRESULT start = SendMessage(target, EM_LINEINDEX, wp, 0);
      LRESULT n = start < 0 ? 0 : SendMessage(target, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
      // The size goes into the buffer's first word, so the buffer holds at least that.
      return std::clamp<size_t>(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, sizeof(WORD), 0xFFFF);
    }
  }
  return 0;
}

}  // namespace

std::string MessageSpy::send(const ScriptAction& a, HWND target) {
  const MessageInfo* info = FindMessage(a.message);
  if (!info) return "unknown message " + a.message;

  // The script's arguments, in order, go to the parameters it gives.
  size_t next_arg = 0;
  auto script_value = [&](ParamKind kind) -> LPARAM {
    const SendArgument* arg = next_arg < a.arguments.size() ? &a.arguments[next_arg++] : nullptr;
    if (kind == ParamKind::text_in) {
      // A deque does not move its elements on push_back, so pointers from earlier sends stay
      // valid, even for short strings stored inside the object.
      kept_strings_.push_back(arg ? arg->text : std::string());
      return reinterpret_cast<LPARAM>(kept_strings_.back().c_str());
    }
    return arg ? static_cast<LPARAM>(arg->number) : 0;
  };

  WPARAM wp = 0;
  LPARAM lp = 0;
  std::int32_t wp_int = 0, lp_int = 0;
  RECT rect{};
  OutBuffer text, ints;
  // wParam must be settled before lParam: it has first claim on the script's arguments, and the
  // buffer sizes below are computed from it.
  if (info->wparam == ParamKind::int_out) wp = reinterpret_cast<WPARAM>(&wp_int);
  else wp = static_cast<WPARAM>(script_value(info->wparam));
  switch (info->lparam) {
    case ParamKind::text_out: {
      size_t size = text_buffer_size(*info, target, wp);
      text.bytes.assign(size + kSlack, '\0');
      text.used = true;
      if (info->size == BufferSize::edit_line) {
        WORD w = static_cast<WORD>(size);
        std::memcpy(text.bytes.data(), &w, sizeof w);
      }
      lp = reinterpret_cast<LPARAM>(text.bytes.data());
      break;
    }
    case ParamKind::int_out: lp = reinterpret_cast<LPARAM>(&lp_int); break;
    case ParamKind::rect_out: lp = reinterpret_cast<LPARAM>(&rect); break;
    case ParamKind::ints_out:
      ints.bytes.assign(std::min<size_t>(wp, kMaxBuffer / 4) * sizeof(std::int32_t) + kSlack, '\0');
      ints.used = true;
      lp = reinterpret_cast<LPARAM>(ints.bytes.data());
      break;
    default: lp = script_value(info->lparam);
  }

  LRESULT result = SendMessage(target, info->number, wp, lp);

  trace_.event("send", [&](JsonWriter& w) {
    w.key("line").number(a.line);
    w.key("control");
    if (a.target_window) w.string("window");
    else w.number(a.control);
    w.key("message").string(info->name).key("result").number(result);
    if (text.used) {
      // Text messages answer with the length copied (EM_GETLINE writes no terminator).
      size_t n = result > 0 ? std::min<size_t>(static_cast<size_t>(result), text.bytes.size() - kSlack) : 0;
      std::string got(text.bytes.data(), n);
      if (WindowSnapshot::is_password(target)) {
        // The masked form is made before the wipe, which destroys the text it is made from.
        w.key("text").string(WindowSnapshot::masked(got));
        WindowSnapshot::wipe(got);
        std::fill(text.bytes.begin(), text.bytes.end(), '\0');
      } else {
        w.key("text").string(got);
      }
    }
    if (info->wparam == ParamKind::int_out) w.key("wparam_out").number(wp_int);
    if (info->lparam == ParamKind::int_out) w.key("lparam_out").number(lp_int);
    if (info->lparam == ParamKind::rect_out)
      w.key("rect").begin_array().number(rect.left).number(rect.top).number(rect.right).number(rect.bottom).end_array();
    if (ints.used) {
      w.key("items").begin_array();
      LRESULT n = std::clamp<LRESULT>(result, 0, static_cast<LRESULT>(wp));
      for (LRESULT i = 0; i < n; ++i) {
        std::int32_t v;
        std::memcpy(&v, ints.bytes.data() + i * sizeof v, sizeof v);
        w.number(v);
      }
      w.end_array();
    }
  });
  // Only an unknown name is an error here; a failing result such as -1 is just traced.
  return {};
}

}  // namespace tvx
