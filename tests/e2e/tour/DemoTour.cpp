// velmora-tour: a scripted walk through the app against the development
// server, for machines without a display (./velmora demo --tour). It starts
// a demo server of its own (in memory) and the app (rendering offscreen),
// drives the app through its automation protocol like a driver would, saves
// a screenshot of every step and says what it did.
//
//   velmora-tour --out DIR --data DIR [--bin DIR]
//
// --data is the app's data folder (a fresh one gives a repeatable tour);
// --bin is where velmora and velmora-devserver are (default: next to this
// program). Run it under a private session bus with an unlocked key store
// (tests/support/with-keyring.sh).

#include <cstdio>
#include <filesystem>
#include <string>

#include "Tour.h"

namespace fs = std::filesystem;

namespace {

std::string OwnFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

int Usage() {
  std::fprintf(stderr, "usage: velmora-tour --out DIR --data DIR [--bin DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Velmora::Tour::Tour::Options options;
  options.bin = OwnFolder();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 < argc && (arg == "--out" || arg == "--data" || arg == "--bin")) {
      const std::string value = argv[++i];
      (arg == "--out" ? options.out : arg == "--data" ? options.data : options.bin) = value;
    } else {
      return Usage();
    }
  }
  if (options.out.empty() || options.data.empty()) return Usage();
  return Velmora::Tour::Tour(std::move(options)).Run();
}
