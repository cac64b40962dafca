/*
 * Serves canned HTTP answers on a loopback socket from one background thread. Serve accepts a
 * connection, and Answer reads the request, records it, picks a queued or standing answer, waits
 * its delay and sends it. Test threads share the answers and the record with that thread under
 * `mutex`. Socket waits all go through WaitForSocket, which also watches a pipe and the lifetime,
 * so the destructor can end them at once; a delay is ended through a condition variable instead.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <tuple>
#include <utility>

namespace testing_support {
namespace {

constexpr std::size_t kMaxRequestHeadBytes = 64 * 1024;        // longer heads are dropped unanswered
constexpr std::size_t kMaxRequestBodyBytes = 16 * 1024 * 1024;  // and so are longer bodies
constexpr int kListenBacklog = 16;

// Reads errno, so it has to be called straight after the failing call, before anything else can
// change it.
[[noreturn]] void ThrowSystemError(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// A TCP socket bound to 127.0.0.1 on a port the system picks, and that port.
std::pair<ScopedFd, int> BindLoopbackSocket() {
  ScopedFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.get() < 0) ThrowSystemError("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then tells which one it was.
  address.sin_port = 0;
  if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    ThrowSystemError("bind 127.0.0.1");
  socklen_t length = sizeof address;
  if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    ThrowSystemError("getsockname");
  return {std::move(socket), ntohs(address.sin_port)};
}

std::string LoopbackUrl(int port, std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

std::string_view ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

std::string Response(const CannedAnswer& answer) {
  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + std::string(ReasonPhrase(answer.status)) +
                     "\r\nContent-Type: " + answer.contentType;
  if (answer.announceLength) head += "\r\nContent-Length: " + std::to_string(answer.body.size());
  if (!answer.location.empty()) head += "\r\nLocation: " + answer.location;
  // With a 10-byte body and closeAfterBodyBytes of 4, the head still announces 10 but 4 bytes
  // follow, so the client sees a body cut short. A value of 50 is capped at 10.
  const std::size_t bodyBytes = std::min(answer.body.size(), answer.closeAfterBodyBytes.value_or(answer.body.size()));
  return head + "\r\nConnection: close\r\n\r\n" + answer.body.substr(0, bodyBytes);
}

// The value of header `name` (any case) in a request head; empty when it has none.
std::string HeaderValue(std::string_view head, std::string_view name) {
  // Starting at the first line break skips the request line.
  for (std::size_t line = head.find("\r\n"); line != std::string_view::npos; line = head.find("\r\n", line + 2)) {
    const std::string_view rest = head.substr(line + 2);
    if (rest.size() <= name.size() || rest[name.size()] != ':') continue;
    if (!std::equal(name.begin(), name.end(), rest.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      continue;
    // For "Content-Length: 12" the line break is at 18 and the name has 14 characters, so 18 - 14
    // - 1 = 3 characters, " 12", remain before the spaces go. This relies on each header line, the
    // last included, ending in a line break.
    std::string_view value = rest.substr(name.size() + 1, rest.find("\r\n") - name.size() - 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return std::string(value);
  }
  return {};
}

// The method, target and headers of a head read in full ("\r\n\r\n" ends it).
ReceivedRequest ParseHead(std::string_view head) {
  ReceivedRequest request;
  const std::size_t methodEnd = head.find(' ');
  // In "GET /config HTTP/1.1" the spaces are at 3 and 11, so the target is 11 - 3 - 1 = 7
  // characters long. If either space is missing, method and target stay empty.
  const std::size_t targetEnd = head.find(' ', methodEnd + 1);
  if (methodEnd != std::string_view::npos && targetEnd != std::string_view::npos) {
    request.method = std::string(head.substr(0, methodEnd));
    request.target = std::string(head.substr(methodEnd + 1, targetEnd - methodEnd - 1));
  }
  request.contentType = HeaderValue(head, "Content-Type");
  return request;
}

}  // namespace

ScopedFd& ScopedFd::operator=(ScopedFd&& other) noexcept {
  // Without this test, moving an object onto itself would close its descriptor.
  if (this != &other) {
    Close();
    descriptor = other.Release();
  }
  return *this;
}

int ScopedFd::Release() noexcept { return std::exchange(descriptor, -1); }

void ScopedFd::Close() noexcept {
  // Release leaves -1 behind, so a second Close, or the destructor after it, does nothing.
  if (descriptor >= 0) ::close(Release());
}

LoopbackHttpServer::LoopbackHttpServer(CannedAnswer answer, std::chrono::milliseconds maxLifetime)
    : stopAt(std::chrono::steady_clock::now() + maxLifetime), answer(std::move(answer)) {
  std::tie(listening, portNumber) = BindLoopbackSocket();
  if (::listen(listening.get(), kListenBacklog) != 0) ThrowSystemError("listen");
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowSystemError("pipe2");
  wakeRead = ScopedFd(pipeEnds[0]);
  wakeWrite = ScopedFd(pipeEnds[1]);
  // Started last, as Serve uses the socket and the pipe at once. If an earlier step throws, no
  // thread is running and the ScopedFd members close what was opened.
  thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    const std::lock_guard lock(mutex);
    // Set under the mutex, so that WaitDelay cannot miss it between testing the flag and going to
    // sleep.
    stopping = true;
  }
  stopRequested.notify_all();
  // The byte is never read back, so the pipe stays readable and each later socket wait sees the
  // stop as well.
  const char wake = 1;
  [[maybe_unused]] const auto written = ::write(wakeWrite.get(), &wake, 1);  // the pipe is empty: cannot fail
  thread.join();
}

std::string LoopbackHttpServer::Url(std::string_view path) const { return LoopbackUrl(portNumber, path); }

void LoopbackHttpServer::SetAnswer(CannedAnswer newAnswer) {
  const std::lock_guard lock(mutex);
  answer = std::move(newAnswer);
}

void LoopbackHttpServer::QueueAnswers(std::vector<CannedAnswer> answers) {
  const std::lock_guard lock(mutex);
  queuedAnswers.insert(queuedAnswers.end(), std::make_move_iterator(answers.begin()),
                       std::make_move_iterator(answers.end()));
}

int LoopbackHttpServer::RequestCount() const {
  const std::lock_guard lock(mutex);
  return static_cast<int>(received.size());
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
  const std::lock_guard lock(mutex);
  return received;
}

bool LoopbackHttpServer::WaitForRequests(int count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex);
  return requestRead.wait_for(lock, limit, [&] { return static_cast<int>(received.size()) >= count; });
}

void LoopbackHttpServer::Serve() {
  while (WaitForSocket(listening.get(), POLLIN)) {
    // Non-blocking, so that a recv or send cannot hang outside WaitForSocket, where a stop would
    // go unnoticed. A failed accept is passed over and the loop waits again.
    const ScopedFd connection(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (connection.get() >= 0) Answer(connection);
  }
  listening.Close();  // past the lifetime, connections are refused
}

bool LoopbackHttpServer::ReadMore(const ScopedFd& connection, std::string& into) const {
  char buffer[4096];
  if (!WaitForSocket(connection.get(), POLLIN)) return false;
  const ssize_t got = ::recv(connection.get(), buffer, sizeof buffer, 0);
  // Zero bytes mean the client closed its side. EAGAIN and EINTR count as success with nothing
  // appended, so the caller simply tries again.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return false;  // the client left
  if (got > 0) into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

void LoopbackHttpServer::Answer(const ScopedFd& connection) {
  std::string bytes;
  std::size_t headEnd;
  // The search covers all bytes so far, so an end mark split between two reads is found. Size is
  // tested before each read, so a head may pass the limit by up to one buffer of 4096 bytes.
  while ((headEnd = bytes.find("\r\n\r\n")) == std::string::npos)
    if (bytes.size() > kMaxRequestHeadBytes || !ReadMore(connection, bytes)) return;
  // The 2 keeps the last header's line break, which HeaderValue needs to find where the value
  // ends.
  ReceivedRequest request = ParseHead(std::string_view(bytes).substr(0, headEnd + 2));
  const std::string length = HeaderValue(std::string_view(bytes).substr(0, headEnd + 2), "Content-Length");
  // Without a Content-Length the string is empty, strtoull gives 0 and no body is read.
  const std::size_t bodyBytes = std::strtoull(length.c_str(), nullptr, 10);
  if (bodyBytes > kMaxRequestBodyBytes) return;
  // The 4 is the blank line's "\r\n\r\n": with headEnd at 100 and a length of 20, reading goes on
  // until 124 bytes are there.
  while (bytes.size() - headEnd - 4 < bodyBytes)
    if (!ReadMore(connection, bytes)) return;
  request.body = bytes.substr(headEnd + 4, bodyBytes);

  // A copy of its own lets the delay and the sending run without the lock, so tests can change
  // answers or read requests meanwhile.
  CannedAnswer current;
  {
    const std::lock_guard lock(mutex);
    received.push_back(std::move(request));
    // A queued answer is moved out and used once; the standing one is copied, so it remains for
    // later requests.
    current = queuedAnswers.empty() ? answer : std::move(queuedAnswers.front());
    if (!queuedAnswers.empty()) queuedAnswers.pop_front();
  }
  // Comes before the delay, so WaitForRequests can return while the answer is still pending.
  requestRead.notify_all();
  if (!WaitDelay(current.delaySeconds)) return;

  const std::string response = Response(current);
  for (std::size_t sent = 0; sent < response.size();) {
    if (!WaitForSocket(connection.get(), POLLOUT)) return;
    // send may take only part of the response, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error instead of a SIGPIPE that would end the test program.
    const ssize_t written = ::send(connection.get(), response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (written < 0 && errno != EAGAIN && errno != EINTR) return;  // the client left
    if (written > 0) sent += static_cast<std::size_t>(written);
  }
}

bool LoopbackHttpServer::WaitForSocket(int socket, short events) const {
  pollfd waits[2] = {{socket, events, 0}, {wakeRead.get(), POLLIN, 0}};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stopAt - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // The cap keeps the timeout within an int. When poll times out or is interrupted, the loop
    // works out the time left and waits again.
    const int ready = ::poll(waits, 2, static_cast<int>(std::min<long long>(left.count(), 60'000)));
    if (ready < 0 && errno != EINTR) return false;
    if (waits[1].revents != 0) return false;  // stopping
    if (ready > 0) return true;                // ready, or an error the next call reports
  }
}

bool LoopbackHttpServer::WaitDelay(double seconds) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  std::unique_lock lock(mutex);
  // With a 2 s delay and 1 s of lifetime left, the wait ends after 1 s and the result is false, as
  // `until` lies past `stopAt`.
  if (stopRequested.wait_until(lock, std::min(until, stopAt), [this] { return stopping; })) return false;
  return until <= stopAt;
}

RefusingLoopbackPort::RefusingLoopbackPort() { std::tie(bound, portNumber) = BindLoopbackSocket(); }

std::string RefusingLoopbackPort::Url(std::string_view path) const { return LoopbackUrl(portNumber, path); }

}  // namespace testing_support
