// The rule check the mapping page shows beside each rule: it answers with
// the reasons of the engine's own rule readers, without a started engine.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/text.h"
#include "engine/host/overlay_api.h"

namespace velmor {
namespace {

std::u16string Problem(const char16_t* device, const char16_t* src, const char16_t* to,
                       const char16_t* steps = u"") {
  return std::u16string(OverlayRuleProblem(device, src, to, steps));
}

bool Mentions(const std::u16string& text, std::u16string_view part) {
  return text.find(part) != std::u16string::npos;
}

TEST(OverlayRuleProblem, KeptRulesHaveNoProblem) {
  EXPECT_EQ(Problem(u"global", u"f5 x2", u"space"), u"");
  EXPECT_EQ(Problem(u"", u"pad:a hold", u"vpad:b"), u"");
  EXPECT_EQ(Problem(u"vid_046d&pid_c077", u"btn3 x2", u"kierownica"), u"");
  EXPECT_EQ(Problem(u"global", u"lmb", u"", u"[{\"key\":\"a\",\"action\":\"click\"}]"), u"");
  EXPECT_EQ(Problem(u"xac", u"btn1", u"ignored", u"[{\"key\":\"a\",\"action\":\"click\"}]"), u"");
  // Nothing is left in the buffers of an earlier answer.
  ASSERT_NE(Problem(u"global", u"f5", u"nokey"), u"");
  EXPECT_EQ(Problem(u"global", u"f5", u"a"), u"");
}

TEST(OverlayRuleProblem, NamesWhatTheEngineWouldDrop) {
  struct Case {
    const char16_t* device;
    const char16_t* src;
    const char16_t* to;
    const char16_t* steps;
    std::u16string_view says;
  };
  const Case cases[] = {
      {u"global", u"f5", u"nokey", u"", u"\"nokey\" is not a key or target name"},
      {u"global", u"btn3", u"a", u"", u"\"btn3\" is not a key, mouse or pad button"},
      {u"global", u"f5", u"", u"", u"not a key or target name"},
      {u"vid_046d&pid_c077", u"pad:a", u"a", u"", u"\"pad:a\" is not a device source"},
      {u"vid_046d&pid_c077", u"btn1", u"nokey", u"", u"\"nokey\" is not a key or target name"},
      // Quotes and backslashes reach the readers as typed.
      {u"global", u"f5", u"a\"b\\", u"", u"\"a\"b\\\" is not a key"},
      {u"xac", u"btn2", u"q\"", u"", u"is not a key or target name"},
      // A step list whose every step is dropped leaves the rule empty.
      {u"global", u"f5", u"a", u"[{\"key\":\"nokey\",\"action\":\"click\"}]", u"no target"},
      {u"global", u"f5", u"a", u"[nonsense", u"not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::u16string said = Problem(c.device, c.src, c.to, c.steps);
    EXPECT_TRUE(Mentions(said, c.says)) << WideToUtf8(said);
  }
  // No argument at all is an empty rule, not a crash.
  EXPECT_NE(std::u16string(OverlayRuleProblem(nullptr, nullptr, nullptr, nullptr)), u"");
}

}  // namespace
}  // namespace velmor
