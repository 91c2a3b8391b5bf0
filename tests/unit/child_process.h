// Child processes for tests that need a time zone: the test process's own
// TZ is never changed.
//
//   RunKalendro("Europe/Berlin", {"GMTBIAS"})   -> "-60\n" in winter
//   InZone("Asia/Tokyo", [] { return ...; })     -> what the lambda returned
#ifndef KALENDRO_TESTS_UNIT_CHILD_PROCESS_H_
#define KALENDRO_TESTS_UNIT_CHILD_PROCESS_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace kalendro::testing {

// What a child wrote to its standard output, and whether it ended in time
// and with status 0.
struct ChildOutput {
  std::string out;
  bool finished = false;  // exited with status 0 before the time limit
};

namespace child_detail {

// Reads the child's output until it closes it or `seconds` pass; then
// reaps it, killing it first when it is late.
inline ChildOutput Collect(pid_t child, int from_child, int seconds) {
  ChildOutput result;
  const time_t deadline = std::time(nullptr) + seconds;
  char buffer[4096];
  bool late = false;
  for (;;) {
    const time_t left = deadline - std::time(nullptr);
    if (left <= 0) {
      late = true;
      break;
    }
    pollfd ready{from_child, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(left) * 1000);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) {
      late = polled == 0;
      break;
    }
    const ssize_t got = read(from_child, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.out.append(buffer, static_cast<size_t>(got));
  }
  close(from_child);
  if (late) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.finished = !late && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace child_detail

// Runs the command-line host with `arguments`, TZ set to `tz` (unset when
// null) and no other environment, `input` on its standard input.
inline ChildOutput RunKalendro(const char* tz, const std::vector<std::string>& arguments,
                               const std::string& input = "", int seconds = 20) {
  int to_child[2];
  int from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0) return {};
  if (pipe2(from_child, O_CLOEXEC) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return {};
  }
  std::vector<std::string> strings;
  strings.push_back(KALENDRO_CLI_PATH);
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::string tz_entry = tz != nullptr ? std::string("TZ=") + tz : std::string();
  std::vector<char*> envp;
  if (tz != nullptr) envp.push_back(tz_entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  if (child < 0) {
    close(to_child[1]);
    close(from_child[0]);
    return {};
  }
  // The inputs the tests give fit into the pipe; the child reads them all
  // before it writes much.
  size_t written = 0;
  while (written < input.size()) {
    const ssize_t put = write(to_child[1], input.data() + written, input.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<size_t>(put);
  }
  close(to_child[1]);
  return child_detail::Collect(child, from_child[0], seconds);
}

// Runs `body` in a forked child with TZ set to `tz` (unset when null) and
// the C library's zone reloaded, and gives back the text it returned.
template <typename Body>
ChildOutput InZone(const char* tz, Body body, int seconds = 20) {
  int from_child[2];
  if (pipe2(from_child, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(from_child[0]);
    if (tz != nullptr) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    const std::string text = body();
    size_t written = 0;
    while (written < text.size()) {
      const ssize_t put = write(from_child[1], text.data() + written, text.size() - written);
      if (put <= 0) _exit(1);
      written += static_cast<size_t>(put);
    }
    _exit(0);
  }
  close(from_child[1]);
  if (child < 0) {
    close(from_child[0]);
    return {};
  }
  return child_detail::Collect(child, from_child[0], seconds);
}

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_CHILD_PROCESS_H_
