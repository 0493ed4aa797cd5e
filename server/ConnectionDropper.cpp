/*
 * Finds a socket by its remote address among the descriptors listed in /proc/self/fd and shuts it
 * down in both directions. PeerIs checks each descriptor against the wanted peer.
 */
#include "ConnectionDropper.h"

#include <dirent.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>

namespace VelmoraDev {

namespace {

bool PeerIs(int fd, const std::string& address, int port) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // Fails for files, pipes and listening sockets, which have no peer.
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof host, service, sizeof service,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
    return false;
  }
  return address == host && std::atoi(service) == port;
}

}  // namespace

bool ConnectionDropper::Drop(const std::string& address, int port) {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return false;
  bool dropped = false;
  while (const dirent* entry = readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    // Skips names that are not wholly a number, such as "." and "..", and the descriptor this
    // listing itself holds open.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(fds)) continue;
    if (PeerIs(static_cast<int>(fd), address, port)) {
      // Shut down, not closed: the HTTP layer still owns the descriptor and
      // closes it when its write fails.
      dropped = shutdown(static_cast<int>(fd), SHUT_RDWR) == 0 || dropped;
    }
  }
  closedir(fds);
  return dropped;
}

}  // namespace VelmoraDev
