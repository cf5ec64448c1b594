/*
 * Holds the fixed catalogue of window messages that can be sent by name, and looks an entry up by
 * that name. Each row ties the spelling to the message number and says what each parameter
 * carries, so the parser can check a script's arguments and the sender can prepare buffers from
 * the same data. A wrong kind in a row therefore affects both sides: the parser would ask for the
 * wrong arguments and the sender would pass the wrong sort of value. The table is constant, so
 * lookups need no setup and share no changing state.
 */
#include "automation/message_table.h"

#include "platform/user/messages.h"

namespace tvx {
namespace {

using P = ParamKind;
using S = BufferSize;

// Columns are name, number, wParam kind, lParam kind, then the buffer size rule and length
// message, which matter for text_out rows alone. Rows that stop after the kinds get from_wparam
// and 0 from the struct's defaults. LB_GETTEXT names LB_GETTEXTLEN, so a 5-character item leads to
// a size of 6. The kinds text_out, rect_out and ints_out belong in the lParam column, since the
// sender builds them there and would treat them in wParam as a script number. An ints_out row
// needs a number in wParam, the count of values. Row order is free while names stay unique.
constexpr MessageInfo kMessages[] = {
    {"WM_GETTEXT", WM_GETTEXT, P::number, P::text_out, S::from_wparam},
    {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH, P::number, P::number},
    {"WM_SETTEXT", WM_SETTEXT, P::number, P::text_in},
    {"WM_CLOSE", WM_CLOSE, P::number, P::number},
    {"WM_GETDLGCODE", WM_GETDLGCODE, P::number, P::number},
    {"DM_GETDEFID", DM_GETDEFID, P::number, P::number},
    {"DM_SETDEFID", DM_SETDEFID, P::number, P::number},

    {"BM_GETCHECK", BM_GETCHECK, P::number, P::number},
    {"BM_SETCHECK", BM_SETCHECK, P::number, P::number},
    {"BM_GETSTATE", BM_GETSTATE, P::number, P::number},
    {"BM_SETSTATE", BM_SETSTATE, P::number, P::number},
    {"BM_SETSTYLE", BM_SETSTYLE, P::number, P::number},
    {"BM_CLICK", BM_CLICK, P::number, P::number},

    {"EM_GETSEL", EM_GETSEL, P::int_out, P::int_out},
    {"EM_SETSEL", EM_SETSEL, P::number, P::number},
    {"EM_SCROLLCARET", EM_SCROLLCARET, P::number, P::number},
    {"EM_GETMODIFY", EM_GETMODIFY, P::number, P::number},
    {"EM_SETMODIFY", EM_SETMODIFY, P::number, P::number},
    {"EM_GETLINECOUNT", EM_GETLINECOUNT, P::number, P::number},
    {"EM_LINEINDEX", EM_LINEINDEX, P::number, P::number},
    {"EM_LINELENGTH", EM_LINELENGTH, P::number, P::number},
    {"EM_REPLACESEL", EM_REPLACESEL, P::number, P::text_in},
    {"EM_GETLINE", EM_GETLINE, P::number, P::text_out, S::edit_line},
    {"EM_LIMITTEXT", EM_LIMITTEXT, P::number, P::number},
    {"EM_SETLIMITTEXT", EM_SETLIMITTEXT, P::number, P::number},
    {"EM_GETLIMITTEXT", EM_GETLIMITTEXT, P::number, P::number},
    {"EM_CANUNDO", EM_CANUNDO, P::number, P::number},
    {"EM_LINEFROMCHAR", EM_LINEFROMCHAR, P::number, P::number},
    {"EM_SETPASSWORDCHAR", EM_SETPASSWORDCHAR, P::number, P::number},
    {"EM_GETPASSWORDCHAR", EM_GETPASSWORDCHAR, P::number, P::number},
    {"EM_GETFIRSTVISIBLELINE", EM_GETFIRSTVISIBLELINE, P::number, P::number},
    {"EM_SETREADONLY", EM_SETREADONLY, P::number, P::number},
    {"EM_UNDO", EM_UNDO, P::number, P::number},
    {"EM_EMPTYUNDOBUFFER", EM_EMPTYUNDOBUFFER, P::number, P::number},
    {"WM_CUT", WM_CUT, P::number, P::number},
    {"WM_COPY", WM_COPY, P::number, P::number},
    {"WM_PASTE", WM_PASTE, P::number, P::number},
    {"WM_CLEAR", WM_CLEAR, P::number, P::number},
    {"WM_UNDO", WM_UNDO, P::number, P::number},

    {"LB_ADDSTRING", LB_ADDSTRING, P::number, P::text_in},
    {"LB_INSERTSTRING", LB_INSERTSTRING, P::number, P::text_in},
    {"LB_DELETESTRING", LB_DELETESTRING, P::number, P::number},
    {"LB_RESETCONTENT", LB_RESETCONTENT, P::number, P::number},
    {"LB_SETSEL", LB_SETSEL, P::number, P::number},
    {"LB_SETCURSEL", LB_SETCURSEL, P::number, P::number},
    {"LB_GETSEL", LB_GETSEL, P::number, P::number},
    {"LB_GETCURSEL", LB_GETCURSEL, P::number, P::number},
    {"LB_GETTEXT", LB_GETTEXT, P::number, P::text_out, S::from_length_message, LB_GETTEXTLEN},
    {"LB_GETTEXTLEN", LB_GETTEXTLEN, P::number, P::number},
    {"LB_GETCOUNT", LB_GETCOUNT, P::number, P::number},
    {"LB_SELECTSTRING", LB_SELECTSTRING, P::number, P::text_in},
    {"LB_GETTOPINDEX", LB_GETTOPINDEX, P::number, P::number},
    {"LB_FINDSTRING", LB_FINDSTRING, P::number, P::text_in},
    {"LB_GETSELCOUNT", LB_GETSELCOUNT, P::number, P::number},
    {"LB_GETSELITEMS", LB_GETSELITEMS, P::number, P::ints_out},
    {"LB_GETHORIZONTALEXTENT", LB_GETHORIZONTALEXTENT, P::number, P::number},
    {"LB_SETHORIZONTALEXTENT", LB_SETHORIZONTALEXTENT, P::number, P::number},
    {"LB_SETTOPINDEX", LB_SETTOPINDEX, P::number, P::number},
    {"LB_GETITEMRECT", LB_GETITEMRECT, P::number, P::rect_out},
    {"LB_GETITEMDATA", LB_GETITEMDATA, P::number, P::number},
    {"LB_SETITEMDATA", LB_SETITEMDATA, P::number, P::number},
    {"LB_SETCARETINDEX", LB_SETCARETINDEX, P::number, P::number},
    {"LB_GETCARETINDEX", LB_GETCARETINDEX, P::number, P::number},
    {"LB_SETITEMHEIGHT", LB_SETITEMHEIGHT, P::number, P::number},
    {"LB_GETITEMHEIGHT", LB_GETITEMHEIGHT, P::number, P::number},
    {"LB_FINDSTRINGEXACT", LB_FINDSTRINGEXACT, P::number, P::text_in},
    {"LB_ITEMFROMPOINT", LB_ITEMFROMPOINT, P::number, P::number},

    {"CB_GETEDITSEL", CB_GETEDITSEL, P::int_out, P::int_out},
    {"CB_LIMITTEXT", CB_LIMITTEXT, P::number, P::number},
    {"CB_SETEDITSEL", CB_SETEDITSEL, P::number, P::number},
    {"CB_ADDSTRING", CB_ADDSTRING, P::number, P::text_in},
    {"CB_DELETESTRING", CB_DELETESTRING, P::number, P::number},
    {"CB_GETCOUNT", CB_GETCOUNT, P::number, P::number},
    {"CB_GETCURSEL", CB_GETCURSEL, P::number, P::number},
    {"CB_GETLBTEXT", CB_GETLBTEXT, P::number, P::text_out, S::from_length_message, CB_GETLBTEXTLEN},
    {"CB_GETLBTEXTLEN", CB_GETLBTEXTLEN, P::number, P::number},
    {"CB_INSERTSTRING", CB_INSERTSTRING, P::number, P::text_in},
    {"CB_RESETCONTENT", CB_RESETCONTENT, P::number, P::number},
    {"CB_FINDSTRING", CB_FINDSTRING, P::number, P::text_in},
    {"CB_SELECTSTRING", CB_SELECTSTRING, P::number, P::text_in},
    {"CB_SETCURSEL", CB_SETCURSEL, P::number, P::number},
    {"CB_SHOWDROPDOWN", CB_SHOWDROPDOWN, P::number, P::number},
    {"CB_GETITEMDATA", CB_GETITEMDATA, P::number, P::number},
    {"CB_SETITEMDATA", CB_SETITEMDATA, P::number, P::number},
    {"CB_GETDROPPEDSTATE", CB_GETDROPPEDSTATE, P::number, P::number},
    {"CB_FINDSTRINGEXACT", CB_FINDSTRINGEXACT, P::number, P::text_in},

    {"UDM_SETRANGE", UDM_SETRANGE, P::number, P::number},
    {"UDM_GETRANGE", UDM_GETRANGE, P::number, P::number},
    {"UDM_SETPOS", UDM_SETPOS, P::number, P::number},
    {"UDM_GETPOS", UDM_GETPOS, P::number, P::number},
    {"UDM_SETRANGE32", UDM_SETRANGE32, P::number, P::number},
    {"UDM_GETRANGE32", UDM_GETRANGE32, P::int_out, P::int_out},
    {"UDM_SETPOS32", UDM_SETPOS32, P::number, P::number},
    {"UDM_GETPOS32", UDM_GETPOS32, P::number, P::int_out},
};

}  // namespace

// Compares the text of the name, not pointers, and over its full length, so EM_GETSEL matches
// while em_getsel and EM_GETSE do not. The parser calls this to reject unknown names, and the
// sender calls it again to get the row, because an action carries just the name.
const MessageInfo* FindMessage(std::string_view name) {
  // Rows are taken by reference because the address of the element is returned; a copy would leave
  // the caller with a dangling pointer. The table has static storage, so the pointer stays valid
  // and must not be freed.
  for (const MessageInfo& m : kMessages)
    if (name == m.name) return &m;
  // An empty name also ends here, as no row has one; callers test for null before reading the row.
  return nullptr;
}

}  // namespace tvx
