#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "analytics/apps_flyer/campaign_category.h"

namespace analytics {
namespace {

TEST(CampaignCategoryTest, TheCategoryComesFromThePartsOrTheBrackets) {
  struct Case {
    std::string campaign;
    std::string category;
  };
  const Case cases[] = {
      {"0|us|android|Install_Broad|v2", "install_broad"},
      {"0|us|android|PURCH", "purch"},
      {"0|us|android", "other"},  // only three parts
      {"0|", "other"},
      {"0|a|b||", ""},
      {"0|a|b|c [install]", "c [install]"},  // the parts rule alone applies
      {"Summer [Install_US] [x]", "install"},
      {"[PURCHASE-2024]", "purch"},
      {"[value] [install]", "install"},  // install is tested first
      {"[Value_High]", "value"},
      {"[install", "other"},             // never closed
      {"[install\n]", "other"},          // a bracket does not span lines
      {"[a] [b] [c] [Racing Fans]", "Racing Fans"},
      {"[a][b][c][d][e]", "d"},
      {"[a]\n[b] \t[c][d]", "d"},        // blanks between the groups may be line breaks
      {"[a] [b] x [c] [d]", "other"},    // not in a row
      {"[a] [b] [c]", "other"},
      {"Brand campaign", "other"},
      {"", "other"},
      {"1|a|b|c", "other"},
  };
  for (const auto& c : cases) EXPECT_EQ(extractCategory(c.campaign), c.category) << c.campaign;
}

TEST(CampaignCategoryTest, AHostileCampaignIsReadOnlyAsFarAsTheLimitAndStaysQuick) {
  std::string padded = "[a] [b] [c] [late]";
  padded.insert(0, kMaxCampaignCharacters, 'x');
  EXPECT_EQ(extractCategory(padded), "other");
  EXPECT_EQ(extractCategory("[a] [b] [c] [early]" + std::string(100'000, '[')), "early");
  for (const std::string& hostile :
       {std::string(1'000'000, '['), std::string(500'000, '[') + std::string(500'000, ']'), std::string(1'000'000, '\n')})
    EXPECT_EQ(extractCategory(hostile), "other");
}

}  // namespace
}  // namespace analytics
