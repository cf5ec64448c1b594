#include "automation/trace_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/file_io.h"

namespace tvx {
namespace {

// Writes all the bytes; a reader of a pipe that has gone fails the write (EPIPE) instead of
// ending the process with SIGPIPE.
bool write_record(int fd, std::string_view bytes) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  const bool ok = files::write_all(fd, bytes);
  const int saved = errno;
  if (!ok && saved == EPIPE && !was_pending) {
    const timespec none{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &none);  // the signal this write raised
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = saved;
  return ok;
}

}  // namespace

TraceWriter::~TraceWriter() { close_file(); }

void TraceWriter::close_file() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

bool TraceWriter::set_file(const std::string& path) {
  close_file();
  failed_ = false;
  if (path.empty()) return true;
  // The trace's own file is never traced. A regular file starts empty; a pipe or a terminal is
  // written as it is.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

void TraceWriter::event(std::string_view kind, const Members& members) {
  if (!has_sink()) return;
  JsonWriter w;
  w.begin_object().key("event").string(kind);
  if (members) members(w);
  w.end_object();
  emit(w.take());
}

void TraceWriter::event_fields(std::string_view kind, std::string_view fields_json) {
  if (!has_sink()) return;
  std::string line = "{\"event\":" + JsonWriter::quote(kind);
  if (!fields_json.empty()) {
    line += ',';
    line.append(fields_json);
  }
  line += '}';
  emit(std::move(line));
}

void TraceWriter::emit(std::string line) {
  if (callback_) callback_(line);
  if (fd_ < 0 || failed_) return;
  line += '\n';
  if (!write_record(fd_, line)) {
    failed_ = true;
    failure_ = "the trace file " + path_ + " could not be written: " + std::strerror(errno);
  }
}

bool TraceWriter::commit() {
  const bool ok = !failed_;
  failed_ = false;
  return ok;
}

}  // namespace tvx
