// The installation code page: how the bytes of the library's strings map to characters.
// UTF-8 by default; installations that carry Windows data may choose Windows-1252.
// Byte-oriented rules stay on bytes; these helpers find character boundaries and decode for drawing.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx::chars {

enum class CodePage { Utf8, Windows1252 };

CodePage code_page();
void set_code_page(CodePage page);

// Bytes of the character that starts at text[i] (i < size): 1 for a single-byte character and
// for a byte that starts no valid UTF-8 sequence.
std::size_t char_length(std::string_view text, std::size_t i, CodePage page = code_page());
// The start of the character that ends just before text[i] (0 < i <= size).
std::size_t previous_char_start(std::string_view text, std::size_t i, CodePage page = code_page());
// How many bytes of the text to keep when it is cut to at most max_bytes: the cut never falls
// inside a character (a UTF-8 sequence); in Windows-1252 every byte is a character.
std::size_t whole_chars_length(std::string_view text, std::size_t max_bytes, CodePage page = code_page());
// The length of the text without a character that its end interrupts (a text read in pieces of a
// fixed size may end inside a UTF-8 sequence); the text's own length when none does.
std::size_t complete_chars_length(std::string_view text, CodePage page = code_page());
// Copies the text into a caller's buffer of size bytes: the whole characters that fit in
// size - 1 bytes, then a NUL. Returns the bytes copied, NUL not counted; nothing is written for a
// null buffer or a size of 0. Every cut of a text to a byte length goes through here.
std::size_t copy_to_buffer(std::string_view text, char* buffer, std::size_t size, CodePage page = code_page());
// Whether the byte begins a multibyte character (never in Windows-1252).
bool is_lead_byte(unsigned char byte, CodePage page = code_page());
// The character at text[i] as a Unicode code point; i moves past it. Invalid UTF-8 bytes decode
// one by one to U+FFFD.
char32_t decode_char(std::string_view text, std::size_t& i, CodePage page = code_page());
// The text as UTF-8 (a copy; invalid bytes become U+FFFD).
std::string to_utf8(std::string_view text, CodePage page = code_page());
// The bytes of one character in the code page; empty when the code page has no such character.
std::string encode_char(char32_t code_point, CodePage page = code_page());

}  // namespace tvx::chars
