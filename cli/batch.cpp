#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "boundary/extension.h"
#include "escapes.h"

namespace kalendro::cli {
namespace {

constexpr size_t kBlockSize = 1 << 20;
// The longest line kept whole (its newline not counted). Lines of many
// megabytes can still be valid calls (blanks and zeros are free before a
// number), but a line without end must not take all memory.
constexpr size_t kLongestLine = 64 << 20;
// The input buffer holds such a line, its NUL and a block read behind it.
constexpr size_t kLongestBuffer = kLongestLine + kBlockSize;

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

// Reads the input in large blocks and answers each complete line where it
// lies: the line is turned into its argument block in place.
class Batch {
 public:
  Batch(int input, Output& out) : input_(input), out_(out), buffer_(kBlockSize) {}

  int Run() {
    for (;;) {
      char* from = buffer_.data() + begin_ + scanned_;
      auto* newline = static_cast<char*>(std::memchr(from, '\n', filled_ - begin_ - scanned_));
      if (newline != nullptr) {
        const auto end = static_cast<size_t>(newline - buffer_.data());
        if (!AnswerLine(end)) return WriteFailure();
        begin_ = end + 1;
        scanned_ = 0;
        continue;
      }
      scanned_ = filled_ - begin_;
      if (at_end_) {
        // A last line without its newline; AnswerLine's NUL fits, as the
        // buffer always keeps a byte free.
        if ((skipping_ || begin_ < filled_) && !AnswerLine(filled_)) return WriteFailure();
        break;
      }
      if (scanned_ > kLongestLine) DropLongLine();
      if (!ReadMore()) {
        out_.Flush();
        return 1;
      }
    }
    return out_.Flush() ? 0 : WriteFailure();
  }

 private:
  // Answers the line from begin_ to `end`, where its newline (or the end
  // of the input) is.
  bool AnswerLine(size_t end) {
    ++line_number_;
    if (skipping_) {
      skipping_ = false;
      return out_.AppendAnswer("");
    }
    if (end > begin_ && buffer_[end - 1] == '\r') --end;
    char* line = buffer_.data() + begin_;
    const size_t block_size = LineToBlock(line, end - begin_);
    return out_.AppendAnswer(FuncProcBounded(line, block_size));
  }

  // A line longer than kLongestLine is not kept: what has arrived of it is
  // dropped, and so is the rest up to its newline. It answers the empty
  // line, as a failed call does, so the answers keep their places.
  void DropLongLine() {
    if (!skipping_) {
      std::fprintf(stderr, "kalendro: line %zu is longer than %zu MiB; it answers the empty line\n",
                   line_number_ + 1, kLongestLine >> 20);
    }
    skipping_ = true;
    begin_ = filled_;
    scanned_ = 0;
  }

  // Keeps the unfinished line, moved to the front, and reads more behind
  // it. False after a read error.
  bool ReadMore() {
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, filled_ - begin_);
      filled_ -= begin_;
      begin_ = 0;
    }
    if (buffer_.size() - filled_ < kBlockSize / 4 && buffer_.size() < kLongestBuffer) {
      buffer_.resize(std::min(buffer_.size() * 2, kLongestBuffer));
    }
    for (;;) {
      const ssize_t got = read(input_, buffer_.data() + filled_, buffer_.size() - filled_ - 1);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        std::perror("kalendro: reading standard input");
        return false;
      }
      if (got == 0) at_end_ = true;
      filled_ += static_cast<size_t>(got);
      return true;
    }
  }

  int input_;
  Output& out_;
  std::vector<char> buffer_;
  size_t begin_ = 0;    // start of the first unanswered line
  size_t scanned_ = 0;  // bytes after begin_ known to hold no newline
  size_t filled_ = 0;
  size_t line_number_ = 0;  // lines answered so far
  bool at_end_ = false;
  bool skipping_ = false;  // dropping the rest of an over-long line
};

}  // namespace

int RunBatch(int input, int output) {
  Output out(output);
  try {
    return Batch(input, out).Run();
  } catch (const std::bad_alloc&) {
    // Only a line near kLongestLine can need more memory than the blocks.
    out.Flush();
    std::fputs("kalendro: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace kalendro::cli
