/*
 * Splits a file's bytes into pieces or whole lines through one 64 KiB buffer. next_piece and
 * next_line clear the caller's string and call take, which scans the unread span and calls fill
 * when it runs dry; fill alone reads the descriptor. Both judge success by whether bytes arrived,
 * not by take's result, so a last line without a line feed still comes out.
 */
#include "common/text_line_reader.h"

#include "common/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvx {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

// A buffer size of 0 or 1 counts as 2, so a piece has room for at least one byte; with no room,
// next_piece would report the end at once.
TextLineReader::TextLineReader(const std::string& path, std::size_t buffer_size, LineEnds ends)
    : piece_limit_(std::max<std::size_t>(buffer_size, 2) - 1), text_mode_(ends == LineEnds::kText) {
  // A regular file only: a named pipe would block the reader, a device never end.
  fd_ = files::open_regular_for_reading(path);
  if (fd_ < 0) return;
  buf_.resize(kChunk);
}

TextLineReader::~TextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view TextLineReader::c_text(std::string_view piece) {
  return piece.substr(0, std::min(piece.find('\0'), piece.size()));
}

bool TextLineReader::fill(std::size_t want) {
  if (end_ - pos_ >= want) return true;
  // Moving the unread bytes to the front makes room for a second byte when a CR is the last byte
  // in the buffer.
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (!at_end_ && end_ - pos_ < want && end_ < buf_.size()) {
    ssize_t got = ::read(fd_, buf_.data() + end_, buf_.size() - end_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed_ = true;
    if (got <= 0) {
      at_end_ = true;
      break;
    }
    end_ += static_cast<std::size_t>(got);
  }
  return end_ > pos_;
}

bool TextLineReader::take(std::string& out, std::size_t room) {
  while (room > 0) {
    if (pos_ == end_ && !fill(1)) return false;
    const char* start = buf_.data() + pos_;
    std::size_t n = std::min(end_ - pos_, room);
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', n));
    std::size_t scan = lf ? static_cast<std::size_t>(lf - start) : n;
    const char* cr = text_mode_ ? static_cast<const char*>(std::memchr(start, '\r', scan)) : nullptr;
    if (cr) {
      std::size_t before = static_cast<std::size_t>(cr - start);
      out.append(start, before);
      pos_ += before;
      room -= before;
      // This may move the buffer's content, so start, lf and cr are stale from here on; only pos_
      // and end_ hold.
      fill(2);  // the CR and the byte after it, when there is one
      if (end_ - pos_ >= 2 && buf_[pos_ + 1] == '\n') {
        out.push_back('\n');
        pos_ += 2;
        return true;
      }
      out.push_back('\r');
      pos_ += 1;
      room -= 1;
      continue;
    }
    if (lf) {
      out.append(start, scan + 1);
      pos_ += scan + 1;
      return true;
    }
    out.append(start, n);
    pos_ += n;
    room -= n;
  }
  return false;
}

bool TextLineReader::next_piece(std::string& piece) {
  piece.clear();
  if (fd_ < 0) return false;
  take(piece, piece_limit_);
  return !piece.empty();
}

bool TextLineReader::next_line(std::string& line) {
  line.clear();
  if (fd_ < 0) return false;
  take(line, static_cast<std::size_t>(-1));
  return !line.empty();
}

}  // namespace tvx
