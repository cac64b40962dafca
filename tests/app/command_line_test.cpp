/*
 * Runs made-up command lines through ParseCommandLine and checks both the options it fills in and
 * the text it prints. ParseArgs builds the argument array, catches the output and hands both
 * results back in a Parsed. An empty exitStatus means the program would go on, 0 that help was
 * asked for, and another value that the line was refused. The same arguments are often parsed for
 * the desktop and for a page, because a page takes only part of the options.
 */
#include "app/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vorpelquist {
namespace {

struct Parsed {
  CommandLine line;
  std::string printed;  // stdout and stderr together
};

// Puts a program name in front, since argument parsing starts after argv[0], and passes defaults
// whose resourcesDir is set, so a test can see whether an option it did not give keeps its
// default.
Parsed ParseArgs(const std::vector<const char*>& args, FrontEnd frontEnd = FrontEnd::Desktop) {
  std::vector<const char*> argv{"vorpelquist"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandLine defaults;
  defaults.options.resourcesDir = "/resources";
  // Both streams must be captured before the parse and collected right after it. GoogleTest allows
  // only one capture per stream at a time, so a capture left open would abort the next call.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Parsed parsed{ParseCommandLine(static_cast<int>(argv.size()), argv.data(), defaults, frontEnd), ""};
  parsed.printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(CommandLineTest, TheGamesOptionsMeanTheSameOnTheDesktopAndInAPage) {
  for (const FrontEnd frontEnd : {FrontEnd::Desktop, FrontEnd::Page}) {
    const Parsed parse = ParseArgs({"--seed", "7", "--autoplay", "--autoplay-mode", "idle", "--levels", "3", "--build-type", "release",
                 "--remote-config", "http://127.0.0.1:9/c", "--exit-on", "GameSceneLoaded", "--frames", "900",
                 "--dump-saves", "--debug-panel"},
                                   frontEnd);
    const CommandLine& line = parse.line;
    SCOPED_TRACE(parse.printed);
    EXPECT_FALSE(line.exitStatus);
    EXPECT_EQ(line.options.seed, 7u);
    EXPECT_TRUE(line.options.autoplay);
    EXPECT_EQ(line.options.autoplayMode, AutoplayMode::Idle);
    EXPECT_EQ(line.options.levels, 3);
    EXPECT_EQ(line.options.buildType, core::BuildType::Release);
    EXPECT_EQ(line.options.remoteConfigUrl, "http://127.0.0.1:9/c");
    EXPECT_EQ(line.options.exitOn, "GameSceneLoaded");
    EXPECT_EQ(line.options.frames, 900);
    EXPECT_TRUE(line.options.dumpSaves);
    EXPECT_TRUE(line.options.debugPanel);
    EXPECT_FALSE(line.options.realtime);  // bounded: simulated
    EXPECT_EQ(line.options.resourcesDir, "/resources");  // the default stands
  }
}

TEST(CommandLineTest, AnUnboundedRunIsPacedAndTheWindowsOptionsAreRead) {
  // No --frames is given here, so the run has no end of its own and realtime comes out true. The
  // first test gives 900 frames and gets false.
  const CommandLine line = ParseArgs({"--window", "300x400", "--safe-area", "88,34", "--fonts", "/f", "--data-dir", "/d"}).line;
  EXPECT_FALSE(line.exitStatus);
  EXPECT_TRUE(line.options.realtime);
  EXPECT_EQ(line.windowed.window.width, 300);
  EXPECT_EQ(line.windowed.window.height, 400);
  EXPECT_EQ(line.windowed.safeArea.topPx, 88);
  EXPECT_EQ(line.windowed.safeArea.bottomPx, 34);
  EXPECT_EQ(line.windowed.fontFolder, "/f");
  EXPECT_EQ(line.options.dataDir, "/d");
}

TEST(CommandLineTest, APageRefusesWhatNamesTheMachinesFilesOrAWindowSayingWhich) {
  // The --report row leads with --autoplay, an option a page accepts, so the refusal has to name
  // the second argument and not the first.
  const std::vector<std::vector<const char*>> refused{
      {"--headless"},          {"--realtime"},           {"--data-dir", "/d"},    {"--resources", "/r"},
      {"--validate-levels"},   {"--autoplay", "--report", "r.json"},              {"--window", "300x400"},
      {"--safe-area", "88,0"}, {"--fonts", "/f"},        {"--screenshot", "s.png"}, {"--write-icon", "i.png"}};
  for (const auto& args : refused) {
    const Parsed parse = ParseArgs(args, FrontEnd::Page);
    SCOPED_TRACE(args.back());
    EXPECT_EQ(parse.line.exitStatus, 1);
    // Picks the option the message must name: "--report" for the row that starts with --autoplay,
    // otherwise the row's first argument, such as "--window" for the window size.
    const std::string option = args[0] == std::string("--autoplay") ? args[1] : args[0];
    EXPECT_NE(parse.printed.find("vorpelquist: " + option + " makes no sense in a browser page: "), std::string::npos)
        << parse.printed;
    // The desktop takes the same line.
    const Parsed desktop = ParseArgs(args);
    EXPECT_FALSE(desktop.line.exitStatus) << desktop.printed;
  }
}

TEST(CommandLineTest, HelpAndBadValuesEndTheParseOnBothFrontEnds) {
  const Parsed help = ParseArgs({"--help"}, FrontEnd::Page);
  EXPECT_EQ(help.line.exitStatus, 0);
  EXPECT_NE(help.printed.find("--seed"), std::string::npos);
  EXPECT_EQ(help.printed.find("--data-dir"), std::string::npos);  // a page's help leaves out what it refuses
  const Parsed desktopHelp = ParseArgs({"--help"});
  EXPECT_EQ(desktopHelp.line.exitStatus, 0);
  EXPECT_NE(desktopHelp.printed.find("--data-dir"), std::string::npos);

  // The four rows are a value that is no number, a level count of 2 (3 is accepted above), a
  // negative frame count and an unknown option.
  const std::vector<std::vector<const char*>> bad{{"--seed", "x"}, {"--levels", "2"}, {"--frames", "-3"}, {"--nope"}};
  for (const FrontEnd frontEnd : {FrontEnd::Desktop, FrontEnd::Page})
    for (const auto& args : bad) {
      SCOPED_TRACE(args[0]);
      const auto status = ParseArgs(args, frontEnd).line.exitStatus;
      // An assertion that ends the test, because the next check dereferences the status and it
      // must hold a value by then.
      ASSERT_TRUE(status);
      EXPECT_NE(*status, 0);
    }
}

}  // namespace
}  // namespace vorpelquist
