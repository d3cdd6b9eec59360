#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the downloader's tests: one
// connection at a time, each path answered as its route says (status, body,
// announced length, a stall, a trickle, a cut-off body, a redirect). Every request's
// path is recorded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class HttpServer {
 public:
  struct Route {
    Route(int status_ = 200, std::string body_ = "", bool announce_length_ = true,
          long long announced_ = -1, bool stall_ = false, std::string location_ = "", int trickle_ms_ = 0)
        : status(status_),
          body(std::move(body_)),
          announce_length(announce_length_),
          announced(announced_),
          stall(stall_),
          location(std::move(location_)),
          trickle_ms(trickle_ms_) {}
    int status = 200;
    std::string body;
    bool announce_length = true;  // false: no Content-Length, the end closes the body
    long long announced = -1;     // a length other than the body's (a cut-off body)
    bool stall = false;           // headers, then nothing until the client gives up
    std::string location;         // a redirect's target
    int trickle_ms = 0;           // the body one byte at a time, this far apart
  };

  HttpServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 8);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~HttpServer() {
    stop_ = true;
    thread_.join();
    close(listen_);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void Set(const std::string& path, Route r) {
    std::lock_guard<std::mutex> l(m_);
    routes_[path] = std::move(r);
  }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> l(m_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      Answer(c);
      close(c);
    }
  }

  void Answer(int c) {
    std::string request;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    const auto sp1 = request.find(' ');
    const auto sp2 = request.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    const std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    Route r;
    {
      std::lock_guard<std::mutex> l(m_);
      requests_.push_back(path);
      auto it = routes_.find(path);
      if (it == routes_.end()) {
        r.status = 404;
        r.body = "not found";
      } else {
        r = it->second;
      }
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
    if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
    if (r.announce_length)
      head +=
          "Content-Length: " +
          std::to_string(r.announced >= 0 ? r.announced : static_cast<long long>(r.body.size())) +
          "\r\n";
    head += "\r\n";
    Send(c, head);
    if (r.stall) {
      // Hold the connection open without a byte until the client leaves.
      while (!stop_) {
        pollfd p{c, POLLIN, 0};
        if (poll(&p, 1, 20) > 0 && recv(c, buf, sizeof buf, 0) <= 0) return;
      }
      return;
    }
    if (r.trickle_ms > 0) {
      for (char b : r.body) {
        if (stop_ || !Send(c, std::string(1, b))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(r.trickle_ms));
      }
      return;
    }
    Send(c, r.body);
  }

  static bool Send(int c, const std::string& s) {
    size_t off = 0;
    while (off < s.size()) {
      const ssize_t n = send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return false;
      off += static_cast<size_t>(n);
    }
    return true;
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex m_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// Bodies of the kinds the downloader keeps: an MP3 (its ID3 tag) and a WAV
// (a RIFF file of the WAVE form), filled to n bytes with c.
inline std::string Mp3Body(std::size_t n, char c = 'm') {
  std::string s = "ID3";
  s.resize(n < 3 ? 3 : n, c);
  return s;
}
inline std::string WavBody(std::size_t n, char c = 'w') {
  std::string s("RIFF\x10\0\0\0WAVE", 12);
  s.resize(n < 12 ? 12 : n, c);
  return s;
}

}  // namespace test_support
