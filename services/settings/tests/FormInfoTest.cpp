#include "services/settings/FormInfo.h"

#include <gtest/gtest.h>

#include "services/settings/RegistryValues.h"
#include "tests/support/MemoryRegistry.h"

namespace {

const std::string mainFormKey = "Software\\Velkor Software\\Tarvex!\\MainForm";

// Records what the placement memory does to it.
class RecordingForm final : public TPlacedForm {
 public:
  std::string Name() const override { return "MainForm"; }
  TRect NormalBounds() const override { return bounds; }
  void SetWidth(int value) override { calls.push_back("Width " + std::to_string(value)); }
  void SetHeight(int value) override { calls.push_back("Height " + std::to_string(value)); }
  void SetLeft(int value) override { calls.push_back("Left " + std::to_string(value)); }
  void SetTop(int value) override { calls.push_back("Top " + std::to_string(value)); }
  TWindowState WindowState() const override { return state; }
  void SetWindowState(TWindowState value) override {
    calls.push_back(value == TWindowState::wsNormal ? "wsNormal" : "wsMaximized");
  }
  void SetPositionDesigned() override { calls.push_back("poDesigned"); }
  bool TitleBarReachable() const override { return reachable; }
  void RestoreDesignedPlacement() override { calls.push_back("designed"); }

  TRect bounds;
  TWindowState state = TWindowState::wsNormal;
  bool reachable = true;
  std::vector<std::string> calls;
};

class FormInfoTest : public testing::Test {
 protected:
  FormInfoTest() { info.SetAppName("Tarvex!"); }

  MemoryRegistry registry;
  RecordingForm form;
  TFormInfo info{form, registry, "C:\\Program Files\\Tarvex\\TARVEX.EXE"};
};

const MemoryRegistry::Values placement{
    {"Width", IntegerValue(640)}, {"Height", IntegerValue(480)}, {"Left", IntegerValue(-8)}, {"Top", IntegerValue(20)}};

MemoryRegistry::Values withState(const TRegistryValue& state) {
  MemoryRegistry::Values values = placement;
  values.emplace_back("WindowState", state);
  return values;
}

struct LoadCase {
  const char* name;
  MemoryRegistry::Values values;
  std::vector<std::string> calls;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> bounds{"Width 640", "Height 480", "Left -8", "Top 20"};

std::vector<std::string> boundsThen(std::vector<std::string> calls) {
  calls.insert(calls.begin(), bounds.begin(), bounds.end());
  return calls;
}

const LoadCase loadCases[] = {
    {"FirstStart", {}, {}},
    {"Normal", withState(IntegerValue(1)), boundsThen({"wsNormal", "poDesigned"})},
    {"NotNormal", withState(IntegerValue(0)), boundsThen({"wsMaximized"})},
    {"NoLeft",
     {{"Width", IntegerValue(640)}, {"Height", IntegerValue(480)}, {"Top", IntegerValue(20)}},
     {"Width 640", "Height 480"}},
    {"WindowStateAsString", withState(StringValue("1")), bounds},
    {"NoWindowState", placement, bounds},
};

class FormInfoLoad : public FormInfoTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(FormInfoLoad, AppliesValuesUntilTheFirstUnreadableOne) {
  for (const auto& [name, value] : GetParam().values) registry.put(mainFormKey, name, value);
  info.Loaded();
  EXPECT_EQ(form.calls, GetParam().calls);
  // A first start leaves the key behind, empty.
  ASSERT_NE(registry.key("SOFTWARE\\VELKOR SOFTWARE\\TARVEX!\\MAINFORM"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, FormInfoLoad, testing::ValuesIn(loadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(FormInfoTest, WithoutAutoLoadLoadingWaitsToBeAsked) {
  registry.put(mainFormKey, "Width", IntegerValue(640));
  info.SetAutoLoad(false);
  info.Loaded();
  EXPECT_TRUE(form.calls.empty());
  info.Load();
  EXPECT_EQ(form.calls, std::vector<std::string>{"Width 640"});
}

TEST_F(FormInfoTest, APlacementNoOneCouldReachGivesWayToTheDesignedOne) {
  for (const auto& [name, value] : withState(IntegerValue(0))) registry.put(mainFormKey, name, value);
  form.reachable = false;
  info.Load();
  EXPECT_EQ(form.calls, boundsThen({"wsMaximized", "designed"}));
}

struct SaveCase {
  const char* name;
  TWindowState state;
  std::int32_t storedState;
  std::vector<std::string> loadedState;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

const SaveCase saveCases[] = {
    {"Normal", TWindowState::wsNormal, 1, {"wsNormal", "poDesigned"}},
    {"Maximized", TWindowState::wsMaximized, 0, {"wsMaximized"}},
    {"Minimized", TWindowState::wsMinimized, 0, {"wsMaximized"}},
};

class FormInfoSave : public FormInfoTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(FormInfoSave, StoresBoundsAndWhetherTheFormWasNormal) {
  form.bounds = {-8, 20, 632, 500};
  form.state = GetParam().state;
  info.Save();
  EXPECT_EQ(*registry.key(mainFormKey), withState(IntegerValue(GetParam().storedState)));
  info.Load();
  EXPECT_EQ(form.calls, boundsThen(GetParam().loadedState));
}

INSTANTIATE_TEST_SUITE_P(Table, FormInfoSave, testing::ValuesIn(saveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST_F(FormInfoTest, AValueThatCannotBeWrittenStopsTheSaving) {
  registry.unwritableValues.insert("LEFT");
  form.bounds = {0, 0, 640, 480};
  try {
    info.Save();
    FAIL() << "no error";
  } catch (const ERegistryException& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Left'");
  }
  EXPECT_EQ(*registry.key(mainFormKey),
            (MemoryRegistry::Values{{"Width", IntegerValue(640)}, {"Height", IntegerValue(480)}}));
}

TEST(FormInfo, EmptyKeyPartsAreFilledIn) {
  MemoryRegistry registry;
  RecordingForm form;
  TFormInfo info{form, registry, "C:\\Tools\\TARVEX.EXE"};
  EXPECT_EQ(info.FormName(), "MainForm");
  info.SetCompany("");
  info.SetFormName("");
  info.Save();
  EXPECT_EQ(info.Company(), "Velkor Software");
  EXPECT_EQ(info.AppName(), "TARVEX");
  EXPECT_EQ(info.FormName(), "MainForm");
  EXPECT_NE(registry.key("Software\\Velkor Software\\TARVEX\\MainForm"), nullptr);
}

}  // namespace
