#include "batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "boundary/extension.h"
#include "escapes.h"
#include "explain.h"
#include "iso_arguments.h"
#include "keywords/keyword_table.h"
#include "platform/arithmetic_mode.h"

namespace kalendro::cli {
namespace {

// The size of a read and of a write. Small enough that the input, the
// answers and the library's tables stay in the processor's second-level
// cache, and that a short batch touches as much memory as a long one;
// large enough that the system calls cost nothing to speak of.
constexpr size_t kBlockSize = 64 << 10;
// The longest line kept whole (its newline not counted). Lines of many
// megabytes can still be valid calls (blanks and zeros are free before a
// number), but a line without end must not take all memory.
constexpr size_t kLongestLine = 64 << 20;
// The input buffer holds such a line, its NUL and a block read behind it.
constexpr size_t kLongestBuffer = kLongestLine + kBlockSize;

// Collects answer lines and writes them in large blocks.
class Output {
 public:
  explicit Output(int fd)
      : fd_(fd), buffer_(new char[kCapacity]), end_(buffer_.get()), flush_at_(end_ + kBlockSize) {}

  // Room for one escaped answer of up to 511 bytes and its newline, and
  // for the sixteen bytes that AppendBufferedAnswerLine may store.
  static constexpr size_t kLineMax = 4 * 511 + 16;
  static_assert(kLineMax >= kAnswerBufferSize + 1);
  static_assert(kAnswerBufferSize == Extension::kResultBufferSize);
  // A block is written once it is full, and the buffer holds the answers
  // of a window of lines behind a block that is not.
  static constexpr size_t kCapacity = kBlockSize + kWindowLines * kLineMax;

  bool AppendAnswer(const char* answer) {
    if (!MakeRoom(end_)) return false;
    end_ = AppendBufferedAnswerLine(answer, end_);
    return true;
  }

  // Room for kWindowLines answer lines at `end`, where the answers written
  // so far end, kept by the caller from line to line (and moved by a
  // flush): the block is written once it is full.
  bool MakeRoom(char*& end) { return end <= flush_at_ || FlushFrom(end); }
  // Where MakeRoom writes the block, which a caller may keep.
  const char* flush_at() const { return flush_at_; }
  // Writes the block that ends at `end` and moves `end` to the start.
  bool FlushFrom(char*& end) {
    end_ = end;
    if (!Flush()) return false;
    end = end_;
    return true;
  }
  char* end() const { return end_; }
  void set_end(char* end) { end_ = end; }

  [[gnu::noinline]] bool Flush() {
    const char* done = buffer_.get();
    while (done < end_) {
      const ssize_t wrote = write(fd_, done, static_cast<size_t>(end_ - done));
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += wrote;
    }
    end_ = buffer_.get();
    return true;
  }

 private:
  int fd_;
  // Never read before it is written, so not cleared.
  std::unique_ptr<char[]> buffer_;
  char* end_;
  char* flush_at_;  // the end of the first block
};

// The calls of --iso and --format: each block's ISO arguments rewritten into a block of
// its own, and a serial answer rewritten as ISO text. The memory is kept
// from line to line.
class IsoCalls {
 public:
  IsoCalls(const AnswerForm& form, std::string_view keyword) : form_(form), keyword_(keyword) {}

  const char* Call(const char* block, size_t size) {
    words_.clear();
    // With --batch KEYWORD, the line's fields follow the keyword; the
    // empty line gives it none.
    if (!keyword_.empty()) words_.push_back(keyword_);
    const bool empty_line = !keyword_.empty() && (size == 0 || (size == 1 && block[0] == '\0'));
    for (size_t at = 0; at < size && !empty_line;) {
      const size_t length = strnlen(block + at, size - at);
      words_.emplace_back(block + at, length);
      at += length + 1;
    }
    rewritten_.clear();
    AppendIsoBlock(words_, rewritten_);
    if (words_.empty()) return FuncProcBounded(block, size);
    const char* answer = FuncProcBounded(rewritten_.data(), rewritten_.size());
    const std::string_view text = AnswerInForm(form_, words_[0], answer, answer_);
    if (text.data() != answer_) return answer;  // unchanged, still ending in its NUL
    answer_[text.size()] = '\0';
    return answer_;
  }

 private:
  AnswerForm form_;
  std::string_view keyword_;
  std::vector<std::string_view> words_;
  std::string rewritten_;
  char answer_[Extension::kResultBufferSize + 1] = {};
};

// Reads the input in large blocks and answers each line where it lies: the
// line is turned into its argument block in place.
class Batch {
 public:
  Batch(int input, Output& out, const AnswerForm& form, CallNotes* notes, std::string_view keyword)
      : input_(input),
        out_(out),
        iso_(form.rewrites() || !keyword.empty()),
        keyword_field_(keyword.empty()),
        iso_calls_(form, keyword),
        notes_(notes) {
    Allocate(kBlockSize);
  }

  int Run() {
    for (;;) {
      if (skipping_ && !SkipRestOfLongLine()) return WriteFailure();
      if (begin_ < complete_) {
        if (!AnswerCompleteLines()) return WriteFailure();
        begin_ = complete_;
      }
      if (at_end_) {
        if (!AnswerLastLine()) return WriteFailure();
        break;
      }
      if (PartLineTooLong()) DropLongLine();
      if (!ReadMore()) {
        out_.Flush();
        return 1;
      }
    }
    return out_.Flush() ? 0 : WriteFailure();
  }

 private:
  // The bytes before the input, which an empty first line reads (as the
  // byte before its newline): one would do, sixteen keep the input aligned.
  static constexpr size_t kFront = 16;

  char* data() { return buffer_.get() + kFront; }

  // A buffer for `capacity` bytes of input, the bytes before it and the
  // slack that ForEachLineBlock may read (and write back unchanged) after
  // it, with the input so far kept.
  void Allocate(size_t capacity) {
    std::unique_ptr<char[]> bigger(new char[kFront + capacity + kLineStep]);
    std::memset(bigger.get(), 0, kFront);
    if (buffer_ != nullptr) std::memcpy(bigger.get() + kFront, data(), filled_);
    buffer_ = std::move(bigger);
    capacity_ = capacity;
  }

  // Answers the lines that end before complete_, from begin_ on.
  bool AnswerCompleteLines() {
    char* const begin = data() + begin_;
    char* const end = data() + complete_;
    // No line of a stretch this short is too long to be called.
    if (!iso_ && notes_ == nullptr && complete_ - begin_ <= kLongestLine) {
      return AnswerPlainLines(begin, end);
    }
    return ForEachLineBlock(
        begin, end,
        [this](char* line, size_t size, size_t length) {
          ++line_number_;
          // Whole lines beyond the limit can arrive in one read, as from a
          // file: they answer as a line dropped on its way in does.
          if (ContentLength(line, length) > kLongestLine) {
            return out_.AppendAnswer(LongLineAnswer());
          }
          if (!out_.AppendAnswer(Answer(line, size))) return false;
          if (notes_ != nullptr) Explain(line_number_, line, size);
          return true;
        },
        [](size_t) { return true; });
  }

  // The lines of [begin, end) as AnswerCompleteLines answers them, with
  // no notes or ISO texts and no line too long. Apart, as the flush is,
  // so that the compiler keeps the loop's values in registers.
  [[gnu::noinline]] bool AnswerPlainLines(char* begin, char* end) {
    // The library's call itself. The batch is the host here, and between
    // its calls it does no floating-point arithmetic and reads no errno
    // of the library's, so one guard of the floating-point mode serves the
    // whole stretch where FuncProc sets up one for each call (and keeps
    // errno); every answer is the same. The extension is not stored where
    // the guard's words are, so it can stay in a register.
    const ArithmeticModeGuard mode;
    Extension& extension = ProcessExtension();
    char* answers = out_.end();
    size_t lines = 0;
    const bool written = ForEachLineBlock(
        begin, end,
        [&](char* block, size_t size, size_t) {
          ++lines;
          answers = AppendBufferedAnswerLine(extension.Call(block, size), answers);
          return true;
        },
        [&, flush_at = out_.flush_at()](size_t) {
          return answers <= flush_at || out_.FlushFrom(answers);
        });
    out_.set_end(answers);
    line_number_ += lines;
    return written;
  }

  // A last line without its newline, if there is one.
  bool AnswerLastLine() {
    if (skipping_) {
      skipping_ = false;
      return out_.AppendAnswer("");
    }
    if (begin_ == filled_) return true;
    ++line_number_;
    size_t end = filled_;
    if (data()[end - 1] == '\r') --end;
    if (end - begin_ > kLongestLine) return out_.AppendAnswer(LongLineAnswer());
    // LineToBlock's NUL fits: a read always leaves a byte free.
    char* line = data() + begin_;
    const size_t size = LineToBlock(line, end - begin_);
    if (!out_.AppendAnswer(Answer(line, size))) return false;
    if (notes_ != nullptr) Explain(line_number_, line, size);
    return true;
  }

  // The length of a complete line's content, `length` bytes up to its
  // newline, once ForEachLineBlock has made it a block: a carriage return
  // before the newline is no content. The block's NUL goes where the line
  // ended, so the newline is still there only after a carriage return.
  static size_t ContentLength(const char* line, size_t length) {
    return line[length] == '\n' ? length - 1 : length;
  }

  // Whether the line that has arrived so far, with no newline yet, is
  // longer than kLongestLine: a carriage return at its end may be the
  // start of its line end, and counts only when more follows.
  bool PartLineTooLong() const {
    const size_t so_far = filled_ - begin_;
    if (so_far <= kLongestLine) return false;
    return so_far > kLongestLine + 1 || buffer_[kFront + filled_ - 1] != '\r';
  }

  // The reasons for the call just made, while its texts, which the notes
  // name, are still where they were.
  // `block` is the line's: a keyword field that begins with a keyword and
  // a blank was meant as fields.
  void Explain(size_t line_number, const char* block, size_t size) {
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "line %zu: ", line_number);
    const std::string_view keyword(block, strnlen(block, size));
    const size_t blank = keyword.find(' ');
    if (keyword_field_ && notes_->unknown_keyword() && notes_->size() > 0 &&
        blank != std::string_view::npos && FindKeyword(keyword.substr(0, blank)) != nullptr) {
      const std::string said =
          std::string((*notes_)[0]) + " (the fields of a line are separated by TAB, not blanks)";
      TellLastCall(*notes_, prefix, stderr, Telling::kExplain, CallerView{{}, {}, said});
      return;
    }
    ExplainLastCall(*notes_, prefix, stderr);
  }

  const char* Answer(const char* block, size_t size) {
    return iso_ ? iso_calls_.Call(block, size) : FuncProcBounded(block, size);
  }

  // A line longer than kLongestLine is not kept: what has arrived of it is
  // dropped, and so is the rest up to its newline. It answers the empty
  // line, as a failed call does, so the answers keep their places.
  void DropLongLine() {
    NoteLongLine(line_number_ + 1);
    skipping_ = true;
    begin_ = filled_;
  }

  // The answer of the line just counted, which is too long to be called.
  const char* LongLineAnswer() const {
    NoteLongLine(line_number_);
    return "";
  }

  static void NoteLongLine(size_t number) {
    std::fprintf(stderr, "kalendro: line %zu is longer than %zu MiB; it answers the empty line\n",
                 number, kLongestLine >> 20);
  }

  // Drops what has arrived of a dropped line, and answers it once its
  // newline has come.
  bool SkipRestOfLongLine() {
    const void* newline = std::memchr(data() + begin_, '\n', filled_ - begin_);
    if (newline == nullptr) {
      begin_ = filled_;
      return true;
    }
    skipping_ = false;
    ++line_number_;
    begin_ = static_cast<size_t>(static_cast<const char*>(newline) - data()) + 1;
    return out_.AppendAnswer("");
  }

  // Keeps the unfinished line, moved to the front, and reads more behind
  // it; then finds the last newline read, which ends the complete lines.
  // False after a read error.
  bool ReadMore() {
    if (begin_ > 0) {
      std::memmove(data(), data() + begin_, filled_ - begin_);
      filled_ -= begin_;
      begin_ = 0;
    }
    if (capacity_ - filled_ < kBlockSize / 4 && capacity_ < kLongestBuffer) {
      Allocate(std::min(capacity_ * 2, kLongestBuffer));
    }
    ssize_t got = 0;
    do {
      got = read(input_, data() + filled_, capacity_ - filled_ - 1);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      std::perror("kalendro: reading standard input");
      return false;
    }
    if (got == 0) at_end_ = true;
    const size_t read_from = filled_;
    filled_ += static_cast<size_t>(got);
    // What the line split reads past the input is never uninitialised.
    std::memset(data() + filled_, 0, kLineStep);
    // The last newline ends the complete lines. The bytes before read_from
    // hold none (they start an unfinished line), and searched from the end
    // the search takes about one line's length.
    complete_ = 0;
    for (size_t at = filled_; at > read_from; --at) {
      if (data()[at - 1] == '\n') {
        complete_ = at;
        break;
      }
    }
    return true;
  }

  int input_;
  Output& out_;
  // Never read before it is written (but for the bytes before the input
  // and the slack after it), so not cleared.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;  // for input, without the bytes before and after it
  size_t begin_ = 0;     // start of the first unanswered line
  size_t complete_ = 0;  // lines that start before this end in a newline before it
  size_t filled_ = 0;
  size_t line_number_ = 0;  // lines answered so far
  bool at_end_ = false;
  bool skipping_ = false;  // dropping the rest of an over-long line
  bool iso_;
  bool keyword_field_;  // each line begins with its keyword
  IsoCalls iso_calls_;
  CallNotes* notes_;  // null unless explaining
};

}  // namespace

int WriteFailure() {
  if (errno == EPIPE) return 0;
  std::perror("kalendro: writing standard output");
  return 1;
}

int RunBatch(int input, int output, const AnswerForm& form, bool explain,
             std::string_view keyword) {
  Output out(output);
  CallNotes notes;
  if (explain) {
    // Many lines may have something to say: write the reasons in blocks
    // too, not one system call each.
    std::setvbuf(stderr, nullptr, _IOFBF, kBlockSize);
    ProcessExtension().set_notes(&notes);
  }
  try {
    const int status = Batch(input, out, form, explain ? &notes : nullptr, keyword).Run();
    ProcessExtension().set_notes(nullptr);
    return status;
  } catch (const std::bad_alloc&) {
    // Only a line near kLongestLine can need more memory than the blocks.
    ProcessExtension().set_notes(nullptr);
    out.Flush();
    std::fputs("kalendro: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace kalendro::cli
