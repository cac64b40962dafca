/*
 * Installs the analytics hub and the AppsFlyer, Facebook and Firebase modules in a real injection
 * context and checks what they send to recording clients. Installing a module registers its
 * platform with the hub; starting it is a separate step that talks to the service. A test
 * therefore binds the clients, installs the platforms and then starts the module it is about.
 * Later answers are played by calling the callbacks that the recording client kept.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics.h"
#include "analytics/analytics_installer.h"
#include "analytics/apps_flyer/apps_flyer_platform_installer.h"
#include "analytics/apps_flyer/apps_flyer_tracker_callbacks.h"
#include "analytics/facebook/facebook_id_received.h"
#include "analytics/facebook/facebook_platform_installer.h"
#include "analytics/firebase/firebase_platform_installer.h"
#include "core/di/binding_error.h"
#include "core/di/context.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/analytics/recording_clients.h"
#include "tests/engine/platform/temp_folder.h"

namespace analytics {
namespace {

using testing::RecordingAppsFlyer;
using testing::RecordingFacebook;
using testing::RecordingFirebase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSettings =
    R"({"IsDebugLog": true, "AppsFlyerDeveloperKey": "dev-key", "IosAppId": "id42"})";

// The hub and the three platform modules installed in a context over recording clients, on a
// world with a loaded scene; each module's start-up routine runs when the test says.
class PlatformModulesTest : public ::testing::Test {
 protected:
  // The hub goes in first because the platform modules register with it while they are installed.
  // The clients are left out, so that a test can see what happens without them.
  PlatformModulesTest() {
    auto& binder = context.injectionBinder();
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Resources>().ToValue(resources);
    Install(hubModule);
  }

  // Binds whatever objects the three pointers hold now; a test that replaces a client must call
  // this again before it installs and starts the module.
  void BindClients() {
    auto& binder = context.injectionBinder();
    binder.Bind<sdk::IFirebaseAnalytics>().ToValue(firebase);
    binder.Bind<sdk::IAppsFlyer>().ToValue(appsFlyer);
    binder.Bind<sdk::IFacebookAppEvents>().ToValue(facebook);
  }
  void Install(core::ModuleInstaller& module) {
    module.RegisterTypes(context.injectionBinder());
    module.ExecuteAfterBind(context.injectionBinder(), context.commandBinder());
  }
  void InstallPlatforms() {
    for (core::ModuleInstaller* module : Platforms()) Install(*module);
  }
  // Prepare may return while the start still waits for its service, as Facebook's does, so the
  // initializer is kept for the rest of the test. Its dependencies are injected before Prepare
  // runs.
  void Start(core::ModuleInstaller& module) {
    const auto initializer = module.LogicInitializer();
    context.injectionBinder().InjectInto(*initializer);
    initializer->Prepare();
    initializers.push_back(initializer);
  }
  std::vector<core::ModuleInstaller*> Platforms() { return {&appsFlyerModule, &facebookModule, &firebaseModule}; }
  std::vector<std::string> RegisteredTags() {
    std::vector<std::string> tags;
    for (const auto& platform : hub().Platforms()) tags.push_back(platform->Tags().front());
    return tags;
  }
  // The tests look at the hub's platform list through the concrete class, hence the cast; it
  // throws std::bad_cast if something else is bound to the interface.
  Analytics& hub() {
    return dynamic_cast<Analytics&>(*context.injectionBinder().GetInstance<IAnalytics>());
  }
  AppsFlyerTrackerCallbacks* Callbacks() { return world.FindObjectOfType<AppsFlyerTrackerCallbacks>(); }

  // Members are built in this order: resources needs temp, world needs clock and scene needs
  // world. They are destroyed in reverse, so the kept initializers go before the modules, the
  // context and the world.
  engine::testing::TempFolder temp;
  engine::ScopedLogCapture log;
  engine::Resources resources{temp / "resources"};
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Scene& scene = world.scenes().CreateScene("Loader");
  di::Context context;
  AnalyticsInstaller hubModule;
  AnalyticsAppsFlyerPlatformInstaller appsFlyerModule;
  AnalyticsFacebookPlatformInstaller facebookModule;
  AnalyticsFirebasePlatformInstaller firebaseModule;
  std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>();
  std::shared_ptr<RecordingAppsFlyer> appsFlyer = std::make_shared<RecordingAppsFlyer>();
  std::shared_ptr<RecordingFacebook> facebook = std::make_shared<RecordingFacebook>();
  std::vector<std::shared_ptr<core::IModuleInitializer>> initializers;
};

TEST_F(PlatformModulesTest, EachModuleRegistersItsPlatformInModuleOrder) {
  EXPECT_EQ(hubModule.Name(), "Quillaran.Analytics");
  EXPECT_EQ(hubModule.Priority(), core::Priority::High);
  // Both interfaces must lead to one object, or platforms would register where no event is sent.
  // The cast brings the registry pointer to the IAnalytics base, so that equal addresses mean the
  // same object.
  EXPECT_EQ(context.injectionBinder().GetInstance<IAnalytics>().get(),
            dynamic_cast<IAnalytics*>(context.injectionBinder().GetInstance<IAnalyticsPlatformRegistry>().get()));
  BindClients();
  InstallPlatforms();
  EXPECT_THAT(RegisteredTags(), ElementsAre("af", "Facebook", "firebase"));
  hub().TrackGameEventWithTag("firebase", "LevelStarted", Parameters::Value().Add("level", 1).Dictionary());
  EXPECT_EQ(firebase->Named("LevelStarted").size(), 1u);
  EXPECT_THAT(appsFlyer->events, IsEmpty());
}

TEST_F(PlatformModulesTest, AModuleWhoseClientIsNotBoundFailsToInstallAndItsStartDoesNothing) {
  // Start is called even though the install threw: a module that failed to install must start
  // without throwing and without logging an error.
  for (core::ModuleInstaller* module : Platforms()) {
    EXPECT_THROW(Install(*module), di::BindingError) << module->Name();
    Start(*module);
  }
  EXPECT_THAT(hub().Platforms(), IsEmpty());
  EXPECT_EQ(Callbacks(), nullptr);
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(PlatformModulesTest, FirebaseStartsByReportingTheAppOpen) {
  BindClients();
  InstallPlatforms();
  Start(firebaseModule);
  EXPECT_TRUE(log->Contains("Init firebase"));
  EXPECT_THAT(firebase->events, ElementsAre(RecordingFirebase::Event{"app_open", {}}));
}

TEST_F(PlatformModulesTest, AppsFlyerStartsWithItsSettingsAndACallbacksObjectThatOutlivesScenes) {
  temp.Write("resources/AppsFlyerSettings.json", kSettings);
  BindClients();
  InstallPlatforms();
  Start(appsFlyerModule);
  ASSERT_NE(Callbacks(), nullptr);
  EXPECT_EQ(Callbacks()->gameObject().name(), "AppsFlyerObject");
  // Being in the persistent scene, not in the loaded Loader scene, is what lets the object live on
  // when scenes change.
  EXPECT_EQ(&Callbacks()->gameObject().scene(), &world.persistentScene());
  EXPECT_TRUE(log->Contains("AppsFlyerTrackerCallbacks on Start"));
  EXPECT_THAT(appsFlyer->calls, ElementsAre("setIsDebug true", "initSDK dev-key id42", "startSDK"));
  EXPECT_NE(appsFlyer->callbacks, nullptr);
}

TEST_F(PlatformModulesTest, WithoutUsableSettingsAppsFlyerIsNotStartedButKeepsItsPlatform) {
  struct Case {
    const char* record;  // nullptr: none
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {nullptr, {"AppsFlyer settings could not be loaded!"}},
      {R"({"IsDebugLog": "yes"})", {"AppsFlyer settings could not be loaded!"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(temp / "resources/AppsFlyerSettings.json");
    if (c.record) temp.Write("resources/AppsFlyerSettings.json", c.record);
    log->Clear();
    appsFlyer->calls.clear();
    BindClients();
    Install(appsFlyerModule);
    Start(appsFlyerModule);
    const auto errors = log->Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "AppsFlyer settings could not be loaded!");
    EXPECT_EQ(errors.size(), c.record ? 2u : 1u);  // a malformed record also says what is wrong
    EXPECT_THAT(appsFlyer->calls, IsEmpty());
    EXPECT_EQ(Callbacks(), nullptr);
  }
  // The module was installed once per round, so this asks only whether a platform is there, not
  // how many.
  EXPECT_FALSE(hub().Platforms().empty());
}

// The AppsFlyer module started, its callbacks reached as the service reaches them.
class ConversionDataTest : public PlatformModulesTest {
 protected:
  // The base constructor has already installed the hub. The calls made by the start are cleared
  // here, so the tests see only what follows from the service's answers.
  ConversionDataTest() {
    temp.Write("resources/AppsFlyerSettings.json", kSettings);
    BindClients();
    InstallPlatforms();
    Start(appsFlyerModule);
    appsFlyer->calls.clear();
  }
  sdk::IAppsFlyerConversionData& service() { return *appsFlyer->callbacks; }
  std::vector<std::string> PropertyValues() const {
    std::vector<std::string> values;
    for (const auto& [name, value] : firebase->userProperties) values.push_back(name + "=" + value);
    return values;
  }
};

TEST_F(ConversionDataTest, AFirstLaunchWithoutCampaignOpensWithEmptyTextsAndNoCategory) {
  const std::string data = R"({"is_first_launch": true, "af_status": "Organic"})";
  service().onConversionDataSuccess(data);
  EXPECT_THAT(appsFlyer->calls, ElementsAre("didReceiveConversionData: " + data));
  // Fields missing from the data become empty texts in the event and 0.0 for the two costs, while
  // the user properties for those costs stay empty.
  const sdk::EventParameters opened{{"campaign", std::string()},
                                    {"source", std::string()},
                                    {"status", std::string("Organic")},
                                    {"cost_cents_usd", 0.0},
                                    {"orig_cost", 0.0}};
  EXPECT_THAT(firebase->events, ElementsAre(RecordingFirebase::Event{"af_first_open", opened}));
  EXPECT_THAT(PropertyValues(),
              ElementsAre("af_campaign=", "af_campaign_id=", "af_cost_cents=", "af_orig_cost=", "af_media_source=",
                          "af_status=Organic", "af_adgroup_id=", "af_adset=", "af_adset_id=", "af_cpi=",
                          "af_channel="));
  EXPECT_TRUE(log->Contains(
      "ClickTime: , InstallTime: , AfStatus: Organic, ClickId: , CostCentsUsd: , IsFirstLaunch: True, AfR: , "
      "Campaign: , MediaSource: , Timestamp: , AfClickLookback: , OrigCost: "));
}

TEST_F(ConversionDataTest, AFirstLaunchFromACampaignAlsoSetsItsDetailsAndCategory) {
  service().onConversionDataSuccess(
      R"({"is_first_launch": true, "campaign": "Spring [install_us]", "media_source": "net", "cost_cents_USD": 12.5,
          "orig_cost": "0.3", "adset": "s"})");
  // The costs may come as a number or as a text. The text 0.3 passes through a float, so the event
  // carries 0.3F widened to double, about 0.300000012, which is not equal to the double 0.3; 12.5
  // is exact in both.
  const sdk::EventParameters opened{{"campaign", std::string("Spring [install_us]")},
                                    {"source", std::string("net")},
                                    {"status", std::string()},
                                    {"cost_cents_usd", 12.5},
                                    {"orig_cost", static_cast<double>(0.3F)}};
  const sdk::EventParameters details{{"campaign", std::string("Spring [install_us]")}, {"source", std::string("net")}};
  EXPECT_THAT(firebase->events, ElementsAre(RecordingFirebase::Event{"af_first_open", opened},
                                            RecordingFirebase::Event{"campaign_details", details}));
  EXPECT_THAT(PropertyValues(),
              ElementsAre("af_campaign=Spring [install_us]", "af_campaign_id=", "af_cost_cents=12.5",
                          "af_orig_cost=0.3", "af_media_source=net", "af_status=", "af_adgroup_id=", "af_adset=s",
                          "af_adset_id=", "af_cpi=", "af_channel=", "af_category=install"));
}

TEST_F(ConversionDataTest, ALaterLaunchFromACampaignSetsItsDetailsButNoCategory) {
  // Four bracket groups in a row would give the category d on a first launch, so its absence here
  // comes from the launch flag alone.
  service().onConversionDataSuccess(R"({"is_first_launch": false, "campaign": "[a] [b] [c] [d]"})");
  ASSERT_EQ(firebase->events.size(), 1u);
  EXPECT_EQ(firebase->events[0].name, "campaign_details");
  // Eleven is the set without af_category, which a first launch from a campaign adds as the
  // twelfth.
  EXPECT_EQ(firebase->userProperties.size(), 11u);
}

TEST_F(ConversionDataTest, MalformedDataIsLoggedAndSetsNothing) {
  // Broken JSON, fields of the wrong kind and an array instead of an object each log one
  // exception. The second text claims a first launch, so the test also shows that nothing is sent
  // before the whole record is read.
  for (const char* data : {"{not json", R"({"is_first_launch": true, "campaign": 5.5, "ts": "soon"})", "[1]"}) {
    service().onConversionDataSuccess(data);
  }
  EXPECT_THAT(firebase->events, IsEmpty());
  EXPECT_THAT(firebase->userProperties, IsEmpty());
  EXPECT_EQ(log->Texts(engine::LogLevel::Exception).size(), 3u);
}

TEST_F(ConversionDataTest, TheOtherAnswersOnlyGoToTheServicesLog) {
  service().onConversionDataFail("timeout");
  service().onAppOpenAttribution(R"({"link": "x"})");
  service().onAppOpenAttributionFailure("no link");
  EXPECT_THAT(appsFlyer->calls, ElementsAre("didReceiveConversionDataWithError: timeout",
                                            R"(onAppOpenAttribution: {"link": "x"})",
                                            "onAppOpenAttributionFailure: no link"));
  EXPECT_THAT(firebase->events, IsEmpty());
}

TEST_F(ConversionDataTest, AnswersArrivingAfterTheCallbacksObjectHasGoneAreDropped) {
  // The client still holds its callbacks after the object is destroyed, so they must outlive it
  // and ignore the answers; not even the service's own log is written.
  world.DestroyImmediate(Callbacks()->gameObject());
  service().onConversionDataSuccess(R"({"is_first_launch": true})");
  service().onConversionDataFail("late");
  EXPECT_THAT(firebase->events, IsEmpty());
  EXPECT_THAT(appsFlyer->calls, IsEmpty());
}

TEST_F(ConversionDataTest, WithoutFirebaseTheDataSaysSoAndGoesNoFurther) {
  // Connecting again replaces the clients given at the start, here with no Firebase. The failure
  // is logged and does not reach the service as an exception.
  Callbacks()->Connect(appsFlyer, nullptr);
  service().onConversionDataSuccess(R"({"is_first_launch": true})");
  EXPECT_THAT(log->Texts(engine::LogLevel::Exception),
              ElementsAre("AppsFlyer's conversion data is not copied: no Firebase Analytics client is bound"));
}

// The Facebook module's start, as the service answers it.
class FacebookStartTest : public PlatformModulesTest {
 protected:
  // The listener is added before the start, because an already initialised service tells the
  // user's id during it.
  void StartFacebook() {
    BindClients();
    InstallPlatforms();
    ids = context.injectionBinder().GetInstance<FacebookIdReceived>();
    ids->AddListener([this](const std::string& id) { received.push_back(id); });
    Start(facebookModule);
  }
  std::shared_ptr<FacebookIdReceived> ids;
  std::vector<std::string> received;
};

TEST_F(FacebookStartTest, AnInitialisedServiceWithAUserOnlyTellsItsId) {
  // Set before the start, which then neither calls Init nor activates the app.
  facebook->initialized = true;
  facebook->token = sdk::FacebookAccessToken{"user-1"};
  StartFacebook();
  EXPECT_FALSE(facebook->pendingInit);
  EXPECT_EQ(facebook->activations, 0);
  EXPECT_THAT(received, ElementsAre("user-1"));
}

TEST_F(FacebookStartTest, OnceInitialisedTheAppIsActivatedAndALoggedInUserTold) {
  struct Case {
    bool succeeds;
    std::optional<sdk::FacebookAccessToken> token;
    int activations;
    std::vector<std::string> ids;
  };
  // Activation depends only on the initialisation, the id on both: without a token the app is
  // still activated, and with a token but a failed initialisation neither happens.
  const Case cases[] = {
      {true, sdk::FacebookAccessToken{"user-2"}, 1, {"user-2"}},
      {true, std::nullopt, 1, {}},
      {false, sdk::FacebookAccessToken{"user-2"}, 0, {}},
  };
  for (const auto& c : cases) {
    // A new client per case starts with no activations and no pending callback; StartFacebook
    // binds it in place of the last one.
    facebook = std::make_shared<RecordingFacebook>();
    received.clear();
    facebook->token = c.token;
    StartFacebook();
    ASSERT_TRUE(facebook->pendingInit);
    EXPECT_EQ(facebook->activations, 0);
    facebook->AnswerInit(c.succeeds);
    EXPECT_EQ(facebook->activations, c.activations);
    EXPECT_EQ(received, c.ids);
  }
}

TEST_F(FacebookStartTest, AServiceThatDropsItsCallbackOrThrowsEndsTheStartQuietly) {
  StartFacebook();
  facebook->pendingInit = nullptr;  // dropped unanswered: the waiting start goes with it
  EXPECT_EQ(facebook->activations, 0);

  // Throws from Init itself, not from a later answer, so the exception arises inside the start and
  // must end in the log without leaving Prepare.
  struct ThrowingFacebook : RecordingFacebook {
    void Init(std::function<void()>) override { throw std::runtime_error("no network"); }
  };
  facebook = std::make_shared<ThrowingFacebook>();
  StartFacebook();
  EXPECT_THAT(log->Texts(engine::LogLevel::Exception), ElementsAre("no network"));
}

}  // namespace
}  // namespace analytics
