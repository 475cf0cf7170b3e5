// The offline generator on arbitrary key lists (users paste and edit
// them): whatever it writes, the engine loads whole — every field with its
// steps, no wheel over the limit, no phrase twice — with the speech model
// checking phrases and without it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/load_report.h"
#include "engine/core/wheel_file.h"
#include "tools/keylist/key_list_generator.h"

namespace {

void Require(bool ok) {
  if (!ok) __builtin_trap();
}

void Check(const velmor::keylist::GeneratedWheels& g) {
  if (g.json.empty()) {
    Require(g.fields == 0 && g.wheels == 0);
    return;
  }
  velmor::WheelList wheels;
  velmor::LoadReport report;
  Require(
      velmor::LoadWheelText(g.json, wheels, velmor::kWheelFieldLimit, &report, "generated.json"));
  Require(report.problems().empty());
  Require(wheels.size() == g.wheels);
  std::size_t fields = 0;
  std::set<std::u16string> phrases;
  for (const velmor::Wheel& w : wheels) {
    Require(!w.fields.empty() && w.fields.size() <= velmor::kWheelFieldLimit);
    for (const velmor::WheelAction& f : w.fields) {
      ++fields;
      Require(!f.steps.empty() && !f.name.empty());
      if (!f.voice.empty()) Require(phrases.insert(f.voice).second);
    }
  }
  Require(fields == g.fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(velmor::keylist::GenerateWheels(text));

  // A model that knows no word with an "x" in it and suggests one with a
  // "q" dropped (which it may not know either).
  velmor::keylist::GeneratorOptions options;
  options.fieldsPerWheel = 5;
  velmor::keylist::VocabularyCheck vocabulary;
  vocabulary.wordKnown = [](const std::string& w) {
    return w.find('x') == std::string::npos ? 1 : 0;
  };
  vocabulary.suggest = [](const std::string& w) {
    std::string s = w;
    s.erase(std::remove(s.begin(), s.end(), 'q'), s.end());
    return s.empty() ? std::vector<std::string>{} : std::vector<std::string>{s};
  };
  options.vocabulary = vocabulary;
  Check(velmor::keylist::GenerateWheels(text, options));
  return 0;
}
