// Child processes that a test starts and always stops: ravik-server, redis-server.
#pragma once

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace ravik::test {

class ChildProcess {
 public:
  // Starts `argv`; its standard output can be read line by line, and with
  // `input` its standard input written.
  explicit ChildProcess(std::vector<std::string> argv, bool input = false) {
    int out[2], in[2] = {-1, -1};
    if (pipe(out) != 0 || (input && pipe(in) != 0)) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      if (input) dup2(in[0], 0);
      for (int fd : {out[0], out[1], in[0], in[1]})
        if (fd >= 0) close(fd);
      std::vector<char*> a;
      for (auto& s : argv) a.push_back(s.data());
      a.push_back(nullptr);
      execvp(a[0], a.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    if (input) {
      close(in[0]);
      in_ = in[1];
    }
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line, or empty after `seconds` or at the end.
  std::string ReadLine(double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      size_t nl = buf_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return line;
      }
      int left = int(std::chrono::duration<double, std::milli>(end - std::chrono::steady_clock::now()).count());
      pollfd p{out_, POLLIN, 0};
      if (out_ < 0 || left <= 0 || poll(&p, 1, left) <= 0) return {};
      char b[4096];
      ssize_t n = read(out_, b, sizeof b);
      if (n <= 0) return {};
      buf_.append(b, size_t(n));
    }
  }
  // Reads lines until one starts with `prefix`; that line, or empty.
  std::string WaitFor(const std::string& prefix, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
      if (left <= 0) return {};
      std::string line = ReadLine(left);
      seen_.push_back(line);
      if (line.rfind(prefix, 0) == 0) return line;
      if (line.empty()) return {};
    }
  }
  void Write(const std::string& line) {
    if (in_ >= 0) (void)!write(in_, (line + "\n").data(), line.size() + 1);
  }
  // Every line read so far.
  const std::vector<std::string>& seen() const { return seen_; }

  void Stop() {
    if (in_ >= 0) close(in_);
    in_ = -1;
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
      }
      pid_ = -1;
    }
    if (out_ >= 0) close(out_);
    out_ = -1;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1, in_ = -1;
  std::string buf_;
  std::vector<std::string> seen_;
};

// A TCP port on loopback that nothing listens on right now.
inline int FreeTcpPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// Reads "port" and "public_key" from ravik-server's first line.
inline bool ReadServerLine(const std::string& line, int& port, std::string& key) {
  auto p = line.find("\"port\": ");
  auto k = line.find("\"public_key\": \"");
  if (p == std::string::npos || k == std::string::npos) return false;
  port = std::atoi(line.c_str() + p + 8);
  key = line.substr(k + 15, 64);
  return port > 0;
}

}  // namespace ravik::test
