// Runs the program on one deck and checks the result byte for byte:
//   deck_runner PROGRAM NAME.deck NAME.out NAME.status
// The status file holds "status N" and, after a failure, "code XNNNN" and
// "kind READ|WRITE|MATH". Standard output must equal NAME.out; standard
// error must be empty after a normal end and hold exactly one diagnostic
// frame after a failure.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << path << "\n";
    std::exit(2);
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string show(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

struct Result {
  std::string out, err;
  int status = -1;
};

Result run(const std::string& program, const std::string& deck) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) std::exit(2);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(deck.c_str(), O_RDONLY);
    if (in < 0) _exit(97);
    dup2(in, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(98);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  Result r;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

std::map<std::string, std::string> read_status(const std::string& path) {
  std::map<std::string, std::string> fields;
  std::istringstream in(read_file(path));
  std::string key, value;
  while (in >> key >> value) fields[key] = value;
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: deck_runner PROGRAM DECK OUT STATUS\n";
    return 2;
  }
  Result r = run(argv[1], argv[2]);
  std::string expected_out = read_file(argv[3]);
  auto expected = read_status(argv[4]);
  bool ok = true;
  if (r.out != expected_out) {
    std::cerr << "standard output differs.\n--- expected\n" << show(expected_out) << "\n--- actual\n"
              << show(r.out) << "\n";
    ok = false;
  }
  if (std::to_string(r.status) != expected["status"]) {
    std::cerr << "exit status " << r.status << ", expected " << expected["status"] << "\n";
    ok = false;
  }
  if (expected["status"] == "0") {
    if (!r.err.empty()) {
      std::cerr << "standard error not empty:\n" << show(r.err) << "\n";
      ok = false;
    }
  } else {
    // CR LF, "run-time error ", code, ": READ(CON)" / ": WRITE(CON)" / ": MATH",
    // CR LF, "- ", message, CR LF.
    std::string kind = expected["kind"];
    std::string head = "\r\nrun-time error " + expected["code"] +
                       (kind == "MATH" ? std::string(": MATH") : ": " + kind + "(CON)") + "\r\n- ";
    bool frame = r.err.size() > head.size() + 2 && r.err.compare(0, head.size(), head) == 0 &&
                 r.err.compare(r.err.size() - 2, 2, "\r\n") == 0 &&
                 r.err.find("\r\n", head.size()) == r.err.size() - 2;
    if (!frame) {
      std::cerr << "diagnostic does not match code " << expected["code"] << " kind " << kind << ":\n"
                << show(r.err) << "\n";
      ok = false;
    }
  }
  if (ok) std::cout << "ok: " << show(r.err) << "\n";
  return ok ? 0 : 1;
}
