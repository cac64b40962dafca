#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Real HTTP on 127.0.0.1 for tests of network clients: a server with a canned answer, and a port
// that refuses connections.
namespace testing_support {

// What the server answers to every request.
struct CannedAnswer {
  int status = 200;
  std::string body{};  // braces: a default, so "{.status = 503}" leaves no member uninitialised
  std::string contentType = "application/json";
  double delaySeconds = 0.0;  // wall time between reading a request and answering it
  std::string location{};     // a Location header when not empty, for redirects
  bool announceLength = true;  // a Content-Length header; without it the closed connection ends the body
  // Closes the connection once that many bytes of the body are sent, whatever the Content-Length said.
  std::optional<std::size_t> closeAfterBodyBytes{};
};

// One request as the server read it.
struct ReceivedRequest {
  std::string method;       // "GET", "POST"
  std::string target;       // "/events"
  std::string contentType;  // the Content-Type header's value; empty without one
  std::string body;         // as long as its Content-Length said
};

// A file descriptor (a socket, a pipe end), closed with the object.
class ScopedFd {
 public:
  explicit ScopedFd(int descriptor = -1) : descriptor(descriptor) {}
  ScopedFd(ScopedFd&& other) noexcept : descriptor(other.Release()) {}
  ScopedFd& operator=(ScopedFd&& other) noexcept;
  ~ScopedFd() { Close(); }

  int get() const { return descriptor; }
  int Release() noexcept;
  void Close() noexcept;

 private:
  int descriptor;
};

// A small HTTP/1.1 server for tests:
//
//   LoopbackHttpServer server({.status = 200, .body = R"({"speed": "12"})"});
//   client.Fetch(server.Url("/config"));  ...  EXPECT_EQ(server.RequestCount(), 1);
//
// It listens on 127.0.0.1 on a port the system picks and serves one connection at a time on its
// own thread: it reads a request (whatever the method and path: its head, and the body its
// Content-Length announces), waits the answer's delay,
// sends the answer (with its Content-Length unless told otherwise) and closes the connection. The destructor stops it at
// once, even during a delay. It also stops by itself after `maxLifetime`, closing its port, so
// that a stuck test cannot keep it serving. Throws std::system_error when it cannot listen.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(CannedAnswer answer = {},
                              std::chrono::milliseconds maxLifetime = std::chrono::seconds(60));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return portNumber; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path = "/") const;

  // The answer to requests read from now on. Thread-safe.
  void SetAnswer(CannedAnswer answer);
  // The answers to the next requests read, one each in order, before the standing answer again:
  // "down for the first three requests" without racing the server. Thread-safe.
  void QueueAnswers(std::vector<CannedAnswer> answers);
  // Requests read in full so far, answered or not. Thread-safe.
  int RequestCount() const;
  // Those requests, in the order they came. Thread-safe.
  std::vector<ReceivedRequest> Requests() const;
  // Waits until `count` requests have been read, at most `limit` of wall time; whether they were.
  bool WaitForRequests(int count, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

 private:
  void Serve();
  void Answer(const ScopedFd& connection);
  // Appends what `connection` has to `into`, waiting for it; false when the client left or the
  // server is stopping.
  bool ReadMore(const ScopedFd& connection, std::string& into) const;
  // Waits until `socket` is ready for `events` (poll's); false when stopping or past the lifetime.
  bool WaitForSocket(int socket, short events) const;
  // Waits `seconds` of wall time; false when stopping or past the lifetime first.
  bool WaitDelay(double seconds);

  const std::chrono::steady_clock::time_point stopAt;
  ScopedFd listening;
  int portNumber = 0;
  ScopedFd wakeRead, wakeWrite;  // a pipe: written once to wake the socket waits for the stop

  mutable std::mutex mutex;
  std::condition_variable stopRequested;
  mutable std::condition_variable requestRead;
  bool stopping = false;
  CannedAnswer answer;
  std::deque<CannedAnswer> queuedAnswers;
  std::vector<ReceivedRequest> received;

  std::thread thread;  // last: starts once everything above exists
};

// A loopback URL for "the server is down": a port bound by a socket that does not listen, so
// connections to it are refused and nothing else can take the port while this object lives.
class RefusingLoopbackPort {
 public:
  RefusingLoopbackPort();  // throws std::system_error when it cannot bind

  int port() const { return portNumber; }
  std::string Url(std::string_view path = "/") const;

 private:
  ScopedFd bound;
  int portNumber = 0;
};

}  // namespace testing_support
