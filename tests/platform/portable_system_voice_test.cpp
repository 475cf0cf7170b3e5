// The system voice's choice as the Windows backend makes it, on every build.

#include <gtest/gtest.h>

#include "engine/platform/system_voice_choice.h"

namespace velmor::platform {
namespace {

TEST(SystemVoiceChoice, LanguageIds) {
  const std::vector<std::pair<std::u16string, std::u16string>> table = {
      {u"pl", u"415"}, {u"en", u"409"}, {u"de", u"407"}, {u"es", u"40a"},    {u"fr", u"40c"},
      {u"it", u"410"}, {u"uk", u"422"}, {u"ru", u"419"}, {u"zh_CN", u"804"}, {u"ko", u"412"},
      {u"ja", u"411"}, {u"xx", u""},    {u"zh", u""},    {u"PL", u""},       {u"", u""}};
  for (const auto& [lang, id] : table) EXPECT_EQ(SystemVoiceLanguageId(lang), id);
}

TEST(SystemVoiceChoice, FirstVoiceWhoseLanguageHoldsTheId) {
  using Langs = std::vector<std::optional<std::u16string>>;
  struct Case {
    std::u16string id;
    Langs voices;
    std::optional<std::size_t> chosen;
  };
  const std::vector<Case> cases = {
      {u"415", {u"409", u"415"}, 1},
      {u"415", {std::nullopt, u"409;415", u"415"}, 1},  // a list of ids, missing attribute
      {u"40a", {u"40C", u"40A"}, 1},                    // compared lower-cased
      {u"804", {u"409", u"415"}, std::nullopt},         // none: the default stays
      {u"", {u"409"}, std::nullopt},                    // a language outside the table
      {u"409", {}, std::nullopt},                       // no voices at all
  };
  for (const auto& c : cases) EXPECT_EQ(FirstVoiceForLanguage(c.id, c.voices), c.chosen);
}

}  // namespace
}  // namespace velmor::platform
