/*
 * Checks how icon records are read from JSON files and kept in a registry shared by the whole
 * process. Each test writes files into its own temporary folder, registers a record class from
 * there, and looks the record up by that class. A failed read must leave the earlier record in
 * place.
 */
#include "wallet/icons.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/wallet/test_currency.h"
#include "wallet/default_icons.h"
#include "wallet/wallet_icons.h"

namespace wallet {
namespace {

// Icon records read from a resources folder of the test's own.
class IconsTest : public ::testing::Test {
 protected:
  // The registry is static, so it is cleared before and after each test to keep records from
  // leaking between them.
  IconsTest() { Icons::Clear(); }
  ~IconsTest() override { Icons::Clear(); }

  engine::testing::TempFolder folder;
  // Declared after the folder because it is built from the folder's path.
  engine::Resources resources{folder.Path()};
  engine::ScopedLogCapture log;
};

TEST_F(IconsTest, RegisteredRecordsAreFoundByClassAndTheNullImageComesFromTheDefaults) {
  // Gems is listed twice; the first entry, "Gem", wins over "Late".
  folder.Write("Ui/Icons/WalletIcons.json", R"({"icons": [{"type": "Gems", "icon": "Gem"}, {"type": "Gems", "icon": "Late"}]})");
  folder.Write("Ui/Icons/DefaultIcons.json", R"({"nullIcon": "Empty", "starIcon": "Star"})");
  // A file on disk is not enough: nothing is found until the class is registered.
  EXPECT_EQ(Icons::Get<WalletIcons>(), nullptr);
  EXPECT_EQ(Icons::NullImage(), std::nullopt);
  Icons::Register<WalletIcons>(resources);
  Icons::Register<DefaultIcons>(resources);
  ASSERT_NE(Icons::Get<WalletIcons>(), nullptr);
  EXPECT_EQ(Icons::Get<WalletIcons>()->IconByType(testing::Gems::Instance()), "Gem");
  EXPECT_EQ(Icons::NullImage(), "Empty");
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

// Outside data: each bad record is one error line, and what was registered stays.
TEST_F(IconsTest, AMissingOrMalformedRecordIsOneErrorAndChangesNothing) {
  folder.Write("Ui/Icons/WalletIcons.json", R"({"icons": [{"type": "Gems", "icon": "Gem"}]})");
  Icons::Register<WalletIcons>(resources);
  // In turn: a number as icon, an object in place of the list, unfinished JSON, a null list and a
  // missing list.
  for (const char* bad : {R"({"icons": [{"type": "Gems", "icon": 3}]})", R"({"icons": {"type": "Gems"}})", "[[[",
                          R"({"icons": null})", "{}"}) {
    // The same path is overwritten each time, so Register has to read the file anew.
    folder.Write("Ui/Icons/WalletIcons.json", bad);
    log->Clear();
    Icons::Register<WalletIcons>(resources);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u) << bad;
    EXPECT_EQ(Icons::Get<WalletIcons>()->IconByType(testing::Gems::Instance()), "Gem") << bad;
  }
  log->Clear();
  // No file was written for this class, so this is the missing case.
  Icons::Register<DefaultIcons>(resources);
  ASSERT_EQ(log->Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error)[0], "Error while loading settings from path Ui/Icons/DefaultIcons");
}

}  // namespace
}  // namespace wallet
