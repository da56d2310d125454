// A stand-in for the console in the updater's program tests: appends
// "<pid> <working folder>" to console.marker beside its executable and ends;
// with a number of seconds as argument it stays that long first, so that a
// test can see whether the updater ends it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  char self[4096];
  const ssize_t size = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  if (size <= 0) return 1;
  self[size] = '\0';
  std::string folder(self);
  folder.erase(folder.rfind('/'));
  char cwd[4096] = "";
  if (!::getcwd(cwd, sizeof(cwd))) cwd[0] = '\0';
  if (FILE* marker = std::fopen((folder + "/console.marker").c_str(), "a")) {
    std::fprintf(marker, "%ld %s\n", long(::getpid()), cwd);
    std::fclose(marker);
  }
  if (argc > 1) ::sleep(unsigned(std::atoi(argv[1])));
  return 0;
}
