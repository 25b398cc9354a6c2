// Runs a command and prints the peak resident kilobytes that wait4 reports for it. Started
// from a small program like this one, the child does not count a large parent's pages.
//
//   tkrx_peak_memory COMMAND [ARGUMENT...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: tkrx_peak_memory COMMAND [ARGUMENT...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    std::perror("tkrx_peak_memory");
    return 1;
  }
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}
