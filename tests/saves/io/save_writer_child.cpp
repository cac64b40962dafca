// Writes numbered saves with LocalSaveWorker until it is killed, for the crash-safety test.
// Usage: save_writer_child SAVE_FILE FIRST_SEQUENCE. Before each write it prints "B n", after a
// successful one "D n", each line in one write(2) so a kill never leaves half a line.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "saves/io/local_save_worker.h"
#include "tests/saves/numbered_save.h"

namespace {

void Report(char what, std::uint64_t sequence) {
  const std::string line = std::string(1, what) + ' ' + std::to_string(sequence) + '\n';
  if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAVE_FILE FIRST_SEQUENCE\n", argv[0]);
    return 2;
  }
  saves::LocalSaveWorker worker(argv[1]);
  for (std::uint64_t sequence = std::stoull(argv[2]);; ++sequence) {
    const auto save = saves::testing::MakeNumberedSave(sequence);
    Report('B', sequence);
    auto written = worker.Write(save, "");
    if (!written.Result()) return 1;
    Report('D', sequence);
  }
}
