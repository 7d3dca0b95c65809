// orvante-batch: arbitrary words through its argument parser, and arbitrary bytes as the lesson
// of a short run with the options the words chose. Nothing may crash, and nothing may wait for a
// key: a wait runs into the end of the empty script of the headless backend, a bug here.
//
// The input: the words, each ended by a zero byte; a second zero byte; then the lesson's bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "sim/chain.h"

namespace {

void QuitMeansBug(int) { std::abort(); }

// The chain buffers of every run: the program allocates its own once a process.
sim::ChainBuffer Buffers[4];
bool UseBuffers() {
  sim::yNew = &Buffers[0];
  sim::yCur = &Buffers[1];
  sim::yOld = &Buffers[2];
  sim::yOlder = &Buffers[3];
  return true;
}

std::string Folder;

void Split(const std::uint8_t* data, std::size_t size, std::vector<std::string>& words, std::string& lesson) {
  std::size_t i = 0;
  std::string word;
  while (i < size) {
    const char c = static_cast<char>(data[i++]);
    if (c != '\0') {
      word += c;
      continue;
    }
    if (word.empty()) break;   // the second zero byte: the lesson follows
    words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
  lesson.assign(reinterpret_cast<const char*>(data) + i, size - i);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where there is such a folder: every finished file is synced to its disk.
  Folder = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/orvante-fuzz-batch-") +
           std::to_string(getpid());
  mkdir(Folder.c_str(), 0700);
  std::atexit([] {
    for (const char* name : {"/lesson.cfg", "/v.csv"}) unlink((Folder + name).c_str());
    rmdir(Folder.c_str());
  });
  unsetenv("ORVANTE_ADAPTER");
  unsetenv("ORVANTE_LANGUAGE");
  unsetenv("ORVANTE_MENUS");
  platform::headless::Install("");
  platform::headless::SetQuitHandler(QuitMeansBug);
  app::AllocateBuffers = UseBuffers;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  std::string lesson;
  Split(data, size, words, lesson);

  // The parser alone: what it takes keeps its limits.
  app::TBatchArgs a;
  std::string error;
  const bool ok = app::ParseBatchArgs(words, a, error);
  if (!ok && error.empty()) std::abort();   // a refusal always says why
  if (ok && !a.Help && !a.Version) {
    if (a.Config.find(".cfg") == std::string::npos || a.Pictures < 0 || a.Every < 1) std::abort();
    if ((!a.PngDir.empty() || !a.StripFile.empty()) && a.Pictures / a.Every == 0) std::abort();
  }
  for (int language = 0; language < 3; ++language) {
    if (app::BatchUsage(language).empty()) std::abort();
  }

  // The lesson read and run: a few pictures with the settings the words chose, into files of
  // our own folder only.
  const std::string file = Folder + "/lesson.cfg";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(lesson.data(), 1, lesson.size(), f);
    std::fclose(f);
  }
  std::vector<std::string> run = {file, "--pictures", std::to_string(ok && a.Pictures >= 0 ? a.Pictures % 4 : 2), "--csv",
                                  Folder + "/v.csv"};
  if (ok && a.Steps > 0) run.insert(run.end(), {"--steps", std::to_string(a.Steps % 50 + 1)});
  if (ok && a.Info) run.push_back("--info");
  if (ok && !a.Adapter.empty()) run.insert(run.end(), {"--adapter", a.Adapter});
  if (ok && !a.Language.empty()) run.insert(run.end(), {"--lang", a.Language});
  if (ok && !a.Menus.empty()) run.insert(run.end(), {"--menus", a.Menus});
  // Virtual time from 0 again: the script's end is reached only by waiting, not by many runs.
  platform::headless::Install("");
  const int code = app::RunBatch(run);
  if (code != app::BatchOk && code != app::BatchFailed) std::abort();
  return 0;
}
