/*
 * Checks the reading and writing of the flat JSON objects that carry config values, first on the
 * functions alone and then through a client with a cache file. The reads take a flag that makes
 * them give up, which is how abandoning a fetch also ends its parsing. Values are kept as a
 * sequence of pairs, since the service's order has to survive both the answer and the cache.
 */
#include <atomic>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/remote_config/remote_config_answer.h"
#include "sdk/remote_config/remote_config_cache.h"
#include "sdk/remote_config/remote_config_client.h"
#include "sdk/remote_config/remote_config_json.h"
#include "tests/sdk/remote_config/remote_config_fixture.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

const std::atomic<bool> kGoOn{false}, kAbandon{true};

std::string ObjectOfTexts(int keys) {
  std::string text = "{";
  // For 2 keys the text is {"key_0": "0","key_1": "1"}; the comma goes before each key but the
  // first.
  for (int i = 0; i < keys; ++i) text += fmt::format("{}\"key_{}\": \"{}\"", i == 0 ? "" : ",", i, i);
  return text + "}";
}

TEST(RemoteConfigJson, AnObjectOfTextsIsReadInItsOrderAndAKeyGivenTwiceKeepsItsPlaceAndTakesItsLastValue) {
  // The second "b" replaces the value 1 with 3 but stays ahead of "a".
  EXPECT_THAT(ReadTextsDocument(R"({"b": "1", "a": "2", "b": "3", "c": "\"x\"\n"})", "", kGoOn).values,
              ElementsAre(Pair("b", "3"), Pair("a", "2"), Pair("c", "\"x\"\n")));
  EXPECT_THAT(ReadTextsDocument("{}", "", kGoOn).values, IsEmpty());
}

TEST(RemoteConfigJson, AnythingButTextsIsRefusedAtItsFirstTokenHoweverDeepItNests) {
  // The million brackets are never closed, so reading to the end would report a syntax error, and
  // recursing once per level could exhaust the stack. Refusing at the first bracket gives the
  // expected message instead.
  const std::string deep(1'000'000, '[');
  // In the last case the first object fills columns 1 to 10 and a space column 11, so column 12 is
  // the second opening brace.
  const struct {
    std::string text;
    const char* told;
  } cases[] = {
      {R"({"a": {"b": "c"}})", R"(member "a" is not a text but a JSON object)"},
      {R"({"a": null})", R"(member "a" is not a text but a JSON null)"},
      {R"({"a": )" + deep, R"(member "a" is not a text but a JSON array)"},
      {deep, "it is a JSON array, not an object"},
      {R"("text")", "it is a JSON string, not an object"},
      {R"({"a": "1"} {})", "line 1, column 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      ReadTextsDocument(c.text, "", kGoOn);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.told));
    }
  }
}

TEST(RemoteConfigJson, AReadStopsSoonOnceAbandoned) {
  const std::string answer = ObjectOfTexts(10'000);
  EXPECT_THROW(ReadTextsDocument(answer, "", kAbandon), JsonReadAbandoned);
  try {
    // Here the same stop arrives as a RemoteConfigError instead of JsonReadAbandoned.
    ReadServiceAnswer({true, 200, answer}, "http://127.0.0.1/config", kAbandon);
    ADD_FAILURE() << "read";
  } catch (const RemoteConfigError& error) {
    EXPECT_EQ(error.code(), kNetworkFailure);
    EXPECT_THAT(error.what(), HasSubstr("abandoned"));
  }
}

class RemoteConfigLargeCacheTest : public RemoteConfigTest {
 protected:
  // A fresh cache of `keys` values for `url`, as a fetch would have written it.
  void WriteCache(const std::string& url, int keys) {
    // Dated by the clock the client also uses, so the cache's age is zero until a test moves that
    // clock.
    WriteFetchCache(cacheFile, {url, clock.UtcNow(), ReadServiceAnswer({true, 200, ObjectOfTexts(keys)}, url, kGoOn)});
  }
};

TEST_F(RemoteConfigLargeCacheTest, EveryTextSurvivesTheCacheInItsOrder) {
  RemoteConfigValues values;
  // Quotes, backslashes, line breaks and the control character must be escaped in JSON, so a slip
  // in writing or reading them breaks the comparison below.
  for (int i = 0; i < 10'000; ++i)
    values.emplace_back(fmt::format("key \"{}\"\\", i), fmt::format("line\r\nbreak\t{}\x01 Hörbert ✓", i));
  WriteFetchCache(cacheFile, {"http://127.0.0.1/", clock.UtcNow(), values});
  const auto read = ReadFetchCache(cacheFile, kGoOn);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->url, "http://127.0.0.1/");
  EXPECT_EQ(read->values, values);
  EXPECT_THAT(log->Entries(), IsEmpty());
}

TEST_F(RemoteConfigLargeCacheTest, ACacheFileOverItsSizeLimitIsIgnoredWithAWarning) {
  testing_support::LoopbackHttpServer server({.status = 200, .body = R"({"speed": "14"})"});
  WriteCache(server.Url(), 10);
  // Trailing spaces keep the JSON valid, so size alone makes the client ignore a cache that is
  // fresh and of the right URL.
  temp.Write(cacheFile.filename(), temp.Read(cacheFile.filename()) + std::string(kMaxCacheFileBytes, ' '));
  RemoteConfigClient client = Client(server.Url());
  ASSERT_EQ(Fetch(client), std::nullopt);
  client.ActivateFetched();
  EXPECT_THAT(Active(client), ElementsAre(Pair("speed", "14")));
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning), ElementsAre(HasSubstr("bytes, more than")));
}

// Quitting abandons the client's fetches: one reading a large fresh cache stops there too.
TEST_F(RemoteConfigLargeCacheTest, AnAbandonedFetchStopsReadingALargeCache) {
  WriteCache("http://127.0.0.1:9/config", 10'000);
  RemoteConfigClient client = Client("http://127.0.0.1:9/config");
  // Called before the fetch starts, so abandonment also holds for later fetches. The cache is
  // fresh and matches the URL; without the stop the fetch would succeed from it.
  client.AbandonFetches();
  const auto failure = Fetch(client);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code(), kNetworkFailure);
  EXPECT_THAT(failure->what(), HasSubstr("abandoned"));
  EXPECT_FALSE(client.ActivateFetched());
}

}  // namespace
}  // namespace sdk
