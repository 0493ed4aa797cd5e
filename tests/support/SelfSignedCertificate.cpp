/*
 * Creates a throwaway certificate by spawning the openssl command found on PATH and waiting for it
 * to finish. The two target paths are fixed before the run and returned only after an exit status
 * of 0; otherwise the caller gets empty paths and Made() is false.
 */
#include "SelfSignedCertificate.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace Velmora::TestSupport {

CertificateFiles MakeSelfSignedCertificate(const std::string& directory, const std::string& name,
                                           const std::string& subjectAltName) {
  const CertificateFiles files{directory + "/" + name + ".crt", directory + "/" + name + ".key"};
  std::vector<std::string> args = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", files.key, "-out",
                                   files.certificate, "-days", "2", "-subj", "/CN=" + name, "-addext",
                                   "subjectAltName=" + subjectAltName};
  std::vector<char*> argv;
  // These pointers refer into args, which must not change from here until the spawn; the null
  // added below ends the list.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // openssl reports its progress on stderr; the test output needs none of it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  // Waits again when a signal interrupts waitpid, since status is filled only once the child has
  // been reaped.
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return files;
}

}  // namespace Velmora::TestSupport
