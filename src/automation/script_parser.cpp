/*
 * Turns script text into a list of actions and a list of errors, one line at a time. Each line is
 * split into word and string tokens, the first word picks the action, and the code for that action
 * pulls the rest through a LineReader in order. A problem is thrown as a LineError and caught per
 * line, so a bad line yields an error and no action while later lines are still parsed. Leftover
 * tokens are an error too, checked once after the action has taken its own.
 */
#include "automation/script_parser.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "automation/key_names.h"
#include "automation/message_table.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

struct Token {
  // Keeps a quoted "item" apart from the keyword item, which the grammar treats differently.
  bool is_string = false;
  std::string text;  // a word as written, or a string with its escapes resolved
};

// Thrown inside the parser only, for the line being read.
struct LineError {
  std::string message;
};

// Counting '\r' as blank lets lines that end in CR LF parse like those that end in LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A word for messages: printable ASCII as it is, other bytes as \xHH.
std::string shown(std::string_view word) {
  std::string out;
  for (char c : word) {
    // Goes through unsigned char, since a negative char would give a negative index into hex
    // below; byte 0xE9 comes out as \xE9.
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      static const char hex[] = "0123456789ABCDEF";
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  }
  return out;
}

// Reads the string that starts at line[i] (the opening quote); i ends after the closing quote.
std::string read_string(std::string_view line, size_t& i) {
  std::string out;
  ++i;
  while (i < line.size()) {
    char c = line[i++];
    if (c == '"') return out;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character leaves the loop and ends in the missing-quote error.
    if (i >= line.size()) break;
    char e = line[i++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Takes exactly two digits: \x412 is the byte 0x41 (4 * 16 + 1 = 65, 'A') followed by a
        // plain 2. The bounds checks turn a sequence cut off by the line's end into the same error
        // as a bad digit.
        int hi = i < line.size() ? hex_value(line[i]) : -1;
        int lo = i + 1 < line.size() ? hex_value(line[i + 1]) : -1;
        if (hi < 0 || lo < 0) throw LineError{"\\x needs two hex digits"};
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: throw LineError{"unknown escape \\" + shown(std::string_view(&e, 1))};
    }
  }
  throw LineError{"string without its closing quote"};
}

// The tokens of a line; a "#" where a token would begin starts a comment, except "#" followed
// by a digit after the action's name, which names a template ("dialog #120").
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    if (is_blank(line[i])) {
      ++i;
      continue;
    }
    // The action's name must already be read, so a line that starts with #1 is still a comment.
    // After that, "# 3" starts a comment but "#3" is a token, whatever the action.
    bool names_template = !tokens.empty() && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]));
    if (line[i] == '#' && !names_template) break;
    if (line[i] == '"') {
      tokens.push_back(Token{true, read_string(line, i)});
      // Without this, "a""b" would silently become two strings.
      if (i < line.size() && !is_blank(line[i])) throw LineError{"a string must be followed by a blank"};
      continue;
    }
    size_t start = i;
    while (i < line.size() && !is_blank(line[i])) {
      if (line[i] == '"') throw LineError{"a quote inside a word"};
      ++i;
    }
    tokens.push_back(Token{false, std::string(line.substr(start, i - start))});
  }
  return tokens;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads an optional minus, then decimal or 0x digits, and must use up the whole word: -0x10 gives
// -16, while 12a, +5 and a bare 0x give nothing. The magnitude is read unsigned, so a second minus
// is refused, and values above INT64_MAX are rejected before the sign is applied.
std::optional<std::int64_t> parse_number(std::string_view w) {
  bool negative = !w.empty() && w[0] == '-';
  if (negative) w.remove_prefix(1);
  int base = 10;
  if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
    base = 16;
    w.remove_prefix(2);
  }
  if (w.empty()) return std::nullopt;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
}

// Reads the tokens of one line's action, in order.
class LineReader {
 public:
  // Keeps a reference, so the token vector must outlive the reader.
  LineReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool done() const { return next_ >= tokens_.size(); }
  // Only the token is lowered, so w must be given in lower case. Nothing is consumed.
  bool next_is_word(std::string_view w) const {
    return !done() && !tokens_[next_].is_string && lower(tokens_[next_].text) == w;
  }
  bool next_is_string() const { return !done() && tokens_[next_].is_string; }

  const Token& take(const char* what) {
    if (done()) throw LineError{std::string("missing ") + what};
    return tokens_[next_++];
  }
  std::string word(const char* what) {
    const Token& t = take(what);
    if (t.is_string) throw LineError{std::string("expected ") + what + ", found a string"};
    return t.text;
  }
  std::string string(const char* what) {
    const Token& t = take(what);
    if (!t.is_string) throw LineError{std::string("expected ") + what + " in double quotes, found " + shown(t.text)};
    return t.text;
  }
  // Both bounds are inclusive. Callers that store the result in an int rely on them to keep the
  // value within its range.
  std::int64_t number(const char* what, std::int64_t min, std::int64_t max) {
    std::string w = word(what);
    std::optional<std::int64_t> v = parse_number(w);
    if (!v) throw LineError{std::string("expected ") + what + " (a number), found " + shown(w)};
    if (*v < min || *v > max) throw LineError{std::string(what) + " out of range: " + shown(w)};
    return *v;
  }
  void end() {
    if (!done()) throw LineError{"unexpected " + shown(tokens_[next_].is_string ? "\"" + tokens_[next_].text + "\"" : tokens_[next_].text)};
  }

 private:
  const std::vector<Token>& tokens_;
  size_t next_ = 0;
};

// Admits a 16-bit id written as signed or unsigned, so -1 and 65535 both pass; they stay different
// values in the action.
constexpr std::int64_t kMinId = -32768, kMaxId = 65535;
// Small enough (1073741824) for the casts to int to keep the value.
constexpr std::int64_t kMaxIndex = 1 << 30;

int control_id(LineReader& r) { return static_cast<int>(r.number("a control id", kMinId, kMaxId)); }

// "window" or a control id.
void target(LineReader& r, ScriptAction& a) {
  if (r.next_is_word("window")) {
    r.take("window");
    a.target_window = true;
  } else {
    a.control = control_id(r);
  }
}

int index_after(LineReader& r, const char* word) {
  // The caller has already seen the word, so this just steps over it; its first letter then picks
  // the wording of the error.
  r.take(word);
  return static_cast<int>(r.number(word[0] == 'l' ? "a line number" : "an item number", 0, kMaxIndex));
}

void parse_dialog(LineReader& r, ScriptAction& a) {
  if (r.next_is_string()) {
    a.text = r.string("a caption");
  } else {
    std::string w = r.word("a caption or #id");
    // For #120 the part after # is parsed and gives 120; a word without # leaves id empty and ends
    // in the error below.
    std::optional<std::int64_t> id = w.size() > 1 && w[0] == '#' ? parse_number(w.substr(1)) : std::nullopt;
    if (!id || *id < 0 || *id > 65535) throw LineError{"expected a caption in double quotes or #id, found " + shown(w)};
    a.template_id = static_cast<int>(*id);
  }
}

void parse_key(LineReader& r, ScriptAction& a) {
  std::string name = r.word("a key name");
  std::optional<KeyStroke> k = ParseKeyStroke(name);
  if (!k) throw LineError{"unknown key " + shown(name)};
  a.key = *k;
}

void parse_dblclick(LineReader& r, ScriptAction& a) {
  a.control = control_id(r);
  // With neither word the part stays whole and the index -1; any other token is left for the final
  // end() check.
  if (r.next_is_word("line")) a.part = PartKind::line, a.index = index_after(r, "line");
  else if (r.next_is_word("item")) a.part = PartKind::item, a.index = index_after(r, "item");
}

void parse_select(LineReader& r, ScriptAction& a) {
  a.control = control_id(r);
  // select 5 item 2 picks by index, select 5 "item" by text, since only an unquoted word matches
  // here.
  if (r.next_is_word("item")) a.part = PartKind::item, a.index = index_after(r, "item");
  else a.text = r.string("an item text");
}

void parse_check(LineReader& r, ScriptAction& a) {
  a.control = control_id(r);
  if (!r.next_is_word("item")) throw LineError{"expected item N"};
  a.part = PartKind::item;
  a.index = index_after(r, "item");
}

void parse_msgbox(LineReader& r, ScriptAction& a) {
  static const std::pair<const char*, int> answers[] = {{"ok", IDOK},         {"cancel", IDCANCEL},
                                                        {"yes", IDYES},       {"no", IDNO},
                                                        {"retry", IDRETRY},   {"abort", IDABORT},
                                                        {"ignore", IDIGNORE}};
  std::string w = r.word("a button (OK, Cancel, Yes, No, Retry, Abort, Ignore)");
  for (auto [name, id] : answers)
    if (lower(w) == name) {
      a.answer = id;
      return;
    }
  throw LineError{"unknown message box button " + shown(w)};
}

// "word STRING" or "word <cancel-word>": the answer of a chooser or the menu.
void parse_answer(LineReader& r, ScriptAction& a, const char* cancel, ActionKind cancelled, const char* what) {
  // The cancelling kinds have no action name of their own; they are reached by replacing the kind
  // here. The cancel word must be unquoted, so file "cancel" answers with a path named cancel.
  if (r.next_is_word(cancel)) {
    r.take(cancel);
    a.kind = cancelled;
  } else {
    a.text = r.string(what);
  }
}

void parse_send(LineReader& r, ScriptAction& a) {
  target(r, a);
  a.message = r.word("a message name");
  const MessageInfo* info = FindMessage(a.message);
  if (!info) throw LineError{"unknown message " + shown(a.message)};
  // The script gives the parameters that are not filled by the message, in order.
  std::vector<ParamKind> given;
  // LB_GETTEXT leaves one number to give, EM_GETSEL none, as its two outputs are built by the
  // sender.
  for (ParamKind k : {info->wparam, info->lparam})
    if (k == ParamKind::number || k == ParamKind::text_in) given.push_back(k);
  while (!r.done()) {
    // Checked before given is indexed, which would otherwise run past its end. Fewer arguments
    // than parameters are accepted; the sender fills in 0 or an empty string.
    if (a.arguments.size() == given.size())
      throw LineError{std::string(info->name) + " takes " + std::to_string(given.size()) + " argument(s)"};
    SendArgument arg;
    if (given[a.arguments.size()] == ParamKind::text_in) {
      arg.is_text = true;
      arg.text = r.string("a string argument");
    } else {
      // Covers 32-bit values in signed and unsigned form, so both -1 and 0xFFFFFFFF are accepted.
      arg.number = r.number("a number argument", INT32_MIN, UINT32_MAX);
    }
    a.arguments.push_back(std::move(arg));
  }
}

void parse_expect(LineReader& r, ScriptAction& a) {
  target(r, a);
  static const std::pair<const char*, ExpectProperty> properties[] = {
      {"text", ExpectProperty::text},       {"checked", ExpectProperty::checked},
      {"enabled", ExpectProperty::enabled}, {"visible", ExpectProperty::visible},
      {"focused", ExpectProperty::focused}, {"selection", ExpectProperty::selection}};
  std::string w = lower(r.word("a property (text, checked, enabled, visible, focused, selection)"));
  bool known = false;
  for (auto [name, p] : properties)
    if (w == name) a.property = p, known = true;
  if (!known) throw LineError{"unknown property " + shown(w)};
  bool text_allowed = a.property == ExpectProperty::text || a.property == ExpectProperty::selection;
  // selection accepts either form: a string sets expect_text, anything else must be a number from
  // -1 up. For text, the next branch is reached only when no string follows, and there string()
  // throws the error.
  if (text_allowed && r.next_is_string()) {
    a.expect_text = true;
    a.text = r.string("the expected text");
  } else if (a.property == ExpectProperty::text) {
    a.text = r.string("the expected text");
    a.expect_text = true;
  } else {
    a.expected_number = r.number("the expected value", -1, kMaxIndex);
  }
}

struct ActionName {
  const char* name;
  ActionKind kind;
};

constexpr ActionName kActions[] = {
    {"dialog", ActionKind::dialog}, {"type", ActionKind::type},         {"key", ActionKind::key},
    {"click", ActionKind::click},   {"dblclick", ActionKind::dblclick}, {"select", ActionKind::select},
    {"check", ActionKind::check},   {"close", ActionKind::close},       {"help", ActionKind::help},
    {"msgbox", ActionKind::msgbox}, {"menu", ActionKind::menu},         {"file", ActionKind::file},
    {"print", ActionKind::print},   {"snapshot", ActionKind::snapshot}, {"send", ActionKind::send},
    {"expect", ActionKind::expect}, {"clipboard", ActionKind::clipboard},
};

ScriptAction parse_line(const std::vector<Token>& tokens, int line) {
  LineReader r(tokens);
  const Token& first = r.take("an action");
  if (first.is_string) throw LineError{"a line must begin with an action"};
  ScriptAction a;
  a.line = line;
  std::string name = lower(first.text);
  bool known = false;
  for (const ActionName& n : kActions)
    if (name == n.name) a.kind = n.kind, known = true;
  if (!known) throw LineError{"unknown action " + shown(first.text)};
  switch (a.kind) {
    case ActionKind::dialog: parse_dialog(r, a); break;
    // The comma operator runs left to right, so the id is read before the text.
    case ActionKind::type: a.control = control_id(r), a.text = r.string("the text to type"); break;
    case ActionKind::key: parse_key(r, a); break;
    case ActionKind::click: a.control = control_id(r); break;
    case ActionKind::dblclick: parse_dblclick(r, a); break;
    case ActionKind::select: parse_select(r, a); break;
    case ActionKind::check: parse_check(r, a); break;
    case ActionKind::msgbox: parse_msgbox(r, a); break;
    case ActionKind::menu: parse_answer(r, a, "dismiss", ActionKind::menu_dismiss, "a menu path"); break;
    case ActionKind::file: parse_answer(r, a, "cancel", ActionKind::file_cancel, "a file path"); break;
    case ActionKind::print: parse_answer(r, a, "cancel", ActionKind::print_cancel, "a printer"); break;
    case ActionKind::snapshot: a.text = r.string("a PNG file path"); break;
    case ActionKind::send: parse_send(r, a); break;
    case ActionKind::expect: parse_expect(r, a); break;
    case ActionKind::clipboard: a.text = r.string("the clipboard's text"); break;
    default: break;  // close, help: nothing more
  }
  // Runs whatever the action, so close 5 fails with "unexpected 5" though close takes nothing
  // itself.
  r.end();
  return a;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // Rows are cut before quotes are looked at, so a string cannot span lines; a line break inside
    // one is written \n.
    size_t eol = text.find('\n', pos);
    std::string_view row = text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
    // A last line without a newline moves pos to the end and stops the loop. The line count goes
    // up before parsing, so blank and comment lines are numbered too.
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
    ++line;
    try {
      std::vector<Token> tokens = tokenize(row);
      if (!tokens.empty()) out.actions.push_back(parse_line(tokens, line));
    } catch (const LineError& e) {
      out.errors.push_back(ScriptError{line, e.message});
    }
  }
  return out;
}

}  // namespace tvx
