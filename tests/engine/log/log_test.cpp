/*
 * Checks logging through what its sinks receive: levels, formatted texts, concurrent writers, sink
 * removal and the file format. Some tests hold a ScopedLogCapture and read its entries back, while
 * the sink tests register and remove a sink by hand. Colour tags reach the sinks as plain text;
 * turning them into terminal escapes is a separate step, RenderColourTags.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log/capture.h"

namespace engine {
namespace {

TEST(Log, CaptureKeepsLevelsAndTextsExactly) {
  ScopedLogCapture capture;
  Log::Info("<color=green>Module started</color>");
  Log::Warning("{0}: main thread, frame: {1}", "here", 7);
  Log::Error("broken");
  Log::Exception(std::runtime_error("Cannot find config for level_9"));

  const auto entries = capture->Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[0].text, "<color=green>Module started</color>");
  EXPECT_EQ(entries[1].text, "here: main thread, frame: 7");
  EXPECT_EQ(entries[2].level, LogLevel::Error);
  EXPECT_EQ(entries[3].level, LogLevel::Exception);
  EXPECT_EQ(entries[3].text, "Cannot find config for level_9");
}

TEST(Log, ExceptionPointerOfUnknownKindIsStillLogged) {
  ScopedLogCapture capture;
  // An exception_ptr that holds an int has no what() to log, so a fixed text takes its place.
  Log::Exception(std::make_exception_ptr(42));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"unknown exception"});
}

TEST(Log, ManyThreadsLoseNoEntry) {
  ScopedLogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) Log::Info("x");
    });
  for (auto& thread : threads) thread.join();
  // Four threads of 250 entries make 1000, counted once the joins have ended all writing.
  EXPECT_EQ(capture->Entries().size(), 1000u);
}

TEST(Log, RemovedSinkHearsNothingMore) {
  auto sink = std::make_shared<CaptureSink>();
  Log::AddSink(sink);
  Log::Info("one");
  Log::RemoveSink(sink);
  Log::Info("two");
  EXPECT_EQ(sink->Entries().size(), 1u);
}

TEST(Log, FileSinkAppendsLines) {
  const auto path = std::filesystem::temp_directory_path() / "vq_log_test.log";
  // The sink appends, so a file left by an earlier run would put its old text on the line read
  // below.
  std::filesystem::remove(path);
  {
    auto sink = std::make_shared<FileSink>(path);
    Log::AddSink(sink);
    Log::Warning("<color=red>careful</color>");
    Log::RemoveSink(sink);
  }
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "[warning] <color=red>careful</color>");
  std::filesystem::remove(path);
}

TEST(Log, ColourTagsRenderAsTerminalColours) {
  EXPECT_EQ(RenderColourTags("<color=green>ok</color>!"), "\x1b[32mok\x1b[0m!");
  // An unknown colour name leaves the whole text as it was, tag included.
  EXPECT_EQ(RenderColourTags("<color=plaid>x"), "<color=plaid>x");
  EXPECT_EQ(RenderColourTags("a < b"), "a < b");
}

}  // namespace
}  // namespace engine
