#include "batch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "boundary/extension.h"
#include "escapes.h"

namespace kalendro::cli {
namespace {

constexpr size_t kBlockSize = 1 << 20;

// Collects answer lines and writes them in large blocks.
class Output {
 public:
  explicit Output(int fd) : fd_(fd), buffer_(kBlockSize) {}

  // Room for one escaped answer of up to 511 bytes and its newline.
  static constexpr size_t kLineMax = 4 * 511 + 1;

  bool AppendAnswer(const char* answer) {
    if (buffer_.size() - used_ < kLineMax && !Flush()) return false;
    char* end = EscapeAnswer(answer, std::strlen(answer), buffer_.data() + used_);
    *end++ = '\n';
    used_ = static_cast<size_t>(end - buffer_.data());
    return true;
  }

  bool Flush() {
    size_t done = 0;
    while (done < used_) {
      const ssize_t wrote = write(fd_, buffer_.data() + done, used_ - done);
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<size_t>(wrote);
    }
    used_ = 0;
    return true;
  }

 private:
  int fd_;
  std::vector<char> buffer_;
  size_t used_ = 0;
};

// The status after a failed write: a reader that has gone away (EPIPE,
// when SIGPIPE is ignored) ends the run quietly.
int WriteFailure() {
  if (errno == EPIPE) return 0;
  std::perror("kalendro: writing standard output");
  return 1;
}

}  // namespace

int RunBatch(int input, int output) {
  // Lines are turned into argument blocks where they lie; the buffer grows
  // only when one line is longer than it.
  std::vector<char> buffer(kBlockSize);
  size_t begin = 0;    // start of the first unprocessed line
  size_t scanned = 0;  // bytes after `begin` known to hold no newline
  size_t filled = 0;
  bool at_end = false;
  Output out(output);

  auto answer_line = [&](size_t line_begin, size_t line_end) {
    if (line_end > line_begin && buffer[line_end - 1] == '\r') --line_end;
    char* line = buffer.data() + line_begin;
    const size_t block_size = LineToBlock(line, line_end - line_begin);
    return out.AppendAnswer(FuncProcBounded(line, block_size));
  };

  for (;;) {
    char* from = buffer.data() + begin + scanned;
    auto* newline = static_cast<char*>(std::memchr(from, '\n', filled - begin - scanned));
    if (newline != nullptr) {
      const auto end = static_cast<size_t>(newline - buffer.data());
      if (!answer_line(begin, end)) return WriteFailure();
      begin = end + 1;
      scanned = 0;
      continue;
    }
    scanned = filled - begin;
    if (at_end) {
      // A last line without its newline; LineToBlock's NUL fits, as the
      // buffer always keeps a byte free.
      if (begin < filled && !answer_line(begin, filled)) return WriteFailure();
      break;
    }
    // Keep the unfinished line and read more behind it.
    if (begin > 0) {
      std::memmove(buffer.data(), buffer.data() + begin, filled - begin);
      filled -= begin;
      begin = 0;
    }
    if (buffer.size() - filled < kBlockSize / 4) buffer.resize(buffer.size() * 2);
    const ssize_t got = read(input, buffer.data() + filled, buffer.size() - filled - 1);
    if (got < 0) {
      if (errno == EINTR) continue;
      std::perror("kalendro: reading standard input");
      out.Flush();
      return 1;
    }
    if (got == 0) at_end = true;
    filled += static_cast<size_t>(got);
  }
  return out.Flush() ? 0 : WriteFailure();
}

}  // namespace kalendro::cli
